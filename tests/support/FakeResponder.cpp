/*
 * Records the datagrams that reach the listening port and answers discovery queries from chosen
 * local addresses. Nothing arrives until listen() has succeeded; from then on ready-read drives
 * readPending(), which stores the query, sends the configured replies and then signals, so a slot
 * already finds the query in the list. Replies leave through one socket per source address, made
 * on first use.
 */
#include "support/FakeResponder.h"

#include <QNetworkDatagram>

FakeResponder::FakeResponder(QObject *parent)
    : QObject(parent)
{
    m_clock.start();
    connect(&m_listener, &QUdpSocket::readyRead, this, &FakeResponder::readPending);
}

bool FakeResponder::listen(quint16 port)
{
    // Broadcasts reach only a socket bound to the wildcard address.
    return m_listener.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::ShareAddress);
}

int FakeResponder::queryCount(const QHostAddress &destination) const
{
    int n = 0;
    for (const Query &q : m_queries)
        n += q.destination.isEqual(destination, QHostAddress::ConvertV4MappedToIPv4) ? 1 : 0;
    return n;
}

void FakeResponder::setReply(const QHostAddress &from, const QByteArray &data)
{
    for (Reply &reply : m_replies) {
        if (reply.from.isEqual(from)) {
            reply.data = data;
            return;
        }
    }
    m_replies.append({from, data});
}

QUdpSocket *FakeResponder::senderFor(const QHostAddress &from)
{
    // The reference points into the map, so assigning the new socket also keeps it for later
    // replies. Port 0 lets the system pick a free port.
    QUdpSocket *&socket = m_senders[from.toString()];
    if (!socket) {
        socket = new QUdpSocket(this);
        socket->bind(from, 0);
    }
    return socket;
}

void FakeResponder::readPending()
{
    // Bounded: what is left is picked up on the next ready-read.
    for (int i = 0; i < 256 && m_listener.hasPendingDatagrams(); ++i) {
        const QNetworkDatagram datagram = m_listener.receiveDatagram();
        Query q;
        q.sender = datagram.senderAddress();
        q.senderPort = quint16(datagram.senderPort());
        q.destination = datagram.destinationAddress();
        q.data = datagram.data();
        q.elapsedMs = m_clock.elapsed();
        m_queries.append(q);

        if (q.data == "GET_VARNE_TYPE?" && m_answerLimit != 0) {
            // A negative limit is not counted down and so does not run out. A limit of 2 answers
            // two queries and stays at 0; later ones are just recorded.
            if (m_answerLimit > 0)
                --m_answerLimit;
            for (const Reply &reply : qAsConst(m_replies))
                senderFor(reply.from)->writeDatagram(reply.data, q.sender, 45455);
        }
        emit queryReceived();
    }
}
