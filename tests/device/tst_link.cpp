// The link against a fake mixer: state texts, writes and shut-down. The link is
// a process-wide object, so the cases run one after another on one link, each
// leaving it in a known state for the next.
#include "core/Constants.h"
#include "device/SocketManager.h"
#include "device/TcpAdaptor.h"
#include "support/FakeMixer.h"

#include <QDir>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {
const QString Connecting = QString::fromLatin1(Constants::Connecting);
const QString Connected = QString::fromLatin1(Constants::Connected);
const QString Lost = QString::fromLatin1(Constants::ConnectionLost);
const int Timeout = 10000;

QStringList texts(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &args : spy)
        result.append(args.at(0).toString());
    return result;
}

// Waits for as many announcements as expected, then compares them.
bool announced(QSignalSpy &spy, const QStringList &expected)
{
    (void)QTest::qWaitFor([&] { return spy.count() >= expected.size(); }, Timeout);
    if (texts(spy) == expected)
        return true;
    qWarning() << "announced" << texts(spy) << "expected" << expected;
    return false;
}

// The keep-alive option of this process's own socket whose peer is the given
// port: -1 when there is no such socket.
int keepAliveOfSocketTo(quint16 peerPort)
{
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files);
    for (const QString &name : fds) {
        const int fd = name.toInt();
        sockaddr_storage peer{};
        socklen_t size = sizeof(peer);
        if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &size) != 0 || peer.ss_family != AF_INET)
            continue;
        if (ntohs(reinterpret_cast<sockaddr_in *>(&peer)->sin_port) != peerPort)
            continue;
        int value = -1;
        socklen_t length = sizeof(value);
        if (getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &value, &length) != 0)
            return -1;
        return value;
    }
    return -1;
}

quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return server.serverPort();
}
} // namespace

class TestLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void socketStatesBecomeTexts();
    void connectAnnouncesConnectingThenConnected();
    void sameAddressAgainChangesNothing();
    void otherAddressAnnouncesLostFirst();
    void commandsGoOutInEmittedOrder();
    void peerCloseAnnouncesLost();
    void nothingIsSentWhileNotConnected();
    void terminateClosesTheConnection();
    void refusedConnectAnnouncesLost();
    void deletingTheLinkWritesPendingThenCloses();

private:
    TcpAdaptor *m_link = nullptr;
    FakeMixer m_mixerA;
    FakeMixer m_mixerB;
};

void TestLink::initTestCase()
{
    QVERIFY(m_mixerA.listen());
    // Another loopback address, so that "another address" is really another host.
    QVERIFY(m_mixerB.listen(0, QHostAddress(QStringLiteral("127.0.0.2"))));
    m_link = TcpAdaptor::getInstance();
    QCOMPARE(TcpAdaptor::getInstance(), m_link);
    QVERIFY(!m_link->isConnected());
    QCOMPARE(m_link->connectionState(), QString());
}

void TestLink::cleanupTestCase()
{
    delete m_link;
}

// Host lookup and listening announce nothing, bound counts as connected, and
// a text is announced only when it changes.
void TestLink::socketStatesBecomeTexts()
{
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    m_link->socketState(QAbstractSocket::HostLookupState);
    m_link->socketState(QAbstractSocket::ConnectingState);
    m_link->socketState(QAbstractSocket::ConnectingState);
    m_link->socketState(QAbstractSocket::BoundState);
    QVERIFY(m_link->isConnected());
    m_link->socketState(QAbstractSocket::ConnectedState);
    m_link->socketState(QAbstractSocket::ListeningState);
    m_link->connectionError(QAbstractSocket::RemoteHostClosedError);
    m_link->socketState(QAbstractSocket::ClosingState);
    m_link->socketState(QAbstractSocket::UnconnectedState);
    QCOMPARE(texts(spy), (QStringList{Connecting, Connected, Lost}));
    QVERIFY(!m_link->isConnected());
    QCOMPARE(m_link->connectionState(), Lost);
}

void TestLink::connectAnnouncesConnectingThenConnected()
{
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    emit m_link->connectToHost(m_mixerA.address(), m_mixerA.port());
    QVERIFY(announced(spy, {Connecting, Connected}));
    QVERIFY(m_link->isConnected());
    QVERIFY(m_mixerA.waitForConnection());
    QTRY_COMPARE_WITH_TIMEOUT(keepAliveOfSocketTo(m_mixerA.port()), 1, Timeout);
}

void TestLink::sameAddressAgainChangesNothing()
{
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    emit m_link->connectToHost(m_mixerA.address(), m_mixerA.port());
    // Queued behind the request, so once it arrives the request has been handled.
    emit m_link->sendToServer("marker\r");
    QVERIFY(m_mixerA.waitForLine(QStringLiteral("marker"), Timeout));
    QCoreApplication::processEvents();
    QCOMPARE(texts(spy), QStringList());
    QCOMPARE(m_mixerA.connectionCount(), 1);
    QVERIFY(m_mixerA.isClientConnected());
}

void TestLink::otherAddressAnnouncesLostFirst()
{
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    emit m_link->connectToHost(m_mixerB.address(), m_mixerB.port());
    QVERIFY(announced(spy, {Lost, Connecting, Connected}));
    QVERIFY(m_mixerA.waitForDisconnection(Timeout));
    QVERIFY(m_mixerB.waitForConnection(Timeout));
    // The option does not survive into a new connection by itself.
    QTRY_COMPARE_WITH_TIMEOUT(keepAliveOfSocketTo(m_mixerB.port()), 1, Timeout);
}

void TestLink::commandsGoOutInEmittedOrder()
{
    m_mixerB.clearLines();
    QStringList sent;
    for (int i = 0; i < 300; ++i) {
        const QString line = QStringLiteral("KV3T7EN%1=%2").arg(i % 22 + 1).arg(i);
        sent.append(line);
        emit m_link->sendToServer(line.toLatin1() + '\r');
    }
    QVERIFY(m_mixerB.waitForLine(sent.last(), Timeout));
    QCOMPARE(m_mixerB.lineTexts(), sent);
}

void TestLink::peerCloseAnnouncesLost()
{
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    m_mixerB.closeConnection();
    QVERIFY(announced(spy, {Lost}));
    QVERIFY(!m_link->isConnected());
}

// A write while unconnected is dropped, not kept for the next connection;
// a retry repeats the last request.
void TestLink::nothingIsSentWhileNotConnected()
{
    m_mixerB.clearLines();
    emit m_link->sendToServer("KV3T7EN1=7\r");
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    emit m_link->retryConnecting();
    QVERIFY(announced(spy, {Connecting, Connected}));
    QCOMPARE(m_mixerB.connectionCount(), 2);
    emit m_link->sendToServer("marker\r");
    QVERIFY(m_mixerB.waitForLine(QStringLiteral("marker"), Timeout));
    QCOMPARE(m_mixerB.lineTexts(), QStringList{"marker"});
}

void TestLink::terminateClosesTheConnection()
{
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    emit m_link->terminateConnection();
    QVERIFY(announced(spy, {Lost}));
    QVERIFY(m_mixerB.waitForDisconnection(Timeout));
    // Terminating again with no connection announces nothing.
    emit m_link->terminateConnection();
    emit m_link->sendToServer("ignored\r");
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
}

void TestLink::refusedConnectAnnouncesLost()
{
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    emit m_link->connectToHost(QStringLiteral("127.0.0.1"), closedPort());
    QVERIFY(announced(spy, {Connecting, Lost}));
    QVERIFY(!m_link->isConnected());
}

// Writes emitted just before the deletion still go out, even ones the socket
// has not passed on yet; then the mixer sees the close, and a new link can be made.
void TestLink::deletingTheLinkWritesPendingThenCloses()
{
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    emit m_link->connectToHost(m_mixerA.address(), m_mixerA.port());
    QVERIFY(announced(spy, {Connecting, Connected}));
    QVERIFY(m_mixerA.waitForConnection(Timeout));
    m_mixerA.clearLines();
    // Hold the worker until the writes and the deletion are all queued, so
    // that they meet a socket that has not written anything yet.
    QMetaObject::invokeMethod(const_cast<SocketManager *>(m_link->socketManager()),
                              [] { QThread::msleep(500); }, Qt::QueuedConnection);
    QStringList sent;
    for (int i = 1; i <= 50; ++i) {
        sent.append(QStringLiteral("KV3T7PRE%1?").arg(i));
        emit m_link->sendToServer(sent.last().toLatin1() + '\r');
    }
    sent.append(QString(256 * 1024, QLatin1Char('x')));
    emit m_link->sendToServer(sent.last().toLatin1() + '\r');
    delete m_link;
    m_link = nullptr;
    QVERIFY(m_mixerA.waitForDisconnection(Timeout));
    QCOMPARE(m_mixerA.lineTexts(), sent);

    m_link = TcpAdaptor::getInstance();
    QCOMPARE(m_link->connectionState(), QString());
    QSignalSpy again(m_link, &ITcpAdaptor::connectionStateChanged);
    emit m_link->connectToHost(m_mixerA.address(), m_mixerA.port());
    QVERIFY(announced(again, {Connecting, Connected}));
}

QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"
