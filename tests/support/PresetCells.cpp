/*
 * Helpers for checking preset cells: they turn the control's state into comparable text, publish
 * preset reports, build the expected command lines and judge the timing of a sequence. A test
 * takes state() before and after an action and passes both to changes(), so that it can compare
 * just what differs.
 */
#include "support/PresetCells.h"

#include "controls/presets/PresetElementControl.h"
#include "controls/presets/PresetSettingsControl.h"
#include "core/KeyMapper.h"
#include "core/PresetParsedData.h"

#include <QSet>

#include <algorithm>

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
    // Indexed by Kind, so the order has to follow the enum's values from Save to Reset.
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
    // Added unconditionally, so a new load channel shows up in changes() as a pair, such as
    // "+loadChannel 3" and "-loadChannel 0".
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
    // Sets have no fixed order, so the result is sorted to be comparable; "+" sorts before "-",
    // which puts additions first.
    out.sort();
    return out;
}

void publishReport(int device, bool loaded, bool stored)
{
    // The shared pointer below takes ownership, so the object must not be deleted here.
    auto *data = new PresetParsedData;
    data->setPresetNumber(device);
    data->setPresetStatus(loaded);
    data->setConfigStatus(stored);
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(data), QStringLiteral("PresetValue"));
}

QList<int> numbers(int from, int to, int step)
{
    QList<int> out;
    // The end is included: 1, 12, 2 gives 1, 3, ..., 11. The step must be positive, or the loop
    // does not finish.
    for (int n = from; n <= to; n += step)
        out << n;
    return out;
}

QStringList statusRequests(const QList<int> &devices)
{
    QStringList out;
    for (int n : devices)
        out << QStringLiteral("KV3T7PRE%1?").arg(n);
    return out;
}

QStringList resets(const QList<int> &devices)
{
    QStringList out;
    for (int n : devices)
        out << QStringLiteral("KV3T7PRE%1=0,0").arg(n);
    return out;
}

// Returns an empty string when the timing is acceptable. Offsets are planned milliseconds; they
// must start at 0, because the last one serves as the planned total, and rise strictly, because
// each gap is divided by its planned length.
QString timingFault(const QList<qint64> &times, const QList<int> &offsets, int jitterMs)
{
    constexpr double EarlyFactor = 0.94;
    // A loaded machine delays a step now and then, but most keep their interval.
    constexpr double MedianLateFactor = 1.5;
    constexpr int LateSlackMs = 1000;

    if (times.size() != offsets.size())
        return QStringLiteral("%1 times for %2 steps").arg(times.size()).arg(offsets.size());
    QList<double> ratios;
    for (int i = 1; i < offsets.size(); ++i) {
        const qint64 gap = times.at(i) - times.at(i - 1);
        const int planned = offsets.at(i) - offsets.at(i - 1);
        // Early steps are judged one by one: with 100 ms planned and 5 ms jitter, anything below
        // 94 - 5 = 89 ms fails.
        if (gap < planned * EarlyFactor - jitterMs)
            return QStringLiteral("step %1 came %2 ms after the one before, not %3").arg(i).arg(gap).arg(planned);
        ratios << double(gap) / planned;
    }
    // Fewer than two steps leave no interval to judge. This also keeps empty lists away from
    // first() and last() below.
    if (ratios.isEmpty())
        return QString();
    std::sort(ratios.begin(), ratios.end());
    // For an even count this is the upper of the two middle values: 1.0, 1.0, 1.6, 1.7 gives 1.6,
    // which fails.
    const double median = ratios.at(ratios.size() / 2);
    if (median > MedianLateFactor)
        return QStringLiteral("the median step took %1 times its interval").arg(median);
    // The median overlooks a few very late steps; this limit catches them once they add up to more
    // than a second.
    const qint64 total = times.last() - times.first();
    if (total > offsets.last() + LateSlackMs)
        return QStringLiteral("the sequence took %1 ms, not %2").arg(total).arg(offsets.last());
    return QString();
}

} // namespace PresetCells
