#pragma once

#include <QList>
#include <QString>

// Timing tests judge the median of many steps against the planned interval:
// a loaded machine makes a timer late now and then, which moves the median
// little, while a wrong interval moves every step.
namespace StepTiming {

// How far the median may stray from the plan, as a share of it.
constexpr double Tolerance = 0.1;

// The gaps between successive times.
QList<qint64> steps(const QList<qint64> &times);
// Empty when the median step is within the tolerance of plannedMs, else what is wrong.
QString medianFault(const QList<qint64> &steps, int plannedMs);

} // namespace StepTiming
