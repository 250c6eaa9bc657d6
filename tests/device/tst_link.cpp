// The link against a fake mixer: state texts, writes and shut-down. The link is
// a process-wide object, so the cases run one after another on one link, each
// leaving it in a known state for the next.
#include "core/Constants.h"
#include "device/SocketManager.h"
#include "device/TcpAdaptor.h"
#include "support/FakeMixer.h"

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>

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

// A loopback listener that never accepts, with its queue filled: the kernel
// drops further connection requests, so an attempt to it waits unanswered,
// as one to a mixer that does not answer would.
class UnansweredAddress
{
public:
    UnansweredAddress()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0
            || listen(m_listener, 0) != 0
            || getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // The first filler that does not complete shows the queue is full.
        for (int i = 0; i < 8 && !m_full; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd < 0)
                return;
            m_fillers.append(fd);
            (void)::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
            pollfd waiting{fd, POLLOUT, 0};
            m_full = poll(&waiting, 1, 500) == 0;
        }
    }
    ~UnansweredAddress()
    {
        for (int fd : qAsConst(m_fillers))
            ::close(fd);
        if (m_listener >= 0)
            ::close(m_listener);
    }
    UnansweredAddress(const UnansweredAddress &) = delete;
    UnansweredAddress &operator=(const UnansweredAddress &) = delete;

    bool isValid() const { return m_full; }
    QString address() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    quint16 m_port = 0;
    QList<int> m_fillers;
    bool m_full = false;
};

// True when a call queued to the worker runs within the time: the worker is
// not blocked.
bool workerAnswers(const SocketManager *manager, int withinMs)
{
    const auto ran = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(const_cast<SocketManager *>(manager), [ran] { *ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&] { return ran->load(); }, withinMs);
}

// Milliseconds on the clock at which each state text was announced.
class AnnouncementTimes : public QObject
{
public:
    AnnouncementTimes(ITcpAdaptor *link, const QElapsedTimer &clock)
    {
        connect(link, &ITcpAdaptor::connectionStateChanged, this, [this, &clock] { times.append(clock.elapsed()); });
    }
    QList<qint64> times;
};
} // namespace

class TestLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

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
    void unansweredAttemptEndsAtTheLimit();
    void requestsDuringAnAttempt_data();
    void requestsDuringAnAttempt();
    void deletingTheLinkDuringAnAttempt();

private:
    // Leaves the link without a connection, as "ConnectionLost" (or new).
    void disconnectLink();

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
    QCOMPARE(m_link->socketManager()->connectTimeout(), 30000);
}

void TestLink::cleanupTestCase()
{
    delete m_link;
}

// Cases that shorten the limit of an attempt leave it shortened if they fail.
void TestLink::init()
{
    if (m_link)
        m_link->setConnectTimeout(SocketManager::ConnectTimeoutMs);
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

void TestLink::disconnectLink()
{
    if (m_link->connectionState().isEmpty() || m_link->connectionState() == Lost)
        return;
    emit m_link->terminateConnection();
    QTRY_COMPARE_WITH_TIMEOUT(m_link->connectionState(), Lost, Timeout);
    QVERIFY(m_mixerA.waitForDisconnection(Timeout));
    QVERIFY(m_mixerB.waitForDisconnection(Timeout));
}

// The attempt waits without holding the worker, then gives up at the limit as
// a refused one does; the link connects again afterwards.
void TestLink::unansweredAttemptEndsAtTheLimit()
{
    UnansweredAddress peer;
    QVERIFY(peer.isValid());
    disconnectLink();
    const int limit = 1500;
    m_link->setConnectTimeout(limit);
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    QElapsedTimer clock;
    clock.start();
    AnnouncementTimes at(m_link, clock);
    emit m_link->connectToHost(peer.address(), peer.port());
    QVERIFY(announced(spy, {Connecting}));
    QVERIFY(workerAnswers(m_link->socketManager(), 500));
    QVERIFY(announced(spy, {Connecting, Lost}));
    // Coarse timers may fire up to 5 % early.
    QVERIFY2(at.times.last() >= limit * 95 / 100 - 20 && at.times.last() < limit + 3000,
             qPrintable(QString::number(at.times.last())));

    QSignalSpy again(m_link, &ITcpAdaptor::connectionStateChanged);
    emit m_link->connectToHost(m_mixerA.address(), m_mixerA.port());
    QVERIFY(announced(again, {Connecting, Connected}));
}

namespace {
enum class Request { Terminate, OtherAddress, SameAddress, Retry };
}
Q_DECLARE_METATYPE(Request)

void TestLink::requestsDuringAnAttempt_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QStringList>("expected");
    // At once after the request, or only at the limit of the first attempt.
    QTest::addColumn<bool>("atOnce");

    QTest::newRow("terminate ends it") << Request::Terminate << QStringList{Connecting, Lost} << true;
    QTest::newRow("another address replaces it")
        << Request::OtherAddress << QStringList{Connecting, Lost, Connecting, Connected} << true;
    QTest::newRow("the same address lets it go on") << Request::SameAddress << QStringList{Connecting, Lost} << false;
    QTest::newRow("a retry lets it go on") << Request::Retry << QStringList{Connecting, Lost} << false;
}

// Requests are taken while an attempt waits. A command written meanwhile
// never reaches a later connection.
void TestLink::requestsDuringAnAttempt()
{
    QFETCH(Request, request);
    QFETCH(QStringList, expected);
    QFETCH(bool, atOnce);

    UnansweredAddress peer;
    QVERIFY(peer.isValid());
    disconnectLink();
    const int limit = 3000;
    m_link->setConnectTimeout(limit);
    m_mixerB.clearLines();
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    QElapsedTimer clock;
    clock.start();
    AnnouncementTimes at(m_link, clock);
    emit m_link->connectToHost(peer.address(), peer.port());
    QVERIFY(announced(spy, {Connecting}));
    emit m_link->sendToServer("early\r");

    const qint64 requestAt = clock.elapsed();
    switch (request) {
    case Request::Terminate:
        emit m_link->terminateConnection();
        break;
    case Request::OtherAddress:
        emit m_link->connectToHost(m_mixerB.address(), m_mixerB.port());
        break;
    case Request::SameAddress:
        emit m_link->connectToHost(peer.address(), peer.port());
        break;
    case Request::Retry:
        emit m_link->retryConnecting();
        break;
    }
    QVERIFY(announced(spy, expected));
    const qint64 endAt = at.times.last();
    if (atOnce)
        QVERIFY2(endAt - requestAt < 1000, qPrintable(QString::number(endAt - requestAt)));
    else
        QVERIFY2(endAt >= limit * 95 / 100 - 20 && endAt < limit + 3000, qPrintable(QString::number(endAt)));

    if (!m_link->isConnected()) {
        QSignalSpy next(m_link, &ITcpAdaptor::connectionStateChanged);
        emit m_link->connectToHost(m_mixerB.address(), m_mixerB.port());
        QVERIFY(announced(next, {Connecting, Connected}));
    }
    QVERIFY(m_mixerB.waitForConnection(Timeout));
    emit m_link->sendToServer("marker\r");
    QVERIFY(m_mixerB.waitForLine(QStringLiteral("marker"), Timeout));
    QCOMPARE(m_mixerB.lineTexts(), QStringList{"marker"});
    disconnectLink();
}

// Closing the window while an attempt waits: the worker ends at once and is
// gone when the destructor returns, and a new link connects.
void TestLink::deletingTheLinkDuringAnAttempt()
{
    UnansweredAddress peer;
    QVERIFY(peer.isValid());
    disconnectLink();
    QCOMPARE(m_link->socketManager()->connectTimeout(), SocketManager::ConnectTimeoutMs);
    QSignalSpy spy(m_link, &ITcpAdaptor::connectionStateChanged);
    emit m_link->connectToHost(peer.address(), peer.port());
    QVERIFY(announced(spy, {Connecting}));

    const SocketManager *manager = m_link->socketManager();
    QPointer<QThread> worker = manager->thread();
    std::atomic<bool> finished{false};
    std::atomic<bool> managerGone{false};
    connect(worker.data(), &QThread::finished, [&finished] { finished = true; });
    connect(manager, &QObject::destroyed, [&managerGone] { managerGone = true; });
    QElapsedTimer clock;
    clock.start();
    delete m_link;
    m_link = nullptr;
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(finished);
    QVERIFY(managerGone);
    QVERIFY(worker.isNull());

    m_link = TcpAdaptor::getInstance();
    QSignalSpy again(m_link, &ITcpAdaptor::connectionStateChanged);
    emit m_link->connectToHost(m_mixerA.address(), m_mixerA.port());
    QVERIFY(announced(again, {Connecting, Connected}));
}

QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"
