// Discovery for real, over loopback inside the test's private network
// namespace, against a fake responder on the query port.
#include "device/UDPSocketManager.h"
#include "support/FakeResponder.h"
#include "support/NetworkNamespace.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using Reply = FakeResponder::Reply;
Q_DECLARE_METATYPE(QList<FakeResponder::Reply>)

namespace {
const char Query[] = "GET_VARNE_TYPE?";
const QHostAddress LoopbackBroadcast(QStringLiteral("127.255.255.255"));
// A discovery reports at 2400 ms; leave room for a loaded machine.
constexpr int ResultTimeoutMs = 2400 + 4000;

QHostAddress addr(const char *text)
{
    return QHostAddress(QString::fromLatin1(text));
}

QStringList rows(const QMap<QString, QString> &map)
{
    QStringList out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        out << it.key() + QLatin1Char('|') + it.value();
    return out;
}

bool runIp(const QStringList &args)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), args);
    return ip.waitForFinished(5000) && ip.exitStatus() == QProcess::NormalExit && ip.exitCode() == 0;
}
} // namespace

class TestDiscovery : public QObject
{
    Q_OBJECT

private:
    UDPSocketManager *m = nullptr;
    FakeResponder *responder = nullptr;

    // The result is emitted as the last query leaves; it is read afterwards
    // and must not be counted in the next test.
    void allQueriesIn(int expected)
    {
        QTRY_COMPARE_WITH_TIMEOUT(responder->queryCount(LoopbackBroadcast), expected, 2000);
    }

    // Runs one discovery and checks when its queries went out and when it
    // reported, on the responder's clock.
    void checkOneDiscovery(QSignalSpy &result)
    {
        responder->clearQueries();
        responder->restartClock();
        QElapsedTimer clock;
        clock.start();
        const int before = result.count();
        m->startBroadcast(QString::fromLatin1(Query));
        QVERIFY(result.wait(ResultTimeoutMs));
        const qint64 reportedAt = clock.elapsed();
        QCOMPARE(result.count(), before + 1);
        // The sixth query's datagram may still be on its way.
        QTRY_COMPARE_WITH_TIMEOUT(responder->queryCount(LoopbackBroadcast), 6, 2000);

        const QList<FakeResponder::Query> &q = responder->queries();
        QCOMPARE(q.size(), 6);
        qint64 previous = 0;
        for (const FakeResponder::Query &query : q) {
            QCOMPARE(query.data, QByteArray(Query));
            QCOMPARE(query.senderPort, quint16(UDPSocketManager::BindPort));
            // Coarse timers may fire up to 5 % early.
            QVERIFY2(query.elapsedMs - previous >= 370,
                     qPrintable(QStringLiteral("query %1 ms after the previous").arg(query.elapsedMs - previous)));
            previous = query.elapsedMs;
        }
        QVERIFY2(reportedAt >= 2400 - 6 * 20, qPrintable(QString::number(reportedAt)));
        // The result goes out with the sixth query, not a period later.
        QVERIFY2(qAbs(reportedAt - q.last().elapsedMs) < 200,
                 qPrintable(QStringLiteral("%1 / %2").arg(reportedAt).arg(q.last().elapsedMs)));
    }

private slots:
    void initTestCase()
    {
        if (!NetworkNamespace::isIsolated())
            QSKIP("discovery broadcasts on every interface: run inside a private network namespace (unshare -n)");
        m = UDPSocketManager::getInstance();
        QCOMPARE(UDPSocketManager::getInstance(), m);
        responder = new FakeResponder(this);
        QVERIFY(responder->listen(UDPSocketManager::SendPort));
    }

    void init()
    {
        responder->setReplies({});
        responder->setAnswerLimit(-1);
        responder->clearQueries();
    }

    void replies_data()
    {
        QTest::addColumn<QList<Reply>>("replies");
        QTest::addColumn<QStringList>("expected");

        const QHostAddress one = addr("127.0.0.1");
        const QHostAddress two = addr("127.0.0.2");
        QTest::newRow("framed type") << QList<Reply>{{one, "#Varne-14#"}} << QStringList{"127.0.0.1|Varne-14"};
        QTest::newRow("three characters") << QList<Reply>{{one, "[V]"}} << QStringList{"127.0.0.1|V"};
        QTest::newRow("two characters") << QList<Reply>{{one, "ab"}} << QStringList{"127.0.0.1|"};
        QTest::newRow("one character") << QList<Reply>{{one, "a"}} << QStringList{"127.0.0.1|"};
        QTest::newRow("empty datagram") << QList<Reply>{{one, ""}} << QStringList{"127.0.0.1|"};
        QTest::newRow("NUL inside") << QList<Reply>{{one, QByteArray("xVarne\0-8]", 10)}}
                                    << QStringList{"127.0.0.1|Varn"};
        QTest::newRow("UTF-8") << QList<Reply>{{one, QByteArray("[V\xc3\xa4rne]")}}
                               << QStringList{QStringLiteral("127.0.0.1|V\u00e4rne")};
        QTest::newRow("later reply replaces") << QList<Reply>{{two, "[old]"}, {two, "[new]"}}
                                              << QStringList{"127.0.0.2|new"};
        QTest::newRow("two senders") << QList<Reply>{{two, "[B]"}, {one, "[A]"}}
                                     << QStringList{"127.0.0.1|A", "127.0.0.2|B"};
    }

    void replies()
    {
        QFETCH(QList<Reply>, replies);
        QFETCH(QStringList, expected);
        responder->setReplies(replies);

        QSignalSpy result(m, &UDPSocketManager::broadcastDataRecieved);
        QSignalSpy none(m, &UDPSocketManager::noDeviceFound);
        m->startBroadcast(QString::fromLatin1(Query));
        QVERIFY(result.wait(ResultTimeoutMs));
        QCOMPARE(result.count(), 1);
        QCOMPARE(none.count(), 0);
        QCOMPARE(rows(result.at(0).at(0).value<QMap<QString, QString>>()), expected);
        allQueriesIn(6);
    }

    // Every discovery sends six queries 400 ms apart and reports at the sixth.
    void timingOfTwoDiscoveries()
    {
        responder->setReplies({{addr("127.0.0.1"), "[T]"}});
        QSignalSpy result(m, &UDPSocketManager::broadcastDataRecieved);
        checkOneDiscovery(result);
        checkOneDiscovery(result);

        // Nothing more goes out once a discovery has ended.
        QSignalSpy queries(responder, &FakeResponder::queryReceived);
        QVERIFY(!queries.wait(1000));
        QCOMPARE(result.count(), 2);
    }

    // A restart restarts the period but keeps the count and the replies.
    void restartDuringDiscovery()
    {
        responder->setReplies({{addr("127.0.0.3"), "[early]"}});
        responder->setAnswerLimit(1);
        QSignalSpy queries(responder, &FakeResponder::queryReceived);
        QSignalSpy result(m, &UDPSocketManager::broadcastDataRecieved);
        m->startBroadcast(QString::fromLatin1(Query));
        for (int i = 0; i < 10 && queries.count() < 3; ++i)
            QVERIFY(queries.wait(2000));
        QCOMPARE(queries.count(), 3);
        QTest::qWait(200); // into the middle of a period
        const int sentBefore = responder->queries().size();
        QVERIFY(sentBefore < 6);
        const qint64 restartAt = responder->elapsed();
        m->startBroadcast(QString::fromLatin1(Query));

        QVERIFY(result.wait(ResultTimeoutMs));
        QTRY_COMPARE_WITH_TIMEOUT(responder->queries().size(), 6, 2000);
        QVERIFY2(responder->queries().at(sentBefore).elapsedMs - restartAt >= 370, "the period was not restarted");
        QCOMPARE(rows(result.at(0).at(0).value<QMap<QString, QString>>()), QStringList{"127.0.0.3|early"});
        QVERIFY(!queries.wait(800));
        QCOMPARE(responder->queries().size(), 6);
    }

    // No reply: noDeviceFound() once, at 2400 ms. A datagram after the end of
    // a discovery is not collected by the next one: the socket was closed.
    void noReplyAndLateDatagram()
    {
        responder->setAnswerLimit(0);
        QSignalSpy result(m, &UDPSocketManager::broadcastDataRecieved);
        QSignalSpy none(m, &UDPSocketManager::noDeviceFound);
        QElapsedTimer clock;
        clock.start();
        m->startBroadcast(QString::fromLatin1(Query));
        QVERIFY(none.wait(ResultTimeoutMs));
        QVERIFY2(clock.elapsed() >= 2400 - 6 * 20, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(none.count(), 1);
        QCOMPARE(result.count(), 0);
        allQueriesIn(6);

        QUdpSocket late;
        QVERIFY(late.bind(addr("127.0.0.4"), 0));
        QCOMPARE(late.writeDatagram("[late]", addr("127.0.0.1"), UDPSocketManager::BindPort), qint64(6));
        QCoreApplication::processEvents();

        responder->setReplies({{addr("127.0.0.1"), "[A]"}});
        responder->setAnswerLimit(-1);
        m->startBroadcast(QString::fromLatin1(Query));
        QVERIFY(result.wait(ResultTimeoutMs));
        QCOMPARE(none.count(), 1);
        QCOMPARE(rows(result.at(0).at(0).value<QMap<QString, QString>>()), QStringList{"127.0.0.1|A"});
        allQueriesIn(12);
    }

    // The query goes to the broadcast address of every IPv4 address entry,
    // here loopback's and that of a veth pair made for the test.
    void everyInterface()
    {
        if (!runIp({QStringLiteral("-V")}))
            QSKIP("needs the ip tool");
        const QString a = QStringLiteral("vtestdisc0"), b = QStringLiteral("vtestdisc1");
        runIp({QStringLiteral("link"), QStringLiteral("del"), a}); // left over from an aborted run
        QVERIFY(runIp({QStringLiteral("link"), QStringLiteral("add"), a, QStringLiteral("type"), QStringLiteral("veth"),
                       QStringLiteral("peer"), QStringLiteral("name"), b}));
        auto cleanup = qScopeGuard([&] { runIp({QStringLiteral("link"), QStringLiteral("del"), a}); });
        QVERIFY(runIp({QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.79.45.1/24"),
                       QStringLiteral("brd"), QStringLiteral("+"), QStringLiteral("dev"), a}));
        QVERIFY(runIp({QStringLiteral("link"), QStringLiteral("set"), a, QStringLiteral("up")}));
        QVERIFY(runIp({QStringLiteral("link"), QStringLiteral("set"), b, QStringLiteral("up")}));
        // Still nothing that leads out of the namespace.
        QVERIFY(NetworkNamespace::isIsolated());

        responder->setReplies({{addr("127.0.0.1"), "[X]"}});
        QSignalSpy result(m, &UDPSocketManager::broadcastDataRecieved);
        m->startBroadcast(QString::fromLatin1(Query));
        QVERIFY(result.wait(ResultTimeoutMs));
        QTRY_COMPARE_WITH_TIMEOUT(responder->queryCount(addr("10.79.45.255")), 6, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(responder->queryCount(LoopbackBroadcast), 6, 2000);
        QCOMPARE(responder->queryCount(addr("10.79.45.1")), 0);
        QCOMPARE(responder->queryCount(addr("127.0.0.1")), 0);
        QCOMPARE(responder->queries().size(), 12);
    }
};

QTEST_GUILESS_MAIN(TestDiscovery)
#include "tst_discovery.moc"
