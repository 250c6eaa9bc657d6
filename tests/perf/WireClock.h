#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Arrival times of data on a TCP socket as a peer process would see them: a
// thread of its own waits on the socket (edge-triggered, so it never competes
// with whoever reads the data) and stamps every arrival. The fake mixer reads
// in the GUI thread, where a frame being drawn would delay its own stamps.
class ArrivalWatcher
{
public:
    ArrivalWatcher() = default;
    ~ArrivalWatcher();
    ArrivalWatcher(const ArrivalWatcher &) = delete;
    ArrivalWatcher &operator=(const ArrivalWatcher &) = delete;

    // Watches a duplicate of fd. With consume, the watcher also reads the
    // data (a bare socket that nobody else reads). Arrivals whose bytes start
    // with an ignored prefix (peeked) are not counted.
    bool start(int fd, bool consume, const QByteArray &ignoredPrefix = QByteArray());
    void stop();

    // The first arrival after t, waiting up to the timeout; -1 if none.
    qint64 arrivalAfter(qint64 tNs, int timeoutMs);
    int ignored() const { return m_ignored.load(); }

private:
    void run();

    int m_fd = -1;
    int m_epoll = -1;
    bool m_consume = false;
    QByteArray m_ignoredPrefix;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_ignored{0};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    QVector<qint64> m_arrivals;
};

// A connected pair of plain loopback TCP sockets: the floor under any path
// from a write to the peer's read.
class LoopbackPair
{
public:
    LoopbackPair() = default;
    ~LoopbackPair();
    LoopbackPair(const LoopbackPair &) = delete;
    LoopbackPair &operator=(const LoopbackPair &) = delete;

    bool open();
    int writer() const { return m_writer; }
    int reader() const { return m_reader; }

private:
    int m_writer = -1;
    int m_reader = -1;
};

// The descriptor of the accepted connection on a local TCP port (the fake
// mixer's end of the app's link), or -1.
int acceptedSocketOnPort(quint16 port);
