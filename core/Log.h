#pragma once

#include <QObject>
#include <QString>
#include <atomic>

// Trace hook of the whole system. It discards what it gets; the calls stay so
// that a build can route them somewhere when a fault needs tracing.
class Log : public QObject
{
    Q_OBJECT
public:
    static void write(const QString &text);

    // Live-instance tracing: "Name() n" on creation, "~Name() n" on destruction.
    static void traceCreated(const char *className, std::atomic<int> &count);
    static void traceDestroyed(const char *className, std::atomic<int> &count);
};
