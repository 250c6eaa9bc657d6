/*
 * Runs the TCP connection: received bytes pass through the line framer to the parser selector, and
 * outgoing bytes are shown to the selector before they are written. initSocketManager has to run
 * first, because without a selector received lines are dropped. connectTo creates the socket on
 * first use and reuses it later; one timer bounds each attempt and another detects a silent peer.
 * shutdown releases the socket and selector and then ends the calling thread's event loop.
 */
#include "device/SocketManager.h"

#include "core/Constants.h"
#include "device/ParserSelector.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

// The timers are children of this object, so they move with it when it is moved to another thread.
SocketManager::SocketManager(QObject *parent)
    : QObject(parent)
    , m_keepAliveTimer(new QTimer(this))
    , m_connectTimer(new QTimer(this))
{
    m_keepAliveTimer->setInterval(KeepAliveIntervalMs);
    m_keepAliveTimer->setSingleShot(false);
    connect(m_keepAliveTimer, &QTimer::timeout, this, &SocketManager::onTimeout);
    m_connectTimer->setSingleShot(true);
    connect(m_connectTimer, &QTimer::timeout, this, &SocketManager::onConnectTimeout);
}

SocketManager::~SocketManager()
{
    // Normally shutdown() has released these in the worker thread already.
    if (m_socket) {
        closeConnection();
        delete m_socket;
    }
    delete m_parserSelector;
}

void SocketManager::shutdown()
{
    m_keepAliveTimer->stop();
    m_connectTimer->stop();
    if (m_socket) {
        QElapsedTimer clock;
        clock.start();
        // FlushTimeoutMs bounds the whole loop, not each wait: every pass waits only for the time
        // still left, so many small writes cannot add up to a longer delay.
        while (m_socket->state() == QAbstractSocket::ConnectedState && m_socket->bytesToWrite() > 0) {
            const qint64 left = FlushTimeoutMs - clock.elapsed();
            if (left <= 0 || !m_socket->waitForBytesWritten(int(left)))
                break;
        }
        closeConnection();
        delete m_socket;
        // Cleared so that the destructor does not release the socket a second time.
        m_socket = nullptr;
    }
    delete m_parserSelector;
    m_parserSelector = nullptr;
    QThread::currentThread()->quit();
}

void SocketManager::initSocketManager()
{
    m_socket = nullptr;
    // Created without a parent, so it lives in the thread that runs this method, as does its flush
    // timer, and has to be deleted explicitly.
    m_parserSelector = new ParserSelector();
}

void SocketManager::connectTo(QString ip, qint32 port)
{
    if (!m_socket) {
        // The socket belongs to the thread that calls this. The direct connections below run the
        // handlers inside the socket's own signals, so a handler must not delete the socket.
        m_socket = new QTcpSocket();
        const auto direct = Qt::DirectConnection;
        connect(m_socket, &QTcpSocket::readyRead, this, &SocketManager::readyread, direct);
        connect(m_socket, &QTcpSocket::errorOccurred, this, &SocketManager::socketError, direct);
        connect(m_socket, &QTcpSocket::stateChanged, this, &SocketManager::socketState, direct);
        connect(m_socket, &QTcpSocket::disconnected, this, &SocketManager::disconnected, direct);
        connect(m_socket, &QTcpSocket::connected, this, &SocketManager::onConnected, direct);
    }
    // The connection, or the attempt under way, already serves this request.
    if (ip == m_host && port == m_port
        && (m_socket->state() == QAbstractSocket::ConnectedState || isAttemptPending()))
        return;

    // Remembered before the attempt starts, so that retryConnecting can repeat it even if it
    // fails.
    m_host = ip;
    m_port = port;
    m_connectTimer->stop();
    // If a connection was open, the disconnected handler runs inside this call, so its cleanup is
    // finished before the new attempt begins.
    m_socket->abort();
    // A partial line of an earlier connection must not prefix the new one's first line.
    m_framer.clear();
    // Started first, so that it bounds a host lookup too.
    m_connectTimer->start(m_connectTimeoutMs.load());
    m_socket->connectToHost(ip, quint16(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void SocketManager::closeConnection()
{
    if (!m_socket)
        return;
    m_connectTimer->stop();
    // Done before the branch below, because aborting an attempt that never connected emits no
    // disconnected signal to do this cleanup.
    if (m_parserSelector)
        m_parserSelector->discardPending();
    if (isAttemptPending()) {
        // Closing would only mark the attempt, which would then connect after all.
        m_socket->abort();
        return;
    }
    m_socket->disconnectFromHost();
    m_socket->close();
}

void SocketManager::writeToSocket(QByteArray message)
{
    if (!m_socket)
        return;
    // Only these two states refuse the message; during a host lookup or a connection attempt it is
    // still handed to the socket.
    const QAbstractSocket::SocketState state = m_socket->state();
    if (state == QAbstractSocket::UnconnectedState || state == QAbstractSocket::ClosingState)
        return;
    // Told before the write, so that a held report of the same setting is corrected before the
    // command goes out.
    if (m_parserSelector)
        m_parserSelector->commandWritten(message);
    const char *data = message.constData();
    qint64 left = message.size();
    while (left > 0) {
        // The socket may accept only part: if it takes 4 of 10 bytes, the next pass offers the
        // remaining 6. A result of 0 or -1 ends the loop with the rest unsent.
        const qint64 written = m_socket->write(data, left);
        if (written <= 0)
            return;
        data += written;
        left -= written;
    }
}

void SocketManager::disconnected()
{
    if (m_socket)
        m_socket->abort();
    // Clears everything tied to the ended connection: the keep-alive count, the partial line and
    // the held setting responses.
    m_keepAliveTimer->stop();
    m_missedKeepAlives = 0;
    m_framer.clear();
    if (m_parserSelector)
        m_parserSelector->discardPending();
}

void SocketManager::readyread()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Any received bytes count as a sign of life, not just the answer to a keep-alive request, so
    // the request goes out only after a full silent interval.
    m_keepAliveTimer->start(KeepAliveIntervalMs);
    m_missedKeepAlives = 0;

    const QByteArray bytes = m_socket->readAll();
    m_receivedBytes += bytes.size();
    const QStringList lines = m_framer.append(bytes);
    // Measured after framing, so the peak covers the unfinished tail and not the size of the
    // chunk.
    if (m_framer.bufferedBytes() > m_peakBufferedBytes.load())
        m_peakBufferedBytes = m_framer.bufferedBytes();
    if (!m_parserSelector)
        return;
    for (const QString &line : lines)
        m_parserSelector->selectParser(line);
}

// Repeats the last target given to connectTo, which ignores the call if that target is already
// connected or being tried. The method is looked up by name at run time, so its name and argument
// types must match the strings here.
void SocketManager::retryConnecting()
{
    // Queued, so the new attempt starts after the current event.
    QMetaObject::invokeMethod(this, "connectTo", Qt::QueuedConnection, Q_ARG(QString, m_host),
                              Q_ARG(qint32, m_port));
}

void SocketManager::onTimeout()
{
    // With a limit of 3, for example, three silent intervals each send a request and the fourth
    // closes the connection.
    if (m_missedKeepAlives >= MaxMissedKeepAlives) {
        // The disconnected notification stops the timer.
        closeConnection();
        return;
    }
    ++m_missedKeepAlives;
    writeToSocket(QByteArray(Constants::RemoteControlRequest));
    m_keepAliveTimer->start(KeepAliveIntervalMs);
}

void SocketManager::onConnected()
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_connectTimer->stop();
    // The option only reaches a socket that exists, and each connection has a new one.
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    // Started on connecting, so a peer that never sends anything is noticed too.
    m_keepAliveTimer->start(KeepAliveIntervalMs);
    m_missedKeepAlives = 0;
}

// The state is tested again so that a late timeout cannot abort a connection that is already
// established.
void SocketManager::onConnectTimeout()
{
    // No answer in time: the abort is reported as the lost connection.
    if (m_socket && isAttemptPending())
        m_socket->abort();
}

bool SocketManager::isAttemptPending() const
{
    // A missing socket counts as unconnected, so callers may ask before the first connectTo.
    const QAbstractSocket::SocketState state = m_socket ? m_socket->state() : QAbstractSocket::UnconnectedState;
    return state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
}
