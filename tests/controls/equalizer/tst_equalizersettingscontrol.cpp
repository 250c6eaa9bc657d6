// The equalizer control at the wire: the fake mixer's lines go through the
// real link, parser selector, parsers and publisher to the control, and what
// the control and its bands publish goes through the real command generator
// back to the fake mixer. One link per process, so the cases share one
// connection and each leaves it connected for the next.
#include "controls/equalizer/EqualizerSettingsControl.h"
#include "controls/mix/SettingsChannelStripControl.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/PublishKeys.h"
#include "core/SettingsParsedData.h"
#include "core/UpdatedSettingValues.h"
#include "device/CommandGenerator.h"
#include "device/ParsedDataPublisher.h"
#include "device/TcpAdaptor.h"
#include "support/BusRecorder.h"
#include "support/FakeMixer.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Bands = QVector<int>;

namespace {
// Milliseconds. Waits return as soon as their condition holds, so this long limit costs time only
// when something fails.
const int Timeout = 10000;
const QString EqualizerValue = QStringLiteral("EqualizerValue");
// Bus key of the type-14 reports, which carry the upper half. Only a control built for the Varne-8
// subscribes to it.
const QString UpperHalfValue = QStringLiteral("preset");
const QString LevelValue = QStringLiteral("LevelValue");

// Channel 99 marks the end of what a step caused, in both directions; it
// sorts after every band in the parser selector's batch.
const int SyncChannel = 99;
// The pattern ends at "=", so it matches only the value commands sync() causes on channel 99.
// linesAtMixer() uses it to drop them from what the cases compare.
const QRegularExpression SyncLine(QStringLiteral("^KV3T7EN99="));

Bands zeros()
{
    return Bands(12, 0);
}

// Twelve band values, given from band 1 upwards; the rest stay 0.
Bands bands(std::initializer_list<int> values)
{
    // Starting from twelve zeros means a short list fills only the lowest bands: bands({3}) is 3
    // followed by eleven zeros. The list may hold at most twelve values.
    Bands out = zeros();
    int i = 0;
    for (int v : values)
        out[i++] = v;
    return out;
}

// A type-13 (or other) report of the mixer for one device channel.
QString report(int channel, int value, int settingType = 13)
{
    // On the wire the setting type comes before the value, the reverse of the parameter order:
    // report(5, -3) gives "KV3T7EN5=13,-3,0,0,0".
    return QStringLiteral("KV3T7EN%1=%2,%3,0,0,0").arg(channel).arg(settingType).arg(value);
}

// Bands 1 to 12 with the given values, as one burst.
QString fullReport(const Bands &values)
{
    // Bands count from 1 and the vector from 0, hence band - 1. The result is a ready "<" step for
    // runStep(), which splits at spaces; a report line contains none, so it stays whole.
    QStringList lines;
    for (int band = 1; band <= 12; ++band)
        lines.append(report(band, values.at(band - 1)));
    return QStringLiteral("< ") + lines.join(QLatin1Char(' '));
}

// The commands Restore All is expected to send, one "=0" per channel. The order of the channels
// matters, because the cases compare the mixer's lines as an ordered list.
QStringList restoreLines(const QList<int> &channels)
{
    QStringList lines;
    for (int channel : channels)
        lines.append(QStringLiteral("KV3T7EN%1=0").arg(channel));
    return lines;
}

// Device channels in the order Restore All sends them. On the Varne-8 band n sits on channel 2n -
// 1, so bands 1 to 6 use 1, 3, 5, 7, 9 and 11.
const QList<int> AllBands{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const QList<int> HalfBands{1, 3, 5, 7, 9, 11};

// Puts a type-13 report straight on the bus, without link or parser. The subscribers have handled
// it when the call returns, so a test can check the control on the next line without sync(). The
// value is a double, so fractions can be tested too.
void publishReport(int channel, double value)
{
    // Both pointers share one reference count: the typed one fills in the fields, the QObject one
    // is what the bus takes.
    QSharedPointer<QObject> data(new SettingsParsedData);
    auto parsed = qSharedPointerCast<SettingsParsedData>(data);
    parsed->setChannelNumber(channel);
    parsed->setChannelSettings(13);
    parsed->setSettingValue(value);
    KeyMapper::getInstance()->publish(data, EqualizerValue);
}

// A key without a relay counts as 0, so callers can compare counts without first asking whether
// the key exists.
int subscribers(const QString &key)
{
    HelperSignalObject *relay = KeyMapper::value(key);
    return relay ? relay->subscriberCount() : 0;
}
} // namespace

// The mixer, the link and the sync counter live as long as the test object, while each test builds
// its own control. Qt Test runs initTestCase() first, cleanup() after each test function and each
// data row, and cleanupTestCase() last.
class TestEqualizerSettingsControl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void messageSequences_data();
    void messageSequences();
    void bandLabels_data();
    void bandLabels();
    void bandElements();
    void answerNotifiesBeforeBandsChange();
    void valuesTruncateTowardZero();
    void silentMixerKeepsBufferBounded();
    void subscriptionsFollowVisibility();
    void showingLightsTheTabsHalf();
    void upperHalfReleasedAfterModelChange();
    void destroyedWhileVisibleReleasesKeys();

private:
    void runStep(EqualizerSettingsControl &control, const QString &step);
    void sync();
    QStringList linesAtMixer() const;
    std::unique_ptr<EqualizerSettingsControl> makeControl(bool varne8);

    FakeMixer m_mixer;
    TcpAdaptor *m_link = nullptr;
    CommandGenerator *m_generator = nullptr;
    ParsedDataPublisher *m_publisher = nullptr;
    // Runs on through all cases instead of restarting, so two syncs in a row never use the same
    // value, even across a test boundary.
    int m_syncCount = 0;
};

void TestEqualizerSettingsControl::initTestCase()
{
    // The mixer has to listen before the link is told to connect, since the port passed below
    // belongs to that listening socket.
    QVERIFY(m_mixer.listen());
    m_link = TcpAdaptor::getInstance();
    m_generator = CommandGenerator::getInstance();
    m_publisher = ParsedDataPublisher::getInstance();
    // Joins the outgoing half: every command the generator emits goes to the link.
    // Qt::UniqueConnection keeps a second identical connection from being made, which would send
    // each command twice and break the line comparisons.
    connect(m_generator, &ICommandGenerator::TCPWrite, m_link, &ITcpAdaptor::sendToServer, Qt::UniqueConnection);
    emit m_link->connectToHost(m_mixer.address(), m_mixer.port());
    // Both ends are awaited, because the link can report a connection before the mixer has
    // accepted it. After this the cases can send in either direction.
    QTRY_VERIFY_WITH_TIMEOUT(m_link->isConnected(), Timeout);
    QVERIFY(m_mixer.waitForConnection(Timeout));
}

void TestEqualizerSettingsControl::cleanupTestCase()
{
    // The generator goes before the link, so its TCPWrite connection is gone by the time the link
    // is deleted.
    delete m_generator;
    delete m_link;
    delete m_publisher;
}

void TestEqualizerSettingsControl::cleanup()
{
    // The model flag is global state, so it goes back to Varne-14 for the next case. The test's
    // local control and recorders are already destroyed here; a key that still exists would mean a
    // subscription outlived its owner.
    DeviceType::getInstance()->setVarneVersion(false);
    QVERIFY(!KeyMapper::contains(EqualizerValue));
    QVERIFY(!KeyMapper::contains(UpperHalfValue));
}

// The caller owns the control, which starts hidden: it subscribes to nothing and takes no reports
// until pageVisibilityChanged(true).
std::unique_ptr<EqualizerSettingsControl> TestEqualizerSettingsControl::makeControl(bool varne8)
{
    // The Output 2 labels follow the model at construction.
    DeviceType::getInstance()->setVarneVersion(varne8);
    return std::make_unique<EqualizerSettingsControl>();
}

// Everything the step caused has been delivered both ways: a report of the
// mixer after the step's reports has reached the bus, and a command sent
// after the control's reactions has reached the mixer.
void TestEqualizerSettingsControl::sync()
{
    // Runs 1, 2, ... 99, 0, 1 and so on. As the value differs from that of the sync before, a late
    // delivery of the earlier marker can't end this wait too soon.
    const int value = ++m_syncCount % 100;
    // Must subscribe before the line is sent, or the marker could pass unseen.
    BusRecorder level({LevelValue});
    // A type-1 report, which comes out under LevelValue. For value 7 the line is
    // "KV3T7EN99=1,7,0,0,0".
    m_mixer.send(QStringLiteral("KV3T7EN%1=1,%2,0,0,0\r").arg(SyncChannel).arg(value).toLatin1());
    // qWaitFor runs the event loop while it waits, and the sockets need that to deliver anything.
    // Channel and value are both checked, since other level reports use the same key.
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (const BusRecorder::Delivery &d : qAsConst(level.deliveries)) {
                const auto data = qSharedPointerCast<SettingsParsedData>(d.data);
                if (data->channelNumber() == SyncChannel && int(data->settingValue()) == value)
                    return true;
            }
            return false;
        },
        Timeout));
    // The second half starts only after the incoming marker has arrived, so commands the control
    // sent in reaction to the step's reports are ahead of this one. Value 7 leaves as
    // "KV3T7EN99=7".
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new UpdatedSettingValues(SyncChannel, value)),
                                      QString::fromLatin1(PublishKeys::ChangedLevel));
    QVERIFY(m_mixer.waitForLine(QStringLiteral("KV3T7EN%1=%2").arg(SyncChannel).arg(value), Timeout));
}

QStringList TestEqualizerSettingsControl::linesAtMixer() const
{
    // Works on a copy, so the mixer's own record stays whole; the remaining lines keep their
    // order.
    QStringList lines = m_mixer.lineTexts();
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString &l) { return SyncLine.match(l).hasMatch(); }),
                lines.end());
    return lines;
}

// Steps: "< line line ..." the mixer sends the lines in one write;
// "click 1|2", "restore 1|2" the page's calls; "drag <output> <band> <value>"
// the user moves a band's slider; "hide", "show" the page's visibility;
// "pending <n>" the number of band reports held back at that point;
// "out1 <12 values>" the Output 1 bands at that point.
void TestEqualizerSettingsControl::runStep(EqualizerSettingsControl &control, const QString &step)
{
    // Missing words read as empty strings through value(), so an incomplete step ends in a failed
    // check or an unknown verb, not in an index error. A failing check leaves only this function,
    // which is why the caller tests currentTestFailed().
    const QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.value(0);
    if (verb == QLatin1String("<")) {
        // Each line gets its own carriage return, but all of them go out in a single write, so a
        // burst travels together as one from the device would.
        QByteArray bytes;
        for (int i = 1; i < words.size(); ++i)
            bytes += words.at(i).toLatin1() + '\r';
        m_mixer.send(bytes);
    } else if (verb == QLatin1String("click")) {
        words.value(1) == QLatin1String("1") ? control.onAdjustOut1Clicked() : control.onAdjustOut2Clicked();
    } else if (verb == QLatin1String("restore")) {
        words.value(1) == QLatin1String("1") ? control.restoreAllOut1() : control.restoreAllOut2();
    } else if (verb == QLatin1String("drag")) {
        const int band = words.value(2).toInt();
        // The getters return null for a band outside 1 to 12, so the check below must come before
        // the element is used.
        const auto element = words.value(1) == QLatin1String("1") ? control.getOut1Band(band)
                                                                   : control.getOut2Band(band);
        QVERIFY(element);
        element->onvalueChanged(words.value(3).toInt());
    } else if (verb == QLatin1String("hide") || verb == QLatin1String("show")) {
        control.pageVisibilityChanged(verb == QLatin1String("show"));
    } else if (verb == QLatin1String("pending")) {
        // Only reads the control, so it returns without a sync; the step before has already
        // settled everything.
        QCOMPARE(control.pendingValueCount(), words.value(1).toInt());
        return;
    } else if (verb == QLatin1String("out1")) {
        Bands expected;
        for (int i = 1; i < words.size(); ++i)
            expected.append(words.at(i).toInt());
        // Compared as whole vectors, so the step must list all twelve values; a shorter list fails
        // on size.
        Bands shown;
        for (int band = 1; band <= 12; ++band)
            shown.append(control.getOut1Band(band)->currentValue());
        QCOMPARE(shown, expected);
        return;
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
    }
    sync();
}

void TestEqualizerSettingsControl::messageSequences_data()
{
    // "lines" holds the commands expected at the mixer, in order and without the sync marker.
    // "out1", "out2" and "out1Selected" describe the control after the last step.
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Bands>("out1");
    QTest::addColumn<Bands>("out2");
    QTest::addColumn<bool>("out1Selected");

    // The twelve values all differ and include both ends of the range, so two swapped bands or a
    // shifted index would show.
    const Bands report14 = bands({-7, -5, -3, -1, 0, 1, 3, 5, 7, 2, -2, 4});
    const QString query = QStringLiteral("KV3T7EN14?");
    // The answer to the query is itself a type-13 report on channel 14: value 1 names Output 1 and
    // 0 names Output 2.
    const QString answer1 = QStringLiteral("< ") + report(14, 1);
    const QString answer0 = QStringLiteral("< ") + report(14, 0);

    // Varne-14: the report waits for the answer to the active-output query.
    QTest::newRow("14: report, answer Output 1")
        << false << QStringList{fullReport(report14), "pending 12", "out1 0 0 0 0 0 0 0 0 0 0 0 0", answer1, "pending 0"}
        << QStringList{query} << report14 << zeros() << true;
    QTest::newRow("14: report, answer Output 2")
        << false << QStringList{fullReport(report14), "pending 12", answer0, "pending 0"} << QStringList{query}
        << zeros() << report14 << false;
    // A value that is neither 0 nor 1 names no output: the band stays in the buffer, neither
    // output changes and Output 1 stays lit.
    QTest::newRow("14: answer 2 keeps the buffer")
        << false << QStringList{"< " + report(1, 3), "< " + report(14, 2), "pending 1"} << QStringList{query}
        << zeros() << zeros() << true;
    QTest::newRow("14: answer 2, then 0 applies the buffer")
        << false << QStringList{"< " + report(1, 3), "< " + report(14, 2), answer0} << QStringList{query} << zeros()
        << bands({3}) << false;
    // Only a report for band 1 starts collecting. Band 5 alone is applied at once to the lit
    // output, with no query and nothing pending.
    QTest::newRow("14: band 5 at creation goes to Output 1")
        << false << QStringList{"< " + report(5, -3)} << QStringList{} << bands({0, 0, 0, 0, -3}) << zeros() << true;
    QTest::newRow("14: band 5 after selecting Output 2 goes to Output 2")
        << false << QStringList{"click 2", "< " + report(5, 4)} << QStringList{"KV3T7EN15=1"} << zeros()
        << bands({0, 0, 0, 0, 4}) << false;
    // Band 5 comes in a separate write after band 1 and still joins the buffer, because collecting
    // lasts until an answer arrives.
    QTest::newRow("14: while collecting, later bands wait too")
        << false << QStringList{"< " + report(1, 1), "< " + report(5, 5), "pending 2", answer1} << QStringList{query}
        << bands({1, 0, 0, 0, 5}) << zeros() << true;
    // Each band 1 sends its own query, hence two. The repeated bands replace their entries instead
    // of adding new ones: band 1 goes from 2 to -2, band 3 from 3 to -4, and pending stays at 2.
    QTest::newRow("14: a second band 1 asks again, the newest value wins")
        << false
        << QStringList{"< " + report(1, 2) + " " + report(3, 3), "< " + report(1, -2) + " " + report(3, -4),
                       "pending 2", answer1}
        << QStringList{query, query} << bands({-2, 0, -4}) << zeros() << true;
    // Channel 14 is left out of this row because there it would be an answer to the query.
    QTest::newRow("14: channels 0, 13, 15 and 16 change nothing")
        << false << QStringList{"< " + report(0, 5) + " " + report(13, 5) + " " + report(15, 5) + " " + report(16, 5)}
        << QStringList{} << zeros() << zeros() << true;
    QTest::newRow("14: other setting types do not reach the control")
        << false << QStringList{"< " + report(5, 5, 2) + " " + report(6, 5, 14)} << QStringList{} << zeros()
        << zeros() << true;
    // Clicking the output that is already lit still sends its command, so three clicks give three
    // lines.
    QTest::newRow("14: output buttons")
        << false << QStringList{"click 2", "click 1", "click 1"}
        << QStringList{"KV3T7EN15=1", "KV3T7EN14=1", "KV3T7EN14=1"} << zeros() << zeros() << true;
    // Setting the same value twice sends it twice; the control does not filter out repeats.
    QTest::newRow("14: drags")
        << false << QStringList{"drag 1 5 -3", "drag 1 12 7", "drag 1 12 7"}
        << QStringList{"KV3T7EN5=-3", "KV3T7EN12=7", "KV3T7EN12=7"} << bands({0, 0, 0, 0, -3, 0, 0, 0, 0, 0, 0, 7})
        << zeros() << true;
    // A band set while the report waits was set after the mixer sent it.
    QTest::newRow("14: a band moved while the report waits keeps the move")
        << false << QStringList{fullReport(report14), "pending 12", "drag 1 3 6", "pending 11", answer1, "pending 0"}
        << QStringList{query, "KV3T7EN3=6"} << bands({-7, -5, 6, -1, 0, 1, 3, 5, 7, 2, -2, 4}) << zeros() << true;
    // Restore All empties the buffer, so the late answer finds nothing to apply and can't bring
    // the old values back over the zeros.
    QTest::newRow("14: Restore All while the report waits")
        << false << QStringList{fullReport(report14), "restore 1", "pending 0", answer1}
        << (QStringList{query} + restoreLines(AllBands)) << zeros() << zeros() << true;
    QTest::newRow("14: Restore All on Output 1")
        << false << QStringList{fullReport(report14), answer1, "restore 1"} << (QStringList{query} + restoreLines(AllBands))
        << zeros() << zeros() << true;
    // The same twelve lines as for Output 1: a band command names the band's channel but not the
    // output.
    QTest::newRow("14: Restore All on Output 2")
        << false << QStringList{fullReport(report14), answer0, "restore 2"} << (QStringList{query} + restoreLines(AllBands))
        << zeros() << zeros() << false;
    // 9 and -12 lie outside the slider's -7 to 7. The bands show them unclamped, and the empty
    // line list proves no corrected value goes back to the mixer.
    QTest::newRow("14: a value beyond the range is kept, not sent back")
        << false << QStringList{"< " + report(2, 9) + " " + report(3, -12)} << QStringList{} << bands({0, 9, -12})
        << zeros() << true;
    // Reports that arrive while hidden are lost, not replayed on "show". The hidden band 1 also
    // starts no collecting: no query is sent, and band 6 is applied at once afterwards.
    QTest::newRow("14: a hidden page takes no reports")
        << false << QStringList{"hide", "< " + report(1, 3) + " " + report(5, 3), "show", "< " + report(6, 2)}
        << QStringList{} << bands({0, 0, 0, 0, 0, 2}) << zeros() << true;

    // Varne-8: the halves come as setting types 13 and 14 on device channels 1, 3, ... 11.
    QTest::newRow("8: lower half")
        << true
        << QStringList{"< " + report(1, 1) + " " + report(3, 2) + " " + report(5, 3) + " " + report(7, 4) + " "
                       + report(9, 5) + " " + report(11, 6)}
        << QStringList{} << bands({1, 2, 3, 4, 5, 6}) << zeros() << true;
    // Type 14 fills the Output 2 bands and lights that half without a click. Channel 11 is band 6,
    // from (11 + 1) / 2.
    QTest::newRow("8: upper half")
        << true << QStringList{"< " + report(1, -1, 14) + " " + report(11, 4, 14)} << QStringList{} << zeros()
        << bands({-1, 0, 0, 0, 0, 4}) << false;
    // Each report undoes the click before it: type 13 lights the lower half after "click 2", type
    // 14 the upper after "click 1". The last report therefore decides the final state. Channel 14
    // is no answer to a query on this model.
    QTest::newRow("8: even, 13 and above change no band, but name the half")
        << true
        << QStringList{"click 2", "< " + report(8, 5) + " " + report(13, 5) + " " + report(14, 1), "click 2",
                       "< " + report(15, 5, 14) + " " + report(2, 5, 14), "click 1",
                       "< " + report(17, 5, 14)}
        << QStringList{"KV3T7EN13=14", "KV3T7EN13=14", "KV3T7EN13=13"} << zeros() << zeros() << false;
    QTest::newRow("8: a lower report after the upper names the lower half")
        << true << QStringList{"< " + report(3, 2, 14), "< " + report(3, -2)} << QStringList{} << bands({0, -2})
        << bands({0, 2}) << true;
    // Here the buttons select a setting type on channel 13, with 14 for the upper half and 13 for
    // the lower, instead of writing 1 to channel 14 or 15.
    QTest::newRow("8: half buttons") << true << QStringList{"click 2", "click 1"}
                                     << QStringList{"KV3T7EN13=14", "KV3T7EN13=13"} << zeros() << zeros() << true;
    // Band 6 of the upper half goes out on channel 11, the same channel as band 6 of the lower
    // half; the type selected by "click 2" tells them apart.
    QTest::newRow("8: drags") << true << QStringList{"drag 1 1 2", "click 2", "drag 2 6 -3"}
                              << QStringList{"KV3T7EN1=2", "KV3T7EN13=14", "KV3T7EN11=-3"} << bands({2})
                              << bands({0, 0, 0, 0, 0, -3}) << false;
    QTest::newRow("8: Restore All on the lower half")
        << true << QStringList{"< " + report(1, 3) + " " + report(11, 3), "restore 1"} << restoreLines(HalfBands)
        << zeros() << zeros() << true;
    QTest::newRow("8: Restore All on the upper half")
        << true << QStringList{"click 2", "restore 2"} << (QStringList{"KV3T7EN13=14"} + restoreLines(HalfBands))
        << zeros() << zeros() << false;
}

void TestEqualizerSettingsControl::messageSequences()
{
    QFETCH(bool, varne8);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, lines);
    QFETCH(Bands, out1);
    QFETCH(Bands, out2);
    QFETCH(bool, out1Selected);

    auto control = makeControl(varne8);
    // Showing the page subscribes it. The sync and clearLines() then remove whatever came before,
    // so the comparison below sees only lines the steps caused.
    control->pageVisibilityChanged(true);
    sync();
    m_mixer.clearLines();
    for (const QString &step : qAsConst(steps)) {
        runStep(*control, step);
        // A failed check inside runStep() returns from runStep() alone. Without this test the
        // remaining steps would run on a broken state and bury the first failure.
        if (QTest::currentTestFailed())
            return;
    }

    QCOMPARE(linesAtMixer(), lines);
    // Both outputs are read in every case, so a value that landed on the wrong one is caught as
    // well.
    Bands shown1;
    Bands shown2;
    for (int band = 1; band <= 12; ++band) {
        shown1.append(control->getOut1Band(band)->currentValue());
        shown2.append(control->getOut2Band(band)->currentValue());
    }
    QCOMPARE(shown1, out1);
    QCOMPARE(shown2, out2);
    QCOMPARE(control->out1ButtonState(), out1Selected);
    control->pageVisibilityChanged(false);
}

void TestEqualizerSettingsControl::bandLabels_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QStringList>("out1");
    QTest::addColumn<QStringList>("out2");

    const QStringList full{"250Hz",  "350Hz",  "500Hz",  "700Hz",  "1.0KHz", "1.4KHz",
                           "2.0KHz", "2.8KHz", "4.0KHz", "5.6KHz", "8.0KHz", "11.3KHz"};
    // The last six labels twice: on the Varne-8, Output 2 bands 1 to 6 and again 7 to 12 read
    // 2.0KHz to 11.3KHz.
    const QStringList upper = full.mid(6) + full.mid(6);
    QTest::newRow("Varne-14") << false << full << full;
    QTest::newRow("Varne-8") << true << full << upper;
}

void TestEqualizerSettingsControl::bandLabels()
{
    QFETCH(bool, varne8);
    QFETCH(QStringList, out1);
    QFETCH(QStringList, out2);

    auto control = makeControl(varne8);
    // Chosen once, at construction.
    DeviceType::getInstance()->setVarneVersion(!varne8);
    QStringList labels1;
    QStringList labels2;
    for (int band = 1; band <= 12; ++band) {
        labels1.append(control->getOut1Band(band)->label());
        labels2.append(control->getOut2Band(band)->label());
    }
    QCOMPARE(labels1, out1);
    QCOMPARE(labels2, out2);
}

// The four lists hold the map's elements in band order; each element is a
// band of range -7..7 whose press would select setting type 13.
void TestEqualizerSettingsControl::bandElements()
{
    auto control = makeControl(false);
    QVERIFY(control->getOut1Band(0).isNull());
    QVERIFY(control->getOut2Band(13).isNull());

    // The order matters: the loop takes the first two lists as Output 1 and the last two as Output
    // 2. The shorter lists hold bands 1 to 6 of the same map.
    const auto lists = {std::make_pair(control->getOut1Model(), 12), std::make_pair(control->getOut1Model8(), 6),
                        std::make_pair(control->getOut2Model(), 12), std::make_pair(control->getOut2Model8(), 6)};
    int which = 0;
    for (const auto &entry : lists) {
        const QList<QObject *> list = entry.first.value<QList<QObject *>>();
        QCOMPARE(list.size(), entry.second);
        for (int i = 0; i < list.size(); ++i) {
            const auto band = which < 2 ? control->getOut1Band(i + 1) : control->getOut2Band(i + 1);
            // Compares addresses: the lists must hand out the very elements the getters return,
            // not copies. They have no parent because shared pointers own them, and a parent would
            // delete them a second time.
            QCOMPARE(list.at(i), band.data());
            QVERIFY(!list.at(i)->parent());
            QCOMPARE(band->channelNumber(), i + 1);
            QCOMPARE(band->sliderMax(), 7);
            QCOMPARE(band->sliderMin(), -7);
            QCOMPARE(band->sliderStep(), 1);
            QCOMPARE(band->viewPath(), QStringLiteral("qrc:/UI/Qml/CustomElements/SettingsChannelStrip.qml"));
            QCOMPARE(band->settingType(), 13);
        }
        ++which;
    }
    QCOMPARE(control->isDeviceVarne8(), false);
    // Unlike the labels, this property follows the model flag after construction.
    DeviceType::getInstance()->setVarneVersion(true);
    QCOMPARE(control->isDeviceVarne8(), true);
}

void TestEqualizerSettingsControl::answerNotifiesBeforeBandsChange()
{
    auto control = makeControl(false);
    control->pageVisibilityChanged(true);
    // Lights Output 2 first, so that the answer for Output 1 is a real change. The band 1 report
    // then starts collecting and band 2 joins it.
    control->onAdjustOut2Clicked();
    publishReport(1, 4);
    publishReport(2, 5);
    QList<int> seenAtNotify;
    connect(control.get(), &EqualizerSettingsControl::out1ButtonStateChanged, this,
            [&] { seenAtNotify << control->getOut1Band(1)->currentValue() << control->getOut1Band(2)->currentValue(); });
    publishReport(14, 1);
    // Exactly two zeros means the signal came once, while both bands still had their old values.
    // The buffered 4 and 5 are applied only after it.
    QCOMPARE(seenAtNotify, (QList<int>{0, 0}));
    QCOMPARE(control->getOut1Band(1)->currentValue(), 4);
    QCOMPARE(control->getOut1Band(2)->currentValue(), 5);
    control->pageVisibilityChanged(false);
}

void TestEqualizerSettingsControl::valuesTruncateTowardZero()
{
    for (bool varne8 : {false, true}) {
        auto control = makeControl(varne8);
        control->pageVisibilityChanged(true);
        // Rounding would give 7 and -7, and flooring -7 for the second; truncation gives 6 and -6.
        // Channels 3 and 5 avoid band 1, which would make the Varne-14 hold the values back.
        publishReport(3, 6.9);
        publishReport(5, -6.9);
        // The Varne-8 has channel 3 as band 2 and channel 5 as band 3.
        const int band3 = varne8 ? 2 : 3;
        const int band5 = varne8 ? 3 : 5;
        QCOMPARE(control->getOut1Band(band3)->currentValue(), 6);
        QCOMPARE(control->getOut1Band(band5)->currentValue(), -6);
        control->pageVisibilityChanged(false);
    }
}

// A mixer that reports forever and never answers: one entry per band at most,
// each the newest value; the answer then applies exactly those.
void TestEqualizerSettingsControl::silentMixerKeepsBufferBounded()
{
    auto control = makeControl(false);
    control->pageVisibilityChanged(true);
    BusRecorder queries({QString::fromLatin1(PublishKeys::ActiveOutput)});
    // The values cycle through -7 to 7 and change every round, so a stale entry would differ from
    // the newest one. In the last round band 1 gets 5000 % 15 - 7 = -2.
    for (int round = 0; round < 5000; ++round) {
        for (int band = 1; band <= 12; ++band)
            publishReport(band, (round + band) % 15 - 7);
        QVERIFY(control->pendingValueCount() <= 12);
    }
    QCOMPARE(control->pendingValueCount(), 12);
    // One query for each band 1 report, so one per round, even though collecting is already under
    // way.
    QCOMPARE(queries.count(), 5000);
    publishReport(14, 1);
    for (int band = 1; band <= 12; ++band)
        QCOMPARE(control->getOut1Band(band)->currentValue(), (4999 + band) % 15 - 7);
    QCOMPARE(control->pendingValueCount(), 0);
    control->pageVisibilityChanged(false);
}

void TestEqualizerSettingsControl::subscriptionsFollowVisibility()
{
    for (bool varne8 : {false, true}) {
        auto control = makeControl(varne8);
        control->pageVisibilityChanged(false); // never shown: nothing to drop
        QVERIFY(!KeyMapper::contains(EqualizerValue));
        control->pageVisibilityChanged(true);
        // The page may be told twice that it is visible; a second subscription would deliver each
        // report twice.
        control->pageVisibilityChanged(true);
        QCOMPARE(subscribers(EqualizerValue), 1);
        QCOMPARE(subscribers(UpperHalfValue), varne8 ? 1 : 0);
        // On the Varne-8 a type-13 report names the lower half and emits this signal, so the count
        // shows how often it was delivered. On the Varne-14 band 3 is applied without it.
        QSignalSpy notified(control.get(), &EqualizerSettingsControl::out1ButtonStateChanged);
        publishReport(3, 2);
        QCOMPARE(notified.count(), varne8 ? 1 : 0); // reached the control once
        control->pageVisibilityChanged(false);
        QVERIFY(!KeyMapper::contains(EqualizerValue));
        QVERIFY(!KeyMapper::contains(UpperHalfValue));
    }
}

// The tab selects type 13 whenever it shows the page: on the Varne-8 that is
// the lower half, whichever half was lit before. The Varne-14 selects its
// outputs apart from the tab, so its lit output stays.
void TestEqualizerSettingsControl::showingLightsTheTabsHalf()
{
    for (bool varne8 : {false, true}) {
        auto control = makeControl(varne8);
        control->pageVisibilityChanged(true);
        QVERIFY(control->out1ButtonState());
        control->onAdjustOut2Clicked();
        QVERIFY(!control->out1ButtonState());
        control->pageVisibilityChanged(false);
        QVERIFY(!control->out1ButtonState());
        // Created after the click, so the click's own command is not counted.
        BusRecorder sent({QString::fromLatin1(PublishKeys::ChangedLevel)});
        control->pageVisibilityChanged(true);
        QCOMPARE(control->out1ButtonState(), varne8);
        QCOMPARE(sent.count(), 0); // showing sends nothing
        control->pageVisibilityChanged(false);
    }
}

void TestEqualizerSettingsControl::upperHalfReleasedAfterModelChange()
{
    auto control = makeControl(true);
    control->pageVisibilityChanged(true);
    QCOMPARE(subscribers(UpperHalfValue), 1);
    // The flag changes while the page is still subscribed. Hiding must release what was subscribed
    // at show time, not what the current model would use.
    DeviceType::getInstance()->setVarneVersion(false);
    control->pageVisibilityChanged(false);
    QVERIFY(!KeyMapper::contains(UpperHalfValue));
}

void TestEqualizerSettingsControl::destroyedWhileVisibleReleasesKeys()
{
    // A second subscriber keeps the key alive, so the count can show that the control removes its
    // own subscription and leaves this one: 2 while it exists, 1 after.
    BusRecorder other({EqualizerValue});
    {
        auto control = makeControl(true);
        control->pageVisibilityChanged(true);
        QCOMPARE(subscribers(EqualizerValue), 2);
    }
    QCOMPARE(subscribers(EqualizerValue), 1);
    QVERIFY(!KeyMapper::contains(UpperHalfValue));
    publishReport(1, 1);
    QCOMPARE(other.count(), 1);
}

// Runs on a QCoreApplication, without a GUI: the sockets need its event loop, and the bands are
// read as plain objects, without loading any QML.
QTEST_GUILESS_MAIN(TestEqualizerSettingsControl)
#include "tst_equalizersettingscontrol.moc"
