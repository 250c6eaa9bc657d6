/*
 * Feeds response lines to a ParserSelector by hand, without a socket, and reads the outcome from
 * the publishData signal of the shared DataParser. Setting responses wait in the selector until
 * flush(), its timer or a full store releases them, while the other kinds of line go through at
 * once. Commands reported through commandWritten() correct the reports they outdate. The last two
 * cases add the publisher: one follows lines from a worker thread to this one, the other follows a
 * remote-control line to the command it triggers.
 */
#include "core/DeviceType.h"
#include "core/RemoteControlParsedData.h"
#include "core/SettingsParsedData.h"
#include "device/CommandGenerator.h"
#include "device/DataParser.h"
#include "device/ParsedDataPublisher.h"
#include "device/ParserSelector.h"
#include "device/RemoteControlEnabler.h"
#include "device/SettingKeyMap.h"
#include "device/TcpAdaptor.h"
#include "support/BusRecorder.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {
// The lines that reached the parser, in order, as "channel:type=value", and " muted" for a muted one.
QStringList parsed(const QSignalSpy &spy)
{
    QStringList lines;
    for (const QList<QVariant> &args : spy) {
        const QString key = args.at(1).toString();
        // A setting whose type differs from the last one is published twice, first under
        // "settingvalue" and then under its own key; skipping the first leaves one entry per line.
        if (key == QLatin1String("settingvalue"))
            continue;
        const auto object = args.at(0).value<QSharedPointer<QObject>>();
        // Input levels arrive as SettingsParsedData too and take the channel form; objects of
        // other classes show up as their bare key.
        if (auto *setting = qobject_cast<SettingsParsedData *>(object.data()))
            lines << QStringLiteral("%1:%2=%3%4")
                         .arg(setting->channelNumber())
                         .arg(setting->channelSettings())
                         .arg(setting->settingValue())
                         .arg(setting->muteStatus() ? QStringLiteral(" muted") : QString());
        else
            lines << key;
    }
    return lines;
}
} // namespace

// Each case makes its own selector, but DataParser and TcpAdaptor are shared by the whole run, so
// a spy must exist before the lines it counts and state set by one row is seen by the next.
class TestParserSelector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void coalescing_data();
    void coalescing();
    void ownCommandsCorrectHeldReports_data();
    void ownCommandsCorrectHeldReports();
    void otherLinesPassAtOnce();
    void timerFlushes();
    void pendingLinesStayBounded();
    void crossesIntoGuiThread();
    void remoteControlRequestsInputLevels_data();
    void remoteControlRequestsInputLevels();
};

void TestParserSelector::initTestCase()
{
    // The spies store the signal's arguments as QVariant, which needs the type registered before
    // the first of them records anything.
    qRegisterMetaType<QSharedPointer<QObject>>("QSharedPointer<QObject>");
}

void TestParserSelector::coalescing_data()
{
    // In "KV3T7EN5=1,10,0,1,0" the channel is 5, the type 1, the value 10, followed by the mute,
    // on and peak flags; parsed() renders it as "5:1=10".
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("parsed");

    QTest::newRow("same setting collapses to newest")
        << QStringList{"KV3T7EN5=1,10,0,1,0", "KV3T7EN5=1,20,0,1,0", "KV3T7EN5=1,30,0,1,0"}
        << QStringList{"5:1=30"};
    // The second type 1 line replaces the first and moves behind type 2, which gives 2, 1, 9.
    QTest::newRow("setting types of one channel all arrive")
        << QStringList{"KV3T7EN5=1,10,0,1,0", "KV3T7EN5=2,-3,0,1,0", "KV3T7EN5=1,30,0,1,0", "KV3T7EN5=9,4,0,1,0"}
        << QStringList{"5:2=-3", "5:1=30", "5:9=4"};
    // The type reported last is parsed last, whatever its text.
    QTest::newRow("types 9, 1, 10, 1")
        << QStringList{"KV3T7EN5=9,1,0,1,0", "KV3T7EN5=1,2,0,1,0", "KV3T7EN5=10,3,0,1,0", "KV3T7EN5=1,4,0,1,0"}
        << QStringList{"5:9=1", "5:10=3", "5:1=4"};
    QTest::newRow("a repeat of the first type moves it last")
        << QStringList{"KV3T7EN5=1,1,0,1,0", "KV3T7EN5=2,2,0,1,0", "KV3T7EN5=3,3,0,1,0", "KV3T7EN5=1,4,0,1,0"}
        << QStringList{"5:2=2", "5:3=3", "5:1=4"};
    QTest::newRow("a repeat of the last type keeps the order")
        << QStringList{"KV3T7EN5=2,1,0,1,0", "KV3T7EN5=1,2,0,1,0", "KV3T7EN5=1,3,0,1,0"}
        << QStringList{"5:2=1", "5:1=3"};
    // As text "10" and "11" sort before "2", and "21" before "3".
    QTest::newRow("channels in text order")
        << QStringList{"KV3T7EN2=1,2,0,1,0", "KV3T7EN10=1,10,0,1,0", "KV3T7EN21=1,21,0,1,0",
                       "KV3T7EN3=1,3,0,1,0", "KV3T7EN1=1,1,0,1,0", "KV3T7EN11=1,11,0,1,0"}
        << QStringList{"1:1=1", "10:1=10", "11:1=11", "2:1=2", "21:1=21", "3:1=3"};
    QTest::newRow("types in arrival order within a channel")
        << QStringList{"KV3T7EN4=2,1,0,1,0", "KV3T7EN4=10,1,0,1,0", "KV3T7EN4=1,1,0,1,0"}
        << QStringList{"4:2=1", "4:10=1", "4:1=1"};
    // On channel 2 the repeat of type 9 replaces value 1 and moves behind type 1, leaving 1=3 and
    // then 9=5.
    QTest::newRow("channels interleaved: text order across, arrival order within")
        << QStringList{"KV3T7EN2=9,1,0,1,0", "KV3T7EN10=9,2,0,1,0", "KV3T7EN2=1,3,0,1,0",
                       "KV3T7EN10=1,4,0,1,0", "KV3T7EN2=9,5,0,1,0"}
        << QStringList{"10:9=2", "10:1=4", "2:1=3", "2:9=5"};
    // The first line has no "=" and the second has a 9 where a flag belongs; neither stops the
    // good line of channel 6.
    QTest::newRow("malformed held, then rejected")
        << QStringList{"KV3T7EN5", "KV3T7EN5=1,99,0,9,0", "KV3T7EN6=1,6,0,1,0"} << QStringList{"6:1=6"};
    // Lines are replaced by key before their values are checked, so 30 is already gone when the
    // parser rejects 300.
    QTest::newRow("malformed newest replaces good line")
        << QStringList{"KV3T7EN5=1,30,0,1,0", "KV3T7EN5=1,300,0,1,0"} << QStringList{};
}

void TestParserSelector::coalescing()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, parsed);

    ParserSelector selector;
    QSignalSpy spy(DataParser::getInstance(), &DataParser::publishData);
    // No event loop runs in here, so the timer cannot fire and flush() alone decides when the
    // lines are parsed.
    for (const QString &line : lines)
        selector.selectParser(line);
    QCOMPARE(spy.count(), 0);
    selector.flush();
    // The leading :: picks the helper function, since QFETCH has declared a local variable of the
    // same name.
    QCOMPARE(::parsed(spy), parsed);
    QCOMPARE(selector.pendingCount(), 0);

    // Flushed lines are gone: the next flush parses nothing.
    spy.clear();
    selector.flush();
    QCOMPARE(spy.count(), 0);
}

// Received lines and, marked ">", commands the app writes in between; "~"
// waits longer than a report and a command can cross.
void TestParserSelector::ownCommandsCorrectHeldReports_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("parsed");

    // The command to channel 13 selects type 1, so the 0 written to channel 8 replaces the held
    // level 2; the mute flag keeps the report's 1.
    QTest::newRow("a level written after the report")
        << QStringList{">KV3T7EN13=1\r", "KV3T7EN8=1,2,1,1,0", ">KV3T7EN8=0\r"} << QStringList{"8:1=0 muted"};
    // A mute is not tied to the selected type: 9 is selected, yet the held type 1 line is muted
    // and keeps its value 2.
    QTest::newRow("a mute written after the report")
        << QStringList{">KV3T7EN13=9\r", "KV3T7EN8=1,2,0,1,0", ">KV3T7EN8MU=1\r"} << QStringList{"8:1=2 muted"};
    QTest::newRow("an unmute written after the report")
        << QStringList{"KV3T7EN8=1,2,1,1,0", ">KV3T7EN8MU=0\r"} << QStringList{"8:1=2"};
    // Both commands sit in one write and must be taken in order: type 14 is selected first, then
    // -2 replaces the held 5.
    QTest::newRow("the selection and the value in one write")
        << QStringList{"KV3T7EN3=14,5,0,0,0", ">KV3T7EN13=14\rKV3T7EN3=-2\r"} << QStringList{"3:14=-2"};
    // Crossed on the wire: sent before the mixer read the command.
    QTest::newRow("a report just after the command")
        << QStringList{">KV3T7EN13=1\r", ">KV3T7EN8=0\r", "KV3T7EN8=1,2,0,1,0"} << QStringList{"8:1=0"};
    QTest::newRow("a report just after a mute")
        << QStringList{">KV3T7EN8MU=1\r", "KV3T7EN8=1,2,0,1,0"} << QStringList{"8:1=2 muted"};
    // Nothing is held during the wait, so the timer has no line to flush early and the report is
    // judged only by the age of the command.
    QTest::newRow("a report well after the command stands")
        << QStringList{">KV3T7EN13=1\r", ">KV3T7EN8=0\r", "~", "KV3T7EN8=1,2,0,1,0"} << QStringList{"8:1=2"};
    QTest::newRow("another type of the channel stands")
        << QStringList{">KV3T7EN13=1\r", "KV3T7EN8=2,3,0,1,0", ">KV3T7EN8=0\r"} << QStringList{"8:2=3"};
    // Channels must match as whole numbers: a command for 8 must not touch 18.
    QTest::newRow("another channel stands")
        << QStringList{">KV3T7EN13=1\r", "KV3T7EN18=1,3,0,1,0", ">KV3T7EN8=0\r"} << QStringList{"18:1=3"};
    // Each row starts with a fresh selector that knows no selection, so the type this 0 belongs to
    // is unknown and the report keeps its 2.
    QTest::newRow("a value while no selection was written stands")
        << QStringList{"KV3T7EN8=1,2,0,1,0", ">KV3T7EN8=0\r"} << QStringList{"8:1=2"};
    QTest::newRow("a selection alone changes nothing")
        << QStringList{"KV3T7EN8=1,2,0,1,0", ">KV3T7EN13=1\r", ">KV3T7RTO8=1\r"} << QStringList{"8:1=2"};
}

void TestParserSelector::ownCommandsCorrectHeldReports()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, parsed);

    ParserSelector selector;
    QSignalSpy spy(DataParser::getInstance(), &DataParser::publishData);
    for (const QString &event : events) {
        // The marker is cut off, and the rest goes in as bytes, the form in which commands are
        // written.
        if (event.startsWith(QLatin1Char('>')))
            selector.commandWritten(event.mid(1).toLatin1());
        else if (event == QLatin1String("~"))
            QTest::qWait(ParserSelector::CrossingWindowMs + 100);
        else
            selector.selectParser(event);
    }
    selector.flush();
    QCOMPARE(::parsed(spy), parsed);
}

void TestParserSelector::otherLinesPassAtOnce()
{
    ParserSelector selector;
    QSignalSpy spy(DataParser::getInstance(), &DataParser::publishData);
    selector.selectParser(QStringLiteral("KV3T7EN5=1,30,0,1,0"));
    selector.selectParser(QStringLiteral("KV3T7DRI=0"));
    selector.selectParser(QStringLiteral("KV3T7CS4=9,0,1,0"));
    selector.selectParser(QStringLiteral("KV3T7RTO3=2,1"));
    selector.selectParser(QStringLiteral("KV3T7PRE1=1,0"));
    selector.selectParser(QStringLiteral("garbage"));
    // The setting line went in first but is missing here because it is still held, and "garbage"
    // publishes nothing.
    QCOMPARE(parsed(spy), (QStringList{"RemoteControlValue", "4:9=0", "RoutingValue", "PresetValue"}));
    selector.flush();
    QCOMPARE(parsed(spy).last(), QStringLiteral("5:1=30"));
}

void TestParserSelector::timerFlushes()
{
    ParserSelector selector;
    QSignalSpy spy(DataParser::getInstance(), &DataParser::publishData);
    selector.selectParser(QStringLiteral("KV3T7EN7=1,7,0,1,0"));
    QCOMPARE(spy.count(), 0);
    // The waiting macro runs the event loop, which lets the timer fire; 2000 ms is an upper bound,
    // not the expected delay.
    QTRY_COMPARE_WITH_TIMEOUT(parsed(spy), QStringList{"7:1=7"}, 2000);
    QCOMPARE(selector.pendingCount(), 0);
}

void TestParserSelector::pendingLinesStayBounded()
{
    ParserSelector selector;
    QSignalSpy spy(DataParser::getInstance(), &DataParser::publishData);
    // A flood of distinct keys within one window.
    for (int i = 0; i < 3 * ParserSelector::MaxPendingLines; ++i)
        selector.selectParser(QStringLiteral("KV3T7EN%1=x").arg(i));
    // The timer cannot help during the flood, so the selector has to keep the bound by itself
    // while lines come in.
    QVERIFY(selector.pendingCount() <= ParserSelector::MaxPendingLines);
    // Over-long setting lines can never match: they are not held.
    const QString longLine = QStringLiteral("KV3T7EN1=") + QString(4000, QLatin1Char('1'));
    // The flood may have left lines behind, so the count is compared with itself and not with
    // zero.
    const int before = selector.pendingCount();
    selector.selectParser(longLine);
    QCOMPARE(selector.pendingCount(), before);

    // A full window of well-formed lines: repeats replace and force nothing.
    selector.flush();
    spy.clear();
    // 100 channels times 100 types give 10000 keys, which has to equal MaxPendingLines for the
    // checks below; change the loops together with that constant. The value is the round, so 1
    // marks the newer line.
    for (int round = 0; round < 2; ++round)
        for (int channel = 0; channel < 100; ++channel)
            for (int type = 0; type < 100; ++type)
                selector.selectParser(QStringLiteral("KV3T7EN%1=%2,%3,0,1,0").arg(channel).arg(type).arg(round));
    QCOMPARE(selector.pendingCount(), ParserSelector::MaxPendingLines);
    QCOMPARE(spy.count(), 0);

    // One more key flushes early, and nothing held is lost.
    selector.selectParser(QStringLiteral("KV3T7EN5"));
    // The store was full, so the new key pushes out the 10000 held lines and then waits alone.
    QCOMPARE(selector.pendingCount(), 1);
    int settingObjects = 0;
    for (const QList<QVariant> &args : spy) {
        if (args.at(1).toString() == QLatin1String("settingvalue"))
            continue;
        ++settingObjects;
        // A value of 0 here would mean that a line of the first round survived its replacement.
        QCOMPARE(qSharedPointerCast<SettingsParsedData>(args.at(0).value<QSharedPointer<QObject>>())->settingValue(),
                 1.0);
    }
    QCOMPARE(settingObjects, ParserSelector::MaxPendingLines);
}

void TestParserSelector::crossesIntoGuiThread()
{
    // The publisher is first asked for in this thread, where the deliveries are expected, while
    // the selector is created in the worker. The blocking calls make sure that the pointer is set
    // before this thread goes on and that the captured references stay valid.
    ParsedDataPublisher::getInstance();
    BusRecorder bus({SettingKeyMap::RemoteControlValue, SettingKeyMap::LevelValue});
    QThread worker;
    worker.start();
    QObject context;
    context.moveToThread(&worker);
    ParserSelector *selector = nullptr;
    QMetaObject::invokeMethod(&context, [&] {
        selector = new ParserSelector;
        selector->selectParser(QStringLiteral("KV3T7EN5=1,30,0,1,0"));
        selector->selectParser(QStringLiteral("KV3T7DRI=0"));
    }, Qt::BlockingQueuedConnection);

    // The remote-control line overtakes the held setting response.
    QTRY_COMPARE_WITH_TIMEOUT(bus.count(), 2, 3000);
    QCOMPARE(bus.keys(), (QStringList{"RemoteControlValue", "LevelValue"}));
    for (const BusRecorder::Delivery &d : bus.deliveries)
        QCOMPARE(d.thread, QThread::currentThread());
    QCOMPARE(qSharedPointerCast<SettingsParsedData>(bus.deliveries.at(1).data)->settingValue(), 30.0);

    // The selector is deleted in the thread that made it. This has to come before quit(), because
    // a blocking call to a thread without a running event loop would never return.
    QMetaObject::invokeMethod(&context, [&] { delete selector; }, Qt::BlockingQueuedConnection);
    worker.quit();
    // Destroying a QThread that still runs aborts the program, so the wait must succeed before the
    // local goes out of scope.
    QVERIFY(worker.wait(5000));
}

void TestParserSelector::remoteControlRequestsInputLevels_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QList<QByteArray>>("written");
    QTest::newRow("on") << "KV3T7DRI=1" << true << QList<QByteArray>{"KV3T7CS1=0\r"};
    QTest::newRow("off") << "KV3T7DRI=0" << true << QList<QByteArray>{};
    QTest::newRow("on, not connected") << "KV3T7DRI=1" << false << QList<QByteArray>{};
    // The value starts with a valid 1, but the whole field has to match.
    QTest::newRow("malformed") << "KV3T7DRI=11" << true << QList<QByteArray>{};
}

void TestParserSelector::remoteControlRequestsInputLevels()
{
    QFETCH(QString, line);
    QFETCH(bool, connected);
    QFETCH(QList<QByteArray>, written);

    // The state is set by hand, so no server is needed. It is set for every row because the shared
    // adaptor would otherwise keep the state of the row before.
    TcpAdaptor::getInstance()->socketState(connected ? QAbstractSocket::ConnectedState
                                                     : QAbstractSocket::UnconnectedState);
    ParsedDataPublisher::getInstance();
    RemoteControlEnabler enabler;
    QSignalSpy spy(CommandGenerator::getInstance(), &ICommandGenerator::TCPWrite);
    ParserSelector selector;
    // The spy is read right after this call without an event loop in between, so the chain from
    // parser through publisher and enabler to the generator has to run within it.
    selector.selectParser(line);
    QList<QByteArray> lines;
    for (const QList<QVariant> &args : spy)
        lines << args.at(0).toByteArray();
    QCOMPARE(lines, written);
}

QTEST_GUILESS_MAIN(TestParserSelector)
#include "tst_parserselector.moc"
