#include "support/PresetCells.h"

#include "controls/presets/PresetElementControl.h"
#include "controls/presets/PresetSettingsControl.h"

#include <QSet>

namespace PresetCells {

PresetElementControl *cell(const PresetSettingsControl &control, Kind kind, int key)
{
    switch (kind) {
    case Save:
        return control.getSaveElement(key);
    case Load:
        return control.getLoadElement(key);
    case Reset:
        return control.getResetElement(key);
    }
    return nullptr;
}

QStringList state(const PresetSettingsControl &control)
{
    static const char *const names[] = {"SAVE", "LOAD", "RESET"};
    QStringList on;
    for (int key = 1; key <= 12; ++key) {
        for (int kind = Save; kind <= Reset; ++kind) {
            const PresetElementControl *element = cell(control, Kind(kind), key);
            if (!element)
                continue;
            const QString name = QLatin1String(names[kind]) + QString::number(key);
            if (element->buttonState())
                on << name + QStringLiteral(" lit");
            if (element->configState())
                on << name + QStringLiteral(" stored");
            if (element->buttonEnable())
                on << name + QStringLiteral(" enabled");
        }
    }
    if (control.resetEnable())
        on << QStringLiteral("resetEnable");
    on << QStringLiteral("loadChannel %1").arg(control.loadChannel());
    return on;
}

QStringList changes(const QStringList &before, const QStringList &after)
{
    const QSet<QString> was(before.cbegin(), before.cend());
    const QSet<QString> is(after.cbegin(), after.cend());
    QStringList out;
    for (const QString &s : is - was)
        out << QLatin1Char('+') + s;
    for (const QString &s : was - is)
        out << QLatin1Char('-') + s;
    out.sort();
    return out;
}

} // namespace PresetCells
