/*
 * Finds a tab's page name, then lets PageMap turn that into an address. "ROUTE", for example,
 * leads through RoutingToRecPage to RoutingToRecSettings.qml.
 */
#include "core/TabMap.h"

#include "core/Constants.h"
#include "core/PageMap.h"
#include "core/UiLabels.h"

#include <QMap>

namespace {
const QMap<QString, QString> &tabs()
{
    static const QMap<QString, QString> table{
        {QString::fromLatin1(UiLabels::Mix), QString::fromLatin1(UiLabels::Mix)},
        {QString::fromLatin1(UiLabels::Route), QString::fromLatin1(Constants::RoutingToRecPage)},
        {QString::fromLatin1(UiLabels::Presets), QString::fromLatin1(Constants::StorePresetPage)},
        {QString::fromLatin1(UiLabels::Equalizer), QString::fromLatin1(Constants::EqualizerPage)},
    };
    return table;
}
} // namespace

QString TabMap::pagePathForTab(const QString &tabName)
{
    const auto it = tabs().constFind(tabName);
    // An unknown tab ends here, since there is no page name to pass on.
    if (it == tabs().constEnd())
        return QString();
    return PageMap::pagePath(it.value());
}
