/*
 * Runs a discovery on the event loop: startBroadcast() stores the query, binds the socket and
 * starts the timer, whose timeouts send the query while arriving datagrams are gathered in a map.
 * The last timeout stops the timer and calls finishBroadcast(), which closes the socket and emits
 * either the map or noDeviceFound(). The socket object is kept and bound again by the next
 * discovery.
 */
#include "device/UDPSocketManager.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

UDPSocketManager::UDPSocketManager(QObject *parent)
    : QObject(parent)
    , m_broadcastTimer(new QTimer(this))
{
    qRegisterMetaType<QMap<QString, QString>>("QMap<QString,QString>");
    connect(m_broadcastTimer, &QTimer::timeout, this, &UDPSocketManager::broadcastDatagram);
}

UDPSocketManager *UDPSocketManager::getInstance()
{
    static UDPSocketManager *instance = new UDPSocketManager;
    return instance;
}

void UDPSocketManager::startBroadcast(const QString &message)
{
    m_message = message;
    if (!m_socket)
        m_socket = new QUdpSocket(this);
    if (m_socket->state() != QAbstractSocket::BoundState) {
        // AnyIPv4, not Any: a dual-stack socket names IPv4 senders
        // "::ffff:a.b.c.d", which would not be the address to connect to.
        m_socket->bind(QHostAddress::AnyIPv4, quint16(m_bindPort), QAbstractSocket::ShareAddress);
    }
    // finishBroadcast() drops this connection, so it is made anew here; the unique type keeps a
    // restart during a discovery from adding a second one.
    connect(m_socket, &QUdpSocket::readyRead, this, &UDPSocketManager::processPendingDatagrams, Qt::UniqueConnection);
    // The first query leaves after one interval, not at once.
    m_broadcastTimer->start(IntervalMs);
}

void UDPSocketManager::broadcastDatagram()
{
    const QByteArray datagram = m_message.toUtf8();
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol || entry.broadcast().toString().isEmpty())
                continue;
            m_socket->writeDatagram(datagram, entry.broadcast(), quint16(m_sendPort));
        }
    }

    // Tested before counting up: sends one to five see 0 to 4, the sixth sees 5 and ends the
    // discovery.
    if (m_broadcastCounter > 4) {
        m_broadcastTimer->stop();
        m_broadcastCounter = 0;
        finishBroadcast();
    } else {
        ++m_broadcastCounter;
    }
}

void UDPSocketManager::processPendingDatagrams()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::BoundState)
        return;
    while (m_socket->hasPendingDatagrams()) {
        const qint64 size = m_socket->pendingDatagramSize();
        QByteArray buffer(int(qMax<qint64>(size, 0)), '\0');
        QHostAddress sender;
        const qint64 read = m_socket->readDatagram(buffer.data(), buffer.size(), &sender);
        if (read < 0)
            break;
        buffer.truncate(int(read));
        // The text ends at the first NUL, then loses its first and last character: "[abc]" becomes
        // "abc".
        const int nul = buffer.indexOf('\0');
        QString text = QString::fromUtf8(nul < 0 ? buffer : buffer.left(nul));
        text.chop(1);
        text.remove(0, 1);
        // A sender that answers several queries keeps one entry, its latest reply.
        m_replies.insert(sender.toString(), text);
    }
}

void UDPSocketManager::finishBroadcast()
{
    // Closed until the next discovery, so late replies are not collected.
    m_socket->disconnect(this);
    m_socket->close();
    if (m_replies.isEmpty()) {
        emit noDeviceFound();
        return;
    }
    // Copied and cleared before the signal, so a slot that starts a new discovery finds the map
    // empty.
    const QMap<QString, QString> result = m_replies;
    m_replies.clear();
    emit broadcastDataRecieved(result);
}
