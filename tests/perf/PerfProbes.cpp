/*
 * Takes readings of time, CPU use and memory from system clocks, getrusage and /proc, and ties
 * them to the frames of a Qt Quick window. A stretch takes the same set of readings at its begin
 * and at its end and turns the differences into rates per second of wall time. The frame clock
 * pairs each swap with the synchronisation it shows, under a mutex because the two signals may
 * come from the render thread. The property probe stamps changes with the same monotonic clock, so
 * such a time can be looked up in the frame history.
 */
#include "PerfProbes.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMetaProperty>
#include <QMutexLocker>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace Perf {

namespace {
double seconds(const timeval &t)
{
    return t.tv_sec + t.tv_usec / 1e6;
}
} // namespace

// The monotonic clock is not moved by changes to the system time. Its start point is arbitrary, so
// only differences between two readings mean anything.
qint64 nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// User and system time of all threads of the process together, so it can grow faster than wall
// time.
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

namespace {
// The process whose command line serves the display, as xvfb-run starts it.
qint64 xServerPid()
{
    // The search through /proc runs once and its result is kept, -1 included, so the X server has
    // to be running before the first call.
    static const qint64 pid = [] {
        const QString display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty())
            return qint64(-1);
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &entry : entries) {
            bool isPid = false;
            const qint64 candidate = entry.toLongLong(&isPid);
            if (!isPid)
                continue;
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> args = cmdline.readAll().split('\0');
            // Cuts the path off: "/usr/bin/Xvfb" becomes "Xvfb". Without a slash lastIndexOf gives
            // -1, and mid(0) keeps the whole name.
            const QByteArray program = args.value(0).mid(args.value(0).lastIndexOf('/') + 1);
            // The display has to be an argument of its own, so a server running for another
            // display is passed over.
            if ((program == "Xvfb" || program == "Xorg") && args.contains(display.toLocal8Bit()))
                return candidate;
        }
        return qint64(-1);
    }();
    return pid;
}
} // namespace

double xServerCpuSeconds()
{
    const qint64 pid = xServerPid();
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid < 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name: state is the first, utime the 12th, stime the 13th.
    const QByteArray line = stat.readAll();
    // The command name stands in parentheses and may itself hold spaces or a ')', so fields are
    // counted from the last ')'. The 2 skips it and the space behind it.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Works on its own copy, so sorting leaves the caller's order alone. An empty list returns with
// count 0 and the other fields as Summary sets them up.
Summary summarize(QVector<double> values)
{
    Summary s;
    s.count = values.size();
    if (values.isEmpty())
        return s;
    std::sort(values.begin(), values.end());
    const auto rank = [&values](double p) {
        const int n = values.size();
        // Nearest rank, so the result is a measured value and not an average. With 10 values the
        // median is index 5 - 1 = 4, and p99 is ceil(9.9) - 1 = 9, the largest.
        const int i = std::clamp(int(std::ceil(p * n)) - 1, 0, n - 1);
        return values.at(i);
    };
    s.median = rank(0.5);
    s.p99 = rank(0.99);
    s.max = values.last();
    return s;
}

void Stretch::begin(int frames)
{
    m_beginNs = nowNs();
    m_beginCpu = processCpuSeconds();
    m_beginFrames = frames;
    m_beginX = xServerCpuSeconds();
}

void Stretch::end(int frames)
{
    m_endNs = nowNs();
    m_endCpu = processCpuSeconds();
    m_endFrames = frames;
    m_endX = xServerCpuSeconds();
}

double Stretch::xServerCpuPerWall() const
{
    const double wall = wallSeconds();
    // A result of -1 means unknown: no wall time has passed, or one of the two X server readings
    // failed. Otherwise 0.5 s of CPU over 2 s gives 0.25.
    return wall > 0 && m_beginX >= 0 && m_endX >= 0 ? (m_endX - m_beginX) / wall : -1;
}

double Stretch::cpuPerWall() const
{
    const double wall = wallSeconds();
    // May exceed 1 when several threads are busy: 3 s of CPU over 2 s of wall time is 1.5.
    return wall > 0 ? (m_endCpu - m_beginCpu) / wall : 0;
}

double Stretch::framesPerSecond() const
{
    const double wall = wallSeconds();
    return wall > 0 ? (m_endFrames - m_beginFrames) / wall : 0;
}

} // namespace Perf

FrameClock::FrameClock(QQuickWindow *window)
    : m_window(window)
{
    // Direct: the render thread, where there is one, reports its own times.
    connect(window, &QQuickWindow::beforeSynchronizing, this, &FrameClock::onSync, Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, &FrameClock::onSwapped, Qt::DirectConnection);
}

void FrameClock::onSync()
{
    QMutexLocker lock(&m_mutex);
    m_pendingSyncNs = Perf::nowNs();
}

void FrameClock::onSwapped()
{
    const qint64 now = Perf::nowNs();
    // Below 0 means no swap so far. The first one fixes the start time and tells whether swaps
    // come from a thread other than the application's.
    if (m_firstSwapNs.loadRelaxed() < 0) {
        m_firstSwapNs.storeRelaxed(now);
        m_threaded.storeRelaxed(QThread::currentThread() != qApp->thread());
    }
    m_frames.fetchAndAddRelaxed(1);
    QMutexLocker lock(&m_mutex);
    // A frame without a synchronisation of its own (an animator's) shows the
    // last state synchronised.
    const qint64 sync = m_pendingSyncNs >= 0 ? m_pendingSyncNs : (m_history.isEmpty() ? now : m_history.last().first);
    // Spent on this frame; the next one must bring its own synchronisation or fall back on the
    // history.
    m_pendingSyncNs = -1;
    m_history.append({sync, now});
    // Drops the oldest half in one go, 20001 entries becoming 10001, so that entries are not
    // shifted on every frame.
    if (m_history.size() > 20000)
        m_history.remove(0, 10000);
}

// Goes by the time of synchronisation, not of the swap, because a frame synchronised before tNs
// cannot show a change made at tNs. With frames {100, 110} and {116, 126}, a change at 105 gives
// 126. The result is -1 while no such frame has been swapped.
qint64 FrameClock::shownAfter(qint64 tNs) const
{
    QMutexLocker lock(&m_mutex);
    for (const auto &frame : m_history) {
        if (frame.first >= tNs)
            return frame.second;
    }
    return -1;
}

void FrameClock::clearHistory()
{
    QMutexLocker lock(&m_mutex);
    m_history.clear();
}

PropertyProbe::PropertyProbe(QObject *target, const char *property)
    : m_target(target)
    , m_property(property)
{
    if (!target)
        return;
    const QMetaObject *meta = target->metaObject();
    const int index = meta->indexOfProperty(property);
    if (index < 0 || !meta->property(index).hasNotifySignal())
        return;
    const QMetaMethod notify = meta->property(index).notifySignal();
    // Looked up by its signature in text, so renaming onNotify() or giving it parameters has to be
    // matched here.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("onNotify()"));
    m_valid = bool(connect(target, notify, this, slot));
}

QVariant PropertyProbe::value() const
{
    return m_target ? m_target->property(m_property.constData()) : QVariant();
}

void PropertyProbe::onNotify()
{
    // Time and count are set before the signal goes out, so whoever it wakes reads the new values.
    m_lastNs = Perf::nowNs();
    ++m_changes;
    emit changed();
}

qint64 PropertyProbe::waitForChange(int timeoutMs)
{
    // Only changes made after this point count; an earlier one does not satisfy the wait.
    const int before = m_changes;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &PropertyProbe::changed, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    // A change already counted has sent its signal, and a quit() before exec() would not end the
    // loop.
    if (m_changes == before)
        loop.exec();
    // The count decides, not what ended the loop, so a change that arrives along with the timeout
    // is still reported.
    return m_changes != before ? m_lastNs : -1;
}
