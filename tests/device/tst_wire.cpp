// The whole receive and send chain against a fake mixer: command generator ->
// link -> socket manager in its worker -> parser selector -> parsers ->
// publisher -> bus. One link per process, so the cases share one connection
// and each leaves it connected for the next.
#include "core/Constants.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/PresetParsedData.h"
#include "core/PublishKeys.h"
#include "core/RemoteControlParsedData.h"
#include "core/RoutingParsedData.h"
#include "core/SettingsParsedData.h"
#include "core/UpdatedMuteValue.h"
#include "core/UpdatedSettingValues.h"
#include "device/CommandGenerator.h"
#include "device/ParsedDataPublisher.h"
#include "device/ParserSelector.h"
#include "device/RemoteControlEnabler.h"
#include "device/SettingKeyMap.h"
#include "device/SocketManager.h"
#include "device/TcpAdaptor.h"
#include "support/BusRecorder.h"
#include "support/FakeMixer.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

namespace {
const QString RemoteControlValue = QStringLiteral("RemoteControlValue");
const QString RoutingValue = QStringLiteral("RoutingValue");
const QString PresetValue = QStringLiteral("PresetValue");
const QString InputLevelRequest = QStringLiteral("KV3T7CS1=0");
const int Timeout = 10000;

// Times the deliveries of one bus key.
class TimedProbe : public QObject
{
public:
    explicit TimedProbe(const QString &key) : m_key(key)
    {
        KeyMapper::getInstance()->subscribeToKey(this, &TimedProbe::onMessage, m_key);
        clock.start();
    }
    ~TimedProbe() override { KeyMapper::getInstance()->unsubscribeFromKey(this, &TimedProbe::onMessage, m_key); }
    void onMessage(QSharedPointer<QObject>) { times.append(clock.elapsed()); }

    QElapsedTimer clock;
    QList<qint64> times;

private:
    QString m_key;
};

int presetNumberOf(const BusRecorder::Delivery &delivery)
{
    return delivery.key == PresetValue ? qSharedPointerCast<PresetParsedData>(delivery.data)->presetNumber() : -1;
}
} // namespace

class TestWire : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void connectionSequence();
    void remoteControlOnRequestsInputLevels();
    void linesSplitAtEveryByte_data();
    void linesSplitAtEveryByte();
    void noiseWithoutLineEnd();
    void randomLinesAreDropped();
    void lastReportedTypeIsPublishedLast();
    void commandsInEmittedOrder();
    void ownCommandOutdatesAHeldReport_data();
    void ownCommandOutdatesAHeldReport();
    void reportCrossingTheCommandShowsTheCommand();
    void nothingSentWhileNotConnected();
    void reportsOfAnEndedConnectionAreDropped_data();
    void reportsOfAnEndedConnectionAreDropped();

private:
    void connectLink();

    FakeMixer m_mixer;
    TcpAdaptor *m_link = nullptr;
    CommandGenerator *m_generator = nullptr;
    ParsedDataPublisher *m_publisher = nullptr;
    RemoteControlEnabler *m_enabler = nullptr;
};

void TestWire::initTestCase()
{
    QVERIFY(m_mixer.listen());
    m_link = TcpAdaptor::getInstance();
    m_generator = CommandGenerator::getInstance();
    m_publisher = ParsedDataPublisher::getInstance();
    m_enabler = new RemoteControlEnabler();
    connect(m_generator, &ICommandGenerator::TCPWrite, m_link, &ITcpAdaptor::sendToServer, Qt::UniqueConnection);
    connectLink();
}

void TestWire::cleanupTestCase()
{
    delete m_generator;
    delete m_link;
    delete m_publisher;
    delete m_enabler;
}

void TestWire::connectLink()
{
    emit m_link->connectToHost(m_mixer.address(), m_mixer.port());
    QTRY_VERIFY_WITH_TIMEOUT(m_link->isConnected(), Timeout);
    QVERIFY(m_mixer.waitForConnection(Timeout));
}

// The three queries go out at once, in order; "sendresponse" follows 500 ms
// later without waiting for answers; the mixer's remote-control answer brings
// the input-level request.
void TestWire::connectionSequence()
{
    m_mixer.clearLines();
    m_mixer.setAutoAnswer(QStringLiteral("KV3T7DRI=1"), "KV3T7DRI=1\r");
    TimedProbe sendResponse(QString::fromLatin1(PublishKeys::SendResponse));
    sendResponse.clock.restart();
    m_generator->requestInitialState();

    QVERIFY(m_mixer.waitForLine(InputLevelRequest, Timeout));
    QCOMPARE(m_mixer.lineTexts().mid(0, 3),
             (QStringList{"KV3T7DRI=1", "KV3T7EN21?", "KV3T7EN13=15"}));
    QTRY_COMPARE_WITH_TIMEOUT(sendResponse.times.size(), 1, Timeout);
    QVERIFY2(sendResponse.times[0] >= 500, qPrintable(QString::number(sendResponse.times[0])));
    QVERIFY2(sendResponse.times[0] < 2500, qPrintable(QString::number(sendResponse.times[0])));
    m_mixer.clearAutoAnswers();
}

void TestWire::remoteControlOnRequestsInputLevels()
{
    m_mixer.clearLines();
    BusRecorder bus({RemoteControlValue});
    m_mixer.send("KV3T7DRI=0\rKV3T7DRI=1\r");
    QVERIFY(m_mixer.waitForLine(InputLevelRequest, Timeout));
    // The report of "off" came first and sent nothing.
    QCOMPARE(m_mixer.lineTexts(), QStringList{InputLevelRequest});
    QCOMPARE(bus.count(), 2);
    QVERIFY(!qSharedPointerCast<RemoteControlParsedData>(bus.deliveries[0].data)->remoteControlStatus());
}

void TestWire::linesSplitAtEveryByte_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("clean") << QByteArray("KV3T7DRI=0\rKV3T7RTO3=1,0\rKV3T7PRE2=1,1\r")
                           << QStringList{RemoteControlValue, RoutingValue, PresetValue};
    // A line feed after the CR spoils the next line; a NUL ends a line's text.
    QTest::newRow("line feeds") << QByteArray("KV3T7DRI=0\r\nKV3T7RTO3=1,0\rKV3T7PRE2=1,1\r\n")
                                << QStringList{RemoteControlValue, PresetValue};
    QTest::newRow("NUL and garbage") << QByteArray("KV3T7RTO3=1,0") + '\0' + "junk\r\xff\xfe garbage\r\rKV3T7DRI=0\r"
                                     << QStringList{RoutingValue, RemoteControlValue};
}

// However the bytes are cut across reads, each line is parsed once, whole,
// in order. A last preset line (number 99) marks the end of each round.
void TestWire::linesSplitAtEveryByte()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, keys);
    keys.append(PresetValue);
    const QByteArray end("\rKV3T7PRE99=0,0\r");

    BusRecorder bus({RemoteControlValue, RoutingValue, PresetValue});
    for (int split = 1; split < stream.size(); ++split) {
        bus.clear();
        m_mixer.sendSplit(stream, split);
        m_mixer.send(end);
        QVERIFY(QTest::qWaitFor([&] { return bus.count() > 0 && presetNumberOf(bus.deliveries.last()) == 99; },
                                Timeout));
        QVERIFY2(bus.keys() == keys, qPrintable(QStringLiteral("split at %1: ").arg(split) + bus.keys().join(',')));
    }
    QVERIFY(m_link->isConnected());
}

// Megabytes that never end a line leave the link connected with one line's
// worth of memory held back, and the next good line is parsed.
void TestWire::noiseWithoutLineEnd()
{
    const SocketManager *manager = m_link->socketManager();
    BusRecorder bus({RoutingValue});
    const qint64 before = manager->receivedBytes();
    const int chunk = 256 * 1024;
    const int chunks = 32; // 8 MB
    for (int i = 0; i < chunks; ++i) {
        m_mixer.send(FakeMixer::noise(chunk, quint32(i + 1)));
        // Paced by the link's reading, so the noise is not all buffered on the mixer's side.
        QTRY_VERIFY_WITH_TIMEOUT(manager->receivedBytes() - before >= qint64(i + 1) * chunk, 30000);
        QVERIFY(manager->peakBufferedBytes() <= LineFramer::MaxLineLength);
    }
    m_mixer.send("\rKV3T7RTO5=3,0\r");
    QTRY_COMPARE_WITH_TIMEOUT(bus.count(), 1, Timeout);
    const auto routing = qSharedPointerCast<RoutingParsedData>(bus.deliveries[0].data);
    QCOMPARE(routing->channelNumber(), 5);
    QCOMPARE(routing->routingValue(), 3);
    QVERIFY(m_link->isConnected());
    QCOMPARE(m_mixer.connectionCount(), 1);
}

// Random bytes cut into lines of every length, "KV3T7" prefixes among them:
// nothing is published from them, and the link stays up and parses on.
void TestWire::randomLinesAreDropped()
{
    BusRecorder bus({RemoteControlValue, RoutingValue, PresetValue});
    QRandomGenerator generator(42);
    QByteArray junk;
    for (int i = 0; i < 20000; ++i) {
        if (i % 3 == 0)
            junk += QByteArrayList{"KV3T7EN", "KV3T7CS", "KV3T7RT", "KV3T7PR", "KV3T7DR"}.at(i / 3 % 5);
        junk += FakeMixer::noise(int(generator.bounded(0, 40)), quint32(i)) + '\r';
    }
    m_mixer.send(junk);
    m_mixer.send("KV3T7PRE99=0,0\r");
    QVERIFY(QTest::qWaitFor([&] { return bus.count() > 0 && presetNumberOf(bus.deliveries.last()) == 99; }, 30000));
    QCOMPARE(bus.count(), 1);
    QVERIFY(m_link->isConnected());
}

// One channel's reports of several types within one flush period: the type
// the mixer reported last is the last setting type published (the one the
// main window follows), and each type's newest value is the one published.
void TestWire::lastReportedTypeIsPublishedLast()
{
    const QString settingValue = QString::fromLatin1(PublishKeys::SettingValue);
    const QString level = QString::fromLatin1(SettingKeyMap::LevelValue);
    const QString pan = QString::fromLatin1(SettingKeyMap::PanBalanceValue);
    const QString delay = QString::fromLatin1(SettingKeyMap::DelayValue);
    BusRecorder bus({settingValue, level, pan, delay});
    m_mixer.send("KV3T7EN5=9,1,0,1,0\rKV3T7EN5=1,2,0,1,0\rKV3T7EN5=10,3,0,1,0\rKV3T7EN5=1,4,0,1,0\r");
    QTRY_VERIFY_WITH_TIMEOUT(bus.keys().contains(level) && bus.keys().contains(pan) && bus.keys().contains(delay),
                             Timeout);

    QStringList typeKeys;
    int lastType = -1;
    for (const BusRecorder::Delivery &delivery : qAsConst(bus.deliveries)) {
        const auto setting = qSharedPointerCast<SettingsParsedData>(delivery.data);
        QCOMPARE(setting->channelNumber(), 5);
        if (delivery.key == settingValue) {
            lastType = setting->channelSettings();
        } else {
            typeKeys.append(delivery.key);
            if (delivery.key == level)
                QCOMPARE(setting->settingValue(), 4.0);
        }
    }
    QCOMPARE(typeKeys, (QStringList{pan, delay, level}));
    QCOMPARE(lastType, 1);
    QCOMPARE(bus.deliveries.last().key, level);
}

// A report that reached the link before the app's own command for the same
// setting, but waits for the next batch, was sent before the mixer got the
// command: the batch must carry the commanded level or mute, not the report's.
void TestWire::ownCommandOutdatesAHeldReport_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<bool>("mute"); // the command: a mute, else level 0
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("muted");
    QTest::newRow("level") << QByteArray("KV3T7EN8=1,2,1,1,0\r") << false << 0 << true;
    QTest::newRow("mute") << QByteArray("KV3T7EN8=1,5,0,1,0\r") << true << 5 << true;
}

void TestWire::ownCommandOutdatesAHeldReport()
{
    QFETCH(QByteArray, report);
    QFETCH(bool, mute);
    QFETCH(int, level);
    QFETCH(bool, muted);
    // The last case's command must be too old to be taken as crossing this one's report.
    QTest::qWait(ParserSelector::CrossingWindowMs + 50);
    const SocketManager *manager = m_link->socketManager();
    BusRecorder bus({QString::fromLatin1(SettingKeyMap::LevelValue)});
    const auto lastOf = [&bus](int channel) {
        QSharedPointer<SettingsParsedData> last;
        for (const BusRecorder::Delivery &d : qAsConst(bus.deliveries)) {
            const auto setting = qSharedPointerCast<SettingsParsedData>(d.data);
            if (setting->channelNumber() == channel)
                last = setting;
        }
        return last;
    };
    const auto publish = [](QObject *message, const char *key) {
        KeyMapper::getInstance()->publish(QSharedPointer<QObject>(message), QString::fromLatin1(key));
    };
    // The report and the command must both fall between two batches; a slow
    // moment that lets a batch in between is tried again.
    bool inOneWindow = false;
    for (int attempt = 0; attempt < 5 && !inOneWindow; ++attempt) {
        bus.clear();
        m_mixer.clearLines();
        // A batch has just gone out when this report arrives on the bus.
        m_mixer.send(QByteArray("KV3T7EN9=1,") + QByteArray::number(attempt) + ",0,1,0\r");
        QTRY_VERIFY_WITH_TIMEOUT(lastOf(9), Timeout);
        QElapsedTimer window;
        window.start();
        const qint64 before = manager->receivedBytes();
        m_mixer.send(report);
        QVERIFY(QTest::qWaitFor([&] { return manager->receivedBytes() - before >= report.size(); }, Timeout));
        publish(new UpdatedSettingValues(13, 1), PublishKeys::ChangedLevel);
        if (mute)
            publish(new UpdatedMuteValue(8, true), PublishKeys::ChangedMuteStatus);
        else
            publish(new UpdatedSettingValues(8, 0), PublishKeys::ChangedLevel);
        QVERIFY(m_mixer.waitForLine(mute ? QStringLiteral("KV3T7EN8MU=1") : QStringLiteral("KV3T7EN8=0"), Timeout));
        inOneWindow = window.elapsed() < 40 && !lastOf(8);
        QTRY_VERIFY_WITH_TIMEOUT(lastOf(8), Timeout);
    }
    QVERIFY2(inOneWindow, "no attempt put the report and the command between two batches");
    QCOMPARE(lastOf(8)->settingValue(), double(level));
    QCOMPARE(lastOf(8)->muteStatus(), muted);
}

// The mixer sent its report before it read the command, and the report
// arrives just after the app wrote it: it shows the command's value. A report
// well after the command is the mixer's own change, and is shown.
void TestWire::reportCrossingTheCommandShowsTheCommand()
{
    QTest::qWait(ParserSelector::CrossingWindowMs + 50);
    BusRecorder bus({QString::fromLatin1(SettingKeyMap::LevelValue)});
    const auto publish = [](QObject *message, const char *key) {
        KeyMapper::getInstance()->publish(QSharedPointer<QObject>(message), QString::fromLatin1(key));
    };
    m_mixer.clearLines();
    publish(new UpdatedSettingValues(13, 1), PublishKeys::ChangedLevel);
    publish(new UpdatedSettingValues(6, 7), PublishKeys::ChangedLevel);
    QVERIFY(m_mixer.waitForLine(QStringLiteral("KV3T7EN6=7"), Timeout));
    m_mixer.send("KV3T7EN6=1,3,0,1,0\r");
    QTRY_COMPARE_WITH_TIMEOUT(bus.count(), 1, Timeout);
    QCOMPARE(qSharedPointerCast<SettingsParsedData>(bus.deliveries.last().data)->settingValue(), 7.0);

    QTest::qWait(ParserSelector::CrossingWindowMs + 50);
    m_mixer.send("KV3T7EN6=1,3,0,1,0\r");
    QTRY_COMPARE_WITH_TIMEOUT(bus.count(), 2, Timeout);
    QCOMPARE(qSharedPointerCast<SettingsParsedData>(bus.deliveries.last().data)->settingValue(), 3.0);
}

void TestWire::commandsInEmittedOrder()
{
    m_mixer.clearLines();
    QStringList expected;
    for (int i = 0; i < 200; ++i) {
        const int channel = i % 18 + 1;
        const int value = i % 46;
        KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new UpdatedSettingValues(channel, value)),
                                          QString::fromLatin1(PublishKeys::ChangedLevel));
        expected.append(QStringLiteral("KV3T7EN%1=%2").arg(channel).arg(value));
    }
    QVERIFY(m_mixer.waitForLine(expected.last(), Timeout));
    QCOMPARE(m_mixer.lineTexts(), expected);
}

// While the link is down, commands are dropped, not kept for later; and the
// unfinished line of the dropped connection does not prefix the next one's.
void TestWire::nothingSentWhileNotConnected()
{
    BusRecorder bus({RemoteControlValue, RoutingValue});
    const SocketManager *manager = m_link->socketManager();
    const qint64 before = manager->receivedBytes();
    m_mixer.send("KV3T7DRI");
    QTRY_COMPARE_WITH_TIMEOUT(manager->receivedBytes() - before, qint64(8), Timeout);
    emit m_link->terminateConnection();
    QTRY_VERIFY_WITH_TIMEOUT(!m_link->isConnected(), Timeout);
    QVERIFY(m_mixer.waitForDisconnection(Timeout));

    const QString changedLevel = QString::fromLatin1(PublishKeys::ChangedLevel);
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new UpdatedSettingValues(7, 7)), changedLevel);
    m_generator->requestInitialState();
    emit m_link->sendToServer("KV3T7EN8=8\r");

    m_mixer.clearLines();
    emit m_link->retryConnecting();
    QTRY_VERIFY_WITH_TIMEOUT(m_link->isConnected(), Timeout);
    QVERIFY(m_mixer.waitForConnection(Timeout));
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new UpdatedSettingValues(9, 9)), changedLevel);
    QVERIFY(m_mixer.waitForLine(QStringLiteral("KV3T7EN9=9"), Timeout));
    QCOMPARE(m_mixer.lineTexts(), QStringList{"KV3T7EN9=9"});

    m_mixer.send("=1\rKV3T7RTO1=0,0\r");
    QTRY_COMPARE_WITH_TIMEOUT(bus.count(), 1, Timeout);
    QCOMPARE(bus.keys(), QStringList{RoutingValue});
}

void TestWire::reportsOfAnEndedConnectionAreDropped_data()
{
    QTest::addColumn<bool>("mixerCloses"); // else the user ends the connection

    QTest::newRow("mixer closes") << true;
    QTest::newRow("user terminates") << false;
}

// The Varne-8's answer still waiting for the flush when the connection ends
// must not mark the next mixer as one: the new device list clears the flag
// right after the connection ends, and nothing may set it again.
void TestWire::reportsOfAnEndedConnectionAreDropped()
{
    QFETCH(bool, mixerCloses);
    DeviceType::getInstance()->setVarneVersion(false);
    const SocketManager *manager = m_link->socketManager();
    const qint64 before = manager->receivedBytes();
    m_mixer.send("KV3T7EN1=15,0,0,0,0\r");
    if (mixerCloses) {
        m_mixer.closeConnection();
    } else {
        // Polled closely, so that the line is most likely still pending.
        QElapsedTimer clock;
        clock.start();
        while (manager->receivedBytes() == before && clock.elapsed() < Timeout)
            QTest::qWait(1);
        // The indicator's click asks this and brings the new device list at once.
        emit m_link->terminateConnection();
        DeviceType::getInstance()->setVarneVersion(false);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_link->isConnected(), Timeout);
    if (mixerCloses)
        DeviceType::getInstance()->setVarneVersion(false);
    QTest::qWait(3 * ParserSelector::FlushIntervalMs);
    QVERIFY(!DeviceType::getInstance()->varneVersion());

    // A connection that stays up still takes the answer.
    connectLink();
    m_mixer.send("KV3T7EN1=15,0,0,0,0\r");
    QTRY_VERIFY_WITH_TIMEOUT(DeviceType::getInstance()->varneVersion(), Timeout);
    DeviceType::getInstance()->setVarneVersion(false);
}

QTEST_GUILESS_MAIN(TestWire)
#include "tst_wire.moc"
