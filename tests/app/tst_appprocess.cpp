#include "app/Application.h"
#include "support/NetworkNamespace.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The real executable: a second start hands its arguments to the running
// instance and exits 0 at once, before any window or link exists.
class TestAppProcess : public QObject
{
    Q_OBJECT
private slots:
    void secondStartHandsOverAndExits();
};

void TestAppProcess::secondStartHandsOverAndExits()
{
    // The running instance starts discovery, which must stay in this namespace.
    if (!NetworkNamespace::isIsolated())
        QSKIP("the app starts discovery: runs only in a private network namespace");

    // The local server lives in the temporary folder: a private one keeps the
    // user's own running instance out of it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(APP_PATH), QStringList());
    QVERIFY(first.waitForStarted(10000));
    const QString serverPath = dir.filePath(Application::instanceName());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(serverPath), 15000);

    QProcess second;
    second.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    second.start(QStringLiteral(APP_PATH), {QStringLiteral("--some"), QStringLiteral("argument")});
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(timer.elapsed() < 5000, "the handover waited for something");

    // The running instance goes on, untouched.
    QTest::qWait(300);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    QVERIFY(first.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestAppProcess)
#include "tst_appprocess.moc"
