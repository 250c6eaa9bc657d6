#include "app/Application.h"
#include "support/FakeMixer.h"
#include "support/FakeResponder.h"
#include "support/NetworkNamespace.h"
#include "support/ShellScene.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// The real start-up path against a fake mixer found by discovery: splash,
// device list, connect, main layout, tabs, reported setting types, and the
// connection indicator's way back to a new device list.
class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void splashThenDeviceList();
    void refusedConnectionShowsFailure();
    void connectReachesMainLayout();
    void tabsSendTheirSelections();
    void reportedTypeSwitchesTab();
    void indicatorReturnsToNewDeviceList();
    void cleanupTestCase();

private:
    QObject *find(const QString &name) const { return ShellScene::findIn(m_app.view()->rootObject(), name); }
    QQuickItem *findItem(const QString &name) const { return qobject_cast<QQuickItem *>(find(name)); }
    QQuickItem *rowFor(const QString &address) const;
    bool visibleOnScreen(QQuickItem *item) const;
    // The selection lines ("KV3T7EN13=<type>") received since the last clear.
    QStringList selections() const;
    bool waitForSelections(const QStringList &expected, int timeoutMs);
    void screenshot(const QString &name);

    FakeMixer m_mixer;
    FakeResponder m_responder;
    Application m_app;
};

namespace {
const QHostAddress Mixer(QStringLiteral("127.0.0.1"));
const QHostAddress Refuser(QStringLiteral("127.0.0.2")); // nothing listens there
}

void TestEndToEnd::initTestCase()
{
    if (!NetworkNamespace::isIsolated())
        QSKIP("discovery broadcasts on every interface: runs only in a private network namespace");
    QVERIFY(m_mixer.listen(50000, Mixer));
    m_mixer.setAutoAnswer(QStringLiteral("KV3T7DRI=1"), "KV3T7DRI=1\r");
    QVERIFY(m_responder.listen(51000));
    m_responder.setReplies({{Mixer, "[Varne-14]"}, {Refuser, "[Varne-14]"}});

    m_app.start();
    QVERIFY(m_app.view());
    QCOMPARE(m_app.view()->minimumSize(), QSize(1024, 768));
    m_app.view()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app.view()));
}

QQuickItem *TestEndToEnd::rowFor(const QString &address) const
{
    for (int i = 0; i < 8; ++i) {
        QObject *row = find(QStringLiteral("deviceRow_%1").arg(i));
        if (!row)
            break;
        QObject *ip = ShellScene::findIn(row, QStringLiteral("deviceIPText"));
        if (ip && ip->property("text").toString() == address)
            return qobject_cast<QQuickItem *>(row);
    }
    return nullptr;
}

bool TestEndToEnd::visibleOnScreen(QQuickItem *item) const
{
    return item && item->isVisible() && item->window() == m_app.view();
}

QStringList TestEndToEnd::selections() const
{
    QStringList types;
    const QStringList lines = m_mixer.lineTexts();
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("KV3T7EN13=")))
            types.append(line.mid(10));
    }
    return types;
}

bool TestEndToEnd::waitForSelections(const QStringList &expected, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (selections().size() < expected.size() && timer.elapsed() < timeoutMs)
        QTest::qWait(20);
    QTest::qWait(50); // nothing more may follow at once
    if (selections() != expected)
        qWarning() << "selections" << selections() << "expected" << expected;
    return selections() == expected;
}

void TestEndToEnd::screenshot(const QString &name)
{
    const QString dir = qEnvironmentVariable("VARNE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QVERIFY(m_app.view()->grabWindow().save(dir + QLatin1Char('/') + name));
}

void TestEndToEnd::splashThenDeviceList()
{
    QVERIFY(findItem(QStringLiteral("splashScreen")));
    QVERIFY(!find(QStringLiteral("discoveryPage")));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("discoveryPage")), 3000);

    // The device list's discovery reaches the responder and lists both rows.
    QTRY_VERIFY_WITH_TIMEOUT(rowFor(QStringLiteral("127.0.0.1")) && rowFor(QStringLiteral("127.0.0.2")), 6000);
    QQuickItem *row = rowFor(QStringLiteral("127.0.0.1"));
    QObject *type = ShellScene::findIn(row, QStringLiteral("deviceTypeText"));
    QVERIFY(type);
    QCOMPARE(type->property("text").toString(), QStringLiteral("Varne-14"));
    QCOMPARE(type->property("textFormat").toInt(), int(Qt::PlainText));
    QVERIFY(m_responder.queries().size() >= 6);
    QVERIFY(!visibleOnScreen(findItem(QStringLiteral("connectionFailure"))));
    QTest::qWait(100);
    screenshot(QStringLiteral("device-list.png"));
}

void TestEndToEnd::refusedConnectionShowsFailure()
{
    QQuickItem *row = rowFor(QStringLiteral("127.0.0.2"));
    QVERIFY(row);
    ShellScene::click(qobject_cast<QQuickItem *>(ShellScene::findIn(row, QStringLiteral("connectButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(visibleOnScreen(findItem(QStringLiteral("connectionFailure"))), 10000);
    QVERIFY(find(QStringLiteral("discoveryPage")));
    QVERIFY(!find(QStringLiteral("mainWindowControl")));
    QCOMPARE(m_mixer.connectionCount(), 0);
}

void TestEndToEnd::connectReachesMainLayout()
{
    m_mixer.clearLines();
    QQuickItem *row = rowFor(QStringLiteral("127.0.0.1"));
    QVERIFY(row);
    ShellScene::click(qobject_cast<QQuickItem *>(ShellScene::findIn(row, QStringLiteral("connectButton"))));

    QVERIFY(m_mixer.waitForLine(QStringLiteral("KV3T7EN13=15"), 10000));
    const qint64 sequenceAt = m_mixer.elapsed();
    QCOMPARE(m_mixer.lineTexts().mid(0, 3),
             (QStringList{"KV3T7DRI=1", "KV3T7EN21?", "KV3T7EN13=15"}));
    QVERIFY(!visibleOnScreen(findItem(QStringLiteral("connectionFailure"))));

    // "sendresponse" follows 500 ms later; only then does the main layout come.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("mainWindowControl")), 5000);
    QVERIFY2(m_mixer.elapsed() - sequenceAt >= 450, "main layout shown before sendresponse");
    QVERIFY(!find(QStringLiteral("discoveryPage")));
    for (const char *tab : {"tab_MIX", "tab_ROUTE", "tab_PRESETS", "tab_EQUALIZER"})
        QVERIFY2(findItem(QString::fromLatin1(tab)), tab);

    // The remote-control answer asks for the input levels.
    QVERIFY(m_mixer.waitForLine(QStringLiteral("KV3T7CS1=0"), 5000));

    // Type 2 first, then the MIX selection and its refresh chain.
    QVERIFY(waitForSelections({"15", "2", "9", "7", "8", "2", "3", "4", "6", "5", "10", "1"}, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(QStringLiteral("mainBusyIndicator"))->isVisible(), 2000);
    QVERIFY(visibleOnScreen(findItem(QStringLiteral("mixEnvironment"))));
    screenshot(QStringLiteral("main-layout.png"));
}

void TestEndToEnd::tabsSendTheirSelections()
{
    struct Step { const char *tab; QStringList selections; };
    const Step steps[] = {
        {"tab_ROUTE", {"12", "11"}},
        {"tab_PRESETS", {"14"}},
        {"tab_EQUALIZER", {"13"}},
        {"tab_EQUALIZER", {}},
        {"tab_MIX", {"9", "7", "8", "2", "3", "4", "6", "5", "10", "1"}},
    };
    QObject *control = find(QStringLiteral("mainWindowControl"));
    for (const Step &step : steps) {
        m_mixer.clearLines();
        ShellScene::click(findItem(QString::fromLatin1(step.tab)));
        QVERIFY2(waitForSelections(step.selections, 3000), step.tab);
        QCOMPARE(QStringLiteral("tab_") + control->property("activeTab").toString(), QString::fromLatin1(step.tab));
    }
    // The route page has been created once and is hidden again.
    QObject *route = find(QStringLiteral("routingToRecSettings"));
    QVERIFY(route);
    QVERIFY(!route->property("visible").toBool());
}

void TestEndToEnd::reportedTypeSwitchesTab()
{
    QObject *control = find(QStringLiteral("mainWindowControl"));
    m_mixer.clearLines();
    // A report of routing to USB (type 12) shows the ROUTE tab, which selects its types.
    m_mixer.send("KV3T7EN1=12,1,0,0,0\r");
    QTRY_COMPARE_WITH_TIMEOUT(control->property("activeTab").toString(), QStringLiteral("ROUTE"), 3000);
    QCOMPARE(control->property("settingValue").toInt(), 12);
    QVERIFY(waitForSelections({"12", "11"}, 3000));
    QVERIFY(visibleOnScreen(findItem(QStringLiteral("routingToRecSettings"))));
}

void TestEndToEnd::indicatorReturnsToNewDeviceList()
{
    const int queriesBefore = m_responder.queries().size();
    ShellScene::click(findItem(QStringLiteral("connectionIndicator")));
    QVERIFY(m_mixer.waitForDisconnection(5000));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("discoveryPage")), 3000);
    QVERIFY(!find(QStringLiteral("mainWindowControl")));
    // A new discovery runs, and the user's own disconnection shows no failure.
    QTRY_VERIFY_WITH_TIMEOUT(m_responder.queries().size() > queriesBefore, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(rowFor(QStringLiteral("127.0.0.1")), 6000);
    QVERIFY(!visibleOnScreen(findItem(QStringLiteral("connectionFailure"))));
}

void TestEndToEnd::cleanupTestCase()
{
    m_app.shutdown();
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
