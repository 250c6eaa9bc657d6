/*
 * Loads the QML element documents into a real window through ElementHost, binds them to C++
 * control objects, and drives them with synthetic mouse and key events. A test checks two sides:
 * what the document shows (text, grip place, angle, opacity, colour) and which messages
 * BusRecorder caught in answer. Changes from the mixer are played by calling setCurrentValue on
 * the control, and these must move the display without being sent back. DeviceType and LabelMap
 * are singletons shared by the whole run, so the model flags are set anew before a test and the
 * label map is dropped after it. A control is declared before the host whose document points to
 * it, so that it outlives the scene.
 */
#include "controls/mix/ChannelStripControl.h"
#include "controls/mix/PanBalanceElementControl.h"
#include "controls/mix/SettingsChannelStripControl.h"
#include "controls/mix/SettingsOnOffButtonControl.h"
#include "controls/shell/QmlAttributes.h"
#include "core/DeviceType.h"
#include "core/LabelMap.h"
#include "support/BusRecorder.h"
#include "support/ElementHost.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QSignalSpy>
#include <QtMath>
#include <QtTest>

#include <memory>

// The element documents and the generic sliders in a real scene, driven with
// the mouse and the keyboard; what they send is read on the bus.
class TestMixElements : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this pair around each test function, and around each row of a data-driven one,
    // so rows do not inherit the model flags or edited labels of the row before.
    void init();
    void cleanup();

    // A slot whose name ends in _data is no test itself: Qt Test calls it first to fill the table,
    // then runs its namesake once per row. Renaming one of the pair without the other breaks the
    // link.
    void sliderShowsOutsideValuesClampedSilently_data();
    void sliderShowsOutsideValuesClampedSilently();
    void faderDragReportsEachWholeNumberOnce();
    void grabbingWithoutMovingReportsNothing();
    void heldGripFollowsThePointerWhateverTheLayout_data();
    void heldGripFollowsThePointerWhateverTheLayout();
    void releasePutsTheGripOnTheSteppedValue_data();
    void releasePutsTheGripOnTheSteppedValue();

    void levelTextOfFaderValue_data();
    void levelTextOfFaderValue();
    void mixerValueOutOfRangeIsShownClampedAndNotSent();
    void typedLevelSetsTheFader_data();
    void typedLevelSetsTheFader();
    void levelTextRefusesWhatIsNoLevel_data();
    void levelTextRefusesWhatIsNoLevel();
    void levelTextLeftEmptyComesBack();
    void typedLevelIsAppliedOnDeselection();
    void levelTextFollowsAvailability_data();
    void levelTextFollowsAvailability();
    void faderDragSendsTheLevel();
    void muteClickSelectsThenToggles();

    void labelEditKeepsTheSuffix_data();
    void labelEditKeepsTheSuffix();
    void labelIsEditableOnlyWhileSelected();
    void labelTypedIsAppliedOnDeselection();
    void deselectingWithoutTypingKeepsTheLabel();

    void knobAngleToStep_data();
    void knobAngleToStep();
    void knobShowsTheValue_data();
    void knobShowsTheValue();
    void knobTextFitsTheRingClearOfTheHandle_data();
    void knobTextFitsTheRingClearOfTheHandle();

    void onOffButtonFollowsAvailability_data();
    void onOffButtonFollowsAvailability();

    void unavailablePanIsDimmedAndInert();
    void panDragSendsAndMixerValueIsClamped();

    void lateDanteAnswerEnablesTheDanteControls_data();
    void lateDanteAnswerEnablesTheDanteControls();
    void staleDocumentShowsNoChange_data();
    void staleDocumentShowsNoChange();
};

namespace {
// Resource paths, so the documents have to be compiled into the test binary; nothing is read from
// the source folder.
const char StripUrl[] = "qrc:/UI/Qml/CustomElements/ChannelStrip.qml";
const char WheelUrl[] = "qrc:/UI/Qml/CustomElements/WheelControl.qml";
const char ButtonUrl[] = "qrc:/UI/Qml/CustomElements/SettingsOnOffButton.qml";
const char PanUrl[] = "qrc:/UI/Qml/CustomElements/PanBalanceElement.qml";

// The bus keys the recorder listens to. The expected lists below hold one "id=value" string per
// recorded message, in the order of sending, so a repeated or reordered message fails a comparison
// as well as a wrong value.
const QStringList BusKeys{QStringLiteral("changedlevel"), QStringLiteral("changedmutestatus")};

// Writes both flags whatever they were, so a test states its whole model in one call and overrides
// what init() chose. The flags live in the singleton, so controls built later and documents
// already loaded both depend on them.
void setModel(bool varne8, bool dante)
{
    DeviceType::getInstance()->setVarneVersion(varne8);
    DeviceType::getInstance()->setDanteState(dante);
}

// Makes a strip control with the 0 to 45 range that the fader tests count on, starting at 0. An
// empty label means the one LabelMap holds for the key, such as "Input 5" for key 5; passing a
// label is the way to test one that the map would not give. The caller owns the result, and the
// document gets a bare pointer to it.
std::unique_ptr<ChannelStripControl> stripControl(int key, const QString &label = QString())
{
    return std::make_unique<ChannelStripControl>(key, label.isEmpty() ? LabelMap::getInstance()->getLabel(key) : label,
                                                 45, 0, 1, 0.0, QString::fromLatin1(StripUrl), 0.0, false);
}

// An item without a text property also reads as an empty string here, since an invalid QVariant
// converts to one.
QString text(QObject *item)
{
    return item->property("text").toString();
}

const char FaderUrl[] = "qrc:/UI/Qml/CustomElements/CustomSlider.qml";
const char PanSliderUrl[] = "qrc:/UI/Qml/CustomElements/PanBalanceElementSlider.qml";

// A slider whose grip travels `travel` pixels: the vertical one as high, the
// pan slider as wide plus its grip.
QQuickItem *loadSlider(ElementHost &host, bool vertical, const QVariantMap &properties, double travel)
{
    // The vertical slider gets its final size at once. The pan slider's final width depends on its
    // grip, which exists only after loading, so it is loaded at the bare travel first.
    QQuickItem *slider = host.load(QString::fromLatin1(vertical ? FaderUrl : PanSliderUrl), properties,
                                   vertical ? QSizeF(60, travel) : QSizeF(travel, 18));
    // The pan grip's left edge runs from 0 to the slider's width less the grip's own, so adding
    // the grip's width makes the run exactly `travel` pixels. When loading failed this is skipped
    // and null is returned, which callers must check before using the slider.
    if (slider && !vertical)
        slider->setWidth(travel + host.item(QStringLiteral("panSliderGrip"))->width());
    return slider;
}

// The two slider documents name their grips differently; the tests that run on both kinds look the
// grip up here.
QQuickItem *gripOf(ElementHost &host, bool vertical)
{
    return host.item(QString::fromLatin1(vertical ? "sliderGrip" : "panSliderGrip"));
}

// Pixels from the slider's low end to where the grip stands.
double gripPlace(QQuickItem *slider, QQuickItem *grip, bool vertical)
{
    // Scene y grows downwards, so the vertical place is the height less the grip's centre. The pan
    // grip is measured at its left edge, which is 0 at the low end. Both then read as value offset
    // times pixels per unit: 8 units at 20 pixels give 160 either way.
    return vertical ? slider->height() - (grip->y() + grip->height() / 2) : grip->x();
}

// Moves the pointer `steps` times by 2 pixels towards the slider's high end.
QPoint moveUp(QQuickWindow *window, QPoint at, bool vertical, int steps)
{
    // The way is cut into separate small moves so that the slider gets the chance to report the
    // values it passes, as in a real drag.
    for (int i = 0; i < steps; ++i) {
        // Upwards is negative y in window coordinates, while the pan slider's high end is to the
        // right.
        at += vertical ? QPoint(0, -2) : QPoint(2, 0);
        QTest::mouseMove(window, at);
    }
    // The point was passed by value, so the caller needs the last position back to go on with the
    // drag or to release there.
    return at;
}

// Keeps repeats and order: a value reported twice shows up twice in the list, and the comparison
// fails.
QList<int> reported(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).toInt();
    return out;
}
} // namespace

// The baseline is a Varne-14 without Dante, on which a strip's key and the channel number it sends
// are the same. Tests for the Varne-8 or with Dante call setModel() again themselves.
void TestMixElements::init()
{
    setModel(false, false);
}

// Runs after a failed test too. By then the test's local controls and hosts are gone, so no
// document is left that shows labels from the map being deleted.
void TestMixElements::cleanup()
{
    // Edited labels stay in memory only.
    delete LabelMap::getInstance();
}

void TestMixElements::sliderShowsOutsideValuesClampedSilently_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("stepValue");
    QTest::addColumn<int>("written");
    // "written" goes into the slider's value property from outside; "shown" is what the property
    // must read back as.
    QTest::addColumn<int>("shown");

    const QString fader = QStringLiteral("qrc:/UI/Qml/CustomElements/CustomSlider.qml");
    const QString pan = QStringLiteral("qrc:/UI/Qml/CustomElements/PanBalanceElementSlider.qml");
    QTest::newRow("fader 46") << fader << 0 << 45 << 1 << 46 << 45;
    QTest::newRow("fader 99") << fader << 0 << 45 << 1 << 99 << 45;
    QTest::newRow("fader -1") << fader << 0 << 45 << 1 << -1 << 0;
    QTest::newRow("fader 20") << fader << 0 << 45 << 1 << 20 << 20;
    QTest::newRow("step 2, on a step") << fader << -7 << 7 << 2 << 3 << 3;
    // Steps count from the minimum, not from 0: -7, -5, ... 3, 5, 7. For 4, (4 + 7) / 2 is 5.5
    // steps; the half goes up to 6, and -7 + 6 * 2 gives 5. The row above has (3 + 7) / 2 = 5
    // whole steps and stays at 3.
    QTest::newRow("step 2, off a step") << fader << -7 << 7 << 2 << 4 << 5;
    // Snapping divides by the step, so a step of 0 needs a meaning of its own; the value 4 must
    // come through unchanged.
    QTest::newRow("step 0 counts as 1") << fader << 0 << 10 << 0 << 4 << 4;
    QTest::newRow("pan -99") << pan << -14 << 14 << 1 << -99 << -14;
    QTest::newRow("pan 99") << pan << -14 << 14 << 1 << 99 << 14;
    QTest::newRow("pan 0") << pan << -14 << 14 << 1 << 0 << 0;
}

void TestMixElements::sliderShowsOutsideValuesClampedSilently()
{
    QFETCH(QString, url);
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, stepValue);
    QFETCH(int, written);
    QFETCH(int, shown);

    // The file name tells the direction. It occurs in the fader's path only; the folder name
    // CustomElements does not match it.
    const bool vertical = url.contains(QLatin1String("CustomSlider"));
    ElementHost host;
    QQuickItem *slider = host.load(url, {{"minValue", minValue}, {"maxValue", maxValue}, {"stepValue", stepValue}},
                                   vertical ? QSizeF(60, 280) : QSizeF(280, 18));
    QVERIFY(slider);
    // The signal belongs to the QML document and QQuickItem has no such member, so the string form
    // of the spy is needed. It is attached after loading, so just the write below is measured.
    QSignalSpy reports(slider, SIGNAL(currentValueChanged(int)));

    slider->setProperty("value", written);
    // The property itself must hold the corrected value, not merely draw it: after writing 99 to a
    // fader of 0 to 45 it reads 45, and no report goes out that would send this correction back to
    // the mixer.
    QCOMPARE(slider->property("value").toInt(), shown);
    QCOMPARE(reports.count(), 0);

    // The grip stands for the value shown.
    const double fraction = double(shown - minValue) / (maxValue - minValue);
    // The fader's grip is centred on its place and may stick out by half at the ends. For 46 shown
    // as 45 the fraction is 1, so the centre must lie at y = 0; for -1 shown as 0 it lies on the
    // bottom edge.
    if (vertical) {
        QQuickItem *grip = host.item(QStringLiteral("sliderGrip"));
        QCOMPARE(slider->height() - (grip->y() + grip->height() / 2), fraction * slider->height());
    } else {
        // Its left edge travels the slider's width less its own.
        QQuickItem *grip = host.item(QStringLiteral("panSliderGrip"));
        // For pan 0 the fraction is 14 / 28 = 0.5, which puts the left edge in the middle of its
        // run and so the grip's centre in the middle of the slider.
        QCOMPARE(grip->x(), fraction * (slider->width() - grip->width()));
    }
}

void TestMixElements::faderDragReportsEachWholeNumberOnce()
{
    ElementHost host;
    // 10 pixels per step.
    QQuickItem *slider = host.load(QStringLiteral("qrc:/UI/Qml/CustomElements/CustomSlider.qml"),
                                   {{"minValue", 0}, {"maxValue", 45}, {"value", 10}}, QSizeF(60, 450));
    QVERIFY(slider);
    QQuickItem *grip = host.item(QStringLiteral("sliderGrip"));
    QSignalSpy reports(slider, SIGNAL(currentValueChanged(int)));
    QSignalSpy pressed(slider, SIGNAL(controlPressed()));

    const QPoint start = host.centreOf(grip);
    // Value 10 at 10 pixels per step stands 100 pixels above the bottom. Checking the press point
    // first makes the pixel counts below meaningful: the drag starts exactly on a step.
    QCOMPARE(start.y(), host.scenePoint(slider, 0, 450 - 100).y());
    QTest::mousePress(host.window(), Qt::LeftButton, Qt::NoModifier, start);
    // Twenty moves of one pixel take the value from 10 to 12. A slider that reported on each move
    // would give twenty reports instead of the two expected.
    for (int dy = 1; dy <= 20; ++dy)
        QTest::mouseMove(host.window(), start - QPoint(0, dy));
    QTest::mouseRelease(host.window(), Qt::LeftButton, Qt::NoModifier, start - QPoint(0, 20));

    QCOMPARE(pressed.count(), 1);
    // One report for 11 and one for 12. The release, at the same point as the last move, must not
    // repeat the 12.
    QCOMPARE(reports.count(), 2);
    QCOMPARE(reports.at(0).at(0).toInt(), 11);
    QCOMPARE(reports.at(1).at(0).toInt(), 12);
    QCOMPARE(slider->property("value").toInt(), 12);
    // Value 12 at 10 pixels per step, measured from the bottom.
    QCOMPARE(slider->height() - (grip->y() + grip->height() / 2), 120.0);
}

void TestMixElements::grabbingWithoutMovingReportsNothing()
{
    ElementHost host;
    QQuickItem *slider = host.load(QStringLiteral("qrc:/UI/Qml/CustomElements/PanBalanceElementSlider.qml"),
                                   {{"minValue", -14}, {"maxValue", 14}}, QSizeF(280, 18));
    QVERIFY(slider);
    QSignalSpy reports(slider, SIGNAL(currentValueChanged(int)));
    QSignalSpy pressed(slider, SIGNAL(controlPressed()));
    // Value 0 puts the grip's centre on the slider's centre.
    QQuickItem *grip = host.item(QStringLiteral("panSliderGrip"));
    // With the range -14 to 14, value 0 is half the run: (280 - grip width) / 2 plus half the grip
    // is 140 whatever the grip's width.
    QCOMPARE(grip->x() + grip->width() / 2, 140.0);

    // A press and release on the spot. The press has to be announced, since a strip must learn
    // that it was grabbed, but with no movement there is no new value and the grip must not jump
    // to the pointer.
    ElementHost::click(grip);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(grip->x() + grip->width() / 2, 140.0);
}

void TestMixElements::heldGripFollowsThePointerWhateverTheLayout_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<int>>("reports");

    // From 10, 20 pixels at 10 per step, the change, 20 pixels more.
    for (const bool vertical : {true, false}) {
        const QByteArray kind = vertical ? "fader, " : "pan, ";
        // The first 20 pixels at 10 per step reach 12. Half the travel is 150 pixels for 30 steps,
        // 5 per step, so the next 20 pixels add four: 13 to 16.
        QTest::newRow(kind + "groove halves") << vertical << "halve" << QList<int>{11, 12, 13, 14, 15, 16};
        // At 600 pixels for 30 steps a step takes 20 pixels, so the second half of the drag adds a
        // single step, 13.
        QTest::newRow(kind + "groove doubles") << vertical << "double" << QList<int>{11, 12, 13};
        // The scale stays at 10 pixels per step, so the shift by itself must neither add nor lose
        // a step: 12, then 13 and 14.
        QTest::newRow(kind + "slider moves away") << vertical << "move" << QList<int>{11, 12, 13, 14};
    }
}

// What opening a column does to a held fader or pan: the slider moves or
// changes size under the pointer. The value goes on from where it was.
void TestMixElements::heldGripFollowsThePointerWhateverTheLayout()
{
    QFETCH(bool, vertical);
    QFETCH(QString, change);
    QFETCH(QList<int>, reports);

    ElementHost host;
    // 300 pixels for a range of 30 makes 10 pixels per step, and value 10 starts at a third of the
    // travel.
    QQuickItem *slider = loadSlider(host, vertical, {{"minValue", 0}, {"maxValue", 30}, {"value", 10}}, 300);
    QVERIFY(slider);
    QQuickItem *grip = gripOf(host, vertical);
    QSignalSpy spy(slider, SIGNAL(currentValueChanged(int)));
    QPoint at = host.centreOf(grip);
    QTest::mousePress(host.window(), Qt::LeftButton, Qt::NoModifier, at);
    // Ten moves of 2 pixels: 11 and 12 are reported before the layout changes.
    at = moveUp(host.window(), at, vertical, 10);

    // For the pan slider the travel is worked out from its real width, which loadSlider() set to
    // 300 plus the grip.
    const double travel = vertical ? 300 : slider->width() - grip->width();
    const double newTravel = change == QLatin1String("halve") ? travel / 2 : change == QLatin1String("double") ? travel * 2 : travel;
    // The button is still down while the geometry changes. The slider is moved or resized
    // directly, as a layout would do it, without any mouse event.
    if (change == QLatin1String("move")) {
        if (vertical)
            slider->setY(slider->y() + 60);
        else
            slider->setX(slider->x() + 60);
    } else if (vertical) {
        slider->setHeight(newTravel);
    } else {
        // The grip's width is added back, so that the travel, not the outer width, is halved or
        // doubled exactly.
        slider->setWidth(newTravel + grip->width());
    }
    // The held grip is put back where the drag's value stands.
    const double placedAfterChange = gripPlace(slider, grip, vertical);
    // The drag goes on from the pointer's old window position, although the slider may no longer
    // be under it. A drag that recomputed the value from the absolute position would jump here.
    at = moveUp(host.window(), at, vertical, 10);
    QTest::mouseRelease(host.window(), Qt::LeftButton, Qt::NoModifier, at);

    // The place was stored before the second half of the drag and is compared after the release,
    // because a failing QCOMPARE returns at once and would leave the button pressed. For the
    // halved travel it is 12 * 150 / 30 = 60.
    QCOMPARE(placedAfterChange, 12 * newTravel / 30);
    QCOMPARE(reported(spy), reports);
    QCOMPARE(slider->property("value").toInt(), reports.last());
    // The grip ends on the last value in the new scale: 16 * 150 / 30 = 80 when halved, 13 * 600 /
    // 30 = 260 when doubled.
    QCOMPARE(gripPlace(slider, grip, vertical), reports.last() * newTravel / 30);
}

void TestMixElements::releasePutsTheGripOnTheSteppedValue_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("fader") << true;
    QTest::newRow("pan") << false;
}

// A drag reports whole numbers; the release applies the step and leaves the
// grip exactly on the value it reports.
void TestMixElements::releasePutsTheGripOnTheSteppedValue()
{
    QFETCH(bool, vertical);
    ElementHost host;
    // -7 to 7 in steps of 2 over 280 pixels: 20 pixels per unit.
    QQuickItem *slider = loadSlider(host, vertical, {{"minValue", -7}, {"maxValue", 7}, {"stepValue", 2}, {"value", 1}},
                                    280);
    QVERIFY(slider);
    QQuickItem *grip = gripOf(host, vertical);
    // Value 1 is 8 units above -7, at 20 pixels each.
    QCOMPARE(gripPlace(slider, grip, vertical), 160.0);
    QSignalSpy spy(slider, SIGNAL(currentValueChanged(int)));

    // 22 pixels: 2.1, reported as 2 on the way and as 3 (on a step) at release.
    QPoint at = host.centreOf(grip);
    QTest::mousePress(host.window(), Qt::LeftButton, Qt::NoModifier, at);
    at = moveUp(host.window(), at, vertical, 11);
    // During the drag the step is not applied yet: 2 is reported although no step of 2 counted
    // from -7 lands on it.
    QCOMPARE(reported(spy), QList<int>{2});
    // The release snaps: (2.1 + 7) / 2 is 4.55 steps, rounded to 5, and -7 + 5 * 2 is 3. This
    // differs from the 2 reported last, so a second report has to follow.
    QTest::mouseRelease(host.window(), Qt::LeftButton, Qt::NoModifier, at);

    // The outer parentheses keep the comma inside the braces from being taken as one between macro
    // arguments.
    QCOMPARE(reported(spy), (QList<int>{2, 3}));
    QCOMPARE(slider->property("value").toInt(), 3);
    // 10 units of 20 pixels. The pointer left the grip at 182, so it must have been moved the last
    // 18 pixels by the release.
    QCOMPARE(gripPlace(slider, grip, vertical), 200.0);
}

void TestMixElements::levelTextOfFaderValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    // Two scales meet at 18. From 1 to 18 a step is 3 dB, the level being 3 * value - 66: 2 gives
    // -60 and 17 gives -15. From 18 up a step is 1 dB, value - 30: 19 gives -11 and 45 gives 15.
    // Value 0 has a text of its own, and the rows sit on both sides of these borders.
    QTest::newRow("0") << 0.0 << "-oo dB";
    QTest::newRow("1") << 1.0 << "-63 dB";
    QTest::newRow("2") << 2.0 << "-60 dB";
    QTest::newRow("17") << 17.0 << "-15 dB";
    QTest::newRow("18") << 18.0 << "-12 dB";
    QTest::newRow("19") << 19.0 << "-11 dB";
    QTest::newRow("30") << 30.0 << "0 dB";
    QTest::newRow("45") << 45.0 << "15 dB";
    // The mixer's pattern admits more than the fader's range.
    QTest::newRow("46") << 46.0 << "15 dB";
    QTest::newRow("99") << 99.0 << "15 dB";
    // Values below the range read like 0, not like an extension of the 3 dB scale.
    QTest::newRow("-5") << -5.0 << "-oo dB";
}

void TestMixElements::levelTextOfFaderValue()
{
    QFETCH(double, value);
    QFETCH(QString, shown);

    auto control = stripControl(1);
    ElementHost host;
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}}));
    QObject *level = host.find(QStringLiteral("stripLevelText"));
    // The text is written when the value changes, not on loading: the control already stands at 0,
    // yet the document still shows its own starting text, which differs from the "-oo dB" of a
    // reported 0.
    QCOMPARE(text(level), QStringLiteral("-o dB"));

    // From a value elsewhere, so that the row's value is a change.
    control->setCurrentValue(value == 20.0 ? 21.0 : 20.0);
    control->setCurrentValue(value);
    QCOMPARE(text(level), shown);
}

void TestMixElements::mixerValueOutOfRangeIsShownClampedAndNotSent()
{
    // Created before the control and the document, so anything sent while the strip is being built
    // would be caught too.
    BusRecorder bus(BusKeys);
    // Already out of range when the strip is made, and changed from the mixer afterwards.
    auto control = stripControl(1);
    // Set before loading: the slider receives 46 as its first value and has to clamp it without
    // treating that as a move by the user.
    control->setCurrentValue(46);
    ElementHost host;
    QQuickItem *strip = host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}});
    QVERIFY(strip);
    QQuickItem *fader = host.item(QStringLiteral("stripFader"));
    QQuickItem *grip = host.item(QStringLiteral("sliderGrip"));
    QCOMPARE(fader->property("value").toInt(), 45);
    QCOMPARE(grip->y() + grip->height() / 2, 0.0);

    // Back inside the range first, so that 99 is a real change for a fader already standing at 45.
    control->setCurrentValue(30);
    QCOMPARE(fader->property("value").toInt(), 30);
    control->setCurrentValue(99);
    QCOMPARE(fader->property("value").toInt(), 45);
    QCOMPARE(grip->y() + grip->height() / 2, 0.0);
    control->setCurrentValue(-7);
    QCOMPARE(fader->property("value").toInt(), 0);
    QCOMPARE(grip->y() + grip->height() / 2, fader->height());

    // Clamping is a matter of display. The control keeps the number the mixer gave, and the
    // fader's 0 is not written back into it.
    QCOMPARE(control->currentValue(), -7.0);
    QCOMPARE(ElementHost::sent(bus), QStringList());
}

void TestMixElements::typedLevelSetsTheFader_data()
{
    QTest::addColumn<double>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("shown");

    // A typed level between two fader steps takes the lower one. For -62, (-62 + 66) / 3 is 1.33,
    // so value 1 is sent, and the text then shows what that value stands for, -63 dB.
    QTest::newRow("-62") << 30.0 << "-62" << QStringList{"13=1", "1=1"} << "-63 dB";
    // The level is sent again although the fader is at 1 already. As the value does not change,
    // nothing rewrites the text, and it keeps the number typed with the unit added.
    QTest::newRow("-62 at 1 already") << 1.0 << "-62" << QStringList{"13=1", "1=1"} << "-62 dB";
    QTest::newRow("-63") << 30.0 << "-63" << QStringList{"13=1", "1=1"} << "-63 dB";
    // (-13 + 66) / 3 is 17.67 and still gives 17, -15 dB, although -12 would be nearer: the typed
    // level is not rounded to the closest step.
    QTest::newRow("-13") << 30.0 << "-13" << QStringList{"13=1", "1=17"} << "-15 dB";
    QTest::newRow("-12") << 30.0 << "-12" << QStringList{"13=1", "1=18"} << "-12 dB";
    QTest::newRow("-11") << 30.0 << "-11" << QStringList{"13=1", "1=19"} << "-11 dB";
    // This row starts from 20, as 30 is 0 dB already and would hide whether the fader moved.
    QTest::newRow("0") << 20.0 << "0" << QStringList{"13=1", "1=30"} << "0 dB";
    QTest::newRow("15") << 30.0 << "15" << QStringList{"13=1", "1=45"} << "15 dB";
    // A minus alone may be typed as the start of a number, but it is no level: the first message
    // goes out, no value follows it, and the fader stays.
    QTest::newRow("lone minus") << 30.0 << "-" << QStringList{"13=1"} << "- dB";
}

void TestMixElements::typedLevelSetsTheFader()
{
    QFETCH(double, before);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    QFETCH(QString, shown);

    auto control = stripControl(1);
    ElementHost host;
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}}));
    control->setCurrentValue(before);
    QQuickItem *level = host.item(QStringLiteral("stripLevelText"));
    // Created after the starting value is set, so the list holds only what the typing causes.
    BusRecorder bus(BusKeys);

    ElementHost::click(level);
    QVERIFY(level->hasActiveFocus());
    // Taking the focus empties the field, so typing replaces the old level and does not add to it.
    QCOMPARE(text(level), QString());
    host.type(typed);
    QTest::keyClick(host.window(), Qt::Key_Return);

    QCOMPARE(ElementHost::sent(bus), sent);
    QCOMPARE(text(level), shown);
    // Return applies the text and also gives up the focus; otherwise later key strokes would still
    // go into the level.
    QVERIFY(!level->hasActiveFocus());
    // The fader and the control agree in each row, also for the lone minus, where both still stand
    // at the starting value.
    QCOMPARE(host.item(QStringLiteral("stripFader"))->property("value").toDouble(), control->currentValue());
}

void TestMixElements::levelTextRefusesWhatIsNoLevel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // Key strokes are judged one at a time against the text they would produce. "4" is fine and
    // "40" is above 15, so the 0 is dropped and the 4 stays.
    QTest::newRow("40") << "40" << "4";
    QTest::newRow("16") << "16" << "1";
    // -63 is the lowest level that can be typed, so after "-6" the 4 is refused and a 3, as in the
    // next row, is taken.
    QTest::newRow("-64") << "-64" << "-6";
    QTest::newRow("-630") << "-630" << "-63";
    // A refused key does not end the input: the blank is dropped, and the 5 after it still joins
    // the 1.
    QTest::newRow("blank") << "1 5" << "15";
    QTest::newRow("letters") << "-1a2" << "-12";
    QTest::newRow("two minus signs") << "--3" << "-3";
    // A leading zero is refused by keeping the 0 and dropping the digit after it, so "05" does not
    // turn into 5.
    QTest::newRow("leading zero") << "05" << "0";
}

void TestMixElements::levelTextRefusesWhatIsNoLevel()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    auto control = stripControl(1);
    ElementHost host;
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}}));
    QQuickItem *level = host.item(QStringLiteral("stripLevelText"));
    ElementHost::click(level);
    host.type(typed);
    // Read before Return, so the text is the raw input without the unit.
    QCOMPARE(text(level), kept);
}

void TestMixElements::levelTextLeftEmptyComesBack()
{
    auto control = stripControl(1);
    control->setCurrentValue(30);
    ElementHost host;
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}}));
    // One change away and back after loading: the text follows changes only, and without this it
    // would not yet read "0 dB", which the checks below expect to get back.
    control->setCurrentValue(29);
    control->setCurrentValue(30);
    QQuickItem *level = host.item(QStringLiteral("stripLevelText"));
    BusRecorder bus(BusKeys);

    ElementHost::click(level);
    QCOMPARE(text(level), QString());
    // Focus goes to the label box's neighbour: the label, which takes it only while selected.
    level->setFocus(false);
    // Losing the focus with an empty field restores the text from the current value, 30, which is
    // 0 dB.
    QCOMPARE(text(level), QStringLiteral("0 dB"));

    // Enter on the empty text changes nothing either.
    ElementHost::click(level);
    QTest::keyClick(host.window(), Qt::Key_Return);
    QCOMPARE(text(level), QStringLiteral("0 dB"));
    // Unlike a lone minus, an empty field does not even send the first message.
    QCOMPARE(ElementHost::sent(bus), QStringList());
}

void TestMixElements::typedLevelIsAppliedOnDeselection()
{
    auto control = stripControl(1);
    ElementHost host;
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}}));
    // The strip has to be selected for the later deselection to be a change.
    host.select(0);
    QQuickItem *level = host.item(QStringLiteral("stripLevelText"));
    BusRecorder bus(BusKeys);

    ElementHost::click(level);
    host.type(QStringLiteral("-12"));
    // Typing alone sends nothing; the level is applied by Return, as in the tests above, or by the
    // deselection that follows.
    QCOMPARE(ElementHost::sent(bus), QStringList());
    host.select(-1);
    QCOMPARE(ElementHost::sent(bus), (QStringList{"13=1", "1=18"}));
    QCOMPARE(text(level), QStringLiteral("-12 dB"));
    QVERIFY(!level->hasActiveFocus());

    // A selection change with the level text untouched sends nothing.
    bus.clear();
    // The text now shows "-12 dB" from the value. Selecting and deselecting must not take that for
    // fresh input and send it again.
    host.select(0);
    host.select(-1);
    QCOMPARE(ElementHost::sent(bus), QStringList());
}

void TestMixElements::levelTextFollowsAvailability_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<bool>("dante");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("sent");

    // An empty list marks a channel the model lacks; the test also derives the expected dimming,
    // focus and text from it.
    QTest::newRow("Varne-8, key 7") << true << false << 7 << QStringList();
    QTest::newRow("Varne-8 without Dante, key 19") << true << false << 19 << QStringList();
    QTest::newRow("Varne-14 without Dante, key 22") << false << false << 22 << QStringList();
    // The typed level is 5 dB, and in the 1 dB range the value is 5 + 30 = 35.
    QTest::newRow("Varne-14, key 7") << false << false << 7 << QStringList{"13=1", "7=35"};
    // On the Varne-8 the control sends a device channel that differs from its key: key 6 goes out
    // as 11, while on the Varne-14 the number is the key itself.
    QTest::newRow("Varne-8, key 6") << true << false << 6 << QStringList{"13=1", "11=35"};
    QTest::newRow("Varne-14 with Dante, key 22") << false << true << 22 << QStringList{"13=1", "22=35"};
}

void TestMixElements::levelTextFollowsAvailability()
{
    QFETCH(bool, varne8);
    QFETCH(bool, dante);
    QFETCH(int, key);
    QFETCH(QStringList, sent);

    setModel(varne8, dante);
    auto control = stripControl(key);
    ElementHost host;
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}}));
    QQuickItem *level = host.item(QStringLiteral("stripLevelText"));
    QCOMPARE(host.find(QStringLiteral("stripFaderArea"))->property("opacity").toDouble(), sent.isEmpty() ? 0.5 : 1.0);
    QCOMPARE(level->opacity(), sent.isEmpty() ? 0.5 : 1.0);
    BusRecorder bus(BusKeys);

    ElementHost::click(level);
    // A click on an unavailable level must not take the focus, so the 5 typed next has nowhere to
    // go.
    QCOMPARE(level->hasActiveFocus(), !sent.isEmpty());
    host.type(QStringLiteral("5"));
    QTest::keyClick(host.window(), Qt::Key_Return);
    // Neither Enter nor a selection change sends anything for a channel the model lacks.
    host.select(0);
    host.select(-1);
    QCOMPARE(ElementHost::sent(bus), sent);
    // The unavailable strip still shows the starting text, so the typed digit was not even
    // displayed.
    QCOMPARE(text(level), sent.isEmpty() ? QStringLiteral("-o dB") : QStringLiteral("5 dB"));
}

void TestMixElements::faderDragSendsTheLevel()
{
    setModel(true, false);
    auto control = stripControl(2);
    ElementHost host;
    // A tall strip gives the fader a usable travel.
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}}, QSizeF(128, 500)));
    QQuickItem *fader = host.item(QStringLiteral("stripFader"));
    QQuickItem *grip = host.item(QStringLiteral("sliderGrip"));
    BusRecorder bus(BusKeys);

    // To the top in one move: the level's maximum, once.
    const QPoint start = host.centreOf(grip);
    QTest::mousePress(host.window(), Qt::LeftButton, Qt::NoModifier, start);
    // A single move 50 pixels past the fader's full height from the grip, so the pointer ends
    // above the slider and the value has to stop at 45.
    QTest::mouseMove(host.window(), start - QPoint(0, int(fader->height()) + 50));
    QTest::mouseRelease(host.window(), Qt::LeftButton, Qt::NoModifier, start - QPoint(0, int(fader->height()) + 50));
    // Neither the overshoot nor the release adds a message. Key 2 goes out as channel 3 on the
    // Varne-8.
    QCOMPARE(ElementHost::sent(bus), (QStringList{"13=1", "3=45"}));
    QCOMPARE(control->currentValue(), 45.0);
    QCOMPARE(text(host.find(QStringLiteral("stripLevelText"))), QStringLiteral("15 dB"));
}

void TestMixElements::muteClickSelectsThenToggles()
{
    setModel(true, false);
    auto control = stripControl(14);
    ElementHost host;
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())},
                                 {"isChannelOut", true}}));
    QObject *image = host.find(QStringLiteral("toggleImage"));
    QmlAttributes attributes;
    // A new strip is not muted, so it starts with the "on" picture.
    QCOMPARE(image->property("source").toString(), attributes.getImage(QmlAttributes::AudioOn));
    BusRecorder bus(BusKeys);

    ElementHost::click(host.item(QStringLiteral("stripMuteArea")));
    // The order matters: the strip is selected first and the mute follows, under the device
    // channel 15 that key 14 has on the Varne-8.
    QCOMPARE(ElementHost::sent(bus), (QStringList{"13=1", "15MU=1"}));
    QVERIFY(control->muteStatus());
    QCOMPARE(image->property("source").toString(), attributes.getImage(QmlAttributes::AudioOff));

    bus.clear();
    ElementHost::click(host.item(QStringLiteral("stripMuteArea")));
    // The second click selects again, although the strip was selected by the first one, and takes
    // the mute back.
    QCOMPARE(ElementHost::sent(bus), (QStringList{"13=1", "15MU=0"}));

    // An unavailable channel's mute takes no click.
    auto unavailable = stripControl(15);
    ElementHost other;
    QVERIFY(other.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(unavailable.get())}}));
    // The same recorder serves both scenes, so the messages of the second click have to go before
    // silence can be checked.
    bus.clear();
    ElementHost::click(other.item(QStringLiteral("stripMuteArea")));
    QCOMPARE(ElementHost::sent(bus), QStringList());
    // The control's own state must stay as well; a mute shown but not sent would part the display
    // from the mixer.
    QVERIFY(!unavailable->muteStatus());
}

void TestMixElements::labelEditKeepsTheSuffix_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");

    // What follows the blank in a label is a fixed suffix and cannot be typed away. It is not the
    // key: key 19 has "1", key 17 has "L" and key 14 has "1" again.
    QTest::newRow("Dante") << 19 << "Mic" << "Mic 1";
    QTest::newRow("input") << 1 << "Vox" << "Vox 1";
    QTest::newRow("input 12") << 12 << "Kick" << "Kick 12";
    QTest::newRow("USB") << 17 << "Vox" << "Vox L";
    // The limit counts the typed part alone: K and L are refused, and the blank and suffix come on
    // top of the ten characters.
    QTest::newRow("ten characters at most") << 2 << "ABCDEFGHIJKL" << "ABCDEFGHIJ 2";
    // The blank and the exclamation mark are dropped as they are typed. A typed blank would
    // otherwise confuse the split between name and suffix.
    QTest::newRow("letters and digits only") << 3 << "Kick Drum!" << "KickDrum 3";
    QTest::newRow("digits") << 14 << "2Mon" << "2Mon 1";
    // Return on the emptied field gives the old label back, not a bare suffix.
    QTest::newRow("nothing typed") << 4 << "" << "Input 4";
}

void TestMixElements::labelEditKeepsTheSuffix()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, label);

    setModel(false, true);
    auto control = stripControl(key);
    ElementHost host;
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}}));
    // The editor takes the focus only in a selected strip, so without this the click below would
    // do nothing.
    host.select(0);
    QQuickItem *editor = host.item(QStringLiteral("stripLabel"));

    ElementHost::click(editor);
    QVERIFY(editor->hasActiveFocus());
    QCOMPARE(text(editor), QString());
    host.type(typed);
    QTest::keyClick(host.window(), Qt::Key_Return);

    QVERIFY(!editor->hasActiveFocus());
    QCOMPARE(text(editor), label);
    QCOMPARE(control->label(), label);
    // The name must reach the map as well as the control, since a strip built later takes its
    // label from there.
    QCOMPARE(LabelMap::getInstance()->getLabel(key), label);
}

void TestMixElements::labelIsEditableOnlyWhileSelected()
{
    auto control = stripControl(5);
    ElementHost host;
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}}));
    // The strip gets position 3, so the selection has to name this index to mean it.
    host.setIndex(3);
    QQuickItem *editor = host.item(QStringLiteral("stripLabel"));
    QQuickItem *box = host.item(QStringLiteral("stripLabelBox"));
    QObject *colors = host.find(QStringLiteral("globalColors"));

    ElementHost::click(editor);
    // Not selected: the click gives no focus, so the text typed next goes nowhere and the label
    // stays.
    QVERIFY(!editor->hasActiveFocus());
    host.type(QStringLiteral("Vox"));
    QTest::keyClick(host.window(), Qt::Key_Return);
    QCOMPARE(control->label(), QStringLiteral("Input 5"));
    QCOMPARE(box->property("color").value<QColor>(), QColor(Qt::transparent));

    // Selected in the shown list only: the digital list's selection counts on its sub-tab.
    host.select(3, QStringLiteral("digitalMix"));
    // The strip's index is selected in the digital list, but that sub-tab is not active yet, so
    // the selection must not count.
    QVERIFY(!editor->isEnabled());
    host.setActiveTab(QStringLiteral("Digital"));
    // Switching the sub-tab is enough; the selection made before it takes effect without being
    // repeated.
    QVERIFY(editor->isEnabled());
    // The highlighted box tells the user that the label can be edited, so its colour has to change
    // together with the editor's state.
    QCOMPARE(box->property("color").value<QColor>(),
             QColor(colors->property("pPageControlInputChannelLabelColor").toString()));
    ElementHost::click(editor);
    host.type(QStringLiteral("Vox"));
    QTest::keyClick(host.window(), Qt::Key_Return);
    QCOMPARE(control->label(), QStringLiteral("Vox 5"));

    // An output strip is selected through the output selection.
    ElementHost out;
    // The same control in a second scene, this time as an output. Index 0 is first selected among
    // the inputs, which must leave the output strip alone.
    QVERIFY(out.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())},
                                {"isChannelOut", true}}));
    out.select(0);
    QVERIFY(!out.item(QStringLiteral("stripLabel"))->isEnabled());
    out.root()->setProperty("outputSelectedIndex", 0);
    QVERIFY(out.item(QStringLiteral("stripLabel"))->isEnabled());
}

void TestMixElements::labelTypedIsAppliedOnDeselection()
{
    // Key 20 is a Dante channel and init() switched Dante off; a label can be edited whether or
    // not the channel is available.
    auto control = stripControl(20);
    ElementHost host;
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}}));
    host.select(0);
    QQuickItem *editor = host.item(QStringLiteral("stripLabel"));
    ElementHost::click(editor);
    host.type(QStringLiteral("Keys"));
    // The text is still in the editor alone; the control keeps its label until the input is
    // applied.
    QCOMPARE(control->label(), QStringLiteral("DANTE 2"));

    host.select(-1);
    // Deselecting applies the typed name like Return does: suffix kept, focus given up.
    QCOMPARE(control->label(), QStringLiteral("Keys 2"));
    QCOMPARE(text(editor), QStringLiteral("Keys 2"));
    QVERIFY(!editor->hasActiveFocus());
}

void TestMixElements::deselectingWithoutTypingKeepsTheLabel()
{
    // A label without a blank (one stored by hand, say) is kept whole as the
    // suffix of a typed one; deselecting must not append it to itself.
    auto control = stripControl(6, QStringLiteral("Mic"));
    ElementHost host;
    QVERIFY(host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(control.get())}}));
    // Selecting and deselecting without a click leaves the whole label in the editor. Read as
    // typed text, "Mic" would have its suffix "Mic" added and become "MicMic".
    host.select(0);
    host.select(-1);
    QCOMPARE(control->label(), QStringLiteral("Mic"));

    host.select(0);
    QQuickItem *editor = host.item(QStringLiteral("stripLabel"));
    ElementHost::click(editor);
    host.type(QStringLiteral("Vox"));
    QTest::keyClick(host.window(), Qt::Key_Return);
    // With no blank to split at, the whole of "Mic" counts as the suffix and is added without a
    // gap.
    QCOMPARE(control->label(), QStringLiteral("VoxMic"));
    // Focused and left empty: the label comes back and nothing is renamed.
    ElementHost::click(editor);
    // Focus has emptied the field; the deselection that follows must not turn the empty text into
    // a rename.
    QCOMPARE(text(editor), QString());
    host.select(-1);
    QCOMPARE(control->label(), QStringLiteral("VoxMic"));
    QCOMPARE(text(editor), QStringLiteral("VoxMic"));
}

void TestMixElements::knobAngleToStep_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("settingType");
    QTest::addColumn<int>("sliderMax");
    QTest::addColumn<int>("sliderMin");
    QTest::addColumn<int>("sliderStep");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QStringList>("sent");

    // Builds the expected messages: first "13=" with the setting type, then the value under the
    // key. An empty value stands for a drag that grabs the knob, and so sends the first message,
    // but never reaches a valid angle.
    auto row = [](const char *name, int key, int type, int max, int min, int step, double angle, const QString &value) {
        QStringList sent{QStringLiteral("13=%1").arg(type)};
        if (!value.isEmpty())
            sent << QStringLiteral("%1=%2").arg(key).arg(value);
        QTest::newRow(name) << key << type << max << min << step << angle << sent;
    };
    // The scale runs from 45 to 315 degrees, 270 in all. Treble has (14 + 14) / 2 = 14 steps,
    // counted from -7: (200 - 45) / 270 * 14 is 8.04, so 8 - 7 = 1. What is sent is the step
    // number, not the level in dB.
    row("treble 200 degrees", 1, 2, 14, -14, 2, 200, "1");
    row("treble 45 degrees", 1, 2, 14, -14, 2, 45.5, "-7");
    row("treble 180 degrees", 1, 2, 14, -14, 2, 180, "0");
    row("treble 315 degrees", 1, 2, 14, -14, 2, 314.5, "7");
    // A step is 270 / 14 degrees, so half a step is 270 / 28. Half a degree inside that border
    // gives 6.53 steps, rounded to 7 and sent as 0; the next row, half a degree beyond, gives 6.47
    // and -1. The knob thus goes to the nearest step.
    row("bass half a step below 180", 9, 3, 14, -14, 2, 180 - 270.0 / 28 + 0.5, "0");
    row("bass half a step below 180, beyond", 9, 3, 14, -14, 2, 180 - 270.0 / 28 - 0.5, "-1");
    // A scale not centred on 0 counts from 0: 55 / 270 * 15 steps is 3.06.
    row("low cut 100 degrees", 4, 4, 150, 0, 10, 100, "3");
    // The range runs downwards, from 20 to -25 in steps of -3, so maximum and minimum are swapped
    // in size and step 0 is the 20 end. The 15 steps must come out positive all the same.
    row("compressor 20 dBu end", 2, 6, -25, 20, -3, 46, "0");
    row("compressor 150 degrees", 2, 6, -25, 20, -3, 150, "6");
    row("compressor of USB R, 146 degrees", 18, 6, -25, 0, -3, 146, "3");
    // From 0 to -25 in steps of -3 there are 8 whole steps, and the knob spreads those 8 over the
    // scale, 33.75 degrees each. 84 / 33.75 is 2.49, so 2. Dividing by the uneven 8.33 would give
    // 2.59 and send 3.
    row("compressor of USB R, 129 degrees", 18, 6, -25, 0, -3, 129, "2");
    row("compressor of USB R, 314 degrees", 18, 6, -25, 0, -3, 314, "8");
    row("delay 300 degrees", 15, 10, 75, 0, 1, 300, "71");
    // Below 45 and above 315 degrees there is no scale. Moving there must not send an end value.
    row("gap left of the bottom", 1, 2, 14, -14, 2, 30, "");
    row("gap right of the bottom", 1, 2, 14, -14, 2, 330, "");
}

void TestMixElements::knobAngleToStep()
{
    QFETCH(int, key);
    QFETCH(int, settingType);
    QFETCH(int, sliderMax);
    QFETCH(int, sliderMin);
    QFETCH(int, sliderStep);
    QFETCH(double, angle);
    QFETCH(QStringList, sent);

    SettingsChannelStripControl control(key, QString(), settingType, sliderMax, sliderMin, sliderStep, 0,
                                        QStringLiteral("qrc:/UI/Qml/CustomElements/SettingsChannelStrip.qml"));
    ElementHost host;
    QQuickItem *wheel = host.load(WheelUrl, {{"settingschannelstripcontrol", QVariant::fromValue<QObject *>(&control)}},
                                  QSizeF(400, 400));
    QVERIFY(wheel);
    QQuickItem *knob = host.item(QStringLiteral("wheelKnob"));
    const double before = wheel->property("angle").toDouble();
    BusRecorder bus(BusKeys);

    // Grab the handle where it points, then move once to the angle.
    const QPoint grab = host.centreOf(host.item(QStringLiteral("wheelHandle")));
    // The target lies 10 pixels inside the knob's edge; the distance from the centre does not
    // matter to the angle.
    const double radius = knob->width() / 2 - 10;
    const double rad = qDegreesToRadians(angle);
    // Angles count clockwise from the bottom: 0 is straight down, 90 is left, 180 is up. Hence
    // sine is subtracted from x and cosine added to y, which grows downwards.
    const QPoint target = host.scenePoint(knob, knob->width() / 2 - radius * qSin(rad),
                                          knob->height() / 2 + radius * qCos(rad));
    QTest::mousePress(host.window(), Qt::LeftButton, Qt::NoModifier, grab);
    // A single move, so a value is sent at most once and none in between.
    QTest::mouseMove(host.window(), target);
    QTest::mouseRelease(host.window(), Qt::LeftButton, Qt::NoModifier, target);

    QCOMPARE(ElementHost::sent(bus), sent);
    // Released, the knob stays where the pointer left it.
    const double expected = sent.size() > 1 ? angle : before;
    // The target is a whole pixel, so the angle can be met only roughly. The tolerance is still
    // tight enough to notice snapping: 200 degrees would become 199.29, the exact place of step 1.
    QVERIFY2(qAbs(wheel->property("angle").toDouble() - expected) < 0.6,
             qPrintable(QString::number(wheel->property("angle").toDouble())));
}

void TestMixElements::knobShowsTheValue_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("sliderMax");
    QTest::addColumn<int>("sliderMin");
    QTest::addColumn<int>("sliderStep");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("shown");

    // An empty suffix leaves the property unset, so these rows also check the wheel's own default
    // unit, dB.
    QTest::newRow("bass 0") << 1 << 14 << -14 << 2 << 0 << QString() << 180.0 << "0 dB";
    // Text and angle come from the same step number: -7 * 2 is -14 dB, and the lowest step stands
    // at 45 degrees.
    QTest::newRow("treble -7") << 1 << 14 << -14 << 2 << -7 << QString() << 45.0 << "-14 dB";
    QTest::newRow("treble 7") << 1 << 14 << -14 << 2 << 7 << QString() << 315.0 << "14 dB";
    QTest::newRow("low cut 15") << 1 << 150 << 0 << 10 << 15 << "Hz" << 315.0 << "150 Hz";
    QTest::newRow("compressor 0") << 1 << -25 << 20 << -3 << 0 << "dBu" << 45.0 << "20 dBu";
    QTest::newRow("compressor 15") << 1 << -25 << 20 << -3 << 15 << "dBu" << 315.0 << "-25 dBu";
    // Step 8 is the last whole one, -24. It fills the scale to 315 degrees although the stated end
    // is -25.
    QTest::newRow("compressor of USB R, 8") << 18 << -25 << 0 << -3 << 8 << "dBu" << 315.0 << "-24 dBu";
    // One of the 8 steps: 45 + 270 / 8 = 78.75 degrees.
    QTest::newRow("compressor of USB R, 1") << 18 << -25 << 0 << -3 << 1 << "dBu" << 78.75 << "-3 dBu";
    // 75 steps over 270 degrees are 3.6 each: 45 + 30 * 3.6 = 153.
    QTest::newRow("delay 30") << 14 << 75 << 0 << 1 << 30 << "m" << 153.0 << "30 m";
    // A report beyond the wheel's range turns the knob to its end only.
    QTest::newRow("treble 9 from the mixer") << 1 << 14 << -14 << 2 << 9 << QString() << 315.0 << "18 dB";
}

void TestMixElements::knobShowsTheValue()
{
    QFETCH(int, key);
    QFETCH(int, sliderMax);
    QFETCH(int, sliderMin);
    QFETCH(int, sliderStep);
    QFETCH(int, value);
    QFETCH(QString, suffix);
    QFETCH(double, angle);
    QFETCH(QString, shown);

    SettingsChannelStripControl control(key, QString(), 3, sliderMax, sliderMin, sliderStep, 0,
                                        QStringLiteral("qrc:/UI/Qml/CustomElements/SettingsChannelStrip.qml"));
    // The first rows are the value at creation, the others a report afterwards.
    if (value == 0)
        control.setCurrentValue(value);
    QVariantMap props{{"settingschannelstripcontrol", QVariant::fromValue<QObject *>(&control)}};
    if (!suffix.isEmpty())
        props.insert(QStringLiteral("valueSuffix"), suffix);
    // Listens from before the loading to the end, since neither showing the first value nor a
    // later report may be sent back.
    BusRecorder bus(BusKeys);
    ElementHost host;
    QQuickItem *wheel = host.load(WheelUrl, props, QSizeF(160, 200));
    QVERIFY(wheel);
    control.setCurrentValue(value);

    QCOMPARE(text(host.find(QStringLiteral("wheelValueText"))), shown);
    QCOMPARE(wheel->property("angle").toDouble(), angle);
    QCOMPARE(host.item(QStringLiteral("wheelGroove"))->rotation(), angle);
    // The captions show the ends as configured, so the compressor has 20 on the low side and -25
    // on the high side.
    QCOMPARE(text(host.find(QStringLiteral("wheelMinText"))), QString::number(sliderMin));
    QCOMPARE(text(host.find(QStringLiteral("wheelMaxText"))), QString::number(sliderMax));
    QCOMPARE(ElementHost::sent(bus), QStringList());
}

void TestMixElements::knobTextFitsTheRingClearOfTheHandle_data()
{
    QTest::addColumn<double>("wheelWidth");
    QTest::addColumn<int>("sliderMax");
    QTest::addColumn<int>("sliderMin");
    QTest::addColumn<int>("sliderStep");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("shown");

    // The wheels' widths on the MIX page: Varne-14 input and output columns
    // and the Varne-8's at 1024x768, and a large window's.
    const struct { const char *name; double width; } sizes[] = {
        {"Varne-14 input", 123}, {"Varne-14 output", 138}, {"Varne-8", 142}, {"large window", 257}};
    // Each setting's end texts, with both suffix lengths.
    const struct { const char *name; int max, min, step, value; const char *suffix, *shown; } texts[] = {
        {"treble -7", 14, -14, 2, -7, "dB", "-14 dB"},
        {"treble 7", 14, -14, 2, 7, "dB", "14 dB"},
        {"low cut 0", 150, 0, 10, 0, "Hz", "0 Hz"},
        {"low cut 15", 150, 0, 10, 15, "Hz", "150 Hz"},
        {"compressor 0", -25, 20, -3, 0, "dBu", "20 dBu"},
        {"compressor 15", -25, 20, -3, 15, "dBu", "-25 dBu"},
        {"compressor of USB R, 8", -25, 0, -3, 8, "dBu", "-24 dBu"},
        {"delay 75", 75, 0, 1, 75, "m", "75 m"},
        // A report beyond the range still shows its number.
        {"treble 99 from the mixer", 14, -14, 2, 99, "dB", "198 dB"},
    };
    // Each of the four widths is combined with each of the nine texts, 36 rows, named by both
    // parts so that a failure tells the size and the setting.
    for (const auto &size : sizes)
        for (const auto &t : texts)
            QTest::addRow("%s, %s", size.name, t.name) << size.width << t.max << t.min << t.step << t.value
                                                       << QString::fromLatin1(t.suffix) << QString::fromLatin1(t.shown);
}

// The value text must be readable inside the ring, and the handle, wherever
// it points, must not cross it.
void TestMixElements::knobTextFitsTheRingClearOfTheHandle()
{
    QFETCH(double, wheelWidth);
    QFETCH(int, sliderMax);
    QFETCH(int, sliderMin);
    QFETCH(int, sliderStep);
    QFETCH(int, value);
    QFETCH(QString, suffix);
    QFETCH(QString, shown);

    SettingsChannelStripControl control(1, QString(), 3, sliderMax, sliderMin, sliderStep, 0,
                                        QStringLiteral("qrc:/UI/Qml/CustomElements/SettingsChannelStrip.qml"));
    ElementHost host;
    // The height is the same in all rows; what varies is the width that the knob has to fit into.
    QQuickItem *wheel = host.load(WheelUrl, {{"settingschannelstripcontrol", QVariant::fromValue<QObject *>(&control)},
                                             {"valueSuffix", suffix}}, QSizeF(wheelWidth, 164));
    QVERIFY(wheel);
    control.setCurrentValue(value);
    QQuickItem *knob = host.item(QStringLiteral("wheelKnob"));
    QQuickItem *label = host.item(QStringLiteral("wheelValueText"));
    QQuickItem *handle = host.item(QStringLiteral("wheelHandle"));
    QCOMPARE(text(label), shown);
    // Text may be laid out as late as the preparation of the next frame, so the measuring waits
    // for one to be drawn. The spy exists before the update is asked for and so cannot miss it.
    QSignalSpy drawn(host.window(), &QQuickWindow::frameSwapped);
    host.window()->update();
    QVERIFY(drawn.wait(2000));

    // What the text paints, in the knob's coordinates, and its smallest font.
    QRectF painted;
    int fontSize = INT_MAX;
    // The number and its unit may be separate items, so the children of the label are measured
    // along with it.
    QList<QQuickItem *> lines{label};
    lines << label->childItems();
    for (QQuickItem *line : lines) {
        // Hidden items and those that are not text, which have no painted size, do not count.
        if (!line->isVisible() || !line->property("paintedWidth").isValid())
            continue;
        const double w = line->property("paintedWidth").toDouble();
        const double h = line->property("paintedHeight").toDouble();
        // The painted part is taken as centred in its item, which can be larger than the letters.
        // Mapping into the knob's coordinates makes the pieces comparable, and uniting them gives
        // one rectangle around the whole text.
        painted |= line->mapRectToItem(knob, QRectF((line->width() - w) / 2, (line->height() - h) / 2, w, h));
        fontSize = std::min(fontSize, line->property("font").value<QFont>().pixelSize());
    }
    // An empty rectangle would pass the checks below without proving anything.
    QVERIFY(!painted.isEmpty());
    const QPointF centre(knob->width() / 2, knob->height() / 2);
    const double ringInner = knob->width() / 2
            - host.find(QStringLiteral("globalSizes"))->property("pInputWheelControlGrooveFillWidth").toDouble();
    // A circle is convex, so a rectangle lies inside it exactly when its four corners do.
    for (const QPointF &corner : {painted.topLeft(), painted.topRight(), painted.bottomLeft(), painted.bottomRight()}) {
        const QPointF d = corner - centre;
        QVERIFY2(std::hypot(d.x(), d.y()) <= ringInner,
                 qPrintable(QStringLiteral("%1x%2 text, ring %3").arg(painted.width()).arg(painted.height())
                                    .arg(ringInner)));
    }
    // And still readable.
    QVERIFY2(fontSize >= 12, qPrintable(QString::number(fontSize)));

    // The two ends of the scale, and the two angles at which the handle lies level with the text,
    // whose width brings it closest.
    for (const double angle : {45.0, 90.0, 270.0, 315.0}) {
        wheel->setProperty("angle", angle);
        QPolygonF bar;
        // The handle is turned, so its corners are mapped one by one. A bounding rectangle would
        // be larger than the bar at 45 degrees and could report a crossing that is not there.
        for (const QPointF &p : {QPointF(0, 0), QPointF(handle->width(), 0),
                                 QPointF(handle->width(), handle->height()), QPointF(0, handle->height())})
            bar << handle->mapToItem(knob, p);
        QPainterPath barPath;
        barPath.addPolygon(bar);
        QPainterPath textPath;
        textPath.addRect(painted);
        QVERIFY2(!barPath.intersects(textPath), qPrintable(QStringLiteral("at %1 degrees").arg(angle)));
        // The handle still points into the knob, past the ring.
        double inner = ringInner;
        for (const QPointF &p : bar)
            inner = std::min(inner, std::hypot(p.x() - centre.x(), p.y() - centre.y()));
        // The handle's nearest corner must come more than 2 pixels inside the ring. Otherwise a
        // handle shortened until it hardly shows would pass the check against the text.
        QVERIFY2(inner < ringInner - 2, qPrintable(QString::number(inner)));
    }
}

void TestMixElements::onOffButtonFollowsAvailability_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("sent");

    // Two clicks, on and off. The message with the setting type 8 goes ahead of the state each
    // time, not only at first.
    QTest::newRow("Varne-14, key 7") << false << 7 << QStringList{"13=8", "7=1", "13=8", "7=0"};
    QTest::newRow("Varne-8, key 7") << true << 7 << QStringList();
    // Key 3 is device channel 5 on the Varne-8.
    QTest::newRow("Varne-8, key 3") << true << 3 << QStringList{"13=8", "5=1", "13=8", "5=0"};
}

void TestMixElements::onOffButtonFollowsAvailability()
{
    QFETCH(bool, varne8);
    QFETCH(int, key);
    QFETCH(QStringList, sent);

    setModel(varne8, false);
    SettingsOnOffButtonControl control(key, QString(), 8, QString::fromLatin1(ButtonUrl), false);
    ElementHost host;
    QVERIFY(host.load(ButtonUrl, {{"settingsonoffbuttoncontrol", QVariant::fromValue<QObject *>(&control)},
                                  {"onText", "Priority"}, {"offText", "Priority"},
                                  {"buttonColor", "#f79834"}, {"borderVisible", false}}, QSizeF(96, 30)));
    QQuickItem *button = host.item(QStringLiteral("onOffButtonRect"));
    QCOMPARE(button->opacity(), sent.isEmpty() ? 0.5 : 1.0);
    BusRecorder bus(BusKeys);

    ElementHost::click(button);
    // After one click the button is on if the channel exists; an unavailable one must not change
    // even in the control.
    QCOMPARE(control.buttonState(), !sent.isEmpty());
    if (!sent.isEmpty()) {
        QCOMPARE(button->property("color").value<QColor>(), QColor("#f79834"));
        QCOMPARE(text(host.find(QStringLiteral("onOffButtonText"))), QStringLiteral("Priority"));
    }
    ElementHost::click(button);
    QCOMPARE(ElementHost::sent(bus), sent);
    QVERIFY(!control.buttonState());
    // Off again after the second click, or never on: either way the button has no fill.
    QCOMPARE(button->property("color").value<QColor>(), QColor(Qt::transparent));
}

void TestMixElements::lateDanteAnswerEnablesTheDanteControls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("controlProperty");
    QTest::addColumn<bool>("varne8");

    // Four documents on two models make eight rows; the property name is the one through which the
    // document receives its control.
    for (bool varne8 : {false, true}) {
        const char *model = varne8 ? "Varne-8" : "Varne-14";
        QTest::addRow("%s strip", model) << StripUrl << "channelstripcontrol" << varne8;
        QTest::addRow("%s wheel", model) << WheelUrl << "settingschannelstripcontrol" << varne8;
        QTest::addRow("%s on/off button", model) << ButtonUrl << "settingsonoffbuttoncontrol" << varne8;
        QTest::addRow("%s pan", model) << PanUrl << "panbalanceelementcontrol" << varne8;
    }
}

// The main layout does not wait for the mixer's Dante answer, so a page may
// be built before it: the Dante channels' controls must come alive with it.
// Not on the Varne-8, which has no device channel for them: they would show
// changes the mixer never gets.
void TestMixElements::lateDanteAnswerEnablesTheDanteControls()
{
    QFETCH(QString, url);
    QFETCH(QString, controlProperty);
    QFETCH(bool, varne8);
    setModel(varne8, false);
    auto strip = stripControl(20);
    SettingsChannelStripControl wheel(20, QString(), 3, 14, -14, 2, 0, QString::fromLatin1(WheelUrl));
    SettingsOnOffButtonControl button(20, QString(), 8, QString::fromLatin1(ButtonUrl), false);
    PanBalanceElementControl pan(20, QString(), 14, -14, 1, QString::fromLatin1(PanUrl), 0);
    // All four controls are built for key 20, and the row's property name picks the one that its
    // document understands.
    const QMap<QString, QObject *> controls{{"channelstripcontrol", strip.get()},
                                            {"settingschannelstripcontrol", &wheel},
                                            {"settingsonoffbuttoncontrol", &button},
                                            {"panbalanceelementcontrol", &pan}};
    ElementHost host;
    QQuickItem *root = host.load(url, {{controlProperty, QVariant::fromValue(controls.value(controlProperty))}});
    QVERIFY(root);
    // Without Dante the channel starts disabled, so the change below is really seen.
    QVERIFY(!root->property("isDeviceEnabled").toBool());
    DeviceType::getInstance()->setDanteState(true);
    if (varne8) {
        // The flags reach the documents at once here; let anything queued run too.
        QCoreApplication::processEvents();
        QVERIFY(!root->property("isDeviceEnabled").toBool());
        return;
    }
    // Waits for the flag instead of reading it once, so the test does not depend on whether the
    // document is told at once or through the event loop.
    QTRY_VERIFY(root->property("isDeviceEnabled").toBool());
    // The way back counts too: the controls must be disabled again when Dante goes away.
    DeviceType::getInstance()->setDanteState(false);
    QTRY_VERIFY(!root->property("isDeviceEnabled").toBool());
}

void TestMixElements::staleDocumentShowsNoChange_data()
{
    QTest::addColumn<bool>("strip"); // the strip's mute, else an on/off button
    QTest::newRow("mute") << true;
    QTest::newRow("on/off button") << false;
}

// A change of model reaches the controllers before the documents, which
// still show the Varne-14's availability for a moment: a click then on a
// Dante channel, which the Varne-8 has no device channel for, must not show
// a mute or a state the mixer never got.
void TestMixElements::staleDocumentShowsNoChange()
{
    QFETCH(bool, strip);
    // Varne-14 with Dante: key 19 exists, and the document is loaded enabled.
    setModel(false, true);
    auto stripElement = stripControl(19);
    SettingsOnOffButtonControl button(19, QString(), 8, QString::fromLatin1(ButtonUrl), false);
    ElementHost host;
    QQuickItem *root = strip
        ? host.load(StripUrl, {{"channelstripcontrol", QVariant::fromValue<QObject *>(stripElement.get())}})
        : host.load(ButtonUrl, {{"settingsonoffbuttoncontrol", QVariant::fromValue<QObject *>(&button)},
                                {"onText", "Priority"}, {"offText", "Priority"}, {"buttonColor", "#f79834"},
                                {"borderVisible", false}}, QSizeF(96, 30));
    QVERIFY(root);
    QVERIFY(root->property("isDeviceEnabled").toBool());
    // The flags change where the documents do not hear it yet.
    {
        // Blocks the singleton's signals for the one call in this scope. The flag has changed for
        // whoever asks for it, while the document, which waits for a signal, keeps its old state.
        const QSignalBlocker quiet(DeviceType::getInstance());
        DeviceType::getInstance()->setVarneVersion(true);
    }
    // Confirms the stale state. The document still accepts the click, so it is the controller that
    // has to refuse it.
    QVERIFY(root->property("isDeviceEnabled").toBool());
    BusRecorder bus(BusKeys);

    QQuickItem *target = host.item(strip ? QStringLiteral("stripMuteArea") : QStringLiteral("onOffButtonRect"));
    ElementHost::click(target);
    QCOMPARE(ElementHost::sent(bus), QStringList());
    QVERIFY(!stripElement->muteStatus());
    QVERIFY(!button.buttonState());
    // The picture or the colour is checked besides the control's state, because the document could
    // have changed it by itself on the click.
    if (strip) {
        QmlAttributes attributes;
        QCOMPARE(host.find(QStringLiteral("toggleImage"))->property("source").toString(),
                 attributes.getImage(QmlAttributes::AudioOn));
    } else {
        QCOMPARE(target->property("color").value<QColor>(), QColor(Qt::transparent));
    }
}

void TestMixElements::unavailablePanIsDimmedAndInert()
{
    setModel(true, false);
    PanBalanceElementControl control(7, QString(), 14, -14, 1, QString::fromLatin1(PanUrl), 0);
    ElementHost host;
    QVERIFY(host.load(PanUrl, {{"panbalanceelementcontrol", QVariant::fromValue<QObject *>(&control)}},
                      QSizeF(96, 18)));
    QCOMPARE(host.item(QStringLiteral("panSlider"))->opacity(), 0.5);
    QCOMPARE(host.item(QStringLiteral("panRightCaption"))->opacity(), 0.5);
    // The left caption stays at full opacity of its own; the dimming is expected on the slider and
    // the right caption.
    QCOMPARE(host.item(QStringLiteral("panLeftCaption"))->opacity(), 1.0);
    BusRecorder bus(BusKeys);

    const QPoint grab = host.centreOf(host.item(QStringLiteral("panSliderGrip")));
    QTest::mousePress(host.window(), Qt::LeftButton, Qt::NoModifier, grab);
    // 30 pixels would be several steps on a working pan control, so silence here is not due to a
    // drag that was too short.
    QTest::mouseMove(host.window(), grab + QPoint(30, 0));
    QTest::mouseRelease(host.window(), Qt::LeftButton, Qt::NoModifier, grab + QPoint(30, 0));
    QCOMPARE(ElementHost::sent(bus), QStringList());
    QCOMPARE(control.currentValue(), 0);
}

void TestMixElements::panDragSendsAndMixerValueIsClamped()
{
    setModel(true, false);
    PanBalanceElementControl control(14, QString(), 14, -14, 1, QString::fromLatin1(PanUrl), 0);
    ElementHost host;
    // The slider is 0.7 of 400 wide: its grip travels 278 pixels, about 10 per step.
    QVERIFY(host.load(PanUrl, {{"panbalanceelementcontrol", QVariant::fromValue<QObject *>(&control)}},
                      QSizeF(400, 18)));
    QQuickItem *slider = host.item(QStringLiteral("panSlider"));
    QQuickItem *grip = host.item(QStringLiteral("panSliderGrip"));
    // The pixel counts below rest on this width: (280 - grip) / 28 pixels per step.
    QCOMPARE(slider->width(), 280.0);
    BusRecorder bus(BusKeys);

    const QPoint grab = host.centreOf(grip);
    QTest::mousePress(host.window(), Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(host.window(), grab + QPoint(-10, 0));
    QTest::mouseMove(host.window(), grab + QPoint(-20, 0));
    QTest::mouseRelease(host.window(), Qt::LeftButton, Qt::NoModifier, grab + QPoint(-20, 0));
    // The grab sends the setting type once, before the first value. Moves of 10 pixels to the
    // left, slightly more than a step, give -1 and -2, and the release at the same point adds
    // nothing. Key 14 is channel 15 here.
    QCOMPARE(ElementHost::sent(bus), (QStringList{"13=9", "15=-1", "15=-2"}));
    QCOMPARE(control.currentValue(), -2);

    bus.clear();
    control.setCurrentValue(20);
    // The slider stops at its maximum of 14 for a report of 20.
    QCOMPARE(slider->property("value").toInt(), 14);
    // At its right end the grip stays inside the slider, clear of the "R".
    const double travel = 280.0 - grip->width();
    QCOMPARE(grip->x(), travel);
    // The grip and the caption have different parents, so their edges are compared in scene
    // coordinates.
    QVERIFY(grip->mapToScene(QPointF(grip->width(), 0)).x()
            <= host.item(QStringLiteral("panRightCaption"))->mapToScene(QPointF(0, 0)).x());
    control.setCurrentValue(-14);
    QCOMPARE(grip->x(), 0.0);
    control.setCurrentValue(5);
    // 5 is 19 units above -14, out of 28.
    QCOMPARE(grip->x(), travel * 19 / 28);
    // The three reports from the mixer moved the grip, and none of them was sent back.
    QCOMPARE(ElementHost::sent(bus), QStringList());
}

// Supplies main() with the application object the scenes need and runs the private slots. The
// class is declared in a source file and not in a header, so its generated meta-object code has to
// be included after it.
QTEST_MAIN(TestMixElements)
#include "tst_mixelements.moc"
