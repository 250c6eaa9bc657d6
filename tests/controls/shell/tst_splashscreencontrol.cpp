/*
 * Drives SplashScreenControl by emitting socket states on the shared TcpAdaptor and reading back
 * its state text and change signals. The link outlives each control, so init() returns it to
 * unconnected before a test builds its own control. Other tests cover the control's "sendresponse"
 * subscription and its connection request. Both singletons are deleted once, after the last test.
 */
#include "controls/shell/SplashScreenControl.h"
#include "core/KeyMapper.h"
#include "device/CommandGenerator.h"
#include "device/TcpAdaptor.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

class TestSplashScreenControl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void followsTheLinkButAnnouncesConnectedOnlyAfterTheStartUpQueries();
    void sameStateTwiceIsIgnored();
    void subscriptionEndsWithTheControl();
    void connectToAsksTheLinkForPort50000();
    void cleanupTestCase();
};

void TestSplashScreenControl::init()
{
    // The result is not used; the call makes sure the instance exists before the link reports a
    // state.
    CommandGenerator::getInstance();
    TcpAdaptor::getInstance()->socketState(QAbstractSocket::UnconnectedState);
}

void TestSplashScreenControl::followsTheLinkButAnnouncesConnectedOnlyAfterTheStartUpQueries()
{
    SplashScreenControl control;
    QSignalSpy changed(&control, &SplashScreenControl::connectionStateChanged);
    TcpAdaptor *link = TcpAdaptor::getInstance();

    link->socketState(QAbstractSocket::ConnectingState);
    QCOMPARE(control.connectionState(), QStringLiteral("Connecting"));
    QCOMPARE(changed.count(), 1);

    QElapsedTimer clock;
    clock.start();
    link->socketState(QAbstractSocket::ConnectedState);
    QCOMPARE(control.connectionState(), QStringLiteral("Connected"));
    // The text already reads "Connected" while the count is still 1: the state changes at once and
    // its signal comes later.
    QCOMPARE(changed.count(), 1);
    // "sendresponse" follows 500 ms later.
    QVERIFY(changed.wait(5000));
    // The limit of 450 leaves 50 ms for a timer that fires slightly early.
    QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(changed.count(), 2);

    link->socketState(QAbstractSocket::UnconnectedState);
    QCOMPARE(control.connectionState(), QStringLiteral("ConnectionLost"));
    QCOMPARE(changed.count(), 3);
}

void TestSplashScreenControl::sameStateTwiceIsIgnored()
{
    SplashScreenControl control;
    QSignalSpy changed(&control, &SplashScreenControl::connectionStateChanged);
    control.setConnectionState(QStringLiteral("Connecting"));
    control.setConnectionState(QStringLiteral("Connecting"));
    QCOMPARE(changed.count(), 1);
}

void TestSplashScreenControl::subscriptionEndsWithTheControl()
{
    const QString key = QStringLiteral("sendresponse");
    // The key map is shared, so the test compares with the earlier state instead of assuming that
    // the key was absent.
    const bool before = KeyMapper::contains(key);
    {
        SplashScreenControl control;
        QVERIFY(KeyMapper::contains(key));
    }
    QCOMPARE(KeyMapper::contains(key), before);
}

void TestSplashScreenControl::connectToAsksTheLinkForPort50000()
{
    SplashScreenControl control;
    // Spying on the request signal captures its arguments: address first, port second.
    QSignalSpy requests(TcpAdaptor::getInstance(), &TcpAdaptor::connectToHost);
    control.connectTo(QStringLiteral("127.0.0.1"));
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(requests.at(0).at(1).toInt(), 50000);
}

void TestSplashScreenControl::cleanupTestCase()
{
    // As at shut-down: the link stops its worker thread.
    delete CommandGenerator::getInstance();
    delete TcpAdaptor::getInstance();
}

QTEST_GUILESS_MAIN(TestSplashScreenControl)
#include "tst_splashscreencontrol.moc"
