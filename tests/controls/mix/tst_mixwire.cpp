// The MIX page's elements and controllers against the fake mixer, through the
// real command generator, link, parsers and publisher: what each user action
// puts on the wire for each model, and what each reported line shows.
#include "controls/mix/ElementMessages.h"
#include "controls/mix/MixControl.h"
#include "core/DeviceType.h"
#include "support/BusRecorder.h"
#include "support/ConnectedLink.h"

#include <QtTest>
#include <functional>

namespace {
// Upper limit in milliseconds for a wait on the link; a wait ends as soon as its condition holds.
const int Timeout = 10000;
// The line a page's construction puts on the wire. It is waited for at the start and counted in
// the last test.
const QString InputLevelRequest = QStringLiteral("KV3T7CS1=0");

// The four combinations of the two flags in DeviceType, so that a data row can name its model in
// one column.
enum Model { Varne14, Varne14Dante, Varne8, Varne8Dante };

// Sets both flags on each call, so nothing of the previous row's model remains: Varne8 after
// Varne14Dante also turns the Dante flag off.
void setModel(Model model)
{
    DeviceType::getInstance()->setVarneVersion(model == Varne8 || model == Varne8Dante);
    DeviceType::getInstance()->setDanteState(model == Varne14Dante || model == Varne8Dante);
}

// Returns null if the getter cannot be invoked or has no element for the key, which the tests
// check before they use the result.
QObject *element(MixControl *mix, const QByteArray &getter, int key)
{
    QVariant result;
    QMetaObject::invokeMethod(mix, getter.constData(), Q_RETURN_ARG(QVariant, result), Q_ARG(int, key));
    return result.value<QObject *>();
}

// What the element documents call for a press and a change of value.
void act(QObject *element, const QString &action, int value)
{
    // A mute is a single click with no press before it, so onControlActive, which sends the type
    // selection, is left out for it.
    const bool press = !action.startsWith(QLatin1String("mute"));
    if (press)
        QMetaObject::invokeMethod(element, "onControlActive");
    // The slots are found by name at run time, and the case counts: the wheel's is onvalueChanged,
    // the pan's onValueChanged. A wrong name compiles, and the call then does nothing but warn.
    if (action == QLatin1String("fader"))
        QMetaObject::invokeMethod(element, "updateBargraphHeight", Q_ARG(int, value));
    else if (action == QLatin1String("mute"))
        QMetaObject::invokeMethod(element, "onMuteButtonClicked", Q_ARG(bool, value != 0));
    else if (action == QLatin1String("wheel"))
        QMetaObject::invokeMethod(element, "onvalueChanged", Q_ARG(int, value));
    else if (action == QLatin1String("button"))
        QMetaObject::invokeMethod(element, "buttonClicked", Q_ARG(bool, value != 0));
    else if (action == QLatin1String("pan"))
        QMetaObject::invokeMethod(element, "onValueChanged", Q_ARG(int, value));
}
} // namespace

// Lets the enum be stored in a QVariant, which addColumn and QFETCH rely on. It has to stand at
// global scope, after the enum and before its first use in a column.
Q_DECLARE_METATYPE(Model)

class TestMixWire : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void userActionsOnTheWire_data();
    void userActionsOnTheWire();
    void reportsOnTheElements_data();
    void reportsOnTheElements();
    void selectionInBetweenIsUndone_data();
    void selectionInBetweenIsUndone();
    void hiddenPageIgnoresReports();
    void inputLevelsRequestedForTheControlsLife();

private:
    // Must stay ahead of m_mixer: members are initialised in the order of declaration, and the
    // reference is taken from this object.
    ConnectedLink m_wire;
    FakeMixer &m_mixer = m_wire.mixer();
    // One page shared by the whole run. It stays null until the link is open, which
    // cleanupTestCase uses to tell whether there is anything to take down.
    MixControl *m_mix = nullptr;
};

// The link is opened before the page is built, because the constructor already sends a request
// that has to reach the fake mixer.
void TestMixWire::initTestCase()
{
    QVERIFY(m_wire.open(Timeout));
    m_mix = new MixControl;
    m_mix->pageVisibilityChanged(true);
    // Waiting here keeps this line out of the first test that compares the received lines.
    QVERIFY(m_mixer.waitForLine(InputLevelRequest, Timeout));
}

void TestMixWire::cleanupTestCase()
{
    // A failed start leaves no page to take down.
    if (!m_mix)
        return;
    // As the page does before it goes.
    m_mix->pageVisibilityChanged(false);
    // Deleted by hand while m_wire, a member, is still alive, so the page can still send as it
    // goes.
    delete m_mix;
}

// The lines column is the whole expected traffic, in order. A change of value is two lines:
// channel 13 takes the number of the setting type, then the element's own channel takes the value.
// On the Varne-14 the channel equals the key.
void TestMixWire::userActionsOnTheWire_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QByteArray>("getter");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("lines");

    // Type 1 is the level, so the press sends 13=1 and the move 3=30.
    QTest::newRow("Varne-14 fader of input 3") << Varne14 << QByteArray("getLevelObject") << 3 << "fader" << 30
                                               << QStringList{"KV3T7EN13=1", "KV3T7EN3=30"};
    // The Varne-8 numbers its channels differently: USB R has key 18 but channel 19.
    QTest::newRow("Varne-8 fader of USB R") << Varne8 << QByteArray("getLevelObject") << 18 << "fader" << 45
                                            << QStringList{"KV3T7EN13=1", "KV3T7EN19=45"};
    // A mute goes to the channel with the suffix MU and carries the opposite of the argument:
    // false gives 1, true gives 0. The fader row before has left type 1 selected, so no selection
    // line appears.
    QTest::newRow("Varne-8 mute of output 1") << Varne8 << QByteArray("getLevelObject") << 14 << "mute" << 0
                                              << QStringList{"KV3T7EN15MU=1"};
    QTest::newRow("Varne-14 unmute of Dante 4") << Varne14Dante << QByteArray("getLevelObject") << 22 << "mute" << 1
                                                << QStringList{"KV3T7EN22MU=0"};
    QTest::newRow("Varne-14 bass of input 9") << Varne14 << QByteArray("getBassObject") << 9 << "wheel" << -3
                                              << QStringList{"KV3T7EN13=3", "KV3T7EN9=-3"};
    // On the Varne-8 input n sits on channel 2n - 1, so input 3 is channel 5.
    QTest::newRow("Varne-8 bass of input 3") << Varne8 << QByteArray("getBassObject") << 3 << "wheel" << -3
                                             << QStringList{"KV3T7EN13=3", "KV3T7EN5=-3"};
    QTest::newRow("Varne-14 treble of output 2") << Varne14 << QByteArray("getTrebleObject") << 15 << "wheel" << 4
                                                 << QStringList{"KV3T7EN13=2", "KV3T7EN15=4"};
    // The wheel's number goes out as it is and is not multiplied by the step of 10 that the low
    // cut element has.
    QTest::newRow("Varne-14 low cut of USB L") << Varne14 << QByteArray("getLowcutObject") << 17 << "wheel" << 3
                                               << QStringList{"KV3T7EN13=4", "KV3T7EN17=3"};
    QTest::newRow("Varne-8 compressor of input 6") << Varne8 << QByteArray("getCompressorObject") << 6 << "wheel"
                                                   << 2 << QStringList{"KV3T7EN13=6", "KV3T7EN11=2"};
    QTest::newRow("Varne-14 limiter of output 2") << Varne14 << QByteArray("getLimiterObject") << 15 << "wheel" << 5
                                                  << QStringList{"KV3T7EN13=5", "KV3T7EN15=5"};
    QTest::newRow("Varne-8 delay of output 1") << Varne8 << QByteArray("getDelayObject") << 14 << "wheel" << 70
                                               << QStringList{"KV3T7EN13=10", "KV3T7EN15=70"};
    // Buttons send the opposite of their argument, as mutes do: false puts 1 on the wire, and the
    // priority row with true puts 0.
    QTest::newRow("Varne-8 auto-mixing of output 1") << Varne8 << QByteArray("getAutomixObject") << 14 << "button"
                                                     << 0 << QStringList{"KV3T7EN13=7", "KV3T7EN15=1"};
    QTest::newRow("Varne-14 priority of Dante 2") << Varne14Dante << QByteArray("getPriorityObject") << 20
                                                  << "button" << 0 << QStringList{"KV3T7EN13=8", "KV3T7EN20=1"};
    QTest::newRow("Varne-14 priority off") << Varne14 << QByteArray("getPriorityObject") << 4 << "button" << 1
                                           << QStringList{"KV3T7EN13=8", "KV3T7EN4=0"};
    QTest::newRow("Varne-14 pan of input 1") << Varne14 << QByteArray("getPanBalanceObject") << 1 << "pan" << -5
                                             << QStringList{"KV3T7EN13=9", "KV3T7EN1=-5"};
    QTest::newRow("Varne-8 balance of output 1") << Varne8 << QByteArray("getPanBalanceObject") << 14 << "pan" << 14
                                                 << QStringList{"KV3T7EN13=9", "KV3T7EN15=14"};
    // The Varne-8 has no channel for these keys: nothing may reach another
    // channel (its 0, the selection on 13, output 1 on 15, USB on 17 and 19),
    // and the element, asked by a document that still shows another model's
    // availability, shows no change either.
    QTest::newRow("Varne-8 fader of Dante 2") << Varne8Dante << QByteArray("getLevelObject") << 20 << "fader" << 40
                                              << QStringList{};
    QTest::newRow("Varne-8 mute of Dante 1") << Varne8Dante << QByteArray("getLevelObject") << 19 << "mute" << 0
                                             << QStringList{};
    QTest::newRow("Varne-8 priority of Dante 1") << Varne8Dante << QByteArray("getPriorityObject") << 19 << "button"
                                                 << 0 << QStringList{};
    QTest::newRow("Varne-8 treble of output 2") << Varne8 << QByteArray("getTrebleObject") << 15 << "wheel" << 2
                                                << QStringList{};
    QTest::newRow("Varne-8 pan of Dante 3") << Varne8Dante << QByteArray("getPanBalanceObject") << 21 << "pan" << 3
                                            << QStringList{};
    // Carrying 2n - 1 on past input 6 would give 17 for this key, which is USB L's channel.
    QTest::newRow("Varne-8 fader of input 9") << Varne8 << QByteArray("getLevelObject") << 9 << "fader" << 40
                                              << QStringList{};
    // By the same sum input 10 would be 19, the channel of USB R, and its mute would silence that
    // instead.
    QTest::newRow("Varne-8 mute of input 10") << Varne8 << QByteArray("getLevelObject") << 10 << "mute" << 0
                                              << QStringList{};
    // Input 7 would come out as 13, where a value is read as a selection of the setting type.
    QTest::newRow("Varne-8 priority of input 7") << Varne8 << QByteArray("getPriorityObject") << 7 << "button" << 0
                                                 << QStringList{};
    // Input 8 would come out as 15, which is output 1; the pan row below guards the same channel.
    QTest::newRow("Varne-8 auto-mixing of input 8") << Varne8Dante << QByteArray("getAutomixObject") << 8 << "button"
                                                    << 0 << QStringList{};
    QTest::newRow("Varne-8 pan of input 8") << Varne8 << QByteArray("getPanBalanceObject") << 8 << "pan" << 3
                                            << QStringList{};
    QTest::newRow("Varne-8 bass of input 12") << Varne8 << QByteArray("getBassObject") << 12 << "wheel" << 2
                                              << QStringList{};
}

void TestMixWire::userActionsOnTheWire()
{
    QFETCH(Model, model);
    QFETCH(QByteArray, getter);
    QFETCH(int, key);
    QFETCH(QString, action);
    QFETCH(int, value);
    QFETCH(QStringList, lines);
    setModel(model);
    QObject *target = element(m_mix, getter, key);
    QVERIFY(target);
    // Reads the three properties that can show a user's change. An element without one of them
    // gives an invalid QVariant both times, so the lists still compare equal and one lambda serves
    // all element classes.
    const auto shown = [target] {
        QVariantList values;
        for (const char *name : {"currentValue", "muteStatus", "buttonState"})
            values.append(target->property(name));
        return values;
    };
    const QVariantList before = shown();
    // The page and the link are shared between rows, so lines from the row before must go first.
    m_mixer.clearLines();
    act(target, action, value);
    QCOMPARE(m_wire.linesSoFar(), lines);
    // Rows that send lines do not check the display. Only a key without a channel has to leave the
    // element exactly as it was.
    if (lines.isEmpty())
        QCOMPARE(shown(), before);
}

void TestMixWire::reportsOnTheElements_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("busKey");
    QTest::addColumn<QByteArray>("getter");
    QTest::addColumn<int>("key");
    QTest::addColumn<QVariantMap>("before");
    QTest::addColumn<QVariantMap>("after");

    // Start values that differ from what the lines report: 99 is not used as a level in any row,
    // and 0.25 is no input level that comes out. A strip that was wrongly updated, or not updated,
    // therefore shows.
    const QVariantMap stripBefore{{"currentValue", 99.0}, {"muteStatus", false}, {"activeIndicator", false},
                                  {"peakIndicator", false}, {"inputLevel", 0.25}};
    // Starts from stripBefore and replaces just the named properties. The rest remain in the
    // expected map, so a report that also touches another property fails the row.
    const auto strip = [&](std::initializer_list<std::pair<const QString, QVariant>> changes) {
        QVariantMap result = stripBefore;
        for (const auto &change : changes)
            result.insert(change.first, change.second);
        return result;
    };
    const QVariantMap value99{{"currentValue", 99}};
    const QVariantMap off{{"buttonState", false}};
    const QVariantMap on{{"buttonState", true}};

    // The first field is the setting type, the second its value, the third the mute state; the
    // last two carry the active and peak indicators.
    QTest::newRow("Varne-14 level of input 5") << Varne14 << QByteArray("KV3T7EN5=1,30,1,1,1") << "LevelValue"
        << QByteArray("getLevelObject") << 5 << stripBefore
        << strip({{"currentValue", 30.0}, {"muteStatus", true}, {"activeIndicator", true}, {"peakIndicator", true}});
    // Channel 3 is input 2 on the Varne-8, as (3 + 1) / 2 = 2. With the last two fields at 0 only
    // value and mute change.
    QTest::newRow("Varne-8 level of channel 3") << Varne8 << QByteArray("KV3T7EN3=1,30,1,0,0") << "LevelValue"
        << QByteArray("getLevelObject") << 2 << stripBefore << strip({{"currentValue", 30.0}, {"muteStatus", true}});
    // Even channels belong to no key here. Halving in integers would turn 4 into 2, so key 2 must
    // stay as it is, and the next row checks that the number is not used as a key directly either.
    QTest::newRow("Varne-8 even channel 4") << Varne8 << QByteArray("KV3T7EN4=1,30,1,1,1") << "LevelValue"
        << QByteArray("getLevelObject") << 2 << stripBefore << stripBefore;
    QTest::newRow("Varne-8 even channel 4, not key 4") << Varne8 << QByteArray("KV3T7EN4=1,30,1,1,1") << "LevelValue"
        << QByteArray("getLevelObject") << 4 << stripBefore << stripBefore;
    // (13 + 1) / 2 is 7, but the Varne-8 has no input 7 in these reports, so key 7 must not move.
    QTest::newRow("Varne-8 level of channel 13") << Varne8 << QByteArray("KV3T7EN13=1,30,1,1,1") << "LevelValue"
        << QByteArray("getLevelObject") << 7 << stripBefore << stripBefore;
    // In an input level line the same channel 13 does reach key 7. The level is the first field
    // divided by 14: 7 / 14 = 0.5. The third field is the active indicator, the fourth the peak.
    QTest::newRow("Varne-8 input level of channel 13") << Varne8 << QByteArray("KV3T7CS13=7,0,1,1") << "inputlevel"
        << QByteArray("getLevelObject") << 7 << stripBefore
        << strip({{"inputLevel", 0.5}, {"activeIndicator", true}, {"peakIndicator", true}});
    QTest::newRow("Varne-14 full input level") << Varne14Dante << QByteArray("KV3T7CS22=14,0,1,0") << "inputlevel"
        << QByteArray("getLevelObject") << 22 << stripBefore << strip({{"inputLevel", 1.0}, {"activeIndicator", true}});
    // 21 / 14 would be 1.5; the element is held at 1.0.
    QTest::newRow("Varne-14 input level over full scale") << Varne14 << QByteArray("KV3T7CS3=21,0,0,1") << "inputlevel"
        << QByteArray("getLevelObject") << 3 << stripBefore << strip({{"inputLevel", 1.0}, {"peakIndicator", true}});
    // Channel 14 is even and dropped, although (14 + 1) / 2 in integers is also 7.
    QTest::newRow("Varne-8 input level of channel 14") << Varne8 << QByteArray("KV3T7CS14=7,0,1,1") << "inputlevel"
        << QByteArray("getLevelObject") << 7 << stripBefore << stripBefore;
    QTest::newRow("Varne-14 treble of Dante 4") << Varne14Dante << QByteArray("KV3T7EN22=2,-7,0,0,0") << "TrebleValue"
        << QByteArray("getTrebleObject") << 22 << value99 << QVariantMap{{"currentValue", -7}};
    QTest::newRow("Varne-8 treble of channel 19") << Varne8 << QByteArray("KV3T7EN19=2,6,0,0,0") << "TrebleValue"
        << QByteArray("getTrebleObject") << 18 << value99 << QVariantMap{{"currentValue", 6}};
    QTest::newRow("Varne-8 bass of channel 15") << Varne8 << QByteArray("KV3T7EN15=3,-4,0,0,0") << "BassValue"
        << QByteArray("getBassObject") << 14 << value99 << QVariantMap{{"currentValue", -4}};
    // With the Dante flag set, channel 21 still has no key on the Varne-8, so key 21 is not to be
    // taken from the channel number.
    QTest::newRow("Varne-8 bass of channel 21") << Varne8Dante << QByteArray("KV3T7EN21=3,-4,0,0,0") << "BassValue"
        << QByteArray("getBassObject") << 21 << value99 << value99;
    QTest::newRow("Varne-8 low cut of channel 11") << Varne8 << QByteArray("KV3T7EN11=4,5,0,0,0") << "LowCutValue"
        << QByteArray("getLowcutObject") << 6 << value99 << QVariantMap{{"currentValue", 5}};
    QTest::newRow("Varne-8 compressor of channel 17") << Varne8 << QByteArray("KV3T7EN17=6,3,0,0,0")
        << "CompressorValue" << QByteArray("getCompressorObject") << 17 << value99 << QVariantMap{{"currentValue", 3}};
    QTest::newRow("Varne-8 limiter of channel 15") << Varne8 << QByteArray("KV3T7EN15=5,4,0,0,0") << "LimiterValue"
        << QByteArray("getLimiterObject") << 14 << value99 << QVariantMap{{"currentValue", 4}};
    // Channel 17 is USB L and not an output; the delay of output 1 listens to channel 15.
    QTest::newRow("Varne-8 delay of channel 17") << Varne8 << QByteArray("KV3T7EN17=10,9,0,0,0") << "DelayValue"
        << QByteArray("getDelayObject") << 14 << value99 << value99;
    QTest::newRow("Varne-14 delay of output 2") << Varne14 << QByteArray("KV3T7EN15=10,60,0,0,0") << "DelayValue"
        << QByteArray("getDelayObject") << 15 << value99 << QVariantMap{{"currentValue", 60}};
    QTest::newRow("Varne-14 auto-mixing on") << Varne14 << QByteArray("KV3T7EN3=7,1,0,0,0") << "AutoMixingValue"
        << QByteArray("getAutomixObject") << 3 << off << on;
    // Starts from on, since a row starting from off would pass even if the report were ignored.
    QTest::newRow("Varne-14 auto-mixing off") << Varne14 << QByteArray("KV3T7EN3=7,0,0,0,0") << "AutoMixingValue"
        << QByteArray("getAutomixObject") << 3 << on << off;
    QTest::newRow("Varne-8 auto-mixing of channel 15") << Varne8 << QByteArray("KV3T7EN15=7,1,0,0,0")
        << "AutoMixingValue" << QByteArray("getAutomixObject") << 14 << off << on;
    QTest::newRow("Varne-8 priority of channel 5") << Varne8 << QByteArray("KV3T7EN5=8,1,0,0,0") << "PriorityValue"
        << QByteArray("getPriorityObject") << 3 << off << on;
    // Integer halving of 6 + 1 gives 3, so a missing check for even channels would switch on input
    // 3.
    QTest::newRow("Varne-8 priority of channel 6") << Varne8 << QByteArray("KV3T7EN6=8,1,0,0,0") << "PriorityValue"
        << QByteArray("getPriorityObject") << 3 << off << off;
    QTest::newRow("Varne-14 balance of output 2") << Varne14 << QByteArray("KV3T7EN15=9,-7,0,0,0")
        << "PanBalanceValue" << QByteArray("getPanBalanceObject") << 15 << value99 << QVariantMap{{"currentValue", -7}};
    QTest::newRow("Varne-8 balance of channel 15") << Varne8 << QByteArray("KV3T7EN15=9,7,0,0,0") << "PanBalanceValue"
        << QByteArray("getPanBalanceObject") << 14 << value99 << QVariantMap{{"currentValue", 7}};

    // The Varne-8's inputs and USB reach their keys through the common map,
    // which these controllers share with the others.
    const std::pair<int, int> varne8InputsAndUsb[] = {{1, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 5}, {11, 6}, {17, 17}, {19, 18}};
    // Adds three rows for each of the eight pairs. The channel is part of the row name, which
    // keeps the names distinct and tells which mapping failed.
    for (const auto &[channel, key] : varne8InputsAndUsb) {
        const QByteArray prefix = "KV3T7EN" + QByteArray::number(channel) + '=';
        QTest::addRow("Varne-8 bass of channel %d", channel) << Varne8 << prefix + "3,-4,0,0,0" << "BassValue"
            << QByteArray("getBassObject") << key << value99 << QVariantMap{{"currentValue", -4}};
        QTest::addRow("Varne-8 pan of channel %d", channel) << Varne8 << prefix + "9,5,0,0,0" << "PanBalanceValue"
            << QByteArray("getPanBalanceObject") << key << value99 << QVariantMap{{"currentValue", 5}};
        QTest::addRow("Varne-8 auto-mixing of channel %d", channel) << Varne8 << prefix + "7,1,0,0,0"
            << "AutoMixingValue" << QByteArray("getAutomixObject") << key << off << on;
    }
}

void TestMixWire::reportsOnTheElements()
{
    QFETCH(Model, model);
    QFETCH(QByteArray, line);
    QFETCH(QString, busKey);
    QFETCH(QByteArray, getter);
    QFETCH(int, key);
    QFETCH(QVariantMap, before);
    QFETCH(QVariantMap, after);
    // The model has to be set before the line is sent, because the mapping from channel to key
    // depends on it.
    setModel(model);
    QObject *target = element(m_mix, getter, key);
    QVERIFY(target);
    // setProperty returns false for a name the class does not declare, so a misspelt key in the
    // table stops the row here.
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        QVERIFY(target->setProperty(it.key().toLatin1().constData(), it.value()));

    // The recorder listens after the page's controllers, so once it has the
    // report, they have had it too.
    BusRecorder bus({busKey});
    // The carriage return ends the line for the parser; the table leaves it out.
    m_mixer.send(line + '\r');
    // Rows that expect no change wait for the report as well. So they prove that it was published
    // and then ignored, not that it had yet to arrive.
    QTRY_VERIFY_WITH_TIMEOUT(bus.count() == 1, Timeout);
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        QVERIFY2(target->property(it.key().toLatin1().constData()) == it.value(), qPrintable(it.key()));
}

// Key 2 on the Varne-14 is channel 2, and each row lists the lines of a press, a foreign selection
// of type 3 and two equal changes.
void TestMixWire::selectionInBetweenIsUndone_data()
{
    QTest::addColumn<QByteArray>("getter");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("lines");

    // The press sends 13=1 and the test 13=3. The first move finds type 3 selected and sends 13=1
    // before 2=30; the second finds type 1 and sends 2=30 alone.
    QTest::newRow("fader") << QByteArray("getLevelObject") << 2 << "fader"
                           << QStringList{"KV3T7EN13=1", "KV3T7EN13=3", "KV3T7EN13=1", "KV3T7EN2=30",
                                          "KV3T7EN2=30"};
    // There is no press, so the test's own selection of 3 comes first. The first mute then selects
    // type 1 before its line, though a mute carries its own suffix.
    QTest::newRow("mute") << QByteArray("getLevelObject") << 2 << "mute"
                          << QStringList{"KV3T7EN13=3", "KV3T7EN13=1", "KV3T7EN2MU=1", "KV3T7EN2MU=1"};
    QTest::newRow("wheel") << QByteArray("getTrebleObject") << 2 << "wheel"
                           << QStringList{"KV3T7EN13=2", "KV3T7EN13=3", "KV3T7EN13=2", "KV3T7EN2=30",
                                          "KV3T7EN2=30"};
    // Both clicks pass false and both send 1: the argument decides the value, not a state toggled
    // by the first click.
    QTest::newRow("button") << QByteArray("getPriorityObject") << 2 << "button"
                            << QStringList{"KV3T7EN13=8", "KV3T7EN13=3", "KV3T7EN13=8", "KV3T7EN2=1",
                                           "KV3T7EN2=1"};
    QTest::newRow("pan") << QByteArray("getPanBalanceObject") << 2 << "pan"
                         << QStringList{"KV3T7EN13=9", "KV3T7EN13=3", "KV3T7EN13=9", "KV3T7EN2=30",
                                        "KV3T7EN2=30"};
}

// The MIX refresh chain goes on selecting types while the user may already
// hold a fader: a value must never land on the type the chain chose.
void TestMixWire::selectionInBetweenIsUndone()
{
    QFETCH(QByteArray, getter);
    QFETCH(int, key);
    QFETCH(QString, action);
    QFETCH(QStringList, lines);
    setModel(Varne14);
    QObject *target = element(m_mix, getter, key);
    QVERIFY(target);
    // Cleared before the press, since the press's selection is the first line expected in most
    // rows.
    m_mixer.clearLines();
    if (action != QLatin1String("mute"))
        QMetaObject::invokeMethod(target, "onControlActive");
    // Stands in for the refresh chain and goes through the same helper, so that the element can
    // notice that the selected type is no longer its own.
    ElementMessages::selectSettingType(3);
    // The press's own selection came before the chain's: the first move
    // selects again, the next needs nothing more.
    for (int i = 0; i < 2; ++i) {
        if (action == QLatin1String("fader"))
            QMetaObject::invokeMethod(target, "updateBargraphHeight", Q_ARG(int, 30));
        else if (action == QLatin1String("mute"))
            QMetaObject::invokeMethod(target, "onMuteButtonClicked", Q_ARG(bool, false));
        else if (action == QLatin1String("wheel"))
            QMetaObject::invokeMethod(target, "onvalueChanged", Q_ARG(int, 30));
        else if (action == QLatin1String("button"))
            QMetaObject::invokeMethod(target, "buttonClicked", Q_ARG(bool, false));
        else
            QMetaObject::invokeMethod(target, "onValueChanged", Q_ARG(int, 30));
    }
    QCOMPARE(m_wire.linesSoFar(), lines);
}

void TestMixWire::hiddenPageIgnoresReports()
{
    setModel(Varne14);
    auto *strip = element(m_mix, "getLevelObject", 6);
    // A known value that neither report below carries, so it is clear which of them arrived.
    strip->setProperty("currentValue", 10.0);
    m_mix->pageVisibilityChanged(false);
    {
        // The recorder subscribes by itself, so the report is published even with the page hidden.
        // Waiting for it shows that the strip kept 10 because the page does not listen, not
        // because the line was late.
        BusRecorder bus({QStringLiteral("LevelValue")});
        m_mixer.send("KV3T7EN6=1,20,0,0,0\r");
        QTRY_VERIFY_WITH_TIMEOUT(bus.count() == 1, Timeout);
        QCOMPARE(strip->property("currentValue").toDouble(), 10.0);
    }
    // Shown again before the second recorder is made, so the page's controllers come first in line
    // and the strip is up to date when the recorder has counted. It also leaves the shared page
    // visible for the tests after this one.
    m_mix->pageVisibilityChanged(true);
    BusRecorder bus({QStringLiteral("LevelValue")});
    m_mixer.send("KV3T7EN6=1,21,0,0,0\r");
    QTRY_VERIFY_WITH_TIMEOUT(bus.count() == 1, Timeout);
    QCOMPARE(strip->property("currentValue").toDouble(), 21.0);
}

// Building and deleting a page that is never shown puts the request on the wire twice in all, so
// it does not depend on visibility. The shared page adds no line in the meantime.
void TestMixWire::inputLevelsRequestedForTheControlsLife()
{
    m_mixer.clearLines();
    auto *second = new MixControl;
    delete second;
    QCOMPARE(m_wire.linesSoFar(), (QStringList{InputLevelRequest, InputLevelRequest}));
}

QTEST_GUILESS_MAIN(TestMixWire)
#include "tst_mixwire.moc"
