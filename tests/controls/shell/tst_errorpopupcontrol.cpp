/*
 * Checks how ErrorPopUpControl turns the link's state texts into the number that drives the
 * pop-up, and how its requests travel back to the link. The cases emit connectionStateChanged on
 * the shared TcpAdaptor themselves, so no mixer or socket is needed. Each case creates its own
 * control, while the link lives on until cleanupTestCase deletes it.
 */
#include "controls/shell/ErrorPopUpControl.h"
#include "controls/shell/QmlAttributes.h"
#include "device/TcpAdaptor.h"

#include <QSignalSpy>
#include <QtTest>

class TestErrorPopUpControl : public QObject
{
    Q_OBJECT
private slots:
    void startsConnected();
    void stateTextToNumber_data();
    void stateTextToNumber();
    void repeatedTextEmitsOnce();
    void requestsReachTheLink();
    void cleanupTestCase();
};

void TestErrorPopUpControl::startsConnected()
{
    ErrorPopUpControl control;
    QCOMPARE(control.popUpVisible(), int(QmlAttributes::Connected));
}

void TestErrorPopUpControl::stateTextToNumber_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("expected");

    QTest::newRow("Connecting") << "Connected" << "Connecting" << int(QmlAttributes::Connecting);
    QTest::newRow("ConnectionLost") << "Connected" << "ConnectionLost" << int(QmlAttributes::ConnectionLost);
    QTest::newRow("Connected after lost") << "ConnectionLost" << "Connected" << int(QmlAttributes::Connected);
    // This row and the next two show the fallback: a text that is not matched exactly, including
    // its case, counts as Connected, so the pop-up state is cleared.
    QTest::newRow("empty text") << "Connecting" << "" << int(QmlAttributes::Connected);
    QTest::newRow("unknown text") << "ConnectionLost" << "Disconnected" << int(QmlAttributes::Connected);
    QTest::newRow("other case") << "Connected" << "connecting" << int(QmlAttributes::Connected);
}

void TestErrorPopUpControl::stateTextToNumber()
{
    QFETCH(QString, before);
    QFETCH(QString, state);
    QFETCH(int, expected);

    ErrorPopUpControl control;
    TcpAdaptor *link = TcpAdaptor::getInstance();
    // Puts the control into its starting state before the spy is attached, so only the second
    // emission is counted.
    emit link->connectionStateChanged(before);
    QSignalSpy changed(&control, &ErrorPopUpControl::popUpVisibleChanged);
    const int previous = control.popUpVisible();

    // The control follows the link's signal, not a direct call.
    emit link->connectionStateChanged(state);
    QCOMPARE(control.popUpVisible(), expected);
    // A signal is due only if the number changes: from "Connected" to "connecting" both map to
    // Connected, giving 0, while "ConnectionLost" to "Disconnected" gives 1.
    QCOMPARE(changed.count(), previous == expected ? 0 : 1);
}

void TestErrorPopUpControl::repeatedTextEmitsOnce()
{
    ErrorPopUpControl control;
    QSignalSpy changed(&control, &ErrorPopUpControl::popUpVisibleChanged);
    TcpAdaptor *link = TcpAdaptor::getInstance();

    emit link->connectionStateChanged(QStringLiteral("ConnectionLost"));
    emit link->connectionStateChanged(QStringLiteral("ConnectionLost"));
    QCOMPARE(changed.count(), 1);
    // Two different texts of the same number count as one state.
    emit link->connectionStateChanged(QStringLiteral("Connected"));
    emit link->connectionStateChanged(QStringLiteral("Unconnected"));
    // One change for the loss and one for "Connected"; "Unconnected" maps to the same number and
    // adds none.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(control.popUpVisible(), int(QmlAttributes::Connected));

    // The setter called directly obeys the same rule as the signal path: an equal value stays
    // silent.
    control.setPopUpVisible(int(QmlAttributes::Connected));
    QCOMPARE(changed.count(), 2);
}

void TestErrorPopUpControl::requestsReachTheLink()
{
    ErrorPopUpControl control;
    TcpAdaptor *link = TcpAdaptor::getInstance();
    QSignalSpy retried(link, &TcpAdaptor::retryConnecting);
    QSignalSpy terminated(link, &TcpAdaptor::terminateConnection);

    control.retry();
    QCOMPARE(retried.count(), 1);
    // Retrying must not also end the connection.
    QCOMPARE(terminated.count(), 0);
    control.quit();
    QCOMPARE(terminated.count(), 1);
}

void TestErrorPopUpControl::cleanupTestCase()
{
    // As at shut-down: the link stops its worker thread.
    delete TcpAdaptor::getInstance();
}

QTEST_GUILESS_MAIN(TestErrorPopUpControl)
#include "tst_errorpopupcontrol.moc"
