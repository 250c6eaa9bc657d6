/*
 * Checks what QmlAttributes hands to QML: text looked up by enumerator, a model flag that follows
 * the shared DeviceType object, and two writable factors that notify on change. The lookup and
 * factor tests run once per row of their _data() functions, and each run builds its own
 * QmlAttributes. DeviceType outlives the tests, so init() puts its version flag back to false
 * first. The flag tests write to DeviceType and count isVARNE8Changed, once on the same thread and
 * once from a worker, where the change has to wait for the event loop.
 */
#include "controls/shell/QmlAttributes.h"
#include "core/DeviceType.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <cmath>

class TestQmlAttributes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void lookups_data();
    void lookups();
    void modelFlagFollowsDeviceType();
    void modelFlagChangeFromWorkerThreadArrivesQueued();
    void factorWriters_data();
    void factorWriters();
};

// Qt Test calls this before each test function and each data row. Both model flag tests leave the
// flag at true, so without the reset the starting state would depend on which test ran before.
void TestQmlAttributes::init()
{
    DeviceType::getInstance()->setVarneVersion(false);
}

void TestQmlAttributes::lookups_data()
{
    QTest::addColumn<QString>("table");
    // Held as int rather than as an enumerator, so that one column serves five enums and rows can
    // also pass raw numbers such as 6 or -1.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("page TrebleBassSettingScale") << "page" << int(QmlAttributes::TrebleBassSettingScale)
                                                 << "qrc:/UI/Qml/CustomElements/TrebleBassSettingsScale.qml";
    QTest::newRow("page ParentWindowPage") << "page" << int(QmlAttributes::ParentWindowPage)
                                           << "qrc:/UI/Qml/MainWindow/ParentWindow.qml";
    // A named enumerator can also have no path: the lookup gives an empty string here, just as it
    // does for the raw number 6 below.
    QTest::newRow("page MainWindowEnvironment") << "page" << int(QmlAttributes::MainWindowEnvironment) << "";
    QTest::newRow("page RoutingToOutElement") << "page" << int(QmlAttributes::RoutingToOutElement)
                                              << "qrc:/UI/Qml/CustomElements/RoutingToOutElement.qml";
    QTest::newRow("page DiscoveredDevices") << "page" << int(QmlAttributes::DiscoveredDevices)
                                            << "qrc:/UI/Qml/Screens/DiscoveredDevices.qml";
    QTest::newRow("page MainLayout") << "page" << int(QmlAttributes::MainLayout)
                                     << "qrc:/UI/Qml/MainWindow/MainLayoutWindow.qml";
    QTest::newRow("page 6") << "page" << 6 << "";

    QTest::newRow("image ZorvinLogo") << "image" << int(QmlAttributes::ZorvinLogo)
                                      << "qrc:/Images/Images/Zorvin-Logo.svg";
    QTest::newRow("image Splash") << "image" << int(QmlAttributes::Splash)
                                  << "qrc:/Images/Images/splash.png";
    QTest::newRow("image BusyIndicator") << "image" << int(QmlAttributes::BusyIndicator)
                                         << "qrc:/Images/Images/busy.png";
    QTest::newRow("image FaderCap") << "image" << int(QmlAttributes::FaderCap)
                                    << "qrc:/Images/Images/FaderCap.svg";
    QTest::newRow("image AudioOff") << "image" << int(QmlAttributes::AudioOff)
                                    << "qrc:/Images/Images/Audio-OFF.svg";
    QTest::newRow("image AudioOn") << "image" << int(QmlAttributes::AudioOn)
                                   << "qrc:/Images/Images/Audio-ON.svg";
    // Paths are compared as plain text, so the space in the file name must come back as a space; a
    // percent-encoded "%20" would fail the row.
    QTest::newRow("image EditInput") << "image" << int(QmlAttributes::EditInput)
                                     << "qrc:/Images/Images/Edit-Input BG.svg";
    QTest::newRow("image PresetLoad") << "image" << int(QmlAttributes::PresetLoad)
                                      << "qrc:/Images/Images/Check Mark_Pink.svg";
    QTest::newRow("image PresetLoaded") << "image" << int(QmlAttributes::PresetLoaded)
                                        << "qrc:/Images/Images/Check Mark_White.svg";
    QTest::newRow("image ArrowClose") << "image" << int(QmlAttributes::ArrowClose)
                                      << "qrc:/Images/Images/Arrow-Close.svg";
    QTest::newRow("image ArrowExpand") << "image" << int(QmlAttributes::ArrowExpand)
                                       << "qrc:/Images/Images/Arrow-Expand.svg";
    QTest::newRow("image 11") << "image" << 11 << "";

    QTest::newRow("font HeadingFont") << "font" << int(QmlAttributes::HeadingFont)
                                      << "qrc:/fonts/Fonts/Calibri Bold.ttf";
    QTest::newRow("font SubHeadingPath") << "font" << int(QmlAttributes::SubHeadingPath)
                                         << "qrc:/fonts/Fonts/Calibri.ttf";
    QTest::newRow("font 2") << "font" << 2 << "";

    QTest::newRow("string Connecting") << "string" << int(QmlAttributes::Connecting) << "Connecting";
    QTest::newRow("string Connected") << "string" << int(QmlAttributes::Connected) << "Connected";
    QTest::newRow("string ConnectionLost") << "string" << int(QmlAttributes::ConnectionLost) << "ConnectionLost";
    // A negative value must give an empty string too, so a lookup that checked only an upper bound
    // before indexing would not be enough.
    QTest::newRow("string -1") << "string" << -1 << "";

    // Colours are compared as strings, not as colour values: "#C0BDBF" names the same colour but
    // would fail against "#c0bdbf".
    QTest::newRow("color TextColor") << "color" << int(QmlAttributes::TextColor) << "#c0bdbf";
    QTest::newRow("color TextColorWhite") << "color" << int(QmlAttributes::TextColorWhite) << "#ffffff";
    QTest::newRow("color MainTabBackgroundColor") << "color" << int(QmlAttributes::MainTabBackgroundColor)
                                                  << "#222323";
    QTest::newRow("color MainTabTextColor") << "color" << int(QmlAttributes::MainTabTextColor) << "#e5e5e4";
    QTest::newRow("color BorderColor") << "color" << int(QmlAttributes::BorderColor) << "#2d2d2d";
    QTest::newRow("color ButtonBorderColor") << "color" << int(QmlAttributes::ButtonBorderColor) << "#58595b";
    QTest::newRow("color RoutingPageBckColor") << "color" << int(QmlAttributes::RoutingPageBckColor)
                                               << "#060a0c";
    QTest::newRow("color RoutingButtonONTextColor") << "color" << int(QmlAttributes::RoutingButtonONTextColor)
                                                    << "#e9e8e8";
    QTest::newRow("color RoutingRecButtonColor") << "color" << int(QmlAttributes::RoutingRecButtonColor)
                                                 << "#d23c55";
    QTest::newRow("color RoutingUSBButtonColor") << "color" << int(QmlAttributes::RoutingUSBButtonColor)
                                                 << "#9c4599";
    QTest::newRow("color RoutingOut1ButtonColor") << "color" << int(QmlAttributes::RoutingOut1ButtonColor)
                                                  << "#315ea9";
    QTest::newRow("color RoutingOut2ButtonColor") << "color" << int(QmlAttributes::RoutingOut2ButtonColor)
                                                  << "#0aa779";
    QTest::newRow("color 12") << "color" << 12 << "";
}

void TestQmlAttributes::lookups()
{
    QFETCH(QString, table);
    QFETCH(int, value);
    QFETCH(QString, expected);

    QmlAttributes attributes;
    QString actual;
    // The table name picks the getter, and the number is cast to that getter's enum. The last
    // branch takes whatever is left, which in these rows is only "color", so a new table needs its
    // own branch before it.
    if (table == "page")
        actual = attributes.getPagePath(QmlAttributes::PagePathEnum(value));
    else if (table == "image")
        actual = attributes.getImage(QmlAttributes::ImagePathEnum(value));
    else if (table == "font")
        actual = attributes.getFontPath(QmlAttributes::FontPathEnum(value));
    else if (table == "string")
        actual = attributes.getString(QmlAttributes::ConstantString(value));
    else
        actual = attributes.getColor(QmlAttributes::VarneColorsEnum(value));
    QCOMPARE(actual, expected);
}

void TestQmlAttributes::modelFlagFollowsDeviceType()
{
    QmlAttributes attributes;
    // The spy is attached after construction, so its count covers only changes made by the writes
    // below.
    QSignalSpy changed(&attributes, &QmlAttributes::isVARNE8Changed);
    // True until the flags say otherwise, whatever the flags held before.
    QCOMPARE(attributes.isVARNE8(), true);

    // init() already left DeviceType at false, so this writes the value it holds. The object still
    // goes from its initial true to false and notifies once, which shows that it compares with its
    // own copy and not with the previous DeviceType value.
    DeviceType::getInstance()->setVarneVersion(false);
    QCOMPARE(attributes.isVARNE8(), false);
    QCOMPARE(changed.count(), 1);

    // The flags emit on every write; only a real change reaches QML.
    DeviceType::getInstance()->setVarneVersion(false);
    DeviceType::getInstance()->setDanteState(true);
    QCOMPARE(changed.count(), 1);

    // Counts add up over the test: one signal for true to false, none for the two writes in
    // between, and a second one here for false to true.
    DeviceType::getInstance()->setVarneVersion(true);
    QCOMPARE(attributes.isVARNE8(), true);
    QCOMPARE(changed.count(), 2);
}

void TestQmlAttributes::modelFlagChangeFromWorkerThreadArrivesQueued()
{
    QmlAttributes attributes;
    // Brings the object from its initial true to false before the spy exists. Without this the
    // worker's write of true would change nothing, no signal would come and the wait below would
    // time out.
    DeviceType::getInstance()->setVarneVersion(false);
    QSignalSpy changed(&attributes, &QmlAttributes::isVARNE8Changed);

    QThread *const guiThread = QThread::currentThread();
    QThread *slotThread = nullptr;
    // A direct connection runs the lambda in whichever thread emits the signal, so slotThread
    // records the emitting thread. With a queued connection it would run in the object's own
    // thread and the comparison at the end would prove nothing.
    connect(&attributes, &QmlAttributes::isVARNE8Changed, &attributes,
            [&slotThread] { slotThread = QThread::currentThread(); }, Qt::DirectConnection);

    std::unique_ptr<QThread> worker(QThread::create([] { DeviceType::getInstance()->setVarneVersion(true); }));
    worker->start();
    // Waiting blocks this thread without running its event loop. Once it returns, the worker has
    // made its write, but a call queued for this thread is still pending.
    QVERIFY(worker->wait(5000));
    // Nothing happens before the GUI thread's event loop runs.
    QCOMPARE(changed.count(), 0);
    // Runs the event loop until the signal arrives or 5 seconds pass, which lets the queued change
    // through.
    QVERIFY(changed.wait(5000));
    QCOMPARE(attributes.isVARNE8(), true);
    QCOMPARE(slotThread, guiThread);
}

void TestQmlAttributes::factorWriters_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::newRow("scalingFactor") << QByteArray("scalingFactor");
    QTest::newRow("widthScalingFactor") << QByteArray("widthScalingFactor");
}

void TestQmlAttributes::factorWriters()
{
    QFETCH(QByteArray, property);
    QmlAttributes attributes;
    // An unknown name gives index -1 and an invalid QMetaProperty, which has no notify signal, so
    // a misspelt or removed property fails at the next line.
    const QMetaProperty meta = attributes.metaObject()->property(attributes.metaObject()->indexOfProperty(property));
    QVERIFY(meta.hasNotifySignal());
    QSignalSpy changed(&attributes, meta.notifySignal());
    QCOMPARE(attributes.property(property).toDouble(), 1.0);

    // For a name that is not a declared property, setProperty() returns false, so the check also
    // proves that the property exists and accepts a double. Writing the initial 1.0 again must
    // stay silent.
    QVERIFY(attributes.setProperty(property, 1.0));
    QCOMPARE(changed.count(), 0);

    QVERIFY(attributes.setProperty(property, 2.0));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(attributes.property(property).toDouble(), 2.0);
    QVERIFY(attributes.setProperty(property, 2.0));
    QCOMPARE(changed.count(), 1);

    // A NaN never equals the stored value, so each write notifies.
    QVERIFY(attributes.setProperty(property, std::nan("")));
    QVERIFY(attributes.setProperty(property, std::nan("")));
    QCOMPARE(changed.count(), 3);
}

// Creates a QCoreApplication without a GUI, which provides the event loop that the worker test
// needs.
QTEST_GUILESS_MAIN(TestQmlAttributes)
#include "tst_qmlattributes.moc"
