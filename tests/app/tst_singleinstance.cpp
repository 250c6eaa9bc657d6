/*
 * Checks the handover between real processes of the program at PEER_PATH, judged by exit codes and
 * by what they print. Each test starts its peers under a fresh name, so that separate runs cannot
 * meet. The first peer stays in its event loop until the test kills it, while later ones must end
 * by themselves.
 */
#include <QProcess>
#include <QUuid>
#include <QtTest>

// Two real processes: the first listens, later ones hand over and exit.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void laterStartsHandOverAndExit();
    void noRunningInstanceStartsNormally();

private:
    static QString uniqueName()
    {
        // A test-only name, never the product's.
        return QStringLiteral("varne-test-") + QUuid::createUuid().toString(QUuid::Id128);
    }
    // Output is appended to the caller's buffer, so a text split over two reads is still found and
    // earlier lines stay available for later checks. The short waits let the time limit be tested
    // about every 100 ms.
    static bool waitForOutput(QProcess &process, const QByteArray &text, QByteArray &seen, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!seen.contains(text) && timer.elapsed() < timeoutMs) {
            process.waitForReadyRead(100);
            seen += process.readAllStandardOutput();
        }
        return seen.contains(text);
    }
};

void TestSingleInstance::laterStartsHandOverAndExit()
{
    const QString name = uniqueName();
    QProcess first;
    first.start(QStringLiteral(PEER_PATH), {name});
    QByteArray firstOut;
    QVERIFY(waitForOutput(first, "listening", firstOut, 10000));
    // "not listening" contains "listening", so the wait above ends on either report; this check
    // tells them apart.
    QVERIFY(!firstOut.contains("not listening"));

    // Two later starts in quick succession.
    QProcess second, third;
    second.start(QStringLiteral(PEER_PATH), {name, QStringLiteral("--some"), QStringLiteral("ärg")});
    third.start(QStringLiteral(PEER_PATH), {name});
    for (QProcess *later : {&second, &third}) {
        QVERIFY(later->waitForFinished(15000));
        QCOMPARE(later->exitStatus(), QProcess::NormalExit);
        QCOMPARE(later->exitCode(), 0);
        QVERIFY(later->readAllStandardOutput().contains("handed over"));
    }

    // The peer numbers the accepted sockets as they are destroyed, so this line appears only once
    // two are gone.
    QVERIFY(waitForOutput(first, "socket deleted 2", firstOut, 10000));
    QCOMPARE(firstOut.count("new instance"), 2);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}

void TestSingleInstance::noRunningInstanceStartsNormally()
{
    QProcess only;
    only.start(QStringLiteral(PEER_PATH), {uniqueName()});
    QByteArray out;
    QVERIFY(waitForOutput(only, "listening", out, 10000));
    QVERIFY(!out.contains("handed over"));
    only.kill();
    only.waitForFinished(5000);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
