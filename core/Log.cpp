/*
 * Counts live instances on a counter owned by each caller and formats the result for write().
 */
#include "core/Log.h"

void Log::write(const QString &text)
{
    Q_UNUSED(text)
}

void Log::traceCreated(const char *className, std::atomic<int> &count)
{
    // Taking the result of the atomic step keeps n consistent when another thread counts too.
    const int n = ++count;
    write(QStringLiteral("%1() %2").arg(QLatin1String(className)).arg(n));
}

void Log::traceDestroyed(const char *className, std::atomic<int> &count)
{
    const int n = --count;
    write(QStringLiteral("~%1() %2").arg(QLatin1String(className)).arg(n));
}
