#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <atomic>

class QQuickWindow;

// Clocks, counters and small statistics for the benchmark. Every time is on
// the monotonic clock in nanoseconds, which a parent and its child share.
namespace Perf {

qint64 nowNs();
// CPU time of the whole process (every thread, user and system), in seconds.
double processCpuSeconds();
// CPU time of the calling thread, in seconds.
double threadCpuSeconds();
// CPU time of the X server of $DISPLAY (the pixels the app sends are drawn
// there), in seconds; -1 when it is not found.
double xServerCpuSeconds();
// Resident memory of the process, in KiB.
qint64 residentKiB();

struct Summary
{
    int count = 0;
    double median = 0;
    double p99 = 0;
    double max = 0;
};
// Nearest-rank percentiles.
Summary summarize(QVector<double> values);

// CPU seconds per wall second over a stretch of time, and the frames drawn.
class Stretch
{
public:
    void begin(int frames);
    void end(int frames);
    double wallSeconds() const { return (m_endNs - m_beginNs) / 1e9; }
    double cpuPerWall() const;
    // -1 when the X server is not found.
    double xServerCpuPerWall() const;
    double framesPerSecond() const;

private:
    qint64 m_beginNs = 0;
    qint64 m_endNs = 0;
    double m_beginCpu = 0;
    double m_endCpu = 0;
    double m_beginX = -1;
    double m_endX = -1;
    int m_beginFrames = 0;
    int m_endFrames = 0;
};

} // namespace Perf

// Follows a window's frames from whichever thread renders them: when each
// frame's synchronisation began (the scene state it shows) and when it was
// swapped onto the screen.
class FrameClock : public QObject
{
    Q_OBJECT
public:
    explicit FrameClock(QQuickWindow *window);

    int frames() const { return m_frames.loadRelaxed(); }
    qint64 firstSwapNs() const { return m_firstSwapNs.loadRelaxed(); }
    // Whether the frames are drawn outside the GUI thread.
    bool renderThreaded() const { return m_threaded.loadRelaxed(); }
    // The swap time of the first frame synchronised at or after t, or -1 while
    // there is none yet.
    qint64 shownAfter(qint64 tNs) const;
    void clearHistory();

private:
    void onSync();
    void onSwapped();

    QPointer<QQuickWindow> m_window;
    QAtomicInt m_frames;
    QAtomicInteger<qint64> m_firstSwapNs{-1};
    QAtomicInt m_threaded;
    mutable QMutex m_mutex;
    qint64 m_pendingSyncNs = -1;
    QVector<QPair<qint64, qint64>> m_history; // sync, swap
};

// Timestamps every change of one property (through its notify signal).
class PropertyProbe : public QObject
{
    Q_OBJECT
public:
    PropertyProbe(QObject *target, const char *property);
    bool isValid() const { return m_valid; }
    int changes() const { return m_changes; }
    qint64 lastChangeNs() const { return m_lastNs; }
    QVariant value() const;
    // Runs the event loop until the next change or the timeout; the time of
    // the change, or -1.
    qint64 waitForChange(int timeoutMs);

signals:
    void changed();

private slots:
    void onNotify();

private:
    QPointer<QObject> m_target;
    QByteArray m_property;
    bool m_valid = false;
    int m_changes = 0;
    qint64 m_lastNs = -1;
};
