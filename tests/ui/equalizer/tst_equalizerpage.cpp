// The EQUALIZER page documents in a real scene: the page creates its own
// control; what the control and the bands publish is read off the bus, and
// the mixer's reports are published on the bus as the parser would.
#include "controls/equalizer/EqualizerSettingsControl.h"
#include "controls/mix/SettingsChannelStripControl.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/SettingsParsedData.h"
#include "core/UpdatedSettingValues.h"
#include "support/BusRecorder.h"
#include "support/EqualizerPageItems.h"
#include "support/ShellScene.h"

#include <QtTest>

using EqualizerPageItems::elementOf;
using EqualizerPageItems::sliderOf;

namespace {
QList<QQuickItem *> strips(ShellScene &scene)
{
    return EqualizerPageItems::shownStrips(scene.root());
}

const char PageUrl[] = "qrc:/UI/Qml/Screens/EqualizerSettings.qml";
const char ScaleUrl[] = "qrc:/UI/Qml/CustomElements/TrebleBassSettingsScale.qml";
const QString ChangedLevel = QStringLiteral("changedlevel");
const QString EqualizerValue = QStringLiteral("EqualizerValue");
// On the Varne-8 the key tells the halves apart: a report under this one belongs to the higher
// half, one under EqualizerValue to the lower.
const QString UpperHalfValue = QStringLiteral("preset");

// What was published for the command generator, as "number=value".
QStringList sent(const BusRecorder &bus)
{
    QStringList out;
    for (const BusRecorder::Delivery &d : bus.deliveries) {
        // The cast isn't checked at run time, so the recorder passed in may hold nothing but
        // UpdatedSettingValues deliveries.
        const auto message = qSharedPointerCast<UpdatedSettingValues>(d.data);
        out.append(QStringLiteral("%1=%2").arg(message->channelNumber()).arg(int(message->settingValue())));
    }
    return out;
}

void publishReport(const QString &key, int channel, int value)
{
    QSharedPointer<QObject> data(new SettingsParsedData);
    auto parsed = qSharedPointerCast<SettingsParsedData>(data);
    parsed->setChannelNumber(channel);
    // The setting number follows the key, 13 under EqualizerValue and 14 under the upper half's
    // key, so a test can't publish a mismatched pair.
    parsed->setChannelSettings(key == EqualizerValue ? 13 : 14);
    parsed->setSettingValue(value);
    KeyMapper::getInstance()->publish(data, key);
}

// The expected text of a restore, one zero per channel in the order given: channels 1, 3 and 5
// give "1=0,3=0,5=0".
QString restoreLines(const QList<int> &channels)
{
    QStringList lines;
    for (int channel : channels)
        lines.append(QStringLiteral("%1=0").arg(channel));
    return lines.join(QLatin1Char(','));
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}
} // namespace

// Each test loads the page into a ShellScene of its own through load(). There are two ways to
// drive it: click or drag in the window and compare what a BusRecorder saw, or call
// publishReport() and compare what the buttons and strips show. The model flag and the bus are
// shared by the whole process, so the tests depend on cleanup() to start from the same state.
class TestEqualizerPage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void buttonsAndBands_data();
    void buttonsAndBands();
    void outputButtonsSelect_data();
    void outputButtonsSelect();
    void activeOutputAnswerShowsItsBands();
    void varne8ReportsNameTheHalf();
    void restoreAllOnTheLitButton_data();
    void restoreAllOnTheLitButton();
    void reportedValuesMoveTheGripOnly_data();
    void reportedValuesMoveTheGripOnly();
    void draggingABandSendsItsValues();
    void scaleLabels();
    void visibilityHoldsTheSubscriptions();
    void everyImageAndFontLoads();

private:
    bool load(ShellScene &scene, bool varne8);
    EqualizerSettingsControl *control(ShellScene &scene) const;
};

// Runs after every data row, when the row's scene has already been destroyed, so a subscription
// still found here has outlived its page. The flag is reset first because a failing QVERIFY
// returns at once.
void TestEqualizerPage::cleanup()
{
    DeviceType::getInstance()->setVarneVersion(false);
    QVERIFY(!KeyMapper::contains(EqualizerValue));
    QVERIFY(!KeyMapper::contains(UpperHalfValue));
}

bool TestEqualizerPage::load(ShellScene &scene, bool varne8)
{
    // Both the control and the documents follow the model flag.
    DeviceType::getInstance()->setVarneVersion(varne8);
    return scene.loadInShell(QString::fromLatin1(PageUrl)) && control(scene);
}

EqualizerSettingsControl *TestEqualizerPage::control(ShellScene &scene) const
{
    return qobject_cast<EqualizerSettingsControl *>(scene.find(QStringLiteral("equalizerSettingsControl")));
}

void TestEqualizerPage::buttonsAndBands_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QString>("out1Text");
    QTest::addColumn<QString>("out2Text");
    QTest::addColumn<QStringList>("labels");

    // The Varne-14 shows all twelve bands for an output; the Varne-8 has six per half, and its row
    // lists the labels of the lower one.
    QTest::newRow("Varne-14") << false << "Output 1" << "Output 2"
                              << QStringList{"250Hz",  "350Hz",  "500Hz",  "700Hz",  "1.0KHz", "1.4KHz",
                                             "2.0KHz", "2.8KHz", "4.0KHz", "5.6KHz", "8.0KHz", "11.3KHz"};
    QTest::newRow("Varne-8") << true << "Equalizer Low" << "Equalizer High"
                             << QStringList{"250Hz", "350Hz", "500Hz", "700Hz", "1.0KHz", "1.4KHz"};
}

// At creation the lit button is the output whose bands are shown: Output 1.
void TestEqualizerPage::buttonsAndBands()
{
    QFETCH(bool, varne8);
    QFETCH(QString, out1Text);
    QFETCH(QString, out2Text);
    QFETCH(QStringList, labels);

    ShellScene scene;
    QVERIFY(load(scene, varne8));
    QQuickItem *out1 = scene.findItem(QStringLiteral("out1button"));
    QQuickItem *out2 = scene.findItem(QStringLiteral("out2button"));
    QVERIFY(out1 && out2);
    QCOMPARE(ShellScene::findIn(out1, QStringLiteral("selectButtonText"))->property("text").toString(), out1Text);
    QCOMPARE(ShellScene::findIn(out2, QStringLiteral("selectButtonText"))->property("text").toString(), out2Text);
    QCOMPARE(ShellScene::findIn(out1, QStringLiteral("restoreAllText"))->property("text").toString(),
             QStringLiteral("Restore All"));
    QCOMPARE(out1->property("on").toBool(), true);
    QCOMPARE(out2->property("on").toBool(), false);
    QVERIFY(ShellScene::findIn(out1, QStringLiteral("restoreAllPart"))->property("enabled").toBool());
    QVERIFY(!ShellScene::findIn(out2, QStringLiteral("restoreAllPart"))->property("enabled").toBool());
    // Side by side, 10 px apart, alike, 200 px wide unless a name needs more.
    QCOMPARE(out2->width(), out1->width());
    QCOMPARE(out2->x(), out1->x() + out1->width() + 10);
    if (!varne8)
        QCOMPARE(out1->width(), 200.0);
    QVERIFY(out1->width() >= 200.0);
    for (QQuickItem *button : {out1, out2}) {
        for (const char *text : {"selectButtonText", "restoreAllText"})
            QVERIFY2(!ShellScene::findIn(button, QLatin1String(text))->property("truncated").toBool(), text);
    }

    const QList<QQuickItem *> shown = strips(scene);
    QCOMPARE(shown.size(), labels.size());
    auto *list = scene.findItem(QStringLiteral("bandList"));
    QStringList shownLabels;
    for (int i = 0; i < shown.size(); ++i) {
        // List indexes start at 0 and bands at 1, so strip 0 must hold band 1. Comparing the
        // objects themselves shows which output is drawn, which equal values could not.
        QCOMPARE(elementOf(shown.at(i)), control(scene)->getOut1Band(i + 1).data());
        QCOMPARE(shown.at(i)->width(), list->width() / labels.size());
        QVERIFY(shown.at(i)->property("isDeviceEnabled").toBool());
        shownLabels.append(ShellScene::findIn(shown.at(i), QStringLiteral("bandLabel_%1").arg(i + 1))
                               ->property("text")
                               .toString());
    }
    QCOMPARE(shownLabels, labels);
    QCOMPARE(list->property("interactive").toBool(), false);
}

void TestEqualizerPage::outputButtonsSelect_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QString>("out1Selection");
    QTest::addColumn<QString>("out2Selection");

    // The Varne-14 names the output by the number, 14 or 15, with the value 1; the Varne-8 keeps
    // the number 13 and names the half by the value, 13 or 14.
    QTest::newRow("Varne-14") << false << "14=1" << "15=1";
    QTest::newRow("Varne-8") << true << "13=13" << "13=14";
}

// A click anywhere on a button that is not lit selects its output, the
// "Restore All" part included; the lit button and the bands follow.
void TestEqualizerPage::outputButtonsSelect()
{
    QFETCH(bool, varne8);
    QFETCH(QString, out1Selection);
    QFETCH(QString, out2Selection);

    ShellScene scene;
    QVERIFY(load(scene, varne8));
    QQuickItem *out1 = scene.findItem(QStringLiteral("out1button"));
    QQuickItem *out2 = scene.findItem(QStringLiteral("out2button"));
    // Created after the page has loaded, so that nothing published during creation is counted.
    BusRecorder bus({ChangedLevel});

    ShellScene::click(out2);
    QCOMPARE(sent(bus), QStringList{out2Selection});
    QCOMPARE(out1->property("on").toBool(), false);
    QCOMPARE(out2->property("on").toBool(), true);
    // The strips are looked up anew on each try, as the list may still be changing them after the
    // click.
    QTRY_COMPARE(elementOf(strips(scene).value(0)), control(scene)->getOut2Band(1).data());
    QCOMPARE(strips(scene).size(), varne8 ? 6 : 12);

    bus.clear();
    // This part is disabled while its button is not lit, so the click has to select the output and
    // must not send any restore lines.
    ShellScene::click(qobject_cast<QQuickItem *>(ShellScene::findIn(out1, QStringLiteral("restoreAllPart"))));
    QCOMPARE(sent(bus), QStringList{out1Selection});
    QCOMPARE(out1->property("on").toBool(), true);
    QCOMPARE(out2->property("on").toBool(), false);
    QTRY_COMPARE(elementOf(strips(scene).value(0)), control(scene)->getOut1Band(1).data());
    QCOMPARE(strips(scene).size(), varne8 ? 6 : 12);

    // The lit button again: its selection is sent again.
    bus.clear();
    ShellScene::click(qobject_cast<QQuickItem *>(ShellScene::findIn(out1, QStringLiteral("selectButtonText"))));
    QCOMPARE(sent(bus), QStringList{out1Selection});
    QCOMPARE(out1->property("on").toBool(), true);
}

// The first answer after the page's creation naming Output 2 lights Output 2
// and shows its bands with the reported values.
void TestEqualizerPage::activeOutputAnswerShowsItsBands()
{
    ShellScene scene;
    QVERIFY(load(scene, false));
    BusRecorder queries({QStringLiteral("activeoutput")});
    // These reports don't say which output they belong to. The control is expected to ask once,
    // not once per report, and to leave the shown band at 0 until the answer comes.
    publishReport(EqualizerValue, 1, 3);
    publishReport(EqualizerValue, 2, -4);
    QCOMPARE(queries.count(), 1);
    QCOMPARE(elementOf(strips(scene).value(0)), control(scene)->getOut1Band(1).data());
    QCOMPARE(sliderOf(strips(scene).value(0))->property("value").toInt(), 0);

    // Channel 14 carries the answer: 0 stands for Output 2 and 1 for Output 1. The waiting values
    // 3 and -4 must land in the first two bands of Output 2.
    publishReport(EqualizerValue, 14, 0);
    QCOMPARE(scene.findItem(QStringLiteral("out1button"))->property("on").toBool(), false);
    QCOMPARE(scene.findItem(QStringLiteral("out2button"))->property("on").toBool(), true);
    QTRY_COMPARE(elementOf(strips(scene).value(0)), control(scene)->getOut2Band(1).data());
    QCOMPARE(sliderOf(strips(scene).value(0))->property("value").toInt(), 3);
    QCOMPARE(sliderOf(strips(scene).value(1))->property("value").toInt(), -4);

    // Then Output 1 again: back to its untouched bands.
    publishReport(EqualizerValue, 1, 5);
    publishReport(EqualizerValue, 14, 1);
    QCOMPARE(scene.findItem(QStringLiteral("out1button"))->property("on").toBool(), true);
    QTRY_COMPARE(elementOf(strips(scene).value(0)), control(scene)->getOut1Band(1).data());
    QCOMPARE(sliderOf(strips(scene).value(0))->property("value").toInt(), 5);
    QCOMPARE(sliderOf(strips(scene).value(1))->property("value").toInt(), 0);
}

void TestEqualizerPage::varne8ReportsNameTheHalf()
{
    ShellScene scene;
    QVERIFY(load(scene, true));
    // This model uses the odd channels, so channel 11 is band (11 + 1) / 2 = 6, at strip index 5.
    // The report alone must light the second button, with no click.
    publishReport(UpperHalfValue, 11, 6);
    QCOMPARE(scene.findItem(QStringLiteral("out2button"))->property("on").toBool(), true);
    QTRY_COMPARE(elementOf(strips(scene).value(0)), control(scene)->getOut2Band(1).data());
    QCOMPARE(strips(scene).size(), 6);
    QCOMPARE(sliderOf(strips(scene).value(5))->property("value").toInt(), 6);
    QCOMPARE(ShellScene::findIn(strips(scene).value(5), QStringLiteral("bandLabel_6"))->property("text").toString(),
             QStringLiteral("11.3KHz"));

    // Channel 3 is band (3 + 1) / 2 = 2, so the value shows at strip index 1, and the lower half's
    // key switches the page back.
    publishReport(EqualizerValue, 3, -2);
    QCOMPARE(scene.findItem(QStringLiteral("out1button"))->property("on").toBool(), true);
    QTRY_COMPARE(elementOf(strips(scene).value(0)), control(scene)->getOut1Band(1).data());
    QCOMPARE(sliderOf(strips(scene).value(1))->property("value").toInt(), -2);
}

void TestEqualizerPage::restoreAllOnTheLitButton_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QString>("lines");

    const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The lines carry the channel and 0 but not the output, so both outputs of a model expect the
    // same text.
    const QList<int> half{1, 3, 5, 7, 9, 11};
    QTest::newRow("Varne-14, Output 1") << false << false << restoreLines(all);
    QTest::newRow("Varne-14, Output 2") << false << true << restoreLines(all);
    QTest::newRow("Varne-8, Low") << true << false << restoreLines(half);
    QTest::newRow("Varne-8, High") << true << true << restoreLines(half);
}

void TestEqualizerPage::restoreAllOnTheLitButton()
{
    QFETCH(bool, varne8);
    QFETCH(bool, second);
    QFETCH(QString, lines);

    ShellScene scene;
    QVERIFY(load(scene, varne8));
    QQuickItem *button = scene.findItem(second ? QStringLiteral("out2button") : QStringLiteral("out1button"));
    // The first output is lit from creation, but the second has to be selected, as its Restore All
    // is disabled until then. This comes before the recorder, so the selection isn't among the
    // lines.
    if (second)
        ShellScene::click(button);
    const int count = varne8 ? 6 : 12;
    for (int band = 1; band <= count; ++band) {
        const auto element = second ? control(scene)->getOut2Band(band) : control(scene)->getOut1Band(band);
        element->setCurrentValue(band % 2 ? 4 : -4);
    }
    // Band 1 is odd and gets 4. Waiting for it also makes sure that the strips now belong to the
    // chosen output, whose bands alone were changed.
    QTRY_COMPARE(sliderOf(strips(scene).value(0))->property("value").toInt(), 4);

    BusRecorder bus({ChangedLevel});
    ShellScene::click(qobject_cast<QQuickItem *>(ShellScene::findIn(button, QStringLiteral("restoreAllPart"))));
    // Comparing the joined text checks the order and the count too, and that Restore All on the
    // lit button sends no selection along with the zeros.
    QCOMPARE(sent(bus).join(QLatin1Char(',')), lines);
    const QList<QQuickItem *> shown = strips(scene);
    QCOMPARE(shown.size(), count);
    for (QQuickItem *strip : shown)
        QCOMPARE(sliderOf(strip)->property("value").toInt(), 0);
}

void TestEqualizerPage::reportedValuesMoveTheGripOnly_data()
{
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("shown");

    QTest::newRow("in range") << 5 << 5;
    QTest::newRow("lowest") << -7 << -7;
    QTest::newRow("above the range") << 9 << 7;
    QTest::newRow("below the range") << -12 << -7;
}

// A value from the mixer never goes back to it, not even held to the range.
void TestEqualizerPage::reportedValuesMoveTheGripOnly()
{
    QFETCH(int, reported);
    QFETCH(int, shown);

    ShellScene scene;
    QVERIFY(load(scene, false));
    BusRecorder bus({ChangedLevel, QStringLiteral("activeoutput")});
    // A lone report for channel 4 is expected to move its band at once and to raise no query,
    // unlike those for channels 1 and 2 in activeOutputAnswerShowsItsBands().
    publishReport(EqualizerValue, 4, reported);
    QQuickItem *slider = sliderOf(strips(scene).value(3));
    QCOMPARE(slider->property("value").toInt(), shown);
    QQuickItem *grip = EqualizerPageItems::gripOf(strips(scene).value(3));
    QVERIFY(grip);
    const double centre = grip->y() + grip->height() / 2;
    // The top is 7 and the bottom -7, fourteen steps apart: a shown 5 puts the grip's centre at
    // 2/14 of the height, a shown -7 at the full height.
    QCOMPARE(qRound(centre), qRound(slider->height() * (7 - shown) / 14.0));
    // The band keeps the reported number as it came: for a reported 9 it holds 9 while the slider
    // shows 7.
    QCOMPARE(control(scene)->getOut1Band(4)->currentValue(), reported);
    // Running the event loop for 50 ms gives a delayed write the chance to turn up before the
    // recorder is checked for emptiness.
    QTest::qWait(50);
    QCOMPARE(sent(bus), QStringList{});
}

// Each value the grip passes goes to the band's device channel; pressing
// sends no setting-type selection: the bands rely on the page's.
void TestEqualizerPage::draggingABandSendsItsValues()
{
    for (bool varne8 : {false, true}) {
        ShellScene scene;
        QVERIFY(load(scene, varne8));
        QQuickItem *strip = strips(scene).value(2);
        QQuickItem *slider = sliderOf(strip);
        QVERIFY(slider);
        QQuickItem *grip = EqualizerPageItems::gripOf(strip);
        // Listening before the press, so a selection sent by it would appear ahead of the three
        // values.
        BusRecorder bus({ChangedLevel});

        const double perValue = slider->height() / 14.0;
        const QPoint start = centreOf(grip);
        QTest::mousePress(&scene.view(), Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 3; ++step) {
            // Upwards is a smaller y. Each move covers one value's height, so the grip passes 1, 2
            // and 3 in turn.
            QTest::mouseMove(&scene.view(), start - QPoint(0, qRound(step * perValue)));
        }
        QTest::mouseRelease(&scene.view(), Qt::LeftButton, Qt::NoModifier,
                            start - QPoint(0, qRound(3 * perValue)));
        // Strip index 2 is band 3: channel 3 on the Varne-14, and 2 * 3 - 1 = 5 on the Varne-8.
        const int channel = varne8 ? 5 : 3;
        QCOMPARE(sent(bus), (QStringList{QStringLiteral("%1=1").arg(channel), QStringLiteral("%1=2").arg(channel),
                                         QStringLiteral("%1=3").arg(channel)}));
        QCOMPARE(control(scene)->getOut1Band(3)->currentValue(), 3);
        QCOMPARE(slider->property("value").toInt(), 3);
        DeviceType::getInstance()->setVarneVersion(false);
    }
}

void TestEqualizerPage::scaleLabels()
{
    ShellScene scene;
    QVERIFY(load(scene, false));
    QQuickItem *strip = strips(scene).value(0);
    QQuickItem *scaleArea = qobject_cast<QQuickItem *>(ShellScene::findIn(strip, QStringLiteral("bandScale_1")));
    QVERIFY(scaleArea);
    QQuickItem *scale = qobject_cast<QQuickItem *>(ShellScene::findIn(strip, QStringLiteral("trebleBassSettingsScale")));
    QVERIFY(scale);
    QCOMPARE(scale->height(), scaleArea->height());
    QCOMPARE(scale->y(), -5.0);

    QStringList texts;
    for (int i = 0; i < 15; ++i) {
        QQuickItem *label = qobject_cast<QQuickItem *>(ShellScene::findIn(scale, QStringLiteral("scaleLabel_%1").arg(i)));
        QVERIFY(label);
        texts.append(label->property("text").toString());
        // Fifteen labels leave fourteen gaps, so label 0 sits at the top and label 14 at the
        // scale's full height. Label 3 reads 8 and is level with slider value 4.
        QCOMPARE(label->y(), scale->height() / 14 * i);
        QCOMPARE(label->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
    }
    QCOMPARE(texts, (QStringList{"14", "12", "10", "8", "6", "4", "2", "0", "-2", "-4", "-6", "-8", "-10", "-12",
                                 "-14"}));
    // The scale and the slider are equally high, so each label is level with
    // the slider value of half its number.
    QCOMPARE(scaleArea->height(), sliderOf(strip)->height());
    QCOMPARE(scaleArea->mapToScene(QPointF()).y(), sliderOf(strip)->mapToScene(QPointF()).y());
    QVERIFY(scaleArea->mapToScene(QPointF(scaleArea->width(), 0)).x() < sliderOf(strip)->mapToScene(QPointF()).x());
}

void TestEqualizerPage::visibilityHoldsTheSubscriptions()
{
    ShellScene scene;
    QVERIFY(load(scene, true));
    QVERIFY(KeyMapper::contains(EqualizerValue));
    QVERIFY(KeyMapper::contains(UpperHalfValue));
    // The keys are checked without a wait, so the subscriptions have to go within the setVisible()
    // call.
    scene.document()->setVisible(false);
    QVERIFY(!KeyMapper::contains(EqualizerValue));
    QVERIFY(!KeyMapper::contains(UpperHalfValue));
    scene.document()->setVisible(true);
    QVERIFY(KeyMapper::contains(EqualizerValue));

    // The page is visible again at this point, so the checks after its removal show that
    // destruction drops the subscriptions as well as hiding does. The QPointer turns null once the
    // control is destroyed, which may take a pass of the event loop.
    QPointer<EqualizerSettingsControl> gone = control(scene);
    scene.setShellSource(QString());
    QTRY_VERIFY(gone.isNull());
    QVERIFY(!KeyMapper::contains(EqualizerValue));
    QVERIFY(!KeyMapper::contains(UpperHalfValue));
}

void TestEqualizerPage::everyImageAndFontLoads()
{
    ShellScene scene;
    QVERIFY(load(scene, false));
    QVERIFY2(scene.resourcesNotLoaded().isEmpty(), qPrintable(scene.resourcesNotLoaded().join(", ")));
    // The scale document the strips load is the one the attributes name.
    QCOMPARE(strips(scene).value(0)->property("scalePath").toString(), QString::fromLatin1(ScaleUrl));
}

// QTEST_MAIN supplies the application object and runs the slots. The .moc include after it is
// needed because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestEqualizerPage)
#include "tst_equalizerpage.moc"
