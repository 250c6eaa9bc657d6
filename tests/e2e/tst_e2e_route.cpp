// The ROUTE page in the real app against the fake mixer playing each model:
// what its cells put on the wire, the routing poll over the page's life, and
// the mixer's reports on the cells while the page is shown and hidden.
#include "support/AppSession.h"
#include "support/RouteControls.h"
#include "support/ShellScene.h"

#include <QQuickItem>
#include <QtTest>

namespace {
using Model = AppSession::Model;

const QString KeepAlive = QStringLiteral("KV3T7DRI=1");

bool isPollLine(const QString &line)
{
    return line.startsWith(QLatin1String("KV3T7RTO")) && line.endsWith(QLatin1Char('?'));
}

QStringList pollLines(Model model, bool dante)
{
    QList<int> channels{1, 3, 5, 7, 9, 11, 17, 19};
    if (model == Model::Varne14) {
        channels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19};
        if (dante)
            channels += {20, 21, 22};
    }
    QStringList lines;
    for (int channel : channels)
        lines.append(QStringLiteral("KV3T7RTO%1?").arg(channel));
    return lines;
}
} // namespace

Q_DECLARE_METATYPE(AppSession::Model)

class TestE2eRoute : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void pollOverThePagesLife_data();
    void pollOverThePagesLife();
    void clicksReachTheMixer_data();
    void clicksReachTheMixer();
    void reportsShowWhileTheirColumnListens();
    void screenshots_data();
    void screenshots();

private:
    // Connects anew unless the app is connected as this model already.
    bool connectAs(Model model, bool dante, bool fresh = false);
    bool showRoute();
    QString cellText(const QString &cell) const;
    // Polls received since the mixer's last clear: their start times and whether each was whole.
    QList<qint64> pollStarts(const QStringList &expected, bool *whole);
    QStringList linesBesidesPolls();

    AppSession m_session;
    bool m_connected = false;
    Model m_model = Model::Varne14;
    bool m_dante = false;
};

void TestE2eRoute::initTestCase()
{
    APP_SESSION_REQUIRE_PRIVATE_NETWORK();
    QVERIFY(m_session.start());
}

void TestE2eRoute::cleanupTestCase()
{
    m_session.shutdown();
}

bool TestE2eRoute::connectAs(Model model, bool dante, bool fresh)
{
    if (m_connected && !fresh && m_model == model && m_dante == dante)
        return true;
    if (m_connected && !m_session.disconnectToDeviceList())
        return false;
    m_connected = m_session.connectAs(model, dante);
    m_model = model;
    m_dante = dante;
    return m_connected;
}

bool TestE2eRoute::showRoute()
{
    return m_session.selectTab(QStringLiteral("ROUTE")) && m_session.find(QStringLiteral("routingToRecSettings"));
}

QString TestE2eRoute::cellText(const QString &cell) const
{
    return RouteControls::shownText(m_session.findItem(cell));
}

QList<qint64> TestE2eRoute::pollStarts(const QStringList &expected, bool *whole)
{
    QList<qint64> starts;
    QStringList current;
    *whole = true;
    const QList<FakeMixer::Line> lines = m_session.mixer().lines();
    for (const FakeMixer::Line &line : lines) {
        if (!isPollLine(line.text))
            continue;
        if (line.text == expected.first()) {
            starts.append(line.atMs);
            current.clear();
        }
        current.append(line.text);
        if (current.size() == expected.size() && current != expected)
            *whole = false;
    }
    return starts;
}

QStringList TestE2eRoute::linesBesidesPolls()
{
    QStringList out;
    for (const QString &line : m_session.mixer().lineTexts()) {
        if (!isPollLine(line) && line != KeepAlive)
            out.append(line);
    }
    return out;
}

void TestE2eRoute::pollOverThePagesLife_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<bool>("dante");

    QTest::newRow("Varne-14") << Model::Varne14 << false;
    QTest::newRow("Varne-14 with Dante") << Model::Varne14 << true;
    QTest::newRow("Varne-8 with Dante") << Model::Varne8 << true;
}

// No poll before the page exists; at its creation and every 500 ms from
// then, on every tab; none once the main layout has gone.
void TestE2eRoute::pollOverThePagesLife()
{
    QFETCH(Model, model);
    QFETCH(bool, dante);
    const QStringList expected = pollLines(model, dante);
    FakeMixer &mixer = m_session.mixer();

    QVERIFY(connectAs(model, dante, true));
    mixer.clearLines();
    QTest::qWait(1100);
    QVERIFY2(!mixer.waitForLine(isPollLine, 0), "a poll before the ROUTE page exists");

    QVERIFY(showRoute());
    QVERIFY(mixer.waitForLine(expected.last(), 3000));
    bool whole = false;
    QList<qint64> starts = pollStarts(expected, &whole);
    QVERIFY(whole);
    QCOMPARE(starts.size(), 1);
    // The page is made when the tab becomes current, as the tab's first
    // selection goes out: its cells wait for the answers, so it asks at once.
    const QString tabSelection = QStringLiteral("KV3T7EN13=12");
    qint64 selectedAt = -1;
    for (const FakeMixer::Line &line : mixer.lines()) {
        if (line.text == tabSelection && selectedAt < 0)
            selectedAt = line.atMs;
    }
    QVERIFY(selectedAt >= 0);
    QVERIFY2(qAbs(starts[0] - selectedAt) < 400, qPrintable(QString::number(starts[0] - selectedAt)));

    for (const char *tab : {"PRESETS", "EQUALIZER", "MIX", "ROUTE"}) {
        QVERIFY(m_session.selectTab(QLatin1String(tab)));
        QTest::qWait(1300);
        starts = pollStarts(expected, &whole);
        QVERIFY2(whole, tab);
        QVERIFY2(starts.size() >= 2, tab);
        for (int i = 1; i < starts.size(); ++i) {
            const qint64 gap = starts[i] - starts[i - 1];
            QVERIFY2(gap >= 400 && gap < 1000, qPrintable(QStringLiteral("%1: %2").arg(tab).arg(gap)));
        }
    }

    // A new main layout has no ROUTE page until the tab is chosen: the old
    // page's poll must have ended with the old layout.
    QVERIFY(m_session.disconnectToDeviceList());
    m_connected = false;
    QVERIFY(connectAs(model, dante));
    mixer.clearLines();
    QTest::qWait(1100);
    QVERIFY2(!mixer.waitForLine(isPollLine, 0), "the destroyed page still polls");
}

void TestE2eRoute::clicksReachTheMixer_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<bool>("dante");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("lines");

    // Rows run in order on one page per model: a row sees the cells the rows before it left.
    QTest::newRow("14 Rec input 3") << Model::Varne14 << true << "recCell_3"
                                    << QStringList{"KV3T7EN13=11", "KV3T7EN3=1"};
    QTest::newRow("14 Rec input 3 again") << Model::Varne14 << true << "recCell_3"
                                          << QStringList{"KV3T7EN13=11", "KV3T7EN3=0"};
    QTest::newRow("14 USB USB L") << Model::Varne14 << true << "usbCell_17"
                                  << QStringList{"KV3T7EN13=12", "KV3T7EN17=1"};
    QTest::newRow("14 Rec DANTE 4") << Model::Varne14 << true << "recCell_22"
                                    << QStringList{"KV3T7EN13=11", "KV3T7EN22=1"};
    QTest::newRow("14 OUT2 input 6") << Model::Varne14 << true << "out2Cell_6" << QStringList{"KV3T7RTO6=2"};
    QTest::newRow("14 OUT1 input 6, OUT2 on") << Model::Varne14 << true << "out1Cell_6"
                                              << QStringList{"KV3T7RTO6=3"};
    QTest::newRow("14 OUT2 input 6 off") << Model::Varne14 << true << "out2Cell_6" << QStringList{"KV3T7RTO6=1"};
    QTest::newRow("14 OUT1 DANTE 2") << Model::Varne14 << true << "out1Cell_20" << QStringList{"KV3T7RTO20=1"};

    QTest::newRow("8 Rec input 3") << Model::Varne8 << true << "recCell_3"
                                   << QStringList{"KV3T7EN13=11", "KV3T7EN5=1"};
    QTest::newRow("8 USB USB R") << Model::Varne8 << true << "usbCell_18"
                                 << QStringList{"KV3T7EN13=12", "KV3T7EN19=1"};
    QTest::newRow("8 USB Output 1") << Model::Varne8 << true << "usbCell_14"
                                    << QStringList{"KV3T7EN13=12", "KV3T7EN15=1"};
    QTest::newRow("8 OUT1 input 3") << Model::Varne8 << true << "out1Cell_3" << QStringList{"KV3T7RTO5=3"};
    QTest::newRow("8 OUT1 input 3 off") << Model::Varne8 << true << "out1Cell_3" << QStringList{"KV3T7RTO5=1"};
    QTest::newRow("8 OUT1 USB L") << Model::Varne8 << true << "out1Cell_17" << QStringList{"KV3T7RTO17=3"};
    // No Varne-8 device channel belongs to a Dante key: its Dante cells are
    // inert (19 is USB R, 17 USB L there).
    QTest::newRow("8 USB DANTE 1") << Model::Varne8 << true << "usbCell_19" << QStringList{};
    QTest::newRow("8 Rec DANTE 4") << Model::Varne8 << true << "recCell_22" << QStringList{};
    QTest::newRow("8 OUT1 DANTE 1") << Model::Varne8 << true << "out1Cell_19" << QStringList{};
}

void TestE2eRoute::clicksReachTheMixer()
{
    QFETCH(Model, model);
    QFETCH(bool, dante);
    QFETCH(QString, cell);
    QFETCH(QStringList, lines);

    QVERIFY(connectAs(model, dante));
    QVERIFY(m_session.activeTab() == QLatin1String("ROUTE") || showRoute());
    QQuickItem *item = m_session.findItem(cell);
    QVERIFY(item);
    if (!lines.isEmpty() && cell.startsWith(QLatin1String("out"))) {
        // An output cell takes clicks once the mixer has answered its row's poll.
        auto *button = qobject_cast<QQuickItem *>(ShellScene::findIn(item, QStringLiteral("routingToOutButtonRect")));
        QVERIFY(button);
        QTRY_COMPARE_WITH_TIMEOUT(button->opacity(), 1.0, 3000);
    }
    const QString before = cellText(cell);
    m_session.mixer().clearLines();
    AppSession::click(item);
    (void)QTest::qWaitFor([&] { return linesBesidesPolls().size() >= lines.size(); }, 3000);
    QTest::qWait(150); // nothing more may follow
    QCOMPARE(linesBesidesPolls(), lines);
    const QString toggled = before == QLatin1String("ON") ? QStringLiteral("OFF") : QStringLiteral("ON");
    QCOMPARE(cellText(cell), lines.isEmpty() ? before : toggled);
}

// The USB and output columns show reports whether the page is shown or not,
// the Rec column only while it is. A report of a setting type other than the
// last one brings the ROUTE tab forward, so each hidden case repeats the
// type last reported while the page was shown.
void TestE2eRoute::reportsShowWhileTheirColumnListens()
{
    QVERIFY(connectAs(Model::Varne14, false, true));
    QVERIFY(showRoute());
    FakeMixer &mixer = m_session.mixer();

    mixer.send("KV3T7EN5=12,1,0,0,0\rKV3T7RTO3=2,0\r");
    QTRY_COMPARE(cellText(QStringLiteral("usbCell_5")), QStringLiteral("ON"));
    QTRY_COMPARE(cellText(QStringLiteral("out2Cell_3")), QStringLiteral("ON"));
    QCOMPARE(cellText(QStringLiteral("out1Cell_3")), QStringLiteral("OFF"));
    mixer.send("KV3T7EN8=11,1,0,0,0\r");
    QTRY_COMPARE(cellText(QStringLiteral("recCell_8")), QStringLiteral("ON"));

    QVERIFY(m_session.selectTab(QStringLiteral("MIX")));
    mixer.send("KV3T7EN7=11,1,0,0,0\rKV3T7RTO9=3,0\r");
    QTRY_COMPARE(cellText(QStringLiteral("out1Cell_9")), QStringLiteral("ON"));
    QCOMPARE(cellText(QStringLiteral("out2Cell_9")), QStringLiteral("ON"));
    QTest::qWait(300); // the Rec report has been through the parser by now
    QCOMPARE(m_session.activeTab(), QStringLiteral("MIX"));
    QVERIFY(showRoute());
    QCOMPARE(cellText(QStringLiteral("recCell_7")), QStringLiteral("OFF"));

    mixer.send("KV3T7EN5=12,0,0,0,0\r");
    QTRY_COMPARE(cellText(QStringLiteral("usbCell_5")), QStringLiteral("OFF"));
    QVERIFY(m_session.selectTab(QStringLiteral("EQUALIZER")));
    mixer.send("KV3T7EN6=12,1,0,0,0\r");
    QTRY_COMPARE(cellText(QStringLiteral("usbCell_6")), QStringLiteral("ON"));
    QCOMPARE(m_session.activeTab(), QStringLiteral("EQUALIZER"));
    QVERIFY(!m_session.visibleOnScreen(m_session.findItem(QStringLiteral("routingToRecSettings"))));
}

void TestE2eRoute::screenshots_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("reports");
    QTest::addColumn<QStringList>("onCells");

    QTest::newRow("Varne-14") << Model::Varne14 << "route-varne14.png"
                              << QByteArray("KV3T7EN1=11,1,0,0,0\rKV3T7EN2=11,1,0,0,0\rKV3T7EN17=11,1,0,0,0\r"
                                            "KV3T7EN18=11,1,0,0,0\rKV3T7EN14=11,1,0,0,0\rKV3T7EN1=12,1,0,0,0\r"
                                            "KV3T7EN5=12,1,0,0,0\rKV3T7EN15=12,1,0,0,0\r")
                              << QStringList{"recCell_1", "recCell_17", "usbCell_5", "out1Cell_1", "out2Cell_3",
                                             "out1Cell_19", "out2Cell_19"};
    QTest::newRow("Varne-8") << Model::Varne8 << "route-varne8.png"
                             << QByteArray("KV3T7EN1=11,1,0,0,0\rKV3T7EN3=11,1,0,0,0\rKV3T7EN17=11,1,0,0,0\r"
                                           "KV3T7EN15=11,1,0,0,0\rKV3T7EN9=12,1,0,0,0\rKV3T7EN19=12,1,0,0,0\r")
                             << QStringList{"recCell_1", "recCell_2", "recCell_14", "usbCell_5", "usbCell_18",
                                            "out1Cell_1", "out1Cell_4", "out1Cell_17"};
}

// The page as a user sees it, with routings that the poll's answers and the
// mixer's reports set.
void TestE2eRoute::screenshots()
{
    QFETCH(Model, model);
    QFETCH(QString, file);
    QFETCH(QByteArray, reports);
    QFETCH(QStringList, onCells);

    FakeMixer &mixer = m_session.mixer();
    // Only the routings below: every other row answers "none".
    mixer.playRouting(true);
    const bool varne8 = model == Model::Varne8;
    // Output routings, answered to the poll: channel, mask.
    const QList<QPair<int, int>> routings = varne8
        ? QList<QPair<int, int>>{{1, 3}, {3, 1}, {7, 3}, {17, 3}, {19, 1}}
        : QList<QPair<int, int>>{{1, 1}, {2, 1}, {3, 2}, {4, 3}, {17, 3}, {18, 3}, {19, 3}, {20, 2}};
    for (const auto &r : routings)
        mixer.setAutoAnswer(QStringLiteral("KV3T7RTO%1?").arg(r.first),
                            QStringLiteral("KV3T7RTO%1=%2,0\r").arg(r.first).arg(r.second).toLatin1());

    QVERIFY(connectAs(model, true, true));
    QVERIFY(showRoute());
    // The selections of the tab come first: the reports follow them, as the
    // mixer's own would, the Rec ones last so that the tab stays.
    mixer.send(reports);
    for (const QString &cell : onCells)
        QTRY_COMPARE_WITH_TIMEOUT(cellText(cell), QStringLiteral("ON"), 3000);
    QTest::qWait(200);
    QVERIFY(m_session.screenshot(file));

    for (const auto &r : routings)
        mixer.removeAutoAnswer(QStringLiteral("KV3T7RTO%1?").arg(r.first));
}

QTEST_MAIN(TestE2eRoute)
#include "tst_e2e_route.moc"
