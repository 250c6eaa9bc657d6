#pragma once

#include "device/LineFramer.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>

class ParserSelector;
class QTcpSocket;
class QTimer;

// The worker-thread half of the link: owns the TCP socket, writes commands,
// keeps a silent link alive and closes it when the mixer stays silent, and
// cuts the received bytes into lines for the parser selector.
class SocketManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int KeepAliveIntervalMs = 5000;
    // Keep-alive lines sent without an answer before the link is closed.
    static constexpr int MaxMissedKeepAlives = 3;
    // A connection attempt that gets no answer is given up after this long.
    static constexpr int ConnectTimeoutMs = 30000;
    // How long shut-down may spend pushing out bytes still queued for writing.
    static constexpr int FlushTimeoutMs = 1000;

    explicit SocketManager(QObject *parent = nullptr);
    ~SocketManager() override;

    // Worker thread, at shut-down: writes what is pending, closes and releases
    // the socket and the parser selector, and ends the thread's event loop.
    void shutdown();

    // Thread-safe; taken by the next connection attempt. Tests shorten it.
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    int connectTimeout() const { return m_connectTimeoutMs.load(); }

    // Thread-safe counters for diagnostics: bytes read from the socket, and the
    // most bytes ever held back for an unfinished line.
    qint64 receivedBytes() const { return m_receivedBytes.load(); }
    int peakBufferedBytes() const { return m_peakBufferedBytes.load(); }

signals:
    void socketState(QAbstractSocket::SocketState);
    void socketError(QAbstractSocket::SocketError socketError);

public slots:
    void initSocketManager();
    void connectTo(QString ip, qint32 port);
    void closeConnection();
    void writeToSocket(QByteArray message);
    void disconnected();
    void readyread();
    void retryConnecting();
    void onTimeout();
    void onConnected();

private:
    void onConnectTimeout();
    // Host lookup or connecting: an attempt is under way.
    bool isAttemptPending() const;

    QTcpSocket *m_socket = nullptr;
    QString m_host;
    qint32 m_port = 0;
    LineFramer m_framer;
    ParserSelector *m_parserSelector = nullptr;
    QTimer *m_keepAliveTimer = nullptr;
    int m_missedKeepAlives = 0;
    // Ends an attempt without an answer; the worker never blocks waiting for one.
    QTimer *m_connectTimer = nullptr;
    std::atomic<int> m_connectTimeoutMs{ConnectTimeoutMs};

    std::atomic<qint64> m_receivedBytes{0};
    std::atomic<int> m_peakBufferedBytes{0};
};
