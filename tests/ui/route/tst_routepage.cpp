// The ROUTE page document in a real scene: its table on both models, what its
// cells send when clicked, what they show of the mixer's reports, and who
// listens while the page is shown, hidden and gone.
#include "controls/mix/SettingsOnOffButtonControl.h"
#include "controls/routing/RoutingToOutButtonControl.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/LabelMap.h"
#include "core/PublishKeys.h"
#include "core/RoutingParsedData.h"
#include "core/SettingsParsedData.h"
#include "core/UpdatedRoutingValue.h"
#include "core/UpdatedSettingValues.h"
#include "device/SettingKeyMap.h"
#include "support/BusRecorder.h"
#include "support/RouteControls.h"
#include "support/ShellScene.h"

#include <QColor>
#include <QSignalSpy>
#include <QQuickItem>
#include <QtTest>

namespace {
const char PageUrl[] = "qrc:/UI/Qml/Screens/RoutingToRecSettings.qml";

// These are row keys in screen order, top to bottom, not positions: key 17 stands thirteenth and
// carries the name "USB L". The output keys 14 and 15 come last on purpose, because the tests get
// the rows of the OUT columns by cutting the tail off this list.
const QList<int> Rows14{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22, 14, 15};
// Every key here is also in Rows14, which lets rowKeys() search with Rows14 on both models.
const QList<int> Rows8{1, 2, 3, 4, 5, 6, 17, 18, 19, 20, 21, 22, 14};
// Matched to Rows14 by index, so the two lists must change together.
const QStringList Names14{"Input 1", "Input 2", "Input 3", "Input 4", "Input 5", "Input 6", "Input 7",
                          "Input 8", "Input 9", "Input 10", "Input 11", "Input 12", "USB L", "USB R",
                          "DANTE 1", "DANTE 2", "DANTE 3", "DANTE 4", "Output 1", "Output 2"};
const QStringList Names8{"Input 1", "Input 2", "Input 3", "Input 4", "Input 5", "Input 6", "USB L",
                         "USB R", "DANTE 1", "DANTE 2", "DANTE 3", "DANTE 4", "Output 1"};

// A key without a relay object counts as zero listeners, so a key that nobody has ever used and
// one that everybody has left read the same.
int subscribers(const char *key)
{
    HelperSignalObject *relay = KeyMapper::value(QLatin1String(key));
    return relay ? relay->subscriberCount() : 0;
}

// The channel is the device channel, which on the Varne-8 can differ from the row key. On the
// Varne-14 the value adds 1 for OUT1 and 2 for OUT2, so 2 lights only OUT2 and 0 lights neither.
// On the Varne-8 the tests use 1 for "OUT1 off" and expect 3 once it is on.
void publishRouting(int channel, int value)
{
    QSharedPointer<QObject> data(new RoutingParsedData);
    qSharedPointerCast<RoutingParsedData>(data)->setChannelNumber(channel);
    qSharedPointerCast<RoutingParsedData>(data)->setRoutingValue(value);
    KeyMapper::getInstance()->publish(data, QLatin1String(SettingKeyMap::RoutingValue));
}

// The key picks the column that hears the report, and the setting type has to agree with it: the
// tests pair 11 with the Rec key and 12 with the USB key.
void publishReport(const char *key, int channel, int settingType, double value)
{
    QSharedPointer<QObject> data(new SettingsParsedData);
    auto report = qSharedPointerCast<SettingsParsedData>(data);
    report->setChannelNumber(channel);
    report->setChannelSettings(settingType);
    report->setSettingValue(value);
    KeyMapper::getInstance()->publish(data, QLatin1String(key));
}

// "changedlevel" and "updatedroutingvalues" as the command generator would see them.
QStringList sent(const BusRecorder &bus)
{
    // Keeps the order of arrival and skips payloads of other types, so an empty result does not
    // prove that the bus was silent. Tests that need silence check the recorder's own count
    // instead.
    QStringList out;
    for (const BusRecorder::Delivery &d : bus.deliveries) {
        if (auto m = qSharedPointerObjectCast<UpdatedSettingValues>(d.data))
            out.append(QStringLiteral("EN%1=%2").arg(m->channelNumber()).arg(m->settingValue()));
        else if (auto r = qSharedPointerObjectCast<UpdatedRoutingValue>(d.data))
            out.append(QStringLiteral("RTO%1=%2").arg(r->channelNumber()).arg(r->routingValue()));
    }
    return out;
}
} // namespace

// QtTest runs each private slot as a test, with init() and cleanup() around every data row, so
// each row gets a scene of its own. The helpers sit in the plain private section to keep them from
// being run as tests. Most tests follow one path: loadPage(), publish reports as the mixer would,
// click cells, then compare the cell text and the recorded messages.
class TestRoutePage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tableOfTheModel_data();
    void tableOfTheModel();
    void modelChangeSwitchesTheTable();
    void cellClicksSend_data();
    void cellClicksSend();
    void inoperableCellIgnoresClicks();
    void varne8DanteRowsAreInert();
    void outputCellWaitsForItsRowsReport();
    void reportsShowOnTheCells();
    void rowNamesReadTheLabelsWhenShown();
    void listenersFollowThePage();

private:
    bool loadPage(int model);
    // Lists place their rows when the scene is next drawn.
    bool settle();
    QQuickItem *item(const QString &name) const { return m_scene->findItem(name); }
    // The button of a cell, whichever document draws it.
    QQuickItem *buttonOf(const QString &cell) const;
    // The text a cell shows, from the cell's own document.
    QString cellText(const QString &cell) const;
    QList<int> rowKeys(const QString &prefix) const;

    std::unique_ptr<ShellScene> m_scene;
};

void TestRoutePage::init()
{
    // DeviceType is shared by all tests and outlives the scene. Without this reset, a test that
    // turns Dante on would leave the Dante rows operable for the next one.
    DeviceType::getInstance()->setVarneVersion(false);
    DeviceType::getInstance()->setDanteState(false);
    m_scene = std::make_unique<ShellScene>();
}

void TestRoutePage::cleanup()
{
    // The order matters. The page goes first, then the objects it left to deleteLater(), which
    // would otherwise linger into the next test with their subscriptions. The label map goes last,
    // when no row name can still read it, so that a label set in one test does not show up in
    // another.
    m_scene.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete LabelMap::getInstance();
}

// Any model other than 8 means the Varne-14. The result is false if the document fails to load,
// the page's flag does not follow within two seconds, or no frame is drawn. Only after true may a
// test rely on row positions and sizes.
bool TestRoutePage::loadPage(int model)
{
    DeviceType::getInstance()->setVarneVersion(model == 8);
    if (!m_scene->loadInShell(QLatin1String(PageUrl)))
        return false;
    QQuickItem *page = m_scene->document();
    // The attributes object follows the flags through a queued signal.
    return QTest::qWaitFor([&] { return page->property("isVARNE8").toBool() == (model == 8); }, 2000) && settle();
}

bool TestRoutePage::settle()
{
    // The spy is set up before the redraw is asked for, so the frame cannot slip past it. The
    // explicit update() is needed because a scene with nothing changed may draw no frame, and the
    // wait would then time out.
    QSignalSpy drawn(&m_scene->view(), &QQuickWindow::frameSwapped);
    m_scene->view().update();
    return drawn.wait(2000);
}

QString TestRoutePage::cellText(const QString &cell) const
{
    return RouteControls::shownText(item(cell));
}

QQuickItem *TestRoutePage::buttonOf(const QString &cell) const
{
    // The OUT columns draw their button in a different document from the Rec and USB columns, so
    // the object name to look for depends on the prefix of the cell's name.
    const QString name = cell.startsWith(QLatin1String("out")) ? QStringLiteral("routingToOutButtonRect")
                                                                : QStringLiteral("onOffButtonRect");
    return qobject_cast<QQuickItem *>(ShellScene::findIn(item(cell), name));
}

// Cells that do not exist are skipped, so a column without rows gives an empty list. Searching all
// of Rows14 on both models means that a row the Varne-8 should not have turns up as an extra key.
// Two cells at the same height would share one map entry, and the shorter list would fail the
// comparison.
QList<int> TestRoutePage::rowKeys(const QString &prefix) const
{
    // The cells of a column by their place, top to bottom.
    QMap<qreal, int> byY;
    for (int key : Rows14) {
        if (QQuickItem *c = item(prefix + QString::number(key)))
            byY.insert(c->mapToScene(QPointF(0, 0)).y(), key);
    }
    return byY.values();
}

void TestRoutePage::tableOfTheModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("columns");

    QTest::newRow("Varne-14") << 14 << Rows14 << Names14 << 5;
    QTest::newRow("Varne-8") << 8 << Rows8 << Names8 << 4;
}

void TestRoutePage::tableOfTheModel()
{
    QFETCH(int, model);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, names);
    QFETCH(int, columns);

    QVERIFY(loadPage(model));
    QQuickItem *table = item(QStringLiteral("routeTable"));
    QVERIFY(table);
    QCOMPARE(table->width(), m_scene->document()->width() - 20);
    QCOMPARE(table->height(), m_scene->document()->height() - 20);

    const QStringList headers{"ROUTE", "To Rec", "To USB", "To OUT1", "To OUT2"};
    // All five headers exist on both models, but on the Varne-8 the last one has no width and the
    // other four share the table. A table 800 wide gives columns of 160 on the Varne-14 and 200 on
    // the Varne-8.
    const qreal columnWidth = table->width() / columns;
    for (int i = 0; i < 5; ++i) {
        QQuickItem *header = item(QStringLiteral("routeHeader_%1").arg(i));
        QVERIFY(header);
        QCOMPARE(item(QStringLiteral("routeHeaderText_%1").arg(i))->property("text").toString(), headers[i]);
        QCOMPARE(header->width(), i < columns ? columnWidth : 0.0);
    }

    // The OUT columns leave out the output rows at the end of the list: 20 - 2 = 18 rows on the
    // Varne-14 and 13 - 1 = 12 on the Varne-8.
    const QList<int> outRows = rows.mid(0, rows.size() - (model == 8 ? 1 : 2));
    QCOMPARE(item(QStringLiteral("inputGrid"))->property("count").toInt(), rows.size());
    QCOMPARE(item(QStringLiteral("recGrid"))->property("count").toInt(), rows.size());
    QCOMPARE(item(QStringLiteral("usbGrid"))->property("count").toInt(), rows.size());
    QCOMPARE(item(QStringLiteral("out1Grid"))->property("count").toInt(), outRows.size());
    QCOMPARE(item(QStringLiteral("out2Grid"))->property("count").toInt(), model == 8 ? 0 : outRows.size());
    QCOMPARE(item(QStringLiteral("out2Grid"))->width(), model == 8 ? 0.0 : columnWidth);

    // Rows top to bottom, every column in step with the names.
    QCOMPARE(rowKeys(QStringLiteral("routeName_")), rows);
    QCOMPARE(rowKeys(QStringLiteral("recCell_")), rows);
    QCOMPARE(rowKeys(QStringLiteral("usbCell_")), rows);
    QCOMPARE(rowKeys(QStringLiteral("out1Cell_")), outRows);
    QCOMPARE(rowKeys(QStringLiteral("out2Cell_")), model == 8 ? QList<int>{} : outRows);
    // The rows share 18/19 of the table's height, however many there are. At a height of 380 that
    // is 360, so 18 for each of the 20 rows on the Varne-14 and about 27.7 for each of the 13 on
    // the Varne-8.
    const qreal rowHeight = table->height() * 18 / 19 / rows.size();
    QStringList shownNames;
    for (int r = 0; r < rows.size(); ++r) {
        const QString key = QString::number(rows[r]);
        const qreal y = item(QStringLiteral("routeName_") + key)->mapToScene(QPointF(0, 0)).y();
        QCOMPARE(item(QStringLiteral("recCell_") + key)->mapToScene(QPointF(0, 0)).y(), y);
        QCOMPARE(item(QStringLiteral("usbCell_") + key)->mapToScene(QPointF(0, 0)).y(), y);
        // The output rows have no cell in this column, so without the check item() would find
        // nothing to measure.
        if (r < outRows.size())
            QCOMPARE(item(QStringLiteral("out1Cell_") + key)->mapToScene(QPointF(0, 0)).y(), y);
        QCOMPARE(item(QStringLiteral("routeName_") + key)->height(), rowHeight);
        shownNames.append(item(QStringLiteral("routeNameText_") + key)->property("text").toString());
        QCOMPARE(cellText(QStringLiteral("recCell_") + key), QStringLiteral("OFF"));
        QCOMPARE(cellText(QStringLiteral("usbCell_") + key), QStringLiteral("OFF"));
    }
    QCOMPARE(shownNames, names);
    QCOMPARE(cellText(QStringLiteral("out1Cell_3")), QStringLiteral("OFF"));
    QCOMPARE(item(QStringLiteral("recCell_3"))->width(), columnWidth);
    QCOMPARE(item(QStringLiteral("out1Cell_3"))->width(), columnWidth);
    QCOMPARE(m_scene->resourcesNotLoaded(), QStringList{});
}

void TestRoutePage::modelChangeSwitchesTheTable()
{
    QVERIFY(loadPage(14));
    QQuickItem *page = m_scene->document();
    // The flag changes under a page that is already loaded, so the same document has to rebuild
    // its columns. The new value arrives through the event loop, and a frame must follow before
    // positions can be compared.
    DeviceType::getInstance()->setVarneVersion(true);
    QTRY_VERIFY(page->property("isVARNE8").toBool());
    QVERIFY(settle());
    QCOMPARE(item(QStringLiteral("inputGrid"))->property("count").toInt(), Rows8.size());
    QCOMPARE(item(QStringLiteral("out1Grid"))->property("count").toInt(), 12);
    QCOMPARE(item(QStringLiteral("out2Grid"))->property("count").toInt(), 0);
    QCOMPARE(item(QStringLiteral("routeHeader_4"))->width(), 0.0);
    QCOMPARE(item(QStringLiteral("recGrid"))->width(), item(QStringLiteral("routeTable"))->width() / 4);
    QCOMPARE(rowKeys(QStringLiteral("usbCell_")), Rows8);

    // Going back proves that the OUT2 column can grow again from 0 rows to 18, not just collapse.
    DeviceType::getInstance()->setVarneVersion(false);
    QTRY_VERIFY(!page->property("isVARNE8").toBool());
    QVERIFY(settle());
    QCOMPARE(item(QStringLiteral("inputGrid"))->property("count").toInt(), Rows14.size());
    QCOMPARE(item(QStringLiteral("out2Grid"))->property("count").toInt(), 18);
    QCOMPARE(rowKeys(QStringLiteral("out2Cell_")), Rows14.mid(0, 18));
}

void TestRoutePage::cellClicksSend_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("reported"); // the device channel whose "nothing routed" comes first, or 0
    QTest::addColumn<QStringList>("messages");

    // Rec and USB clicks send two messages: channel 13 with 11 for Rec or 12 for USB, then the
    // row's own channel with its new state. OUT clicks send a single routing value.
    QTest::newRow("14 Rec input 3") << 14 << "recCell_3" << 0 << QStringList{"EN13=11", "EN3=1"};
    QTest::newRow("14 USB Output 2") << 14 << "usbCell_15" << 0 << QStringList{"EN13=12", "EN15=1"};
    QTest::newRow("14 OUT1 USB R") << 14 << "out1Cell_18" << 18 << QStringList{"RTO18=1"};
    QTest::newRow("14 OUT2 input 12") << 14 << "out2Cell_12" << 12 << QStringList{"RTO12=2"};
    // On the Varne-8 the number sent is not the row key: row 14 goes out as channel 15, and row 2
    // in the next line as channel 3.
    QTest::newRow("8 Rec Output 1") << 8 << "recCell_14" << 0 << QStringList{"EN13=11", "EN15=1"};
    QTest::newRow("8 OUT1 input 2") << 8 << "out1Cell_2" << 3 << QStringList{"RTO3=3"};
}

// A click passes the state shown, and the cell shows the other one at once.
void TestRoutePage::cellClicksSend()
{
    QFETCH(int, model);
    QFETCH(QString, cell);
    QFETCH(int, reported);
    QFETCH(QStringList, messages);

    QVERIFY(loadPage(model));
    // An OUT cell ignores clicks until its row has been reported, so the report has to come first.
    // "Nothing routed" is 1 on the Varne-8 and 0 on the Varne-14. Rec and USB cells need no report
    // and pass 0 here.
    if (reported)
        publishRouting(reported, model == 8 ? 1 : 0);
    // Created after the report, so it holds only what the clicks send.
    BusRecorder bus({QLatin1String(PublishKeys::ChangedLevel), QLatin1String(PublishKeys::UpdatedRoutingValues)});
    QCOMPARE(cellText(cell), QStringLiteral("OFF"));
    ShellScene::click(item(cell));
    QCOMPARE(sent(bus), messages);
    QCOMPARE(cellText(cell), QStringLiteral("ON"));

    // The second click must switch the cell back with as many messages as the first; their values
    // are not compared.
    bus.clear();
    ShellScene::click(item(cell));
    QCOMPARE(cellText(cell), QStringLiteral("OFF"));
    QCOMPARE(sent(bus).size(), messages.size());
}

// A cell the model lacks is dimmed and ignores clicks; a late Dante answer
// makes the Dante row operable, in every column alike.
void TestRoutePage::inoperableCellIgnoresClicks()
{
    QVERIFY(loadPage(14));
    // Both rows get a report, so row 19 cannot be dimmed merely for want of one. What is left to
    // tell it from row 18 is the Dante flag.
    publishRouting(18, 0);
    publishRouting(19, 0);
    BusRecorder bus({QLatin1String(PublishKeys::ChangedRoute), QLatin1String(PublishKeys::ChangedLevel)});
    QQuickItem *out = buttonOf(QStringLiteral("out1Cell_19"));
    QQuickItem *rec = buttonOf(QStringLiteral("recCell_19"));
    QVERIFY(out && rec);
    QCOMPARE(out->opacity(), 0.5);
    QCOMPARE(rec->opacity(), 0.5);
    QCOMPARE(buttonOf(QStringLiteral("out1Cell_18"))->opacity(), 1.0);
    ShellScene::click(item(QStringLiteral("out1Cell_19")));
    ShellScene::click(item(QStringLiteral("recCell_19")));
    // Counts raw deliveries, so a message of any type on either key would fail here.
    QCOMPARE(bus.count(), 0);
    QCOMPARE(cellText(QStringLiteral("out1Cell_19")), QStringLiteral("OFF"));

    // The button pointers taken earlier are used again, so the existing cells have to brighten in
    // place. The flag reaches them through the event loop, hence the retrying comparisons.
    DeviceType::getInstance()->setDanteState(true);
    QTRY_COMPARE(out->opacity(), 1.0);
    QTRY_COMPARE(rec->opacity(), 1.0);
    ShellScene::click(item(QStringLiteral("out1Cell_19")));
    // The cell's own report of its new state, on "changedroute".
    QCOMPARE(sent(bus), QStringList{"RTO19=1"});
    QCOMPARE(cellText(QStringLiteral("out1Cell_19")), QStringLiteral("ON"));
}

// The Varne-8 has Dante channels but no device channel for them: their rows
// are dimmed and inert in every column, whatever the mixer reports.
void TestRoutePage::varne8DanteRowsAreInert()
{
    // With Dante on and the channels below reported, neither a missing Dante answer nor a missing
    // report can explain the dimming.
    DeviceType::getInstance()->setDanteState(true);
    QVERIFY(loadPage(8));
    // These are device channels, and 1 means "OUT1 off" on this model. Channel 19 is among them,
    // yet its report must not wake the row whose key is 19.
    for (int channel : {1, 3, 5, 7, 9, 11, 17, 19})
        publishRouting(channel, 1);
    BusRecorder bus({QLatin1String(PublishKeys::ChangedRoute), QLatin1String(PublishKeys::ChangedLevel)});
    for (const char *column : {"recCell_", "usbCell_", "out1Cell_"}) {
        for (int key : {19, 20, 21, 22}) {
            const QString cell = QLatin1String(column) + QString::number(key);
            QVERIFY2(buttonOf(cell), qPrintable(cell));
            QCOMPARE(buttonOf(cell)->opacity(), 0.5);
            ShellScene::click(item(cell));
            QCOMPARE(cellText(cell), QStringLiteral("OFF"));
        }
        // Row 18 stays bright, which shows that only the Dante rows are dimmed and not the whole
        // column.
        QCOMPARE(buttonOf(QLatin1String(column) + QStringLiteral("18"))->opacity(), 1.0);
    }
    QCOMPARE(sent(bus), QStringList{});
}

// An output cell shows "off" before the mixer has said anything; a click
// would build the routing from that guess. It waits, dimmed, for its row's
// report, which the page asks for as it is made.
void TestRoutePage::outputCellWaitsForItsRowsReport()
{
    // Has to listen before the page loads, since the requests go out while it is being made. The
    // check is for at least 15 because more may be sent while loadPage() waits.
    BusRecorder polls({QLatin1String(PublishKeys::GetRoutingStatus)});
    QVERIFY(loadPage(14));
    QVERIFY(polls.count() >= 15);
    BusRecorder bus({QLatin1String(PublishKeys::UpdatedRoutingValues)});
    for (const char *cell : {"out1Cell_3", "out2Cell_3"}) {
        QCOMPARE(buttonOf(QLatin1String(cell))->opacity(), 0.5);
        ShellScene::click(item(QLatin1String(cell)));
        QCOMPARE(cellText(QLatin1String(cell)), QStringLiteral("OFF"));
    }
    QCOMPARE(sent(bus), QStringList{});

    // One report wakes both OUT cells of row 3 and leaves row 4 waiting. The value 2 means OUT2 is
    // already on, so the click on OUT1 must send 2 + 1 = 3. Built on a guess of 0 it would send 1
    // and switch OUT2 off. The checks follow without a wait, so they rely on the report being
    // delivered within the publish call.
    publishRouting(3, 2);
    QCOMPARE(buttonOf(QStringLiteral("out1Cell_3"))->opacity(), 1.0);
    QCOMPARE(buttonOf(QStringLiteral("out2Cell_3"))->opacity(), 1.0);
    QCOMPARE(buttonOf(QStringLiteral("out1Cell_4"))->opacity(), 0.5);
    ShellScene::click(item(QStringLiteral("out1Cell_3")));
    QCOMPARE(sent(bus), QStringList{"RTO3=3"});
    QCOMPARE(cellText(QStringLiteral("out1Cell_3")), QStringLiteral("ON"));
}

void TestRoutePage::reportsShowOnTheCells()
{
    QVERIFY(loadPage(14));
    publishRouting(3, 2);
    QCOMPARE(cellText(QStringLiteral("out1Cell_3")), QStringLiteral("OFF"));
    QCOMPARE(cellText(QStringLiteral("out2Cell_3")), QStringLiteral("ON"));
    QQuickItem *button = qobject_cast<QQuickItem *>(ShellScene::findIn(item("out2Cell_3"), "routingToOutButtonRect"));
    QCOMPARE(button->property("color").value<QColor>(), QColor("#0aa779"));
    publishReport(SettingKeyMap::RoutingToRecValue, 5, 11, 1);
    QCOMPARE(cellText(QStringLiteral("recCell_5")), QStringLiteral("ON"));

    // Hidden, only the Rec column stops showing reports.
    m_scene->document()->setVisible(false);
    // The Rec column has dropped its subscription while hidden, so this report is lost and not
    // replayed: recCell_6 still shows OFF afterwards. The USB and routing reports that follow do
    // arrive, and their cells show ON.
    publishReport(SettingKeyMap::RoutingToRecValue, 6, 11, 1);
    publishReport(SettingKeyMap::RoutingToUSB, 17, 12, 1);
    publishRouting(17, 1);
    m_scene->document()->setVisible(true);
    QCOMPARE(cellText(QStringLiteral("recCell_6")), QStringLiteral("OFF"));
    QCOMPARE(cellText(QStringLiteral("usbCell_17")), QStringLiteral("ON"));
    QCOMPARE(cellText(QStringLiteral("out1Cell_17")), QStringLiteral("ON"));
}

// A label edited elsewhere shows the next time the page is shown.
void TestRoutePage::rowNamesReadTheLabelsWhenShown()
{
    QVERIFY(loadPage(14));
    // The same text item is held throughout, so the new name has to come from the page reading the
    // label again, not from a reload.
    QObject *name = m_scene->find(QStringLiteral("routeNameText_17"));
    LabelMap::getInstance()->setLabel(17, QStringLiteral("Mic L"));
    QCOMPARE(name->property("text").toString(), QStringLiteral("USB L"));
    m_scene->document()->setVisible(false);
    m_scene->document()->setVisible(true);
    QCOMPARE(name->property("text").toString(), QStringLiteral("Mic L"));
    // Plain text keeps a label that happens to contain markup characters on screen just as it was
    // typed.
    QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
}

void TestRoutePage::listenersFollowThePage()
{
    BusRecorder polls({QLatin1String(PublishKeys::GetRoutingStatus)});
    QVERIFY(loadPage(14));
    // One subscription per key serves the whole column; the count does not grow with the rows.
    QCOMPARE(subscribers(SettingKeyMap::RoutingToRecValue), 1);
    QCOMPARE(subscribers(SettingKeyMap::RoutingToUSB), 1);
    QCOMPARE(subscribers(SettingKeyMap::RoutingValue), 1);

    m_scene->document()->setVisible(false);
    QCOMPARE(subscribers(SettingKeyMap::RoutingToRecValue), 0);
    QCOMPARE(subscribers(SettingKeyMap::RoutingToUSB), 1);
    // The poll runs on while the page is hidden.
    polls.clear();
    // Passes once a check finds the count at exactly 30 within three seconds. A count that jumped
    // past 30 between two checks would be missed, which is why the recorder is cleared just
    // before.
    QTRY_COMPARE_WITH_TIMEOUT(polls.count(), 30, 3000);
    m_scene->document()->setVisible(true);
    // Back to one and not two: showing the page again must not add a second subscription.
    QCOMPARE(subscribers(SettingKeyMap::RoutingToRecValue), 1);

    // An empty source unloads the page. Once the first retrying comparison below has seen a
    // listener go, the others are expected to be gone too and are checked without waiting.
    m_scene->setShellSource(QString());
    QTRY_VERIFY(!m_scene->document());
    // The loader lets its item go on a later turn of the event loop.
    QTRY_COMPARE(subscribers(SettingKeyMap::RoutingToUSB), 0);
    QCOMPARE(subscribers(SettingKeyMap::RoutingToRecValue), 0);
    QCOMPARE(subscribers(SettingKeyMap::RoutingValue), 0);
    QCOMPARE(subscribers(PublishKeys::ChangedRoute), 0);
    // Requests sent before the page went are dropped, and the wait then gives a timer left running
    // the chance to show itself.
    polls.clear();
    QTest::qWait(1100);
    QCOMPARE(polls.count(), 0);
}

// The test class is declared in this source file, so the moc output has to be included here as
// well for its slots to be found.
QTEST_MAIN(TestRoutePage)
#include "tst_routepage.moc"
