/*
 * Lets a second start find the first through a named local server: it connects, writes its
 * arguments and reports success, while the listening side emits a signal for the connection and
 * discards the socket once data arrives.
 */
#include "app/SingleInstance.h"

#include <QLocalSocket>

namespace {
// Applies to connecting and to writing separately.
constexpr int HandoverTimeoutMs = 30000;
}

SingleInstance::SingleInstance(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::newConnection);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

bool SingleInstance::hasPrevious(const QString &name, const QStringList &arguments)
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (!socket.waitForConnected(HandoverTimeoutMs))
        return false;

    QByteArray bytes;
    for (const QString &argument : arguments)
        bytes.append((argument + QLatin1Char('\n')).toUtf8());
    socket.write(bytes);
    socket.waitForBytesWritten(HandoverTimeoutMs);
    return true;
}

void SingleInstance::listen(const QString &name)
{
    // On Unix a crashed instance leaves its socket file behind, and listening on that name would
    // fail.
    QLocalServer::removeServer(name);
    // Only the same user may hand over to this instance.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(name);
}

void SingleInstance::newConnection()
{
    emit newInstance();
    m_clientSocket = m_server.nextPendingConnection();
    if (m_clientSocket)
        connect(m_clientSocket, &QLocalSocket::readyRead, this, &SingleInstance::readyRead);
}

void SingleInstance::readyRead()
{
    // The arguments are not interpreted: the socket goes as soon as they arrive.
    if (auto *socket = qobject_cast<QLocalSocket *>(sender())) {
        // A newer connection may have replaced the member already.
        if (socket == m_clientSocket)
            m_clientSocket = nullptr;
        // Deferred, because this slot runs inside the socket's own signal.
        socket->deleteLater();
    }
}
