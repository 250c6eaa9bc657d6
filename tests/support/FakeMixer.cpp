/*
 * Accepts TCP clients, cuts their bytes into lines at CR, records each line and may answer it. A
 * line is recorded and announced first, then answered from the scripted answers or, failing that,
 * from the played routing. Sockets move from m_clients to m_closed when they disconnect and are
 * deleted later. Everything runs on Qt's event loop, so the waiting functions have to keep it
 * turning for lines to arrive.
 */
#include "support/FakeMixer.h"

#include <QEventLoop>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <csignal>

FakeMixer::FakeMixer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // Started before any connection is possible, so recorded times are never negative and -1 can
    // mean "not yet".
    m_clock.start();
    connect(m_server, &QTcpServer::newConnection, this, &FakeMixer::onNewConnection);
}

FakeMixer::~FakeMixer()
{
    // Sockets go before the server, without reporting back into a half-destroyed mixer.
    for (QTcpSocket *client : qAsConst(m_clients)) {
        client->disconnect(this);
        client->abort();
    }
    qDeleteAll(m_clients);
    qDeleteAll(m_closed);
}

bool FakeMixer::listen(quint16 port, const QHostAddress &address)
{
    // Writing to a peer that has just gone raises SIGPIPE. Qt ignores it only
    // where nobody handles it, and the test framework's handler (installed
    // when the test run starts) treats it as a crash: the mixer or the link
    // answering a connection the other side closed a moment ago is no fault.
    std::signal(SIGPIPE, SIG_IGN);
    return m_server->listen(address, port);
}

quint16 FakeMixer::port() const
{
    return m_server->serverPort();
}

QString FakeMixer::address() const
{
    return m_server->serverAddress().toString();
}

QStringList FakeMixer::lineTexts() const
{
    QStringList texts;
    for (const Line &line : m_lines)
        texts.append(line.text);
    return texts;
}

int FakeMixer::count(const QString &text) const
{
    int n = 0;
    for (const Line &line : m_lines)
        n += line.text == text ? 1 : 0;
    return n;
}

bool FakeMixer::waitForLine(const QString &text, int timeoutMs)
{
    return waitForLine([text](const QString &line) { return line == text; }, timeoutMs);
}

bool FakeMixer::waitForLine(const std::function<bool(const QString &)> &match, int timeoutMs)
{
    // Lines recorded before the call count too, so a test that expects a new one calls
    // clearLines() first.
    return QTest::qWaitFor(
        [&] {
            for (const Line &line : qAsConst(m_lines)) {
                if (match(line.text))
                    return true;
            }
            return false;
        },
        timeoutMs);
}

bool FakeMixer::waitInEventLoop(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // With the local loop as context, this connection ends when the function returns, so the
    // lambda cannot run with dangling references.
    connect(this, &FakeMixer::lineReceived, &loop, [&] {
        if (done())
            loop.quit();
    });
    deadline.start(timeoutMs);
    loop.exec();
    // Checked again because the loop also ends at the deadline, and the condition may have come
    // true without a line.
    return done();
}

void FakeMixer::send(const QByteArray &bytes)
{
    // Without a client the bytes are dropped and no routing is learned from them.
    if (m_clients.isEmpty())
        return;
    QTcpSocket *client = m_clients.last();
    client->write(bytes);
    client->flush();
    if (m_playRouting) {
        // A report tells the routing the mixer now has.
        for (const QByteArray &line : bytes.split('\r'))
            (void)playRoutingLine(QString::fromLatin1(line));
    }
}

void FakeMixer::playRouting(bool on)
{
    m_playRouting = on;
    m_routing.clear();
    m_routingAnswered.clear();
}

QByteArray FakeMixer::playRoutingLine(const QString &text)
{
    // "KV3T7RTO5=3,0" gives channel 5 and mask 3, with the ",0" ignored; "KV3T7RTO5?" fills the
    // third group instead, which marks a query.
    static const QRegularExpression routing(QStringLiteral("^KV3T7RTO(\\d+)(?:=(\\d+)(?:,\\d+)?|(\\?))$"));
    const QRegularExpressionMatch match = routing.match(text);
    if (!match.hasMatch())
        return {};
    const int channel = match.captured(1).toInt();
    if (match.captured(3).isEmpty()) {
        m_routing.insert(channel, match.captured(2).toInt());
        return {};
    }
    // A query met with silence is not marked as answered, so the channel can still get its one
    // answer once silence ends.
    if (m_silent || m_routingAnswered.contains(channel))
        return {};
    m_routingAnswered.insert(channel);
    // With mask 3 stored, a query for channel 5 yields "KV3T7RTO5=3,0" and a CR.
    return QStringLiteral("KV3T7RTO%1=%2,0\r").arg(channel).arg(m_routing.value(channel)).toLatin1();
}

void FakeMixer::sendSplit(const QByteArray &bytes, int splitAt, int pauseMs)
{
    // For 10 bytes and splitAt 4, the first write carries 4 bytes and the second 6.
    send(bytes.left(splitAt));
    // Pacing the peer, not waiting for a result: the link has no signal for "read".
    QTest::qWait(pauseMs);
    send(bytes.mid(splitAt));
}

QByteArray FakeMixer::noise(int size, quint32 seed)
{
    // The same seed gives the same bytes, so a failing run can be repeated.
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes) {
        byte = char(generator.bounded(256));
        if (byte == '\r')
            byte = 'x';
    }
    return bytes;
}

void FakeMixer::setAutoAnswer(const QString &line, const QByteArray &response)
{
    m_answers.insert(line, response);
}

void FakeMixer::closeConnection()
{
    // Iterates over a copy, because disconnecting can run onDisconnected() at once, and that
    // removes the socket from m_clients.
    const QList<QTcpSocket *> clients = m_clients;
    for (QTcpSocket *client : clients)
        client->disconnectFromHost();
}

bool FakeMixer::waitForConnection(int timeoutMs)
{
    return QTest::qWaitFor([this] { return !m_clients.isEmpty(); }, timeoutMs);
}

bool FakeMixer::waitForDisconnection(int timeoutMs)
{
    return QTest::qWaitFor([this] { return m_clients.isEmpty(); }, timeoutMs);
}

void FakeMixer::onNewConnection()
{
    // Sockets that closed earlier are freed here, or in the destructor if no further client
    // connects.
    qDeleteAll(m_closed);
    m_closed.clear();
    while (QTcpSocket *client = m_server->nextPendingConnection()) {
        // Takes the socket away from the server, which would otherwise delete it as its child; the
        // mixer now owns it.
        client->setParent(nullptr);
        // Turns off the delay that merges small writes, so that split sends are more likely to
        // arrive apart.
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_clients.append(client);
        ++m_connectionCount;
        m_lastConnectMs = m_clock.elapsed();
        // A new connection may ask for each channel once more, while the learned masks carry over.
        m_routingAnswered.clear();
        connect(client, &QTcpSocket::readyRead, this, [this, client] { onReadyRead(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] { onDisconnected(client); });
        emit clientConnected();
    }
}

void FakeMixer::onReadyRead(QTcpSocket *client)
{
    // The buffer is held here, not by reference into the table: a listener of
    // lineReceived may write to the client, which can drop it from the table
    // when it turns out gone.
    QByteArray partial = m_partial.take(client) + client->readAll();
    int cr;
    // One read may hold several lines or part of one: a kept "KV3T7" followed by "DRI=1\rKV" gives
    // the line "KV3T7DRI=1" and leaves "KV" for the next read.
    while ((cr = partial.indexOf('\r')) >= 0) {
        const QString text = QString::fromLatin1(partial.constData(), cr);
        partial.remove(0, cr + 1);
        m_lines.append({text, m_clock.elapsed()});
        emit lineReceived(text);
        // Returning here also avoids storing a partial line under a socket that has been dropped.
        if (!m_clients.contains(client))
            return;
        // Looked up after the signal, so a listener can still script the answer to this very line.
        const auto answer = m_answers.constFind(text);
        // A scripted answer takes the line over completely: playRoutingLine() is not called, so no
        // mask changes. Without one, masks are learned even while silent.
        const QByteArray played = m_playRouting && answer == m_answers.constEnd() ? playRoutingLine(text) : QByteArray();
        if (!m_silent && answer != m_answers.constEnd()) {
            client->write(*answer);
            client->flush();
        } else if (!played.isEmpty()) {
            client->write(played);
            client->flush();
        }
        if (!m_clients.contains(client))
            return;
    }
    m_partial.insert(client, partial);
}

void FakeMixer::onDisconnected(QTcpSocket *client)
{
    m_clients.removeAll(client);
    m_partial.remove(client);
    m_lastDisconnectMs = m_clock.elapsed();
    // Cuts the socket's remaining signals to the mixer, so a closed client cannot be handled
    // twice.
    client->disconnect(this);
    m_closed.append(client);
    emit clientDisconnected();
}
