// The preset controls on the bus alone: their cells, notifications and
// subscriptions. What they send is tested at the wire (tst_presetwire).
#include "controls/presets/PresetElementControl.h"
#include "controls/presets/PresetSettingsControl.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/SettingsParsedData.h"
#include "core/UpdatedSettingValues.h"
#include "support/BusRecorder.h"
#include "support/PresetCells.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Only the teardown case uses this key, as proof that showing the page really subscribed before
// the control is destroyed.
const QString PresetValue = QStringLiteral("PresetValue");
const QString PresetStateChanged = QStringLiteral("presetstatechanged");
// Keys the control publishes on. A recorder on the whole list catches a send of the wrong kind as
// well as an unexpected one.
const QStringList OutKeys{"getpresetstatus", "savepreset", "loadpreset", "deletepreset", "factoryreset"};
// Keys the control subscribes to while its page is shown. The last two are alternatives, chosen by
// the model flag, so the cases that look for leftovers must check both.
const QStringList InKeys{"PresetValue", "presetstatechanged", "preset", "Varne8Preset"};

// Stands in for the mixer's loaded report. The shared pointer made at publication takes ownership
// of the raw object, so nothing here deletes it.
void reportLoaded(const QString &key, int number, double value)
{
    auto *data = new SettingsParsedData;
    data->setChannelNumber(number);
    data->setSettingValue(value);
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(data), key);
}

// One foreign object or one cell of another option empties the whole result, so a comparison with
// the expected keys fails instead of passing on a partial list.
QList<int> keysOf(const QVariant &model, int option)
{
    QList<int> keys;
    for (QObject *object : model.value<QList<QObject *>>()) {
        auto *cell = qobject_cast<PresetElementControl *>(object);
        if (!cell || cell->presetOption() != option)
            return {};
        keys << cell->channelNumber();
    }
    return keys;
}
} // namespace

// Every case builds its own control, but the bus and the model flag are process-wide singletons,
// so state can leak between cases. No case runs an event loop, so the later, timer-driven steps of
// the poll and of the reset sequence do not run, and the counts cover only what a call sends at
// once.
class TestPresetControls : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cellsAtStart();
    void cellIsAvailableOnTheModel_data();
    void cellIsAvailableOnTheModel();
    void cellClickLightsAndTellsThePage();
    void unknownOptionSendsNothing();
    void notifications();
    void resetClickedOnlyWithStateZero();
    void reportsReachOnlyAShownPage();
    void hidingEndsTheSubscriptionsMadeOnShowing();
    void destroyedWhileShownLeavesNoSubscriber();
};

// Qt Test runs this before each case and each data row, so a case that leaves the Varne-8 flag set
// cannot affect the next.
void TestPresetControls::init()
{
    DeviceType::getInstance()->setVarneVersion(false);
}

void TestPresetControls::cellsAtStart()
{
    // The recorder exists before the control, so anything published by the constructor would be
    // counted.
    BusRecorder bus(OutKeys);
    PresetSettingsControl control;
    QCOMPARE(bus.count(), 0);

    const QList<int> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const QList<int> six{1, 2, 3, 4, 5, 6};
    QCOMPARE(keysOf(control.getSaveModel(), PresetElementControl::Save), twelve);
    QCOMPARE(keysOf(control.getLoadModel(), PresetElementControl::Load), twelve);
    QCOMPARE(keysOf(control.getResetModel(), PresetElementControl::Reset), twelve);
    QCOMPARE(keysOf(control.getSave8Model(), PresetElementControl::Save), six);
    QCOMPARE(keysOf(control.getLoad8Model(), PresetElementControl::Load), six);
    QCOMPARE(keysOf(control.getReset8Model(), PresetElementControl::Reset), six);
    // The Varne-8 lists show the very cells of the first six presets.
    QCOMPARE(control.getLoad8Model().value<QList<QObject *>>().at(5), control.getLoadElement(6));

    for (int key = 1; key <= 12; ++key) {
        for (PresetElementControl *cell : {control.getSaveElement(key), control.getLoadElement(key),
                                           control.getResetElement(key)}) {
            QVERIFY(cell);
            QCOMPARE(cell->parent(), nullptr);
            QCOMPARE(cell->label(), QString());
            QCOMPARE(cell->viewPath(), QStringLiteral("qrc:/UI/Qml/CustomElements/PresetElement.qml"));
        }
    }
    // The state lists only what is set: any LOAD or RESET cell enabled, or any cell lit at the
    // start, would add an entry and fail the comparison.
    QCOMPARE(PresetCells::state(control),
             (QStringList{"SAVE1 enabled", "SAVE2 enabled", "SAVE3 enabled", "SAVE4 enabled", "SAVE5 enabled",
                          "SAVE6 enabled", "SAVE7 enabled", "SAVE8 enabled", "SAVE9 enabled", "SAVE10 enabled",
                          "SAVE11 enabled", "SAVE12 enabled", "loadChannel -1"}));
    // Keys run from 1 to 12. Either neighbour of that range gives null, so callers must check
    // before using the cell.
    QCOMPARE(control.getSaveElement(0), nullptr);
    QCOMPARE(control.getLoadElement(13), nullptr);
    QVERIFY(!control.resetButtonState());
}

void TestPresetControls::cellIsAvailableOnTheModel_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("available");

    QTest::newRow("Varne-8, 1") << true << 1 << true;
    QTest::newRow("Varne-8, 6") << true << 6 << true;
    QTest::newRow("Varne-8, 7") << true << 7 << false;
    QTest::newRow("Varne-8, 12") << true << 12 << false;
    QTest::newRow("Varne-14, 1") << false << 1 << true;
    QTest::newRow("Varne-14, 12") << false << 12 << true;
}

void TestPresetControls::cellIsAvailableOnTheModel()
{
    QFETCH(bool, varne8);
    QFETCH(int, key);
    QFETCH(bool, available);

    PresetSettingsControl control;
    // Set after the control is built: init() left the flag false, so in the Varne-8 rows it
    // changes under existing cells.
    DeviceType::getInstance()->setVarneVersion(varne8);
    // The flag is read at each call, not when the cell was made.
    QCOMPARE(control.getSaveElement(key)->getButtonState(key), available);
}

void TestPresetControls::cellClickLightsAndTellsThePage()
{
    PresetSettingsControl control;
    PresetElementControl *cell = control.getResetElement(9);
    BusRecorder bus({PresetStateChanged});
    QSignalSpy lit(cell, &PresetElementControl::buttonStateChanged);

    cell->buttonClicked();
    QVERIFY(cell->buttonState());
    QCOMPARE(lit.count(), 1);
    // Must hold before the delivery is read below, since a failed comparison leaves the function
    // and an empty list has no element 0.
    QCOMPARE(bus.count(), 1);
    // This cast is static and checks nothing at run time; it relies on the key carrying this
    // message type.
    const auto message = qSharedPointerCast<UpdatedSettingValues>(bus.deliveries[0].data);
    QCOMPARE(message->channelNumber(), 9);
    // The message pairs the cell's key with its option: RESET 9 gives channel 9 and value 3.
    QCOMPARE(message->settingValue(), 3.0);
    QCOMPARE(message->parent(), nullptr);
}

void TestPresetControls::unknownOptionSendsNothing()
{
    PresetSettingsControl control;
    control.pageVisibilityChanged(true);
    // Made after the page is shown, so the poll's first status request, sent during that call, is
    // not recorded.
    BusRecorder bus(OutKeys);
    for (int option : {0, 4, -1})
        KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new UpdatedSettingValues(2, option)),
                                          PresetStateChanged);
    // The control case: option 1 for the same preset does send, so the silence before it was not a
    // missing subscription.
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new UpdatedSettingValues(2, 1)), PresetStateChanged);
    QCOMPARE(bus.keys(), QStringList{"savepreset"});
    control.pageVisibilityChanged(false);
}

void TestPresetControls::notifications()
{
    PresetSettingsControl control;
    QSignalSpy resetEnable(&control, &PresetSettingsControl::resetEnableChanged);
    QSignalSpy loadChannel(&control, &PresetSettingsControl::loadChannelChanged);
    QSignalSpy resetButton(&control, &PresetSettingsControl::resetButtonStateChanged);

    control.setResetEnable(true);
    control.setResetEnable(true);
    // This setter signals only on a change: two calls with true give one signal, and false then
    // gives the second.
    QCOMPARE(resetEnable.count(), 1);
    control.setResetEnable(false);
    QCOMPARE(resetEnable.count(), 2);
    control.setLoadChannel(-1);
    control.setLoadChannel(-1);
    // Unlike the setter above, this one signals on every call, even when the value stays -1.
    QCOMPARE(loadChannel.count(), 2);
    control.setResetButtonState(false);
    QCOMPARE(resetButton.count(), 1);

    // The only stored preset reported gone: one notification of resetEnable.
    control.pageVisibilityChanged(true);
    // The arguments are number, loaded, stored. Preset 5 stored but not loaded is enough to enable
    // the reset.
    PresetCells::publishReport(5, false, true);
    QVERIFY(control.resetEnable());
    // Drops the signals counted so far, so the counts below belong to the second report alone.
    resetEnable.clear();
    loadChannel.clear();
    PresetCells::publishReport(5, false, false);
    QVERIFY(!control.resetEnable());
    QCOMPARE(resetEnable.count(), 1);
    QCOMPARE(loadChannel.count(), 1);
    QCOMPARE(control.loadChannel(), -1);
    control.pageVisibilityChanged(false);
}

void TestPresetControls::resetClickedOnlyWithStateZero()
{
    PresetSettingsControl control;
    BusRecorder bus({"factoryreset"});
    // Any state but 0 is ignored: the button stays dark and no request goes out.
    control.resetClicked(1);
    control.resetClicked(-1);
    QVERIFY(!control.resetButtonState());
    QCOMPARE(bus.count(), 0);

    control.resetClicked(0);
    QVERIFY(control.resetButtonState());
    // The sequence sends preset 1 during the click itself; the later numbers wait for the timer.
    QCOMPARE(bus.count(), 1);
    QCOMPARE(qSharedPointerCast<UpdatedSettingValues>(bus.deliveries[0].data)->channelNumber(), 1);
}

void TestPresetControls::reportsReachOnlyAShownPage()
{
    PresetSettingsControl control;
    // The page has not been shown yet, so neither kind of report may change the control.
    PresetCells::publishReport(2, true, true);
    reportLoaded(QStringLiteral("preset"), 3, 1);
    QCOMPARE(control.loadChannel(), -1);
    QVERIFY(!control.getLoadElement(2)->buttonEnable());

    control.pageVisibilityChanged(true);
    // A second "shown" changes nothing: it neither subscribes twice nor restarts the poll.
    BusRecorder bus({"getpresetstatus"});
    control.pageVisibilityChanged(true);
    QCOMPARE(bus.count(), 0);
    PresetCells::publishReport(2, true, true);
    QCOMPARE(control.loadChannel(), 2);
    QVERIFY(control.getLoadElement(2)->buttonEnable());
    // The Varne-14 follows "preset", not the Varne-8's key.
    reportLoaded(QStringLiteral("Varne8Preset"), 7, 1);
    QCOMPARE(control.loadChannel(), 2);
    reportLoaded(QStringLiteral("preset"), 7, 1);
    QCOMPARE(control.loadChannel(), 7);

    control.pageVisibilityChanged(false);
    PresetCells::publishReport(4, true, true);
    // Hiding stops updates but keeps the last state: 7 stays loaded, and the report for 4 is lost.
    QCOMPARE(control.loadChannel(), 7);
    QVERIFY(!control.getLoadElement(4)->buttonEnable());
}

// The model flag may change while the page is shown (a new device list is
// made before the old page goes): hiding still ends what showing began.
void TestPresetControls::hidingEndsTheSubscriptionsMadeOnShowing()
{
    // The bus outlives each control, so a subscription left by an earlier case would make the
    // final check blame the wrong one.
    for (const QString &key : InKeys)
        QVERIFY2(!KeyMapper::contains(key), qPrintable(key));
    PresetSettingsControl control;
    DeviceType::getInstance()->setVarneVersion(true);
    control.pageVisibilityChanged(true);
    QVERIFY(KeyMapper::contains(QStringLiteral("Varne8Preset")));
    QVERIFY(!KeyMapper::contains(QStringLiteral("preset")));
    // A control that picked the key from the current flag on hiding would now drop "preset" and
    // leave "Varne8Preset" subscribed.
    DeviceType::getInstance()->setVarneVersion(false);
    control.pageVisibilityChanged(false);
    for (const QString &key : InKeys)
        QVERIFY2(!KeyMapper::contains(key), qPrintable(key));
}

void TestPresetControls::destroyedWhileShownLeavesNoSubscriber()
{
    {
        PresetSettingsControl control;
        control.pageVisibilityChanged(true);
        // Without this check the case would also pass if showing had subscribed to nothing.
        QVERIFY(KeyMapper::contains(PresetValue));
    }
    for (const QString &key : InKeys)
        QVERIFY2(!KeyMapper::contains(key), qPrintable(key));
    // A publication after it reaches no one, and nothing fails.
    PresetCells::publishReport(1, true, true);
}

// Gives the cases a core application without a GUI. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPresetControls)
#include "tst_presetcontrols.moc"
