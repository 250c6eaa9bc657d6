// The PRESETS page's control at the wire: the real command generator, link,
// parsers and publisher against the fake mixer, with the link "Connected".
// One link per process, so the cases share one connection.
#include "controls/presets/PresetElementControl.h"
#include "controls/presets/PresetSettingsControl.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/PresetParsedData.h"
#include "core/PublishKeys.h"
#include "core/SettingsParsedData.h"
#include "core/UpdatedSettingValues.h"
#include "device/CommandGenerator.h"
#include "device/TcpAdaptor.h"
#include "support/BusRecorder.h"
#include "support/ConnectedLink.h"
#include "support/FakeMixer.h"
#include "support/PresetCells.h"
#include "support/StepTiming.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using PresetCells::changes;
using PresetCells::Kind;
using PresetCells::numbers;
using PresetCells::resets;
using PresetCells::state;
using PresetCells::statusRequests;

namespace {
const int Timeout = 10000;
// A loaded machine makes timers late.
constexpr int LateSlackMs = 1000;
// Longer than any step of either sequence.
constexpr int QuietWatchMs = 300;
// An interval is judged by its median once it recurs this often.
constexpr int MinMedianSteps = 5;
constexpr int ResetFirstStepMs = 50;

const QString PresetValue = QStringLiteral("PresetValue");
const QString LevelValue = QStringLiteral("LevelValue");

int lastDeviceNumber(bool varne8)
{
    return varne8 ? 11 : 12;
}

int pollStep(bool varne8)
{
    return varne8 ? 2 : 1;
}

// The device number of a status request, or 0 for another line.
int requestedNumber(const QString &line)
{
    static const QRegularExpression request(QStringLiteral("^KV3T7PRE(\\d+)\\?$"));
    const QRegularExpressionMatch m = request.match(line);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Records the first delivery on a bus key, and how many status requests had
// gone out by then. Subscribed before the control, so it sees the report first.
class ReportProbe : public QObject
{
public:
    ReportProbe(const QString &key, const QList<QString> *sent) : m_key(key), m_sent(sent)
    {
        KeyMapper::getInstance()->subscribeToKey(this, &ReportProbe::onMessage, m_key);
    }
    ~ReportProbe() override { KeyMapper::getInstance()->unsubscribeFromKey(this, &ReportProbe::onMessage, m_key); }
    void onMessage(QSharedPointer<QObject>)
    {
        if (!seen) {
            seen = true;
            for (const QString &line : *m_sent) {
                if (int n = requestedNumber(line))
                    askedBefore << n;
            }
        }
    }

    bool seen = false;
    QList<int> askedBefore;

private:
    QString m_key;
    const QList<QString> *m_sent;
};
} // namespace

class TestPresetWire : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void sequenceTiming_data();
    void sequenceTiming();
    void clicks_data();
    void clicks();
    void reports_data();
    void reports();
    void loadedReportNeverSkipsAPreset_data();
    void loadedReportNeverSkipsAPreset();
    void showHideShowRestartsThePoll();
    void resetAllAgainStartsOver();

private:
    std::unique_ptr<PresetSettingsControl> showPage(bool varne8);
    // Sends the lines and returns once the control has had every one of them.
    void sendAndSettle(const QStringList &lines);
    void waitForPollEnd(bool varne8);
    QStringList sentLines() const { return m_sentLines; }
    // What the mixer received, without the link's own keep-alive lines.
    QStringList wireLines() const;
    QList<qint64> wireTimes() const;
    void answerKeepAlive();
    void checkTiming(const QList<int> &expectedOffsets);

    ConnectedLink m_wire;
    FakeMixer &m_mixer = m_wire.mixer();
    // Every line the command generator hands to the link, with when.
    QElapsedTimer m_clock;
    QList<QString> m_sentLines;
    QList<qint64> m_sentTimes;
};

void TestPresetWire::initTestCase()
{
    QVERIFY(m_wire.open(Timeout));
    answerKeepAlive();
    m_clock.start();
    connect(m_wire.generator(), &ICommandGenerator::TCPWrite, this, [this](const QByteArray &bytes) {
        m_sentLines << QString::fromLatin1(bytes).chopped(1);
        m_sentTimes << m_clock.elapsed();
    });
}

QStringList TestPresetWire::wireLines() const
{
    QStringList lines = m_mixer.lineTexts();
    lines.removeAll(QStringLiteral("KV3T7DRI=1"));
    return lines;
}

QList<qint64> TestPresetWire::wireTimes() const
{
    QList<qint64> times;
    for (const FakeMixer::Line &line : m_mixer.lines()) {
        if (line.text != QLatin1String("KV3T7DRI=1"))
            times << line.atMs;
    }
    return times;
}

void TestPresetWire::answerKeepAlive()
{
    // Without any answer the link gives the mixer up after four silent periods.
    m_mixer.setAutoAnswer(QStringLiteral("KV3T7DRI=1"), "KV3T7DRI=1\r");
}

void TestPresetWire::cleanup()
{
    m_mixer.clearAutoAnswers();
    answerKeepAlive();
    // Answers still on their way must not reach the next case's control or flags.
    sendAndSettle({});
    DeviceType::getInstance()->setVarneVersion(false);
    QVERIFY(m_wire.link()->isConnected());
}

std::unique_ptr<PresetSettingsControl> TestPresetWire::showPage(bool varne8)
{
    DeviceType::getInstance()->setVarneVersion(varne8);
    auto control = std::make_unique<PresetSettingsControl>();
    m_mixer.clearLines();
    m_sentLines.clear();
    m_sentTimes.clear();
    control->pageVisibilityChanged(true);
    waitForPollEnd(varne8);
    m_mixer.clearLines();
    m_sentLines.clear();
    m_sentTimes.clear();
    return control;
}

void TestPresetWire::waitForPollEnd(bool varne8)
{
    // Every run of the poll ends with the model's last preset.
    const QString last = statusRequests({lastDeviceNumber(varne8)}).first();
    QVERIFY(QTest::qWaitFor([&] { return !m_sentLines.isEmpty() && m_sentLines.last() == last; }, Timeout));
    QVERIFY(m_mixer.waitForLine(last, Timeout));
}

void TestPresetWire::sendAndSettle(const QStringList &lines)
{
    // Preset lines are parsed at once and "EN" lines at the next flush, so one
    // marker of each kind, for numbers no preset has, closes the batch.
    BusRecorder bus({PresetValue, LevelValue});
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + '\r';
    m_mixer.send(bytes + "KV3T7PRE99=0,0\rKV3T7EN99=1,0,0,0,0\r");
    QVERIFY(QTest::qWaitFor(
        [&] {
            bool preset = false;
            bool level = false;
            for (const BusRecorder::Delivery &d : bus.deliveries) {
                if (d.key == PresetValue)
                    preset = preset || qSharedPointerCast<PresetParsedData>(d.data)->presetNumber() == 99;
                else
                    level = level || qSharedPointerCast<SettingsParsedData>(d.data)->channelNumber() == 99;
            }
            return preset && level;
        },
        Timeout));
}

void TestPresetWire::checkTiming(const QList<int> &expectedOffsets)
{
    QString fault = PresetCells::timingFault(m_sentTimes, expectedOffsets);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // Each interval that recurs often enough, by its median at the mixer's own clock.
    const QList<qint64> times = wireTimes();
    QCOMPARE(times.size(), expectedOffsets.size());
    QMap<int, QList<qint64>> stepsByPlan;
    for (int i = 1; i < expectedOffsets.size(); ++i)
        stepsByPlan[expectedOffsets.at(i) - expectedOffsets.at(i - 1)] << times.at(i) - times.at(i - 1);
    for (auto it = stepsByPlan.constBegin(); it != stepsByPlan.constEnd(); ++it) {
        if (it->size() >= MinMedianSteps) {
            fault = StepTiming::medianFault(*it, it.key());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }
}

void TestPresetWire::sequenceTiming_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("offsets");

    QList<int> resetOffsets{0};
    for (int n = 2; n <= 12; ++n)
        resetOffsets << 50 + (n - 2) * 100;

    QTest::newRow("status poll, Varne-14") << false << "show" << statusRequests(numbers(1, 12))
                                           << numbers(0, 550, 50);
    QTest::newRow("status poll, Varne-8") << true << "show" << statusRequests(numbers(1, 11, 2))
                                          << numbers(0, 250, 50);
    QTest::newRow("reset all, Varne-14") << false << "reset all" << resets(numbers(1, 12)) << resetOffsets;
    // The reset-all sequence sends 1 to 12 on both models.
    QTest::newRow("reset all, Varne-8") << true << "reset all" << resets(numbers(1, 12)) << resetOffsets;
    QTest::newRow("loaded report after the poll, Varne-14")
        << false << "KV3T7EN9=14,1,0,0,0" << statusRequests(numbers(9, 12)) << numbers(0, 150, 50);
    QTest::newRow("loaded report after the poll, Varne-8")
        << true << "KV3T7EN7=15,1,0,0,0" << statusRequests(numbers(7, 11, 2)) << numbers(0, 100, 50);
}

void TestPresetWire::sequenceTiming()
{
    QFETCH(bool, varne8);
    QFETCH(QString, start);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, offsets);

    std::unique_ptr<PresetSettingsControl> control;
    if (start == QLatin1String("show")) {
        DeviceType::getInstance()->setVarneVersion(varne8);
        control = std::make_unique<PresetSettingsControl>();
        m_mixer.clearLines();
        m_sentLines.clear();
        m_sentTimes.clear();
        control->pageVisibilityChanged(true);
    } else if (start == QLatin1String("reset all")) {
        control = showPage(varne8);
        control->startFactoryReset();
    } else {
        control = showPage(varne8);
        m_mixer.send(start.toLatin1() + '\r');
    }

    // Waited for in a real event loop, which keeps the control's timers on time.
    QVERIFY(m_mixer.waitInEventLoop([&] { return wireLines().size() >= expected.size(); },
                                    offsets.last() + LateSlackMs + Timeout));
    // The sequence ends after its last number.
    QTest::qWait(QuietWatchMs);
    QCOMPARE(wireLines(), expected);
    QCOMPARE(sentLines(), expected);
    checkTiming(offsets);
}

void TestPresetWire::clicks_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("changed");

    QTest::newRow("Varne-14 SAVE 1") << false << QStringList() << int(PresetCells::Save) << 1 << "KV3T7PRE1=0,1"
                                     << QStringList{"+SAVE1 lit"};
    QTest::newRow("Varne-14 SAVE 12") << false << QStringList() << int(PresetCells::Save) << 12
                                      << "KV3T7PRE12=0,1" << QStringList{"+SAVE12 lit"};
    QTest::newRow("Varne-8 SAVE 1") << true << QStringList() << int(PresetCells::Save) << 1 << "KV3T7PRE1=0,1"
                                    << QStringList{"+SAVE1 lit"};
    QTest::newRow("Varne-8 SAVE 6") << true << QStringList() << int(PresetCells::Save) << 6 << "KV3T7PRE11=0,1"
                                    << QStringList{"+SAVE6 lit"};
    // A stored preset stays stored when saved again; its cell is lit already.
    QTest::newRow("Varne-14 SAVE 4, stored") << false << QStringList{"KV3T7PRE4=0,1"} << int(PresetCells::Save) << 4
                                             << "KV3T7PRE4=0,1" << QStringList();
    QTest::newRow("Varne-14 LOAD 7") << false << QStringList{"KV3T7PRE7=0,1"} << int(PresetCells::Load) << 7
                                     << "KV3T7PRE7=1" << QStringList{"+LOAD7 lit"};
    QTest::newRow("Varne-14 LOAD 12, 3 loaded")
        << false << QStringList{"KV3T7PRE3=1,1", "KV3T7PRE12=0,1"} << int(PresetCells::Load) << 12
        << "KV3T7PRE12=1" << QStringList{"+LOAD12 lit", "-LOAD3 lit"};
    QTest::newRow("Varne-8 LOAD 4, 2 loaded")
        << true << QStringList{"KV3T7PRE3=1,1", "KV3T7PRE7=0,1"} << int(PresetCells::Load) << 4 << "KV3T7PRE7=1"
        << QStringList{"+LOAD4 lit", "-LOAD2 lit"};
    QTest::newRow("Varne-8 LOAD 4, none loaded") << true << QStringList{"KV3T7PRE7=0,1"} << int(PresetCells::Load)
                                                 << 4 << "KV3T7PRE7=1" << QStringList{"+LOAD4 lit"};
    // The loaded one again: lit by the click and darkened at once, until the mixer reports it.
    QTest::newRow("Varne-8 LOAD 2, the loaded one") << true << QStringList{"KV3T7PRE3=1,1"}
                                                    << int(PresetCells::Load) << 2 << "KV3T7PRE3=1"
                                                    << QStringList{"-LOAD2 lit"};
    QTest::newRow("Varne-14 RESET 5") << false << QStringList{"KV3T7PRE5=0,1"} << int(PresetCells::Reset) << 5
                                      << "KV3T7PRE5=0,0" << QStringList{"+RESET5 lit"};
    QTest::newRow("Varne-8 RESET 3") << true << QStringList{"KV3T7PRE5=0,1"} << int(PresetCells::Reset) << 3
                                     << "KV3T7PRE5=0,0" << QStringList{"+RESET3 lit"};
    QTest::newRow("Varne-8 RESET 6") << true << QStringList{"KV3T7PRE11=0,1"} << int(PresetCells::Reset) << 6
                                     << "KV3T7PRE11=0,0" << QStringList{"+RESET6 lit"};
}

void TestPresetWire::clicks()
{
    QFETCH(bool, varne8);
    QFETCH(QStringList, reports);
    QFETCH(int, kind);
    QFETCH(int, key);
    QFETCH(QString, line);
    QFETCH(QStringList, changed);

    auto control = showPage(varne8);
    sendAndSettle(reports);
    QVERIFY(wireLines().isEmpty());
    const QStringList before = state(*control);

    PresetElementControl *cell = PresetCells::cell(*control, Kind(kind), key);
    QVERIFY(cell);
    cell->buttonClicked();
    // The bus is synchronous: the cells have changed and the line has gone to the link.
    QCOMPARE(changes(before, state(*control)), changed);
    QCOMPARE(sentLines(), QStringList{line});

    // A selection after it marks the end: the click sent its one line and nothing else.
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new UpdatedSettingValues(13, 15)),
                                      QString::fromLatin1(PublishKeys::ChangedLevel));
    QVERIFY(m_mixer.waitForLine(QStringLiteral("KV3T7EN13=15"), Timeout));
    QCOMPARE(wireLines(), (QStringList{line, "KV3T7EN13=15"}));
}

void TestPresetWire::reports_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QStringList>("asked");

    const QStringList none;
    auto storedAndLoaded = [](int key) {
        const QString k = QString::number(key);
        return QStringList{"+LOAD" + k + " enabled", "+LOAD" + k + " lit", "+RESET" + k + " enabled",
                           "+SAVE" + k + " lit", "+SAVE" + k + " stored", "+loadChannel " + k,
                           "+resetEnable", "-loadChannel -1"};
    };
    auto storedOnly = [](int key) {
        const QString k = QString::number(key);
        return QStringList{"+LOAD" + k + " enabled", "+RESET" + k + " enabled", "+SAVE" + k + " lit",
                           "+SAVE" + k + " stored", "+resetEnable"};
    };

    QTest::newRow("Varne-8 PRE3 loaded, stored: key 2") << true << none << "KV3T7PRE3=1,1" << storedAndLoaded(2) << none;
    QTest::newRow("Varne-14 PRE3 loaded, stored: key 3") << false << none << "KV3T7PRE3=1,1" << storedAndLoaded(3)
                                                         << none;
    QTest::newRow("Varne-14 PRE12 stored") << false << none << "KV3T7PRE12=0,1" << storedOnly(12) << none;
    QTest::newRow("Varne-8 PRE11 stored: key 6") << true << none << "KV3T7PRE11=0,1" << storedOnly(6) << none;
    QTest::newRow("Varne-8 PRE4: no such preset") << true << none << "KV3T7PRE4=0,1" << none << none;
    QTest::newRow("Varne-8 PRE12: no such preset") << true << none << "KV3T7PRE12=0,1" << none << none;
    QTest::newRow("Varne-8 PRE13: no such preset") << true << none << "KV3T7PRE13=0,1" << none << none;
    QTest::newRow("Varne-14 PRE13: no such preset") << false << none << "KV3T7PRE13=0,1" << none << none;
    QTest::newRow("Varne-14 PRE0: no such preset") << false << none << "KV3T7PRE0=0,1" << none << none;
    QTest::newRow("Varne-14 PRE5 deleted, the only stored one")
        << false << QStringList{"KV3T7PRE5=1,1"} << "KV3T7PRE5=0,0"
        << QStringList{"+loadChannel -1", "-LOAD5 enabled", "-LOAD5 lit", "-RESET5 enabled", "-SAVE5 lit",
                       "-SAVE5 stored", "-loadChannel 5", "-resetEnable"}
        << none;
    QTest::newRow("Varne-14 PRE5 deleted, 6 still stored")
        << false << QStringList{"KV3T7PRE6=0,1", "KV3T7PRE5=0,1"} << "KV3T7PRE5=0,0"
        << QStringList{"-LOAD5 enabled", "-RESET5 enabled", "-SAVE5 lit", "-SAVE5 stored"} << none;
    QTest::newRow("Varne-14 PRE6 no longer loaded")
        << false << QStringList{"KV3T7PRE6=1,1"} << "KV3T7PRE6=0,1"
        << QStringList{"+loadChannel -1", "-LOAD6 lit", "-loadChannel 6"} << none;
    QTest::newRow("Varne-14 garbled flag") << false << none << "KV3T7PRE3=2,1" << none << none;
    QTest::newRow("Varne-14 extra field") << false << none << "KV3T7PRE3=1,1,1" << none << none;
    QTest::newRow("Varne-14 three-digit preset") << false << none << "KV3T7PRE103=1,1" << none << none;

    QTest::newRow("Varne-14 EN type 14: 4 loaded")
        << false << none << "KV3T7EN4=14,1,0,0,0" << QStringList{"+LOAD4 lit", "+loadChannel 4", "-loadChannel -1"}
        << statusRequests(numbers(4, 12));
    QTest::newRow("Varne-8 EN type 15: device 5 is key 3")
        << true << none << "KV3T7EN5=15,1,0,0,0" << QStringList{"+LOAD3 lit", "+loadChannel 3", "-loadChannel -1"}
        << statusRequests(numbers(5, 11, 2));
    QTest::newRow("Varne-14 EN type 14: 4 not loaded")
        << false << QStringList{"KV3T7PRE4=1,1"} << "KV3T7EN4=14,0,0,0,0"
        << QStringList{"+loadChannel -1", "-LOAD4 lit", "-loadChannel 4"} << statusRequests(numbers(4, 12));
    QTest::newRow("Varne-8 EN type 15, even device number") << true << none << "KV3T7EN4=15,1,0,0,0" << none << none;
    QTest::newRow("Varne-8 EN type 15, device 13") << true << none << "KV3T7EN13=15,1,0,0,0" << none << none;
    QTest::newRow("Varne-14 EN type 14, preset 13") << false << none << "KV3T7EN13=14,1,0,0,0" << none << none;
    // Type 14 is the equalizer's upper half on the Varne-8.
    QTest::newRow("Varne-8 EN type 14") << true << none << "KV3T7EN3=14,1,0,0,0" << none << none;
}

void TestPresetWire::reports()
{
    QFETCH(bool, varne8);
    QFETCH(QStringList, before);
    QFETCH(QString, line);
    QFETCH(QStringList, changed);
    QFETCH(QStringList, asked);

    auto control = showPage(varne8);
    sendAndSettle(before);
    QVERIFY(m_sentLines.isEmpty());
    const QStringList was = state(*control);

    sendAndSettle({line});
    QCOMPARE(changes(was, state(*control)), changed);
    if (asked.isEmpty()) {
        // A restarted poll would have sent its first request during the delivery.
        QCOMPARE(sentLines(), QStringList());
        QCOMPARE(wireLines(), QStringList());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(wireLines().size(), asked.size(), Timeout);
    QTest::qWait(QuietWatchMs);
    QCOMPARE(wireLines(), asked);
}

void TestPresetWire::loadedReportNeverSkipsAPreset_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<int>("reported");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("ahead");

    // The mixer reports a preset while the poll is still short of it: the
    // poll goes on and asks every preset once.
    QTest::newRow("Varne-14, loaded, ahead of the poll") << false << 1 << 12 << true << true;
    QTest::newRow("Varne-14, not loaded, ahead of the poll") << false << 1 << 10 << false << true;
    QTest::newRow("Varne-8, loaded, ahead of the poll") << true << 1 << 11 << true << true;
    // Behind the poll's position, it asks again from the reported preset.
    QTest::newRow("Varne-14, loaded, behind the poll") << false << 8 << 3 << true << false;
    QTest::newRow("Varne-8, loaded, behind the poll") << true << 7 << 3 << true << false;
}

void TestPresetWire::loadedReportNeverSkipsAPreset()
{
    QFETCH(bool, varne8);
    QFETCH(int, trigger);
    QFETCH(int, reported);
    QFETCH(bool, loaded);
    QFETCH(bool, ahead);

    const int step = pollStep(varne8);
    const int last = lastDeviceNumber(varne8);
    const QList<int> all = numbers(1, last, step);
    // Every preset answers stored; the first time the trigger is asked, the
    // mixer also reports the loaded preset, as after a load on its front panel.
    for (int n : all)
        m_mixer.setAutoAnswer(statusRequests({n}).first(), QStringLiteral("KV3T7PRE%1=0,1\r").arg(n).toLatin1());
    const QByteArray report =
        QStringLiteral("KV3T7EN%1=%2,%3,0,0,0\r").arg(reported).arg(varne8 ? 15 : 14).arg(loaded ? 1 : 0).toLatin1();
    bool reportSent = false;
    const QString triggerLine = statusRequests({trigger}).first();
    QMetaObject::Connection reporter = connect(&m_mixer, &FakeMixer::lineReceived, this, [&](const QString &line) {
        if (line == triggerLine && !reportSent) {
            reportSent = true;
            m_mixer.send(report);
        }
    });
    auto disconnectReporter = qScopeGuard([&] { disconnect(reporter); });

    // A report arriving late on a busy machine tests the other branch: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DeviceType::getInstance()->setVarneVersion(varne8);
        ReportProbe probe(QLatin1String(varne8 ? "Varne8Preset" : "preset"), &m_sentLines);
        auto control = std::make_unique<PresetSettingsControl>();
        m_sentLines.clear();
        m_sentTimes.clear();
        control->pageVisibilityChanged(true);
        QTRY_VERIFY_WITH_TIMEOUT(probe.seen, Timeout);

        const QList<int> prefix = probe.askedBefore;
        QVERIFY(!prefix.isEmpty());
        QCOMPARE(prefix, numbers(1, prefix.last(), step));
        const bool running = prefix.last() < last;
        const int next = prefix.last() + step;
        if (ahead && !(running && next < reported)) {
            qWarning("the report came after the poll had reached preset %d; trying again", prefix.last());
            waitForPollEnd(varne8);
            reportSent = false;
            continue;
        }

        QList<int> expected;
        if (running && next < reported)
            expected = all;
        else
            expected = prefix + numbers(reported, last, step);
        const QStringList expectedLines = statusRequests(expected);
        waitForPollEnd(varne8);
        QTest::qWait(QuietWatchMs);
        QCOMPARE(sentLines(), expectedLines);

        // Every preset was asked, so every stored preset's LOAD button can be pressed.
        sendAndSettle({});
        for (int key = 1; key <= (varne8 ? 6 : 12); ++key)
            QVERIFY2(control->getLoadElement(key)->buttonEnable(),
                     qPrintable(QStringLiteral("LOAD %1 stayed disabled").arg(key)));
        return;
    }
    QFAIL("the report never came while the poll was short of it");
}

// Shown, hidden and shown again while the first poll runs: it starts again at
// 1 and runs once, with one pending step.
void TestPresetWire::showHideShowRestartsThePoll()
{
    auto control = std::make_unique<PresetSettingsControl>();
    m_sentLines.clear();
    control->pageVisibilityChanged(true);
    QVERIFY(QTest::qWaitFor([&] { return m_sentLines.size() >= 3; }, Timeout));
    const int firstRun = m_sentLines.size();
    control->pageVisibilityChanged(false);
    control->pageVisibilityChanged(true);
    waitForPollEnd(false);
    QTest::qWait(QuietWatchMs);

    QList<int> asked;
    for (const QString &line : qAsConst(m_sentLines))
        asked << requestedNumber(line);
    QCOMPARE(asked, numbers(1, firstRun) + numbers(1, 12));
}

// A second start while the sequence runs begins again at 1; nothing is sent
// twice per start. Started again at each second number, every start also
// gives one first step to judge.
void TestPresetWire::resetAllAgainStartsOver()
{
    constexpr int Starts = 12;
    const QString first = resets({1}).first();
    const QString second = resets({2}).first();
    auto control = std::make_unique<PresetSettingsControl>();
    m_mixer.clearLines();
    m_sentLines.clear();
    control->resetClicked(0);
    QVERIFY(control->resetButtonState());
    // The first run is cut in its 100 ms steps, the others just after their first step.
    QVERIFY(m_mixer.waitInEventLoop([&] { return m_sentLines.size() >= 3; }, Timeout));
    QList<int> runs; // the lengths of the runs cut short
    int runStart = 0;
    for (int start = 1; start < Starts; ++start) {
        if (start > 1)
            QVERIFY(m_mixer.waitInEventLoop([&] { return m_mixer.count(second) == start; }, Timeout));
        runs << m_sentLines.size() - runStart;
        runStart = m_sentLines.size();
        control->resetClicked(0);
    }
    QVERIFY(m_mixer.waitInEventLoop([&] { return m_mixer.count(resets({12}).first()) == 1; },
                                    1050 + LateSlackMs + Timeout));
    QTest::qWait(QuietWatchMs);
    QStringList expected;
    for (int run : qAsConst(runs))
        expected << resets(numbers(1, run));
    expected << resets(numbers(1, 12));
    QCOMPARE(sentLines(), expected);
    QTRY_COMPARE_WITH_TIMEOUT(wireLines(), expected, Timeout);

    QList<qint64> firstSteps;
    const QList<FakeMixer::Line> lines = m_mixer.lines();
    for (int i = 1; i < lines.size(); ++i) {
        if (lines.at(i).text == second && lines.at(i - 1).text == first)
            firstSteps << lines.at(i).atMs - lines.at(i - 1).atMs;
    }
    QCOMPARE(firstSteps.size(), Starts);
    const QString fault = StepTiming::medianFault(firstSteps, ResetFirstStepMs);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_GUILESS_MAIN(TestPresetWire)
#include "tst_presetwire.moc"
