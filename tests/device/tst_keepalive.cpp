// The link's keep-alive against a silent mixer, in real time: a keep-alive line
// after each 5 s of silence, the close after the fourth silent period, and any
// received data starting the count again.
#include "core/Constants.h"
#include "device/TcpAdaptor.h"
#include "support/FakeMixer.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
const QString KeepAlive = QStringLiteral("KV3T7DRI=1");
const int Period = 5000;
// Qt's coarse timers may fire up to 5 % early; a loaded machine makes them late.
const int Early = 300;
const int Late = 1500;

bool aboutOnePeriod(qint64 from, qint64 to)
{
    const qint64 interval = to - from;
    if (interval >= Period - Early && interval <= Period + Late)
        return true;
    qWarning() << "interval" << interval << "ms from" << from << "to" << to;
    return false;
}
} // namespace

class TestKeepAlive : public QObject
{
    Q_OBJECT
private slots:
    void silenceIsAnsweredThenClosed();
};

void TestKeepAlive::silenceIsAnsweredThenClosed()
{
    FakeMixer mixer;
    QVERIFY(mixer.listen());
    // A mixer that would answer the keep-alive, gone silent.
    mixer.setAutoAnswer(KeepAlive, "KV3T7DRI=1\r");
    mixer.setSilent(true);
    TcpAdaptor *link = TcpAdaptor::getInstance();
    QSignalSpy states(link, &ITcpAdaptor::connectionStateChanged);
    emit link->connectToHost(mixer.address(), mixer.port());
    QVERIFY(mixer.waitForConnection(10000));
    QTRY_VERIFY_WITH_TIMEOUT(link->isConnected(), 10000);
    const qint64 connectedAt = mixer.lastConnectMs();

    // Two keep-alives from the connection on, then data 2 s after the second.
    QTRY_COMPARE_WITH_TIMEOUT(mixer.count(KeepAlive), 2, 2 * (Period + Late));
    const QList<FakeMixer::Line> first = mixer.lines();
    QVERIFY(aboutOnePeriod(connectedAt, first[0].atMs));
    QVERIFY(aboutOnePeriod(first[0].atMs, first[1].atMs));
    QVERIFY(QTest::qWaitFor([&] { return mixer.elapsed() >= first[1].atMs + 2000; }, 5000));
    const qint64 dataAt = mixer.elapsed();
    mixer.send("x\r");

    // Three more, counted from the data, then the close.
    QVERIFY(mixer.waitForDisconnection(4 * (Period + Late)));
    const QList<FakeMixer::Line> all = mixer.lines();
    QCOMPARE(all.size(), 5);
    for (const FakeMixer::Line &line : all)
        QCOMPARE(line.text, KeepAlive);
    QVERIFY(aboutOnePeriod(dataAt, all[2].atMs));
    QVERIFY(aboutOnePeriod(all[2].atMs, all[3].atMs));
    QVERIFY(aboutOnePeriod(all[3].atMs, all[4].atMs));
    QVERIFY(aboutOnePeriod(all[4].atMs, mixer.lastDisconnectMs()));

    QTRY_COMPARE_WITH_TIMEOUT(link->connectionState(), QString::fromLatin1(Constants::ConnectionLost), 5000);
    QCOMPARE(states.count(), 3); // Connecting, Connected, ConnectionLost
    delete link;
}

QTEST_GUILESS_MAIN(TestKeepAlive)
#include "tst_keepalive.moc"
