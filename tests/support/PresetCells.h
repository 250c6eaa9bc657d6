#pragma once

#include <QStringList>

class PresetElementControl;
class PresetSettingsControl;

// The PRESETS page's state as a list of what is on: "SAVE3 lit", "SAVE3 stored",
// "LOAD3 enabled", "RESET3 lit", "resetEnable", and "loadChannel 3" (always
// present, with its value). Tests compare two states with changes().
namespace PresetCells {

QStringList state(const PresetSettingsControl &control);
// "+X" for what came on, "-X" for what went off, sorted.
QStringList changes(const QStringList &before, const QStringList &after);

enum Kind { Save, Load, Reset };
PresetElementControl *cell(const PresetSettingsControl &control, Kind kind, int key);

} // namespace PresetCells
