/*
 * Resolves a page name to its QML address through a constant table. Keys and addresses come from
 * shared constants, so a page is added by adding one row here.
 */
#include "core/PageMap.h"

#include "core/Constants.h"
#include "core/PagePaths.h"
#include "core/UiLabels.h"

#include <QMap>

namespace {
// Built on first use so it never depends on the order of static initialisation.
const QMap<QString, QString> &pages()
{
    static const QMap<QString, QString> table{
        {QString::fromLatin1(UiLabels::Mix), QString::fromLatin1(PagePaths::MixEnvironment)},
        {QString::fromLatin1(Constants::StorePresetPage), QString::fromLatin1(PagePaths::PresetEnvironment)},
        {QString::fromLatin1(Constants::RoutingToRecPage), QString::fromLatin1(PagePaths::RoutingToRecSettings)},
        {QString::fromLatin1(Constants::EqualizerPage), QString::fromLatin1(Constants::EqualizerSettingsQml)},
    };
    // Returning a reference is valid because the static table lives until program exit.
    return table;
}
} // namespace

QString PageMap::pagePath(const QString &pageName)
{
    // value() gives an empty string for an unknown name.
    return pages().value(pageName);
}
