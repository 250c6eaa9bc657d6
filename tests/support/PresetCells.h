#pragma once

#include <QList>
#include <QString>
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

// Publishes a parsed preset report on "PresetValue", as the mixer's line would.
void publishReport(int device, bool loaded, bool stored);

QList<int> numbers(int from, int to, int step = 1);
// "KV3T7PRE<n>?" and "KV3T7PRE<n>=0,0" for each number, as the mixer receives them.
QStringList statusRequests(const QList<int> &devices);
QStringList resets(const QList<int> &devices);

// Checks the times of a sequence's lines against their planned offsets from
// the first: no step early (Qt's coarse timers allow 5%, and jitterMs for
// times taken on the far side of the link), most steps on time, and the whole
// not much late. Empty when the timing holds, else what is wrong.
QString timingFault(const QList<qint64> &times, const QList<int> &offsets, int jitterMs = 0);

} // namespace PresetCells
