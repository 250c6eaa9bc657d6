// The MIX page's control and its settings controllers without a link: what
// they hold, when they listen to the bus, how reports land on the elements,
// who owns the elements and what their destruction leaves behind.
#include "controls/mix/AutoMixingSettingsControl.h"
#include "controls/mix/BassSettingsControl.h"
#include "controls/mix/ChannelStripControl.h"
#include "controls/mix/DelaySettingsControl.h"
#include "controls/mix/LevelSettingsControl.h"
#include "controls/mix/MixControl.h"
#include "controls/mix/PanBalanceElementControl.h"
#include "controls/mix/SettingsChannelStripControl.h"
#include "controls/mix/SettingsOnOffButtonControl.h"
#include "controls/mix/TrebleSettingsControl.h"
#include "core/DeviceType.h"
#include "core/HelperSignalObject.h"
#include "core/KeyMapper.h"
#include "core/LabelMap.h"
#include "core/SettingsParsedData.h"
#include "device/SettingKeyMap.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include <QSettings>
#include <QtTest>

namespace {
// Bus keys that the visibility test expects the page to join and leave as a whole. A key left out
// here is simply not checked, so a controller listening on a new key needs its entry added.
const QStringList MixKeys{"LevelValue",      "inputlevel",      "TrebleValue", "BassValue",
                          "LowCutValue",     "CompressorValue", "LimiterValue", "DelayValue",
                          "AutoMixingValue", "PriorityValue",   "PanBalanceValue"};

// KeyMapper may hold no relay for a key that nobody listens to, so a missing relay counts as zero
// subscribers instead of being dereferenced.
int subscribers(const QString &key)
{
    HelperSignalObject *relay = KeyMapper::value(key);
    return relay ? relay->subscriberCount() : 0;
}

// Calls the getter by name through the meta-object, as QML would, so a renamed or no longer
// invokable getter shows up at run time and not when compiling. The const_cast is there because
// invokeMethod takes a non-const object.
QObject *element(const MixControl &mix, const char *getter, int key)
{
    QVariant result;
    QMetaObject::invokeMethod(const_cast<MixControl *>(&mix), getter, Q_RETURN_ARG(QVariant, result),
                              Q_ARG(int, key));
    // A QVariant that is invalid or holds no QObject converts to nullptr, so a failed call and a
    // key without an element look the same to the caller.
    return result.value<QObject *>();
}

// Publishes a message straight on the bus, with no link or parser involved. The value stays a
// double here, which lets a test send fractions such as 5.9 and see what the element makes of
// them.
void report(const char *key, int channel, double value)
{
    auto *data = new SettingsParsedData;
    data->setChannelNumber(channel);
    data->setSettingValue(value);
    // The shared pointer takes over the new message, so nothing has to delete it here.
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(data), QLatin1String(key));
}

// QSettings cannot be copied; returning it by value works because the object is built directly in
// the caller. Names, format and scope decide which store is opened, so they must match those under
// which LabelMap saves.
QSettings labelStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(LabelMap::organizationName()),
                     QLatin1String(LabelMap::applicationName()));
}
} // namespace

class TestMixControls : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and also before each data row.
    void init();

    void channelListsAndSubTabs();
    void visibilitySubscribesEveryKeyOnce();
    void elementsOfEachGetter_data();
    void elementsOfEachGetter();
    void reportsAreTruncatedAndAlwaysNotified();
    void elementsSurviveTheQmlCollector();
    void deferredAndImmediateElementDeletion();
    void editedLabelsAreSavedWhenTheLevelsGo();
};

void TestMixControls::init()
{
    // The device flags sit in a shared instance that outlives a test, so both are put back to
    // false and no test depends on the one before it.
    DeviceType::getInstance()->setVarneVersion(false);
    DeviceType::getInstance()->setDanteState(false);
}

void TestMixControls::channelListsAndSubTabs()
{
    MixControl mix;
    // Unpacks the variant list into plain ints, so the comparison is by number and order, whatever
    // integer type the list's entries hold.
    const auto ints = [](const QVariant &list) {
        QList<int> result;
        for (const QVariant &v : list.toList())
            result.append(v.toInt());
        return result;
    };
    // The numbers are element keys, not positions: 1 to 12 are inputs, 14 and 15 outputs, 17 to 22
    // digital inputs. 13 and 16 belong to no list.
    QCOMPARE(ints(mix.getInModel()), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    QCOMPARE(ints(mix.getInModel8()), (QList<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(ints(mix.getDigitalInModel()), (QList<int>{17, 18, 19, 20, 21, 22}));
    QCOMPARE(ints(mix.getDigitalInModel8()), ints(mix.getDigitalInModel()));
    QCOMPARE(ints(mix.getOutModel()), (QList<int>{14, 15}));
    QCOMPARE(ints(mix.getOutModel8()), (QList<int>{14}));
    QCOMPARE(mix.mTabButtonNames().toStringList(), (QStringList{"1-12", "Digital"}));
    QCOMPARE(mix.mTabButtonNames8().toStringList(), (QStringList{"1-6", "Digital"}));

    QCOMPARE(mix.activeTab(), QStringLiteral("1-12"));
    QSignalSpy changed(&mix, &MixControl::activeTabChanged);
    // The second click on the tab that is already active must not notify again, hence one signal
    // for two clicks.
    mix.buttonClicked(QStringLiteral("Digital"));
    mix.buttonClicked(QStringLiteral("Digital"));
    QCOMPARE(changed.count(), 1);
    // The name is taken although the flags describe the larger model and the page offers "1-12":
    // the click is not checked against the tab names.
    mix.buttonClicked(QStringLiteral("1-6"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(mix.activeTab(), QStringLiteral("1-6"));
}

void TestMixControls::visibilitySubscribesEveryKeyOnce()
{
    MixControl mix;
    mix.pageVisibilityChanged(false); // already counted hidden
    for (const QString &key : MixKeys)
        QVERIFY2(!KeyMapper::contains(key), qPrintable(key));

    // Being shown twice must still leave one subscription per key. A second one would deliver each
    // report twice and could outlast the next hide.
    mix.pageVisibilityChanged(true);
    mix.pageVisibilityChanged(true);
    for (const QString &key : MixKeys)
        QVERIFY2(subscribers(key) == 1, qPrintable(key));

    // A report reaches the elements only while shown.
    auto *bass = qobject_cast<SettingsChannelStripControl *>(element(mix, "getBassObject", 3));
    report(SettingKeyMap::BassValue, 3, 4);
    QCOMPARE(bass->currentValue(), 4);
    // Hiding removes the keys from the bus altogether, so the -6 published next finds no listener
    // and the element keeps its 4. The same report, sent again once the page is back, does land.
    mix.pageVisibilityChanged(false);
    for (const QString &key : MixKeys)
        QVERIFY2(!KeyMapper::contains(key), qPrintable(key));
    report(SettingKeyMap::BassValue, 3, -6);
    QCOMPARE(bass->currentValue(), 4);
    mix.pageVisibilityChanged(true);
    report(SettingKeyMap::BassValue, 3, -6);
    QCOMPARE(bass->currentValue(), -6);

    // Another subscriber of a key keeps it when the page hides.
    BassSettingsControl other;
    // Now BassValue has two subscribers, the page and this controller, while TrebleValue has just
    // the page. After the page hides, the first is left with one and the second is gone.
    other.pageVisibilityChanged(true);
    mix.pageVisibilityChanged(false);
    QCOMPARE(subscribers(QStringLiteral("BassValue")), 1);
    QVERIFY(!KeyMapper::contains(QStringLiteral("TrebleValue")));
    // Leaves the bus before the controller goes out of scope, so no subscription reaches the next
    // test.
    other.pageVisibilityChanged(false);
}

void TestMixControls::elementsOfEachGetter_data()
{
    QTest::addColumn<QByteArray>("getter");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QList<int>>("range"); // max, min, step; empty for buttons

    // The strips are the inputs plus the two outputs, 14 and 15. A row's key list works both ways:
    // keys in it must give an element, and the others from 0 to 23 must give none.
    const QList<int> strips{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 17, 18, 19, 20, 21, 22};
    const QList<int> inputs{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22};
    QTest::newRow("level") << QByteArray("getLevelObject") << strips << "ChannelStripControl"
                           << QList<int>{45, 0, 1};
    QTest::newRow("treble") << QByteArray("getTrebleObject") << strips << "SettingsChannelStripControl"
                            << QList<int>{14, -14, 2};
    QTest::newRow("bass") << QByteArray("getBassObject") << strips << "SettingsChannelStripControl"
                          << QList<int>{14, -14, 2};
    QTest::newRow("low cut") << QByteArray("getLowcutObject") << inputs << "SettingsChannelStripControl"
                             << QList<int>{150, 0, 10};
    // This scale runs backwards: the maximum, -25, lies below the minimum, 20, and the step is
    // negative. Code that assumes min is less than max fails on it.
    QTest::newRow("compressor") << QByteArray("getCompressorObject") << inputs << "SettingsChannelStripControl"
                                << QList<int>{-25, 20, -3};
    QTest::newRow("limiter") << QByteArray("getLimiterObject") << QList<int>{14, 15}
                             << "SettingsChannelStripControl" << QList<int>{-25, 20, -3};
    QTest::newRow("delay") << QByteArray("getDelayObject") << QList<int>{14, 15} << "SettingsChannelStripControl"
                           << QList<int>{75, 0, 1};
    QTest::newRow("pan") << QByteArray("getPanBalanceObject") << strips << "PanBalanceElementControl"
                         << QList<int>{14, -14, 1};
    // Output 1 has an auto-mixing button and output 2 has none, so 14 is added to the inputs by
    // itself. The order in the list does not matter, since it is only searched.
    QTest::newRow("auto-mixing") << QByteArray("getAutomixObject") << QList<int>{14} + inputs
                                 << "SettingsOnOffButtonControl" << QList<int>{};
    QTest::newRow("priority") << QByteArray("getPriorityObject") << inputs << "SettingsOnOffButtonControl"
                              << QList<int>{};
}

void TestMixControls::elementsOfEachGetter()
{
    QFETCH(QByteArray, getter);
    QFETCH(QList<int>, keys);
    QFETCH(QString, className);
    QFETCH(QList<int>, range);
    MixControl mix;
    // Runs past both ends and over the gaps at 13 and 16, so keys without a channel are asked for
    // as well and must give null.
    for (int key = 0; key <= 23; ++key) {
        QObject *object = element(mix, getter.constData(), key);
        const QByteArray what = getter + ' ' + QByteArray::number(key);
        QVERIFY2((object != nullptr) == keys.contains(key), what);
        if (!object)
            continue;
        // The meta-object names the concrete class, so an element of a derived class with its own
        // Q_OBJECT would not pass for its base.
        QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
        QCOMPARE(object->property("channelNumber").toInt(), key);
        if (!range.isEmpty()) {
            QCOMPARE(object->property("sliderMax").toInt(), range[0]);
            // USB R's compressor wheel alone starts at 0 dBu.
            const int min = getter == "getCompressorObject" && key == 18 ? 0 : range[1];
            QVERIFY2(object->property("sliderMin").toInt() == min, what);
            QCOMPARE(object->property("sliderStep").toInt(), range[2]);
        }
        QVERIFY(object->property("viewPath").toString().startsWith(QLatin1String("qrc:/UI/Qml/CustomElements/")));
    }
}

void TestMixControls::reportsAreTruncatedAndAlwaysNotified()
{
    MixControl mix;
    // The controllers listen only while the page is shown, so without this the reports below would
    // change nothing.
    mix.pageVisibilityChanged(true);
    auto *treble = qobject_cast<SettingsChannelStripControl *>(element(mix, "getTrebleObject", 5));
    auto *pan = qobject_cast<PanBalanceElementControl *>(element(mix, "getPanBalanceObject", 5));
    auto *automix = qobject_cast<SettingsOnOffButtonControl *>(element(mix, "getAutomixObject", 5));
    QSignalSpy trebleChanged(treble, &SettingsChannelStripControl::currentValuechanged);
    report(SettingKeyMap::TrebleValue, 5, 5.9);
    QCOMPARE(treble->currentValue(), 5);
    // The value is 5 already, yet the signal has to come again: the count is 2 after 5.9 and 5.
    report(SettingKeyMap::TrebleValue, 5, 5);
    QCOMPARE(trebleChanged.count(), 2);
    // -7.9 becomes -7, so the fraction is cut towards zero; rounding down would give -8.
    report(SettingKeyMap::PanBalanceValue, 5, -7.9);
    QCOMPARE(pan->currentValue(), -7);
    // Buttons test for non-zero before any truncation. 0.5 is on, though cut to an int it would be
    // 0, and -1 is on as well.
    report(SettingKeyMap::AutoMixingValue, 5, 0.5);
    QVERIFY(automix->buttonState());
    report(SettingKeyMap::AutoMixingValue, 5, 0);
    QVERIFY(!automix->buttonState());
    report(SettingKeyMap::AutoMixingValue, 5, -1);
    QVERIFY(automix->buttonState());

    // A message of another class under the key is ignored, not misread.
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(new QObject), QStringLiteral("TrebleValue"));
    // A null message has to be tolerated too; here it is enough that the handler returns.
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(), QStringLiteral("LevelValue"));
    QCOMPARE(treble->currentValue(), 5);
    mix.pageVisibilityChanged(false);
}

// QML takes objects handed out by an invokable for its own unless told
// otherwise, and its collector would then delete the controllers' elements.
void TestMixControls::elementsSurviveTheQmlCollector()
{
    MixControl mix;
    // The page lives on the stack, so the engine must not take ownership of it through newQObject.
    QQmlEngine::setObjectOwnership(&mix, QQmlEngine::CppOwnership);
    QList<QPointer<QObject>> borrowed;
    // One getter for each of the four element classes; the QPointers turn null if an element is
    // deleted.
    for (const char *getter : {"getLevelObject", "getTrebleObject", "getPanBalanceObject", "getAutomixObject"})
        borrowed.append(element(mix, getter, 3));
    {
        QQmlEngine engine;
        engine.globalObject().setProperty(QStringLiteral("mix"), engine.newQObject(&mix));
        // The calls hand the elements to QML again and again and drop the wrappers at once, which
        // gives the collector something to take.
        const QJSValue result = engine.evaluate(QStringLiteral(
            "for (var i = 0; i < 50; ++i) {"
            "  mix.getLevelObject(3).label; mix.getTrebleObject(3).currentValue;"
            "  mix.getPanBalanceObject(3).currentValue; mix.getAutomixObject(3).buttonState;"
            "} gc();"));
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        engine.collectGarbage();
        // The collector may delete objects through deleteLater, and no event loop runs here.
        // Delivering those events now makes a wrong deletion visible below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const QPointer<QObject> &object : borrowed) {
        QVERIFY(object);
        QCOMPARE(QQmlEngine::objectOwnership(object), QQmlEngine::CppOwnership);
    }
}

void TestMixControls::deferredAndImmediateElementDeletion()
{
    auto *treble = new TrebleSettingsControl;
    auto *delay = new DelaySettingsControl;
    auto *bass = new BassSettingsControl;
    // The QPointers own nothing; they only tell when an element dies.
    QPointer<SettingsChannelStripControl> trebleElement = treble->getChannelObject(1).data();
    QPointer<SettingsChannelStripControl> delayElement = delay->getChannelObject(14).data();
    QPointer<SettingsChannelStripControl> bassElement = bass->getChannelObject(1).data();
    delete treble;
    delete delay;
    delete bass;
    // The bass element goes together with its controller, while the treble and delay elements live
    // on until their deferred delete is delivered. The checks before sendPostedEvents are
    // therefore as important as those after it.
    QVERIFY(!bassElement);
    QVERIFY(trebleElement);
    QVERIFY(delayElement);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!trebleElement);
    QVERIFY(!delayElement);
}

void TestMixControls::editedLabelsAreSavedWhenTheLevelsGo()
{
    // Labels saved by an earlier run would otherwise replace the default "Input 9" expected below.
    labelStore().clear();
    LabelMap::getInstance()->loadLabels(QStringLiteral("127.0.0.9"));
    {
        MixControl mix;
        auto *strip = qobject_cast<ChannelStripControl *>(element(mix, "getLevelObject", 9));
        QCOMPARE(strip->label(), QStringLiteral("Input 9"));
        strip->labelUpdated(QStringLiteral("Kick"));
        auto *usb = qobject_cast<ChannelStripControl *>(element(mix, "getLevelObject", 17));
        QSignalSpy labelChanged(usb, &ChannelStripControl::labelChanged);
        // An empty label is shown and notified by the strip but not taken into LabelMap, which
        // keeps "USB L". That is why key 17 is missing from the store later.
        usb->labelUpdated(QString());
        QCOMPARE(labelChanged.count(), 1);
        QCOMPARE(usb->label(), QString());
        QCOMPARE(LabelMap::getInstance()->getLabel(9), QStringLiteral("Kick"));
        QCOMPARE(LabelMap::getInstance()->getLabel(17), QStringLiteral("USB L"));
    }
    // Opened only after the block has destroyed the page, since the labels are written when the
    // levels go.
    QSettings store = labelStore();
    QCOMPARE(store.value(QStringLiteral("ip")).toString(), QStringLiteral("127.0.0.9"));
    QCOMPARE(store.value(QStringLiteral("9")).toString(), QStringLiteral("Kick"));
    QVERIFY(!store.contains(QStringLiteral("17")));

    // The table was deleted with the levels: the next one starts from the
    // defaults, and takes the saved label back for the same mixer only.
    QCOMPARE(LabelMap::getInstance()->getLabel(9), QStringLiteral("Input 9"));
    LabelMap::getInstance()->loadLabels(QStringLiteral("127.0.0.9"));
    MixControl again;
    QCOMPARE(qobject_cast<ChannelStripControl *>(element(again, "getLevelObject", 9))->label(),
             QStringLiteral("Kick"));
}

QTEST_GUILESS_MAIN(TestMixControls)
#include "tst_mixcontrols.moc"
