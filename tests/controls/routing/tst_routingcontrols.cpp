// The ROUTE page's controls on the bus alone: their rows, their lookups, who
// listens when, which output cells are operable, and the poll's timer.
#include "controls/mix/SettingsOnOffButtonControl.h"
#include "controls/routing/RoutingToOutButtonControl.h"
#include "controls/routing/RoutingToOutElementControl.h"
#include "controls/routing/RoutingToRecControl.h"
#include "controls/routing/RoutingToUSBControl.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/LabelMap.h"
#include "core/PublishKeys.h"
#include "core/RoutingParsedData.h"
#include "device/SettingKeyMap.h"
#include "support/BusRecorder.h"

#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// Row keys in the order the page shows them: inputs 1-12, then USB and Dante (17-22), then the
// outputs 14 and 15 at the end. The order counts, because QCOMPARE compares these lists element by
// element. There is no key 13 or 16.
const QList<int> Rows14{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22, 14, 15};
// The Varne-8's rows lack inputs 7-12 and the second output, key 15, but keep the keys of the
// Varne-14 for the rest.
const QList<int> Rows8{1, 2, 3, 4, 5, 6, 17, 18, 19, 20, 21, 22, 14};
// The output columns have no rows for 14 and 15: those keys name the columns themselves.
const QList<int> OutRows14{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22};
const QList<int> OutRows8{1, 2, 3, 4, 5, 6, 17, 18, 19, 20, 21, 22};

// A key without a relay counts as 0, so this cannot tell a missing entry from one nobody listens
// to. Cases that need the entry gone ask KeyMapper::contains() instead.
int subscribers(const char *key)
{
    HelperSignalObject *relay = KeyMapper::value(QLatin1String(key));
    return relay ? relay->subscriberCount() : 0;
}

// Reads the key as a Qt property, so it serves the buttons of all three controls. A null entry
// gives -1, which is no row's key, so it shows up as a mismatch in the comparison instead of a
// crash.
QList<int> keysOf(const QVariant &model)
{
    QList<int> keys;
    const QList<QObject *> objects = model.value<QList<QObject *>>();
    for (QObject *o : objects)
        keys.append(o ? o->property("channelNumber").toInt() : -1);
    return keys;
}

// Here the cast matters: an entry that is null or of another button class gives -1, which matches
// neither output.
QList<int> outputsOf(const QVariant &model)
{
    QList<int> outputs;
    const QList<QObject *> objects = model.value<QList<QObject *>>();
    for (QObject *o : objects) {
        auto *button = qobject_cast<RoutingToOutButtonControl *>(o);
        outputs.append(button ? button->outChannel() : -1);
    }
    return outputs;
}

// Goes through QVector for its fill constructor, which takes the count first: repeated(14, 3)
// gives {14, 14, 14}.
QList<int> repeated(int value, int times)
{
    return QVector<int>(times, value).toList();
}

// Writes to the DeviceType instance that all controls share, so it also reaches controls that
// already exist. Any model but 8 counts as the Varne-14.
void setModel(int model, bool dante)
{
    DeviceType::getInstance()->setVarneVersion(model == 8);
    DeviceType::getInstance()->setDanteState(dante);
}
} // namespace

// Each case builds its own controls and drives them directly or by publishing on the KeyMapper
// bus, with no mixer or link behind them. What they do is read from their buttons, from the
// subscriber counts and from the requests a BusRecorder collects. DeviceType, LabelMap and
// KeyMapper outlive a case, so init() sets the model again and cases check that their controls
// leave no subscription behind.
class TestRoutingControls : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void onOffRows();
    void recLabelsAtCreation();
    void outputRows();
    void lookups();
    void recListensOnlyWhileVisible();
    void usbListensForItsWholeLife();
    void outputControlListensForItsWholeLife();
    void buttonsGoWithTheirControl();
    void operableOutputCells_data();
    void operableOutputCells();
    void pollFollowsPageVisibility();
    void rowsWaitForTheirReportsOfTheModel();
};

// Runs before every data row too. It is needed because cases leave the model changed: the last one
// ends as a Varne-8 with Dante.
void TestRoutingControls::init()
{
    setModel(14, false);
}

void TestRoutingControls::cleanup()
{
    // Output buttons are deleted through the event loop, which may not turn between two cases.
    // Naming the event type delivers the pending deletions now, so no button lives on into the
    // next case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestRoutingControls::onOffRows()
{
    RoutingToRecControl rec;
    RoutingToUSBControl usb;
    // The casts give the list one element type, so the same checks run on both columns through
    // their common base.
    for (RoutingOnOffColumnControl *column : {static_cast<RoutingOnOffColumnControl *>(&rec),
                                              static_cast<RoutingOnOffColumnControl *>(&usb)}) {
        QCOMPARE(keysOf(column->getModel()), Rows14);
        // The short list comes back although init() chose the Varne-14: the caller picks the list,
        // not the current model.
        QCOMPARE(keysOf(column->getModel8()), Rows8);
        // The lists hold the map's own buttons, the same on every call.
        QCOMPARE(column->getModel().value<QList<QObject *>>().at(12), column->getChannelObject(17).data());
        QCOMPARE(column->getModel8().value<QList<QObject *>>(), column->getModel8().value<QList<QObject *>>());
    }
    const auto recButton = rec.getChannelObject(3);
    const auto usbButton = usb.getChannelObject(3);
    // The setting type is what tells a click in one column from a click in the other: on the wire,
    // 11 or 12 is selected before the value is sent.
    QCOMPARE(recButton->settingType(), 11);
    QCOMPARE(usbButton->settingType(), 12);
    QCOMPARE(recButton->viewPath(), QStringLiteral("qrc:/UI/Qml/CustomElements/SettingsOnOffButton.qml"));
    QCOMPARE(usbButton->viewPath(), recButton->viewPath());
    for (int key : Rows14) {
        QVERIFY(!rec.getChannelObject(key)->buttonState());
        QVERIFY(!usb.getChannelObject(key)->buttonState());
        QCOMPARE(usb.getChannelObject(key)->label(), QString());
    }
}

// The Rec buttons carry the labels of their creation; the page's row names
// read the table again at each call.
void TestRoutingControls::recLabelsAtCreation()
{
    // Set before the control exists, because a button takes its label when it is made. The rows
    // left alone show the table's defaults.
    LabelMap::getInstance()->setLabel(3, QStringLiteral("Vox 3"));
    RoutingToRecControl rec;
    QCOMPARE(rec.getChannelObject(3)->label(), QStringLiteral("Vox 3"));
    QCOMPARE(rec.getChannelObject(1)->label(), QStringLiteral("Input 1"));
    QCOMPARE(rec.getChannelObject(17)->label(), QStringLiteral("USB L"));
    QCOMPARE(rec.getChannelObject(19)->label(), QStringLiteral("DANTE 1"));
    QCOMPARE(rec.getChannelObject(15)->label(), QStringLiteral("Output 2"));

    // Changed after creation: label() must keep the old text while getLabel() gives the new one.
    LabelMap::getInstance()->setLabel(17, QStringLiteral("Mic L"));
    QCOMPARE(rec.getChannelObject(17)->label(), QStringLiteral("USB L"));
    QCOMPARE(rec.getChannelObject(17)->getLabel(), QStringLiteral("Mic L"));
    delete LabelMap::getInstance(); // a fresh table for the other cases
}

void TestRoutingControls::outputRows()
{
    RoutingToOutElementControl out;
    QCOMPARE(keysOf(out.getModelOut1()), OutRows14);
    QCOMPARE(keysOf(out.getModelOut2()), OutRows14);
    QCOMPARE(keysOf(out.getModel8Out1()), OutRows8);
    QCOMPARE(keysOf(out.getModel8Out2()), OutRows8);
    // Every button of a column carries that column's output, 14 or 15, whatever its row.
    QCOMPARE(outputsOf(out.getModelOut1()), repeated(14, OutRows14.size()));
    QCOMPARE(outputsOf(out.getModelOut2()), repeated(15, OutRows14.size()));
    QCOMPARE(outputsOf(out.getModel8Out1()), repeated(14, OutRows8.size()));
    QCOMPARE(outputsOf(out.getModel8Out2()), repeated(15, OutRows8.size()));
    // Inputs 1-6 take places 0 to 5, so key 17 stands at 6. Comparing pointers shows that the list
    // and the lookup give the same button.
    QCOMPARE(out.getModel8Out1().value<QList<QObject *>>().at(6), out.getOut1Button(17).data());

    const auto button = qSharedPointerCast<RoutingToOutButtonControl>(out.getOut2Button(20));
    QCOMPARE(button->viewPath(), QStringLiteral("qrc:/UI/Qml/CustomElements/RoutingToOutButton.qml"));
    QCOMPARE(button->label(), QString());
    QVERIFY(!button->buttonState());
}

void TestRoutingControls::lookups()
{
    RoutingToRecControl rec;
    RoutingToUSBControl usb;
    RoutingToOutElementControl out;
    // The two gaps in the numbering, and the first numbers outside it on either side.
    for (int key : {0, 13, 16, 23}) {
        QVERIFY(!rec.getChannelObject(key));
        QVERIFY(!usb.getChannelObject(key));
    }
    // For the output columns 14 and 15 are no rows either.
    for (int key : {0, 13, 14, 15, 16, 23}) {
        QVERIFY(!out.getOut1Button(key));
        QVERIFY(!out.getOut2Button(key));
    }
    QVERIFY(rec.getChannelObject(14) && rec.getChannelObject(15) && usb.getChannelObject(22));
    QVERIFY(out.getOut1Button(22) && out.getOut2Button(1));
}

void TestRoutingControls::recListensOnlyWhileVisible()
{
    const char *key = SettingKeyMap::RoutingToRecValue;
    {
        RoutingToRecControl rec;
        QCOMPARE(subscribers(key), 0);
        rec.pageVisibilityChanged(false);
        QCOMPARE(subscribers(key), 0);
        // Showing the page twice must not subscribe twice, or each report would be handled twice.
        rec.pageVisibilityChanged(true);
        rec.pageVisibilityChanged(true);
        QCOMPARE(subscribers(key), 1);
        rec.pageVisibilityChanged(false);
        // Stricter than a count of 0: when the last subscriber goes, the relay's entry goes as
        // well.
        QVERIFY(!KeyMapper::contains(QLatin1String(key)));
        rec.pageVisibilityChanged(true);
        QCOMPARE(subscribers(key), 1);
    }
    // A control destroyed while shown leaves no subscriber behind.
    QVERIFY(!KeyMapper::contains(QLatin1String(key)));
}

void TestRoutingControls::usbListensForItsWholeLife()
{
    const char *key = SettingKeyMap::RoutingToUSB;
    auto usb = std::make_unique<RoutingToUSBControl>();
    QCOMPARE(subscribers(key), 1);
    // As QML calls it: nothing changes.
    QVERIFY(QMetaObject::invokeMethod(usb.get(), "pageVisibilityChanged", Q_ARG(bool, false)));
    // invokeMethod() looks the method up by name and returns false if it is not invokable, so this
    // also holds it callable from QML.
    QVERIFY(QMetaObject::invokeMethod(usb.get(), "pageVisibilityChanged", Q_ARG(bool, true)));
    QVERIFY(QMetaObject::invokeMethod(usb.get(), "pageVisibilityChanged", Q_ARG(bool, false)));
    QCOMPARE(subscribers(key), 1);
    // Nor does it listen to the Rec column's reports.
    QCOMPARE(subscribers(SettingKeyMap::RoutingToRecValue), 0);
    usb.reset();
    QVERIFY(!KeyMapper::contains(QLatin1String(key)));
}

void TestRoutingControls::outputControlListensForItsWholeLife()
{
    // This control listens on two keys, and both subscriptions must end with it.
    auto out = std::make_unique<RoutingToOutElementControl>();
    QCOMPARE(subscribers(SettingKeyMap::RoutingValue), 1);
    QCOMPARE(subscribers(PublishKeys::ChangedRoute), 1);
    out->pageVisibilityChanged(false);
    QCOMPARE(subscribers(SettingKeyMap::RoutingValue), 1);
    out.reset();
    QVERIFY(!KeyMapper::contains(QLatin1String(SettingKeyMap::RoutingValue)));
    QVERIFY(!KeyMapper::contains(QLatin1String(PublishKeys::ChangedRoute)));
}

// The Rec and USB buttons die with their control; the output buttons on the
// next turn of the event loop, so that the page's cells never read a dead one.
void TestRoutingControls::buttonsGoWithTheirControl()
{
    auto rec = std::make_unique<RoutingToRecControl>();
    auto out = std::make_unique<RoutingToOutElementControl>();
    // QPointer does not own the button and turns null when it is deleted. Holding the
    // QSharedPointer here would keep the button alive and spoil the check.
    QPointer<QObject> recButton = rec->getChannelObject(5).data();
    QPointer<QObject> outButton = out->getOut2Button(5).data();
    rec.reset();
    out.reset();
    QVERIFY(!recButton);
    QVERIFY(outButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!outButton);
}

void TestRoutingControls::operableOutputCells_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("dante");
    QTest::addColumn<QList<int>>("out1Keys");
    QTest::addColumn<QList<int>>("out2Keys");

    const QList<int> inputs14{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const QList<int> inputs8{1, 2, 3, 4, 5, 6};
    // Without Dante the USB rows 17 and 18 are operable but 19-22 are not.
    QTest::newRow("Varne-14") << 14 << false << inputs14 + QList<int>{17, 18} << inputs14 + QList<int>{17, 18};
    QTest::newRow("Varne-14 with Dante") << 14 << true << OutRows14 << OutRows14;
    // On the Varne-8 no cell of output 2 is operable, so the second list is empty.
    QTest::newRow("Varne-8") << 8 << false << inputs8 + QList<int>{17, 18} << QList<int>{};
    // It has no device channel for them.
    QTest::newRow("Varne-8 with Dante, no Dante rows") << 8 << true << inputs8 + QList<int>{17, 18} << QList<int>{};
}

void TestRoutingControls::operableOutputCells()
{
    QFETCH(int, model);
    QFETCH(bool, dante);
    QFETCH(QList<int>, out1Keys);
    QFETCH(QList<int>, out2Keys);

    // Set before the control is built, so that it starts out on the model under test.
    setModel(model, dante);
    RoutingToOutElementControl out;
    QList<int> out1;
    QList<int> out2;
    // Goes through the Varne-14's rows even on a Varne-8, so that cells such as 7 or 22 are seen
    // to be refused there, not merely left out.
    for (int key : OutRows14) {
        auto b1 = qSharedPointerCast<RoutingToOutButtonControl>(out.getOut1Button(key));
        auto b2 = qSharedPointerCast<RoutingToOutButtonControl>(out.getOut2Button(key));
        // getButtonState() tells whether the cell is operable, not whether it is on: the cells of
        // a new control are off and are still collected here.
        if (b1->getButtonState(b1->channelNumber()))
            out1.append(key);
        if (b2->getButtonState(b2->channelNumber()))
            out2.append(key);
    }
    QCOMPARE(out1, out1Keys);
    QCOMPARE(out2, out2Keys);
}

// The control polls as it is made; the page never hides the poll, but the
// control can: stopping it stops the requests; showing a running poll keeps
// its period; a stopped one starts again with a full period.
void TestRoutingControls::pollFollowsPageVisibility()
{
    // Must exist before the control, which sends its first requests while it is being constructed.
    BusRecorder polls({QLatin1String(PublishKeys::GetRoutingStatus)});
    RoutingToOutElementControl out;
    // Inputs 1-12 and channels 17, 18 and 19: 15 requests a round without Dante.
    QCOMPARE(polls.count(), 15);
    polls.clear();
    QTimer *timer = nullptr;
    // The timer is found by its interval among the control's children. If none matches, the
    // pointer stays null and the case stops at the next check.
    for (QTimer *t : out.findChildren<QTimer *>()) {
        if (t->interval() == RoutingToOutElementControl::PollIntervalMs)
            timer = t;
    }
    QVERIFY(timer);
    QVERIFY(timer->isActive());

    QTRY_COMPARE_WITH_TIMEOUT(polls.count(), 15, 2000);
    // Lets part of the period pass after a round. Had showing the page restarted the timer, the
    // remaining time would jump back to the full period, above the value noted here.
    QTest::qWait(100);
    const int before = timer->remainingTime();
    out.pageVisibilityChanged(true);
    QVERIFY(timer->isActive());
    QVERIFY2(timer->remainingTime() <= before, qPrintable(QString::number(timer->remainingTime())));

    out.pageVisibilityChanged(false);
    QVERIFY(!timer->isActive());
    polls.clear();
    // Longer than one period, so a timer still running would have sent a round by now.
    QTest::qWait(700);
    QCOMPARE(polls.count(), 0);

    QElapsedTimer clock;
    clock.start();
    out.pageVisibilityChanged(true);
    QTRY_COMPARE_WITH_TIMEOUT(polls.count(), 15, 2000);
    // A coarse timer may fire 5% early, which for 500 ms is 475 ms; 470 leaves a little room. A
    // round sent at once on showing would fail here.
    QVERIFY2(clock.elapsed() >= 470, qPrintable(QString::number(clock.elapsed())));
}

// A row's cells take clicks from its first report on. A late Dante answer
// asks the rows it brings at once; a change of model forgets every report,
// which meant the other model's routing, and asks again.
void TestRoutingControls::rowsWaitForTheirReportsOfTheModel()
{
    RoutingToOutElementControl out;
    // Stops the timer, so that the counts below come from changes of model or Dante alone. The
    // recorder is made later still and misses the round sent at creation.
    out.pageVisibilityChanged(false);
    BusRecorder polls({QLatin1String(PublishKeys::GetRoutingStatus)});
    // Asks both cells of a row, since one report covers both outputs. The key must be a row of the
    // output columns: for others the lookup gives null, which is dereferenced here.
    const auto known = [&out](int key) {
        return qSharedPointerCast<RoutingToOutButtonControl>(out.getOut1Button(key))->routingKnown()
            && qSharedPointerCast<RoutingToOutButtonControl>(out.getOut2Button(key))->routingKnown();
    };
    // Publishes a parsed report straight on the bus, with a new object each time. The channel is
    // the device's number, which on the Varne-8 differs from the row's key.
    const auto report = [](int channel, int value) {
        QSharedPointer<QObject> data(new RoutingParsedData);
        qSharedPointerCast<RoutingParsedData>(data)->setChannelNumber(channel);
        qSharedPointerCast<RoutingParsedData>(data)->setRoutingValue(value);
        KeyMapper::getInstance()->publish(data, QLatin1String(SettingKeyMap::RoutingValue));
    };
    QVERIFY(!known(3));
    report(3, 9); // no routing value: still unknown
    QVERIFY(!known(3));
    // 0 is a real answer, both outputs off, and makes the row known although no cell changes.
    report(3, 0);
    QVERIFY(known(3));
    QVERIFY(!known(4));

    DeviceType::getInstance()->setDanteState(true);
    // All rows are asked again, not just the four new ones: 12 inputs and channels 17-22 make 18.
    QCOMPARE(polls.count(), 18);
    // The parser writes the flags with every answer: only a change asks again.
    DeviceType::getInstance()->setDanteState(true);
    DeviceType::getInstance()->setVarneVersion(false);
    QCOMPARE(polls.count(), 18);
    QVERIFY(known(3));

    polls.clear();
    DeviceType::getInstance()->setVarneVersion(true);
    // The Varne-8's round has 8 requests: channels 1, 3, 5, 7, 9 and 11 for inputs 1-6, and 17 and
    // 19 for USB.
    QCOMPARE(polls.count(), 8);
    QVERIFY(!known(3));
    // On the Varne-8 input n has channel 2n - 1, so channel 5 is row 3.
    report(5, 3);
    QVERIFY(known(3));
}

// The controls need an application object for timers and posted events but no GUI, so a
// QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestRoutingControls)
#include "tst_routingcontrols.moc"
