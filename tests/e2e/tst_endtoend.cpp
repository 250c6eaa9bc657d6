#include "core/DeviceType.h"
#include "support/AppSession.h"
#include "support/ShellScene.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// The real start-up path against a fake mixer found by discovery: splash,
// device list, connect, main layout, tabs, reported setting types, the
// connection indicator's way back to a new device list, and a reconnection
// to the other model.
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
    void reconnectAsOtherModel();
    void cleanupTestCase();

private:
    QObject *find(const QString &name) const { return m_session.find(name); }
    QQuickItem *findItem(const QString &name) const { return m_session.findItem(name); }
    void checkConnectedAs(AppSession::Model model, bool dante);

    AppSession m_session;
    FakeMixer &m_mixer = m_session.mixer();
    FakeResponder &m_responder = m_session.responder();
};

namespace {
const QHostAddress Refuser(QStringLiteral("127.0.0.2")); // nothing listens there
}

void TestEndToEnd::initTestCase()
{
    APP_SESSION_REQUIRE_PRIVATE_NETWORK();
    m_responder.setReply(Refuser, "[Varne-14]");
    QVERIFY(m_session.start());
    QCOMPARE(m_session.view()->minimumSize(), QSize(1024, 768));
}

void TestEndToEnd::splashThenDeviceList()
{
    QVERIFY(findItem(QStringLiteral("splashScreen")));
    QVERIFY(!find(QStringLiteral("discoveryPage")));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("discoveryPage")), 3000);

    // The device list's discovery reaches the responder and lists both rows.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_session.rowFor(QStringLiteral("127.0.0.1")) && m_session.rowFor(QStringLiteral("127.0.0.2")), 6000);
    QQuickItem *row = m_session.rowFor(QStringLiteral("127.0.0.1"));
    QObject *type = ShellScene::findIn(row, QStringLiteral("deviceTypeText"));
    QVERIFY(type);
    QCOMPARE(type->property("text").toString(), QStringLiteral("Varne-14"));
    QCOMPARE(type->property("textFormat").toInt(), int(Qt::PlainText));
    // The list comes right after the sixth query is written, which may not have been read yet.
    QTRY_VERIFY_WITH_TIMEOUT(m_responder.queries().size() >= 6, 1000);
    QVERIFY(!m_session.visibleOnScreen(findItem(QStringLiteral("connectionFailure"))));
    QTest::qWait(100);
    QVERIFY(m_session.screenshot(QStringLiteral("device-list.png")));
}

void TestEndToEnd::refusedConnectionShowsFailure()
{
    QQuickItem *row = m_session.rowFor(QStringLiteral("127.0.0.2"));
    QVERIFY(row);
    AppSession::click(qobject_cast<QQuickItem *>(ShellScene::findIn(row, QStringLiteral("connectButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(m_session.visibleOnScreen(findItem(QStringLiteral("connectionFailure"))), 10000);
    QVERIFY(find(QStringLiteral("discoveryPage")));
    QVERIFY(!find(QStringLiteral("mainWindowControl")));
    QCOMPARE(m_mixer.connectionCount(), 0);
}

void TestEndToEnd::connectReachesMainLayout()
{
    m_mixer.clearLines();
    QQuickItem *row = m_session.rowFor(QStringLiteral("127.0.0.1"));
    QVERIFY(row);
    AppSession::click(qobject_cast<QQuickItem *>(ShellScene::findIn(row, QStringLiteral("connectButton"))));

    QVERIFY(m_mixer.waitForLine(QStringLiteral("KV3T7EN13=15"), 10000));
    const qint64 sequenceAt = m_mixer.elapsed();
    QCOMPARE(m_mixer.lineTexts().mid(0, 3),
             (QStringList{"KV3T7DRI=1", "KV3T7EN21?", "KV3T7EN13=15"}));
    QVERIFY(!m_session.visibleOnScreen(findItem(QStringLiteral("connectionFailure"))));

    // "sendresponse" follows 500 ms later; only then does the main layout come.
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("mainWindowControl")), 5000);
    QVERIFY2(m_mixer.elapsed() - sequenceAt >= 450, "main layout shown before sendresponse");
    QVERIFY(!find(QStringLiteral("discoveryPage")));
    for (const char *tab : {"tab_MIX", "tab_ROUTE", "tab_PRESETS", "tab_EQUALIZER"})
        QVERIFY2(findItem(QString::fromLatin1(tab)), tab);

    // The remote-control answer asks for the input levels.
    QVERIFY(m_mixer.waitForLine(QStringLiteral("KV3T7CS1=0"), 5000));

    // Type 2 first, then the MIX selection and its refresh chain.
    QVERIFY(m_session.waitForSelections({"15", "2", "9", "7", "8", "2", "3", "4", "6", "5", "10", "1"}, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(QStringLiteral("mainBusyIndicator"))->isVisible(), 2000);
    QVERIFY(m_session.visibleOnScreen(findItem(QStringLiteral("mixEnvironment"))));
    QVERIFY(m_session.screenshot(QStringLiteral("main-layout.png")));
}

void TestEndToEnd::tabsSendTheirSelections()
{
    struct Step { const char *tab; QStringList selections; };
    const Step steps[] = {
        {"ROUTE", {"12", "11"}},
        {"PRESETS", {"14"}},
        {"EQUALIZER", {"13"}},
        {"EQUALIZER", {}},
        {"MIX", {"9", "7", "8", "2", "3", "4", "6", "5", "10", "1"}},
    };
    for (const Step &step : steps) {
        QVERIFY2(m_session.selectTab(QString::fromLatin1(step.tab)), step.tab);
        QCOMPARE(m_session.selections(), step.selections);
        QCOMPARE(m_session.activeTab(), QString::fromLatin1(step.tab));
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
    QVERIFY(m_session.waitForSelections({"12", "11"}, 3000));
    QVERIFY(m_session.visibleOnScreen(findItem(QStringLiteral("routingToRecSettings"))));
}

void TestEndToEnd::indicatorReturnsToNewDeviceList()
{
    const int queriesBefore = m_responder.queries().size();
    AppSession::click(findItem(QStringLiteral("connectionIndicator")));
    QVERIFY(m_mixer.waitForDisconnection(5000));
    QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("discoveryPage")), 3000);
    QVERIFY(!find(QStringLiteral("mainWindowControl")));
    // A new discovery runs, and the user's own disconnection shows no failure.
    QTRY_VERIFY_WITH_TIMEOUT(m_responder.queries().size() > queriesBefore, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(m_session.rowFor(QStringLiteral("127.0.0.1")), 6000);
    QVERIFY(!m_session.visibleOnScreen(findItem(QStringLiteral("connectionFailure"))));
}

void TestEndToEnd::checkConnectedAs(AppSession::Model model, bool dante)
{
    const bool varne8 = model == AppSession::Model::Varne8;
    QCOMPARE(DeviceType::getInstance()->varneVersion(), varne8);
    QCOMPARE(DeviceType::getInstance()->danteState(), dante);
    QCOMPARE(m_session.attributes()->property("isVARNE8").toBool(), varne8);
    QObject *text = find(QStringLiteral("indicatorText"));
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(),
             varne8 ? QStringLiteral("Zorvin \nVarne-8") : QStringLiteral("Zorvin \nVarne-14"));
    // The dot stays clear of the separator beside it, whichever name is shown.
    QQuickItem *dot = findItem(QStringLiteral("indicatorDot"));
    QQuickItem *separator = findItem(QStringLiteral("indicatorSeparator"));
    QVERIFY(dot && separator);
    const QRectF dotRect = dot->mapRectToScene(QRectF(0, 0, dot->width(), dot->height()));
    const QRectF separatorRect = separator->mapRectToScene(QRectF(0, 0, separator->width(), separator->height()));
    QVERIFY2(dotRect.right() < separatorRect.left(), qPrintable(QStringLiteral("dot ends at %1, separator starts at %2")
                                                                 .arg(dotRect.right()).arg(separatorRect.left())));
    QVERIFY(m_session.visibleOnScreen(findItem(QStringLiteral("mixEnvironment"))));
    // The presets page selects the model's own preset type.
    QVERIFY(m_session.selectTab(QStringLiteral("PRESETS")));
    QCOMPARE(m_session.selections(), QStringList{varne8 ? "15" : "14"});
}

void TestEndToEnd::reconnectAsOtherModel()
{
    // The device list shows the Varne-14 found before: the list is refreshed.
    QVERIFY(m_session.connectAs(AppSession::Model::Varne8, false));
    checkConnectedAs(AppSession::Model::Varne8, false);
    if (QTest::currentTestFailed())
        return;

    // A new device list forgets the model; nothing was learnt about Dante.
    QVERIFY(m_session.disconnectToDeviceList());
    QVERIFY(!DeviceType::getInstance()->varneVersion());
    QTRY_VERIFY_WITH_TIMEOUT(!m_session.attributes()->property("isVARNE8").toBool(), 2000);
    QVERIFY(!DeviceType::getInstance()->danteState());

    QVERIFY(m_session.connectAs(AppSession::Model::Varne14, true));
    checkConnectedAs(AppSession::Model::Varne14, true);
    QVERIFY(m_session.screenshot(QStringLiteral("main-layout-varne14-dante.png")));

    // The next mixer may have no Dante channels: a new device list forgets them.
    QVERIFY(m_session.disconnectToDeviceList());
    QVERIFY(!DeviceType::getInstance()->danteState());
    QVERIFY(!DeviceType::getInstance()->varneVersion());
}

void TestEndToEnd::cleanupTestCase()
{
    m_session.shutdown();
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
