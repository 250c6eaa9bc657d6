#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// When bytes reach a TCP port on loopback, as a peer process would see them
// arrive: a thread of its own captures every loopback packet (a packet
// socket, which the private network namespace allows) and stamps those to
// the port that carry data. The fake mixer reads in the GUI thread, where a
// frame being drawn would delay any stamp of its own.
class WireClock
{
public:
    struct Arrival
    {
        qint64 atNs;
        QByteArray payload;
    };

    WireClock() = default;
    ~WireClock();
    WireClock(const WireClock &) = delete;
    WireClock &operator=(const WireClock &) = delete;

    bool start(quint16 port);
    void stop();

    // The first arrival after t whose payload starts with the prefix,
    // waiting up to the timeout; atNs is -1 if none came.
    Arrival arrivalAfter(qint64 tNs, const QByteArray &prefix, int timeoutMs);

private:
    void run();

    int m_socket = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    QVector<Arrival> m_arrivals;
};

// A connected pair of plain loopback TCP sockets: the floor under any path
// from a write to the peer.
class LoopbackPair
{
public:
    LoopbackPair() = default;
    ~LoopbackPair();
    LoopbackPair(const LoopbackPair &) = delete;
    LoopbackPair &operator=(const LoopbackPair &) = delete;

    bool open();
    int writer() const { return m_writer; }
    // The port the written bytes go to.
    quint16 readerPort() const { return m_port; }
    // Reads what has arrived, so that the writer never fills the window.
    void drain();

private:
    int m_writer = -1;
    int m_reader = -1;
    quint16 m_port = 0;
};
