// The ROUTE page's controls against a fake mixer, through the real command
// generator, link, parsers and publisher: what a click puts on the wire, what
// a line from the mixer does to the cells, and the routing poll's lines.
// One link per process, so the cases share one connection.
#include "core/DeviceType.h"
#include "device/SettingKeyMap.h"
#include "support/BusRecorder.h"
#include "support/ConnectedLink.h"
#include "support/RouteControls.h"
#include "support/StepTiming.h"

#include <QtTest>

#include <memory>

namespace {
const int Timeout = 10000;
// The link's own line after a silence; the mixer answers it, so the link stays up.
const QString KeepAlive = QStringLiteral("KV3T7DRI=1");
const int PollPeriodMs = 500;

void setModel(int model, bool dante)
{
    DeviceType::getInstance()->setVarneVersion(model == 8);
    DeviceType::getInstance()->setDanteState(dante);
}

QStringList pollLines(const QList<int> &channels)
{
    QStringList lines;
    for (int channel : channels)
        lines.append(QStringLiteral("KV3T7RTO%1?").arg(channel));
    return lines;
}
} // namespace

class TestRoutingWire : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void clicks_data();
    void clicks();
    void responses_data();
    void responses();
    void outputCellsWaitForTheirRowsReport_data();
    void outputCellsWaitForTheirRowsReport();
    void answerFromBeforeAClickDoesNotUndoIt();
    void poll_data();
    void poll();
    void pollPeriod();
    void pollEndsWithTheControl();

private:
    // What the mixer received since the case began or the last call,
    // keep-alive lines left out; then forgets it.
    QStringList linesSoFar();

    ConnectedLink m_wire;
    FakeMixer &m_mixer = m_wire.mixer();
};

void TestRoutingWire::initTestCase()
{
    QVERIFY(m_wire.open(Timeout));
    m_mixer.setAutoAnswer(KeepAlive, "KV3T7DRI=1\r");
}

void TestRoutingWire::init()
{
    setModel(14, false);
    // Lines an earlier case sent may still be on their way: a slow build
    // (the sanitizers') would otherwise see them in this case.
    (void)linesSoFar();
}

void TestRoutingWire::cleanupTestCase()
{
    // The output buttons go on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList TestRoutingWire::linesSoFar()
{
    QStringList lines = m_wire.linesSoFar(Timeout);
    // The marker too: the next call waits for its own.
    m_mixer.clearLines();
    lines.removeAll(KeepAlive);
    return lines;
}

void TestRoutingWire::clicks_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("dante");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("shownOn");
    QTest::addColumn<QStringList>("lines");

    // The Rec and USB buttons select their setting type before their value.
    QTest::newRow("14 rec input 3 on") << 14 << false << "rec:3" << QStringList{}
                                       << QStringList{"KV3T7EN13=11", "KV3T7EN3=1"};
    QTest::newRow("14 rec input 3 off") << 14 << false << "rec:3" << QStringList{"rec:3"}
                                        << QStringList{"KV3T7EN13=11", "KV3T7EN3=0"};
    QTest::newRow("14 rec output 2") << 14 << false << "rec:15" << QStringList{}
                                     << QStringList{"KV3T7EN13=11", "KV3T7EN15=1"};
    QTest::newRow("14 usb USB L") << 14 << false << "usb:17" << QStringList{}
                                  << QStringList{"KV3T7EN13=12", "KV3T7EN17=1"};
    QTest::newRow("14 usb DANTE 4") << 14 << true << "usb:22" << QStringList{"usb:22"}
                                    << QStringList{"KV3T7EN13=12", "KV3T7EN22=0"};

    // The outputs: the row's mask, no selection.
    QTest::newRow("14 out1 input 3, out2 on") << 14 << false << "out1:3" << QStringList{"out2:3"}
                                              << QStringList{"KV3T7RTO3=3"};
    QTest::newRow("14 out2 input 3, out2 on") << 14 << false << "out2:3" << QStringList{"out2:3"}
                                              << QStringList{"KV3T7RTO3=0"};
    QTest::newRow("14 out2 USB L, both off") << 14 << false << "out2:17" << QStringList{}
                                             << QStringList{"KV3T7RTO17=2"};
    QTest::newRow("14 out1 input 12, both on") << 14 << false << "out1:12" << QStringList{"out1:12", "out2:12"}
                                               << QStringList{"KV3T7RTO12=2"};
    QTest::newRow("14 out2 DANTE 2, out1 on") << 14 << true << "out2:20" << QStringList{"out1:20"}
                                              << QStringList{"KV3T7RTO20=3"};
    // Only the clicked row counts.
    QTest::newRow("14 out1 input 4, others on") << 14 << false << "out1:4" << QStringList{"out2:3", "out2:5"}
                                                << QStringList{"KV3T7RTO4=1"};

    // The Varne-8: remapped channels, output 1 carried as 1 (off) or 3 (on).
    QTest::newRow("8 rec input 3") << 8 << false << "rec:3" << QStringList{}
                                   << QStringList{"KV3T7EN13=11", "KV3T7EN5=1"};
    QTest::newRow("8 usb Output 1") << 8 << false << "usb:14" << QStringList{}
                                    << QStringList{"KV3T7EN13=12", "KV3T7EN15=1"};
    QTest::newRow("8 usb USB R") << 8 << false << "usb:18" << QStringList{"usb:18"}
                                 << QStringList{"KV3T7EN13=12", "KV3T7EN19=0"};
    QTest::newRow("8 out1 input 3 on") << 8 << false << "out1:3" << QStringList{} << QStringList{"KV3T7RTO5=3"};
    QTest::newRow("8 out1 input 3 off") << 8 << false << "out1:3" << QStringList{"out1:3"}
                                        << QStringList{"KV3T7RTO5=1"};
    QTest::newRow("8 out1 input 1, out2 shown on") << 8 << false << "out1:1" << QStringList{"out2:1"}
                                                   << QStringList{"KV3T7RTO1=3"};
    QTest::newRow("8 out1 USB L") << 8 << false << "out1:17" << QStringList{} << QStringList{"KV3T7RTO17=3"};
    QTest::newRow("8 out1 USB R") << 8 << false << "out1:18" << QStringList{} << QStringList{"KV3T7RTO19=3"};
    QTest::newRow("8 out2 input 3") << 8 << false << "out2:3" << QStringList{} << QStringList{};

    // The Varne-8 has no device channel for Dante keys: nothing of them may
    // reach the mixer, where 19 is USB R and 17 USB L, and a cell asked to
    // change one (by a document still showing the Varne-14's rows) stays as it is.
    QTest::newRow("8 rec DANTE 1") << 8 << true << "rec:19" << QStringList{} << QStringList{};
    QTest::newRow("8 usb DANTE 2") << 8 << true << "usb:20" << QStringList{} << QStringList{};
    QTest::newRow("8 out1 DANTE 1") << 8 << true << "out1:19" << QStringList{} << QStringList{};
    QTest::newRow("8 out1 DANTE 4") << 8 << true << "out1:22" << QStringList{"out1:22"} << QStringList{};
    // Nor may the Varne-14's inputs 7-12 reach the Varne-8's 13 to 23.
    QTest::newRow("8 rec input 7") << 8 << false << "rec:7" << QStringList{} << QStringList{};
    QTest::newRow("8 usb input 9") << 8 << false << "usb:9" << QStringList{"usb:9"} << QStringList{};
    QTest::newRow("8 out1 input 10") << 8 << false << "out1:10" << QStringList{} << QStringList{};
}

void TestRoutingWire::clicks()
{
    QFETCH(int, model);
    QFETCH(bool, dante);
    QFETCH(QString, cell);
    QFETCH(QStringList, shownOn);
    QFETCH(QStringList, lines);

    setModel(model, dante);
    RouteControls controls(true);
    (void)linesSoFar(); // the poll at the control's creation
    controls.setOn(shownOn);
    const bool shown = shownOn.contains(cell);

    controls.click(cell);
    QCOMPARE(linesSoFar(), lines);
    // The cell shows the new state at once, before any answer; a click that
    // sends nothing changes nothing.
    QCOMPARE(RouteControls::stateOf(controls.cell(cell)), lines.isEmpty() ? shown : !shown);
    if (lines.isEmpty())
        QCOMPARE(controls.writes, QStringList{});
}

void TestRoutingWire::outputCellsWaitForTheirRowsReport_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QStringList>("reportedOn");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("danteCell");
    QTest::addColumn<QByteArray>("danteReport");
    QTest::addColumn<QStringList>("danteLines");

    // Before the answer the Varne-14 would build the mask with output 2 off,
    // and drop a routing nobody touched.
    QTest::newRow("Varne-14") << 14 << "out1:3" << QByteArray("KV3T7RTO3=2,0") << QStringList{"out2:3"}
                              << QStringList{"KV3T7RTO3=3"} << "out2:20" << QByteArray("KV3T7RTO20=1,0")
                              << QStringList{"KV3T7RTO20=3"};
    // The Varne-8's Dante rows never take a click: it has no channel for them
    // (its 19 is USB R).
    QTest::newRow("Varne-8") << 8 << "out1:3" << QByteArray("KV3T7RTO5=1,0") << QStringList{}
                             << QStringList{"KV3T7RTO5=3"} << "out1:19" << QByteArray("KV3T7RTO19=3,0")
                             << QStringList{};
}

// The cells start off, which may not be what the mixer has: a row takes
// clicks from its first report on, asked for as soon as the control exists
// and, for rows a late Dante answer brings, as soon as it comes.
void TestRoutingWire::outputCellsWaitForTheirRowsReport()
{
    QFETCH(int, model);
    QFETCH(QString, cell);
    QFETCH(QByteArray, report);
    QFETCH(QStringList, reportedOn);
    QFETCH(QStringList, lines);
    QFETCH(QString, danteCell);
    QFETCH(QByteArray, danteReport);
    QFETCH(QStringList, danteLines);

    setModel(model, false);
    const qint64 createdAt = m_mixer.elapsed();
    RouteControls controls(true);
    QVERIFY(m_mixer.waitForLine(QStringLiteral("KV3T7RTO19?"), Timeout)); // the last of either poll
    // At once, not a poll period later.
    QVERIFY2(m_mixer.lines().first().atMs - createdAt < 400,
             qPrintable(QString::number(m_mixer.lines().first().atMs - createdAt)));
    (void)linesSoFar(); // the poll at the control's creation
    BusRecorder bus({QLatin1String(SettingKeyMap::RoutingValue)});

    controls.click(cell);
    QCOMPARE(linesSoFar(), QStringList{});
    QCOMPARE(controls.cellsOn(), QStringList{});
    QCOMPARE(controls.writes, QStringList{});

    m_mixer.send(report + '\r');
    QTRY_COMPARE_WITH_TIMEOUT(bus.count(), 1, Timeout);
    QCOMPARE(controls.cellsOn(), reportedOn);
    controls.writes.clear();
    controls.click(cell);
    QCOMPARE(linesSoFar(), lines);
    QVERIFY(RouteControls::stateOf(controls.cell(cell)));

    // The Dante answer comes late: its rows are asked at once, and wait too.
    m_mixer.clearLines();
    DeviceType::getInstance()->setDanteState(true);
    QVERIFY(m_mixer.waitForLine(model == 8 ? QStringLiteral("KV3T7RTO19?") : QStringLiteral("KV3T7RTO22?"), 2000));
    (void)linesSoFar(); // the Dante rows' poll
    const bool danteShown = RouteControls::stateOf(controls.cell(danteCell));
    controls.click(danteCell);
    QCOMPARE(linesSoFar(), QStringList{});
    QCOMPARE(RouteControls::stateOf(controls.cell(danteCell)), danteShown);

    m_mixer.send(danteReport + '\r');
    QTRY_COMPARE_WITH_TIMEOUT(bus.count(), 2, Timeout);
    controls.click(danteCell);
    QCOMPARE(linesSoFar(), danteLines);
}

// A poll's request may be on its way when the user clicks: its answer tells
// the row as it was. Shown, it would undo the click on the screen, and a click
// on the row's other output would then send a mask that undoes it at the mixer.
void TestRoutingWire::answerFromBeforeAClickDoesNotUndoIt()
{
    RouteControls controls(true);
    (void)linesSoFar(); // the poll at the control's creation
    BusRecorder bus({QLatin1String(SettingKeyMap::RoutingValue)});
    const QByteArray before("KV3T7RTO3=0,0\r");
    m_mixer.send(before);
    QTRY_COMPARE_WITH_TIMEOUT(bus.count(), 1, Timeout);

    controls.click(QStringLiteral("out1:3"));
    QCOMPARE(linesSoFar(), QStringList{QStringLiteral("KV3T7RTO3=1")});
    m_mixer.send(before);
    QTRY_COMPARE_WITH_TIMEOUT(bus.count(), 2, Timeout);
    QCOMPARE(controls.cellsOn(), QStringList{QStringLiteral("out1:3")});
    controls.click(QStringLiteral("out2:3"));
    QCOMPARE(linesSoFar(), QStringList{QStringLiteral("KV3T7RTO3=3")});

    // The answers to the next round's requests are shown again.
    controls.out.updateRoutingState();
    (void)linesSoFar();
    m_mixer.send("KV3T7RTO3=1,0\r");
    QTRY_COMPARE_WITH_TIMEOUT(bus.count(), 3, Timeout);
    QCOMPARE(controls.cellsOn(), QStringList{QStringLiteral("out1:3")});
}

void TestRoutingWire::responses_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("recVisible");
    QTest::addColumn<QStringList>("initiallyOn");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("busKey");
    QTest::addColumn<QStringList>("writes");

    const QString routing = QLatin1String(SettingKeyMap::RoutingValue);
    const QString toRec = QLatin1String(SettingKeyMap::RoutingToRecValue);
    const QString toUsb = QLatin1String(SettingKeyMap::RoutingToUSB);
    const QStringList none;

    // Varne-14 routing: bit 0 output 1, bit 1 output 2; the Dante value is not read.
    QTest::newRow("14 RTO input 3 = 2") << 14 << true << none << QByteArray("KV3T7RTO3=2,0") << routing
                                        << QStringList{"out1:3=0", "out2:3=1"};
    QTest::newRow("14 RTO input 3 = 1") << 14 << true << QStringList{"out2:3"} << QByteArray("KV3T7RTO3=1,1")
                                        << routing << QStringList{"out1:3=1", "out2:3=0"};
    QTest::newRow("14 RTO input 3 = 0") << 14 << true << QStringList{"out1:3", "out2:3"}
                                        << QByteArray("KV3T7RTO3=0,0") << routing
                                        << QStringList{"out1:3=0", "out2:3=0"};
    QTest::newRow("14 RTO again the same") << 14 << true << QStringList{"out1:9", "out2:9"}
                                           << QByteArray("KV3T7RTO9=3,0") << routing
                                           << QStringList{"out1:9=1", "out2:9=1"};
    QTest::newRow("14 RTO DANTE 2 unpolled") << 14 << true << none << QByteArray("KV3T7RTO20=3,0") << routing
                                             << QStringList{"out1:20=1", "out2:20=1"};
    QTest::newRow("14 RTO USB R") << 14 << false << none << QByteArray("KV3T7RTO18=1,0") << routing
                                  << QStringList{"out1:18=1", "out2:18=0"};
    QTest::newRow("14 RTO output 1") << 14 << true << none << QByteArray("KV3T7RTO14=3,0") << routing << none;
    QTest::newRow("14 RTO 13") << 14 << true << none << QByteArray("KV3T7RTO13=3,0") << routing << none;
    QTest::newRow("14 RTO 16") << 14 << true << none << QByteArray("KV3T7RTO16=1,0") << routing << none;
    QTest::newRow("14 RTO 23") << 14 << true << none << QByteArray("KV3T7RTO23=3,0") << routing << none;
    QTest::newRow("14 RTO 0") << 14 << true << none << QByteArray("KV3T7RTO0=3,0") << routing << none;
    QTest::newRow("14 RTO value 4") << 14 << true << QStringList{"out1:5"} << QByteArray("KV3T7RTO5=4,0")
                                    << routing << none;
    QTest::newRow("14 RTO value 9") << 14 << true << none << QByteArray("KV3T7RTO5=9,0") << routing << none;

    // Varne-14 Rec and USB reports: any value but 0 is on.
    QTest::newRow("14 rec on") << 14 << true << none << QByteArray("KV3T7EN3=11,1,0,0,0") << toRec
                               << QStringList{"rec:3=1"};
    QTest::newRow("14 rec off") << 14 << true << QStringList{"rec:3"} << QByteArray("KV3T7EN3=11,0,0,0,0")
                                << toRec << QStringList{"rec:3=0"};
    QTest::newRow("14 rec value 5") << 14 << true << none << QByteArray("KV3T7EN14=11,5,0,0,0") << toRec
                                    << QStringList{"rec:14=1"};
    QTest::newRow("14 rec value -1") << 14 << true << none << QByteArray("KV3T7EN15=11,-1,0,0,0") << toRec
                                     << QStringList{"rec:15=1"};
    QTest::newRow("14 usb DANTE 4") << 14 << true << none << QByteArray("KV3T7EN22=12,1,0,0,0") << toUsb
                                    << QStringList{"usb:22=1"};
    QTest::newRow("14 rec 13") << 14 << true << none << QByteArray("KV3T7EN13=11,1,0,0,0") << toRec << none;
    QTest::newRow("14 usb 16") << 14 << true << none << QByteArray("KV3T7EN16=12,1,0,0,0") << toUsb << none;
    QTest::newRow("14 usb 23") << 14 << true << none << QByteArray("KV3T7EN23=12,1,0,0,0") << toUsb << none;
    QTest::newRow("14 level is no route") << 14 << true << none << QByteArray("KV3T7EN3=1,30,0,0,0")
                                          << QStringLiteral("LevelValue") << none;

    // While the page is hidden only the Rec column stops listening.
    QTest::newRow("14 hidden rec") << 14 << false << none << QByteArray("KV3T7EN3=11,1,0,0,0") << toRec << none;
    QTest::newRow("14 hidden usb") << 14 << false << none << QByteArray("KV3T7EN17=12,1,0,0,0") << toUsb
                                   << QStringList{"usb:17=1"};
    QTest::newRow("14 hidden RTO") << 14 << false << none << QByteArray("KV3T7RTO1=2,0") << routing
                                   << QStringList{"out1:1=0", "out2:1=1"};

    // Varne-8 routing: 3 is output 1 on, 1 off.
    QTest::newRow("8 RTO input 3 = 3") << 8 << true << none << QByteArray("KV3T7RTO5=3,0") << routing
                                       << QStringList{"out1:3=1"};
    QTest::newRow("8 RTO input 3 = 1") << 8 << true << QStringList{"out1:3"} << QByteArray("KV3T7RTO5=1,0")
                                       << routing << QStringList{"out1:3=0"};
    QTest::newRow("8 RTO input 3 = 0") << 8 << true << QStringList{"out1:3", "out2:3"}
                                       << QByteArray("KV3T7RTO5=0,0") << routing
                                       << QStringList{"out1:3=0", "out2:3=0"};
    QTest::newRow("8 RTO input 3 = 2") << 8 << true << none << QByteArray("KV3T7RTO5=2,0") << routing
                                       << QStringList{"out1:3=0", "out2:3=1"};
    QTest::newRow("8 RTO USB R on") << 8 << true << none << QByteArray("KV3T7RTO19=3,0") << routing
                                    << QStringList{"out1:18=1"};
    QTest::newRow("8 RTO USB R off") << 8 << true << QStringList{"out1:18"} << QByteArray("KV3T7RTO19=1,0")
                                     << routing << QStringList{"out1:18=0"};
    QTest::newRow("8 RTO 4") << 8 << true << none << QByteArray("KV3T7RTO4=3,0") << routing << none;
    QTest::newRow("8 RTO 13") << 8 << true << none << QByteArray("KV3T7RTO13=3,0") << routing << none;
    QTest::newRow("8 RTO 15 (output 1)") << 8 << true << none << QByteArray("KV3T7RTO15=3,0") << routing << none;
    QTest::newRow("8 RTO 21") << 8 << true << none << QByteArray("KV3T7RTO21=3,0") << routing << none;
    QTest::newRow("8 RTO value 5") << 8 << true << none << QByteArray("KV3T7RTO1=5,0") << routing << none;

    // Varne-8 Rec and USB reports: odd channels up to 11 are inputs 1-6.
    QTest::newRow("8 rec input 6") << 8 << true << none << QByteArray("KV3T7EN11=11,1,0,0,0") << toRec
                                   << QStringList{"rec:6=1"};
    QTest::newRow("8 rec Output 1") << 8 << true << none << QByteArray("KV3T7EN15=11,1,0,0,0") << toRec
                                    << QStringList{"rec:14=1"};
    QTest::newRow("8 usb USB L") << 8 << true << none << QByteArray("KV3T7EN17=12,1,0,0,0") << toUsb
                                 << QStringList{"usb:17=1"};
    QTest::newRow("8 usb USB R") << 8 << true << QStringList{"usb:18"} << QByteArray("KV3T7EN19=12,0,0,0,0")
                                 << toUsb << QStringList{"usb:18=0"};
    QTest::newRow("8 rec 6 (even)") << 8 << true << none << QByteArray("KV3T7EN6=11,1,0,0,0") << toRec << none;
    QTest::newRow("8 rec 13") << 8 << true << none << QByteArray("KV3T7EN13=11,1,0,0,0") << toRec << none;
    QTest::newRow("8 usb 20") << 8 << true << none << QByteArray("KV3T7EN20=12,1,0,0,0") << toUsb << none;
    QTest::newRow("8 usb 23") << 8 << true << none << QByteArray("KV3T7EN23=12,1,0,0,0") << toUsb << none;
}

void TestRoutingWire::responses()
{
    QFETCH(int, model);
    QFETCH(bool, recVisible);
    QFETCH(QStringList, initiallyOn);
    QFETCH(QByteArray, line);
    QFETCH(QString, busKey);
    QFETCH(QStringList, writes);

    setModel(model, false);
    RouteControls controls(recVisible);
    controls.setOn(initiallyOn);
    BusRecorder bus({busKey});

    m_mixer.send(line + '\r');
    QTRY_COMPARE_WITH_TIMEOUT(bus.count(), 1, Timeout);
    QCOMPARE(controls.writes, writes);

    // Every other cell kept its state.
    QStringList expectedOn = initiallyOn;
    for (const QString &write : writes) {
        const QString cell = write.section(QLatin1Char('='), 0, 0);
        expectedOn.removeAll(cell);
        if (write.endsWith(QLatin1String("=1")))
            expectedOn.append(cell);
    }
    QStringList on = controls.cellsOn();
    std::sort(on.begin(), on.end());
    std::sort(expectedOn.begin(), expectedOn.end());
    QCOMPARE(on, expectedOn);
}

void TestRoutingWire::poll_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("dante");
    QTest::addColumn<QStringList>("lines");

    const QList<int> inputs14{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("Varne-14") << 14 << false << pollLines(inputs14 + QList<int>{17, 18, 19});
    // Dante 2 to 4 are asked as well once the mixer has Dante channels.
    QTest::newRow("Varne-14 with Dante") << 14 << true
                                         << pollLines(inputs14 + QList<int>{17, 18, 19, 20, 21, 22});
    QTest::newRow("Varne-8") << 8 << false << pollLines({1, 3, 5, 7, 9, 11, 17, 19});
    QTest::newRow("Varne-8 with Dante") << 8 << true << pollLines({1, 3, 5, 7, 9, 11, 17, 19});
}

void TestRoutingWire::poll()
{
    QFETCH(int, model);
    QFETCH(bool, dante);
    QFETCH(QStringList, lines);

    setModel(model, dante);
    const qint64 createdAt = m_mixer.elapsed();
    auto out = std::make_unique<RoutingToOutElementControl>();
    const int polls = 3;
    QList<FakeMixer::Line> received;
    auto pollsReceived = [&] {
        received.clear();
        for (const FakeMixer::Line &line : m_mixer.lines()) {
            if (line.text != KeepAlive)
                received.append(line);
        }
        return received.size() >= polls * lines.size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(pollsReceived(), Timeout);
    out.reset();
    QList<qint64> starts;
    for (int p = 0; p < polls; ++p) {
        QStringList one;
        for (int i = 0; i < lines.size(); ++i)
            one.append(received[p * lines.size() + i].text);
        QCOMPARE(one, lines);
        starts.append(received[p * lines.size()].atMs);
        // Each poll's requests go out together.
        QVERIFY(received[(p + 1) * lines.size() - 1].atMs - starts.last() < 100);
    }
    // The first poll comes as the control is made, the others a period
    // apart; coarse timers may fire 5% early, a loaded machine makes them late.
    QVERIFY2(starts[0] - createdAt < 400, qPrintable(QString::number(starts[0] - createdAt)));
    for (int p = 1; p < polls; ++p) {
        const qint64 gap = starts[p] - starts[p - 1];
        QVERIFY2(gap >= 400 && gap < 1000, qPrintable(QString::number(gap)));
    }
    const qint64 span = starts[polls - 1] - starts[0];
    QVERIFY2(span >= 900 && span < 1600, qPrintable(QString::number(span)));
}

// Judged over many rounds at the mixer's own clock. The first round is left
// out: it starts the count, whenever it comes.
void TestRoutingWire::pollPeriod()
{
    const QString first = pollLines({1}).first();
    constexpr int Rounds = 10;
    auto out = std::make_unique<RoutingToOutElementControl>();
    QVERIFY(m_mixer.waitInEventLoop([&] { return m_mixer.count(first) >= Rounds; }, Rounds * PollPeriodMs + Timeout));
    out.reset();
    QList<qint64> starts;
    for (const FakeMixer::Line &line : m_mixer.lines()) {
        if (line.text == first)
            starts << line.atMs;
    }
    const QString fault = StepTiming::medianFault(StepTiming::steps(starts.mid(1)), PollPeriodMs);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestRoutingWire::pollEndsWithTheControl()
{
    auto out = std::make_unique<RoutingToOutElementControl>();
    QVERIFY(m_mixer.waitForLine(QStringLiteral("KV3T7RTO19?"), Timeout));
    out.reset();
    (void)linesSoFar(); // what the control sent before it went
    // Longer than two periods: no further poll may come.
    QTest::qWait(1100);
    QCOMPARE(linesSoFar(), QStringList{});
}

QTEST_GUILESS_MAIN(TestRoutingWire)
#include "tst_routingwire.moc"
