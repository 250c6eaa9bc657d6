/*
 * Judges timer intervals by the median gap between recorded times, so that a few late steps don't
 * fail a test.
 */
#include "support/StepTiming.h"

#include <QStringList>

#include <algorithm>

namespace StepTiming {

QList<qint64> steps(const QList<qint64> &times)
{
    QList<qint64> gaps;
    for (int i = 1; i < times.size(); ++i)
        gaps << times.at(i) - times.at(i - 1);
    return gaps;
}

QString medianFault(const QList<qint64> &steps, int plannedMs)
{
    if (steps.isEmpty())
        return QStringLiteral("no steps to judge");
    QList<qint64> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    const int middle = sorted.size() / 2;
    // An even count averages the two middle gaps: 90, 104, 110 and 400 give 107, which is within
    // 10 ms of a planned 100.
    const double median =
        sorted.size() % 2 ? double(sorted.at(middle)) : (sorted.at(middle - 1) + sorted.at(middle)) / 2.0;
    if (qAbs(median - plannedMs) <= plannedMs * Tolerance)
        return QString();
    QStringList all;
    for (qint64 step : steps)
        all << QString::number(step);
    return QStringLiteral("the median step is %1 ms, not %2 ms (steps: %3)").arg(median).arg(plannedMs).arg(all.join(' '));
}

} // namespace StepTiming
