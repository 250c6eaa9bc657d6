/*
 * Runs the splash, device-list and main-layout screens in a real QML scene and checks what they
 * show as discovery results and link states change. A typical test loads the root window, waits
 * until the splash loader holds the device list, then hands devices to the list's control or
 * socket states to the shared TcpAdaptor. Outcomes are read back from the scene by name. The
 * adaptor outlives every scene, so its state is put back to unconnected before each test and it is
 * deleted only after the last one.
 */
#include "controls/shell/DiscoveredDevicesControl.h"
#include "controls/shell/MainWindowControl.h"
#include "controls/shell/QmlAttributes.h"
#include "core/DeviceType.h"
#include "core/LabelMap.h"
#include "device/CommandGenerator.h"
#include "device/TcpAdaptor.h"
#include "support/ShellScene.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
const char ParentWindowUrl[] = "qrc:/UI/Qml/MainWindow/ParentWindow.qml";
const char DeviceListUrl[] = "qrc:/UI/Qml/Screens/DiscoveredDevices.qml";
const char MainLayoutUrl[] = "qrc:/UI/Qml/MainWindow/MainLayoutWindow.qml";
// A discovery reports 2400 ms after it starts; a loaded machine needs more.
constexpr int DiscoveryTimeoutMs = 2400 + 4000;

// Null when there is no loader and also while the loader holds no item, so callers check the
// result before using it.
QQuickItem *loadedPage(ShellScene &scene)
{
    QObject *loader = scene.find(QStringLiteral("splashLoader"));
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
}

// An empty string means either no loader or no page chosen yet; the splash test reads it as "the
// switch has not happened".
QString loaderSource(ShellScene &scene)
{
    QObject *loader = scene.find(QStringLiteral("splashLoader"));
    return loader ? loader->property("source").toUrl().toString() : QString();
}

// Looks the control up afresh on each call, because every device list page brings its own. A
// pointer kept across a page change would dangle.
DiscoveredDevicesControl *deviceListControl(ShellScene &scene)
{
    return qobject_cast<DiscoveredDevicesControl *>(scene.find(QStringLiteral("discoveredDevicesControl")));
}

// Waits for the splash screen to put the device list in its loader.
bool waitForDeviceList(ShellScene &scene)
{
    // qWaitFor keeps the event loop running, which the splash needs to get as far as the list, and
    // returns false after 5 s.
    return QTest::qWaitFor([&] { return deviceListControl(scene) != nullptr; }, 5000);
}

void setLinkState(QAbstractSocket::SocketState state)
{
    // Calling the adaptor directly lets a test step through link states with no device at the
    // other end.
    TcpAdaptor::getInstance()->socketState(state);
}
} // namespace

class TestConnectionScreens : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void splashShowsTheDeviceListAfterOneSecond();
    void noDeviceFoundAndTryAgain();
    void rowPerDeviceInAddressOrder();
    void failedConnectionShowsTheFailure();
    void connectedLoadsTheMainLayoutAndTheIndicatorGoesBack();
    void deviceListsLeaveNoSpinnerStylesBehind();
    void cleanupTestCase();
};

void TestConnectionScreens::init()
{
    setLinkState(QAbstractSocket::UnconnectedState);
}

void TestConnectionScreens::splashShowsTheDeviceListAfterOneSecond()
{
    // Gives the device list something to clear: the flag must read true under the splash and false
    // once the list has loaded.
    DeviceType::getInstance()->setVarneVersion(true);
    ShellScene scene;
    QElapsedTimer clock;
    // Started before the load, so the splash's own second lies wholly inside the measured time and
    // the lower bound below holds.
    clock.start();
    QVERIFY(scene.loadRoot(QUrl(ParentWindowUrl)));
    QVERIFY(scene.find(QStringLiteral("splashScreen")));
    QQuickItem *spinner = scene.findItem(QStringLiteral("splashBusyIndicator"));
    QVERIFY(spinner);
    QVERIFY(spinner->isVisible());
    QCOMPARE(loaderSource(scene), QString());
    QVERIFY(scene.attributes().isVARNE8());
    // The splash image, the spinner and the global fonts are in the resources.
    QVERIFY2(scene.resourcesNotLoaded().isEmpty(), qPrintable(scene.resourcesNotLoaded().join(", ")));

    QTRY_VERIFY_WITH_TIMEOUT(!loaderSource(scene).isEmpty(), 5000);
    const qint64 elapsed = clock.elapsed();
    // Accepts 950 to 3500 ms: 50 ms of timer inaccuracy below the second, and 2500 ms above it for
    // loading on a slow machine.
    QVERIFY2(elapsed >= 950 && elapsed <= 1000 + 2500, qPrintable(QString::number(elapsed)));
    QCOMPARE(loaderSource(scene), QString::fromLatin1(DeviceListUrl));
    QVERIFY(loadedPage(scene));
    QCOMPARE(loadedPage(scene)->objectName(), QStringLiteral("discoveryPage"));
    // The device list hides the splash spinner and clears the Varne-8 flag.
    QVERIFY(!spinner->isVisible());
    QVERIFY(!scene.attributes().isVARNE8());
    QVERIFY(scene.findItem(QStringLiteral("scanningItem"))->isVisible());
    // So are the device list's images, shown or not yet.
    QVERIFY2(scene.resourcesNotLoaded().isEmpty(), qPrintable(scene.resourcesNotLoaded().join(", ")));
}

void TestConnectionScreens::noDeviceFoundAndTryAgain()
{
    // The private network has no broadcast address: no mixer can answer.
    ShellScene scene;
    QVERIFY(scene.loadRoot(QUrl(ParentWindowUrl)));
    QVERIFY(waitForDeviceList(scene));
    QQuickItem *noDevice = scene.findItem(QStringLiteral("noDeviceItem"));
    QQuickItem *scanning = scene.findItem(QStringLiteral("scanningItem"));
    QVERIFY(noDevice && scanning);
    QVERIFY(!noDevice->isVisible());

    // Must be in place before the first discovery ends; the list has only just appeared, so its
    // 2400 ms are still running.
    QSignalSpy none(deviceListControl(scene), &DiscoveredDevicesControl::noDeviceFound);
    QVERIFY(none.wait(DiscoveryTimeoutMs));
    QVERIFY(noDevice->isVisible());
    QVERIFY(!scanning->isVisible());
    QCOMPARE(scene.find(QStringLiteral("noDeviceText"))->property("text").toString(),
             QStringLiteral("No Device Found!"));

    QQuickItem *spinner = scene.findItem(QStringLiteral("tryAgainBusyIndicator"));
    QVERIFY(spinner);
    QVERIFY(!spinner->isVisible());
    ShellScene::click(scene.findItem(QStringLiteral("tryAgainButton")));
    // Checked straight after the click, while the new search is still under way.
    QVERIFY(spinner->isVisible());
    // The same spy serves both rounds, since wait() returns only on a new emission and the first
    // one cannot satisfy it.
    QVERIFY(none.wait(DiscoveryTimeoutMs));
    QVERIFY(!spinner->isVisible());
    QVERIFY(noDevice->isVisible());
}

void TestConnectionScreens::rowPerDeviceInAddressOrder()
{
    ShellScene scene;
    QVERIFY(scene.loadRoot(QUrl(ParentWindowUrl)));
    QVERIFY(waitForDeviceList(scene));
    DiscoveredDevicesControl *control = deviceListControl(scene);

    // What the mixers answer is shown as it came, never as markup.
    QMap<QString, QString> devices;
    devices.insert(QStringLiteral("127.0.0.9"), QStringLiteral("<b>Varne-14</b>"));
    devices.insert(QStringLiteral("127.0.0.10"), QStringLiteral("Varne-8"));
    // Calling the slot by hand takes the place of answers from the network.
    control->onBroadcastDataRecieved(devices);

    // The list announces its new count when it lays itself out.
    QTRY_VERIFY(scene.findItem(QStringLiteral("listItem"))->isVisible());
    QVERIFY(!scene.findItem(QStringLiteral("scanningItem"))->isVisible());
    QObject *list = scene.find(QStringLiteral("deviceList"));
    QCOMPARE(list->property("count").toInt(), 2);
    // The loop below looks rows up without retrying, so the last row has to exist first.
    QTRY_VERIFY(scene.find(QStringLiteral("deviceRow_1")));

    const QStringList addresses{"127.0.0.10", "127.0.0.9"};
    const QStringList types{"Varne-8", "<b>Varne-14</b>"};
    for (int row = 0; row < 2; ++row) {
        QObject *rowItem = scene.find(QStringLiteral("deviceRow_%1").arg(row));
        QVERIFY(rowItem);
        // Each row repeats the same object names, so the search is confined to one row.
        QObject *ip = ShellScene::findIn(rowItem, QStringLiteral("deviceIPText"));
        QObject *type = ShellScene::findIn(rowItem, QStringLiteral("deviceTypeText"));
        QVERIFY(ip && type);
        QCOMPARE(ip->property("text").toString(), addresses.at(row));
        QCOMPARE(type->property("text").toString(), types.at(row));
        // The text property returns the raw string even when markup is rendered, so only the
        // format proves that the tags are shown as characters.
        QCOMPARE(type->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(ip->property("textFormat").toInt(), int(Qt::PlainText));
    }
}

void TestConnectionScreens::failedConnectionShowsTheFailure()
{
    ShellScene scene;
    QVERIFY(scene.loadRoot(QUrl(ParentWindowUrl)));
    QVERIFY(waitForDeviceList(scene));
    QMap<QString, QString> devices;
    devices.insert(QStringLiteral("127.0.0.1"), QStringLiteral("Varne-14"));
    devices.insert(QStringLiteral("127.0.0.2"), QStringLiteral("Varne-8"));
    deviceListControl(scene)->onBroadcastDataRecieved(devices);
    QTRY_VERIFY(scene.find(QStringLiteral("deviceRow_1")));

    QObject *row0 = scene.find(QStringLiteral("deviceRow_0"));
    QObject *row1 = scene.find(QStringLiteral("deviceRow_1"));
    auto *spinner0 = qobject_cast<QQuickItem *>(ShellScene::findIn(row0, QStringLiteral("rowBusyIndicator")));
    auto *spinner1 = qobject_cast<QQuickItem *>(ShellScene::findIn(row1, QStringLiteral("rowBusyIndicator")));
    QQuickItem *failure = scene.findItem(QStringLiteral("connectionFailure"));
    QVERIFY(spinner0 && spinner1 && failure);

    // Created before the click, because the request is counted right after it without any waiting.
    QSignalSpy connectRequests(TcpAdaptor::getInstance(), &TcpAdaptor::connectToHost);
    ShellScene::click(qobject_cast<QQuickItem *>(ShellScene::findIn(row1, QStringLiteral("connectButton"))));
    QCOMPARE(connectRequests.count(), 1);
    QCOMPARE(connectRequests.at(0).at(0).toString(), QStringLiteral("127.0.0.2"));
    QCOMPARE(connectRequests.at(0).at(1).toInt(), 50000);

    // Nothing listens there: the attempt fails.
    QTRY_VERIFY_WITH_TIMEOUT(failure->isVisible(), 35000);
    QVERIFY(!spinner1->isVisible());

    // The link is idle again; drive a second attempt's states by hand. Only
    // the clicked row spins while the link connects.
    setLinkState(QAbstractSocket::ConnectingState);
    // The clicked row is remembered from the real attempt above; no new click is made here.
    QVERIFY(spinner1->isVisible());
    QVERIFY(!spinner0->isVisible());
    QVERIFY(!failure->isVisible());
    setLinkState(QAbstractSocket::UnconnectedState);
    QVERIFY(failure->isVisible());
    QVERIFY(!spinner1->isVisible());
}

void TestConnectionScreens::connectedLoadsTheMainLayoutAndTheIndicatorGoesBack()
{
    ShellScene scene;
    QVERIFY(scene.loadRoot(QUrl(ParentWindowUrl)));
    QVERIFY(waitForDeviceList(scene));
    // A QPointer turns null when the page is destroyed, so the test can tell a deleted page from
    // one merely replaced.
    QPointer<QQuickItem> deviceList = loadedPage(scene);

    // "Connected" shows nothing until the start-up queries have had their 500 ms.
    QElapsedTimer clock;
    clock.start();
    setLinkState(QAbstractSocket::ConnectedState);
    // The source must still be the device list right after the state change, which shows that the
    // switch is delayed.
    QCOMPARE(loaderSource(scene), QString::fromLatin1(DeviceListUrl));
    QTRY_COMPARE_WITH_TIMEOUT(loaderSource(scene), QString::fromLatin1(MainLayoutUrl), 5000);
    // Leaves 50 ms below the nominal 500 for timer inaccuracy.
    QVERIFY(clock.elapsed() >= 450);
    // The loader changes its source before the old page is gone, so the deletion has to be waited
    // for.
    QTRY_VERIFY(deviceList.isNull());
    QVERIFY(scene.find(QStringLiteral("mainWindowControl")));
    QVERIFY(scene.find(QStringLiteral("mixEnvironment")));

    // The indicator ends the connection and brings a fresh device list.
    QSignalSpy terminated(TcpAdaptor::getInstance(), &TcpAdaptor::terminateConnection);
    ShellScene::click(scene.findItem(QStringLiteral("connectionIndicator")));
    QCOMPARE(terminated.count(), 1);
    QCOMPARE(loaderSource(scene), QString::fromLatin1(DeviceListUrl));
    QVERIFY(waitForDeviceList(scene));
    QTRY_VERIFY(!scene.find(QStringLiteral("mainWindowControl")));
    // The flag sits on the splash screen, which stays while the loader's pages are replaced, so
    // the new device list can still be affected by it.
    QVERIFY(scene.find(QStringLiteral("splashScreen"))->property("isQuit").toBool());

    // The loss that follows a requested disconnection shows no failure.
    QMap<QString, QString> devices;
    // An item counts as invisible when an ancestor is hidden. Showing the list first keeps the
    // last check from passing merely because the whole list is hidden.
    devices.insert(QStringLiteral("127.0.0.1"), QStringLiteral("Varne-14"));
    deviceListControl(scene)->onBroadcastDataRecieved(devices);
    QTRY_VERIFY(scene.findItem(QStringLiteral("listItem"))->isVisible());
    setLinkState(QAbstractSocket::UnconnectedState);
    // The page does register the loss; only the failure message is held back.
    QVERIFY(loadedPage(scene)->property("errorVisibility").toBool());
    QVERIFY(!scene.findItem(QStringLiteral("connectionFailure"))->isVisible());
}

void TestConnectionScreens::deviceListsLeaveNoSpinnerStylesBehind()
{
    ShellScene scene;
    QVERIFY(scene.loadRoot(QUrl(ParentWindowUrl)));
    QVERIFY(waitForDeviceList(scene));
    // A spinner left to its default style gets a style component from the
    // controls' settings, which keep it as long as the engine lives.
    QQmlComponent probe(scene.view().engine());
    probe.setData("import QtQuick.Controls 1.2\nBusyIndicator {}\n", QUrl());
    // create() hands ownership to the caller. Declared after the scene, the spinner is destroyed
    // before the engine it belongs to.
    std::unique_ptr<QObject> spinner(probe.create());
    QVERIFY(spinner);
    auto *defaultStyle = spinner->property("style").value<QQmlComponent *>();
    QVERIFY(defaultStyle && defaultStyle->parent());
    // The default style's parent is the settings object, whose direct component children are the
    // styles it keeps.
    QObject *settings = defaultStyle->parent();
    const auto kept = [settings] {
        return settings->findChildren<QQmlComponent *>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    // Counted after the probe was created, so the probe's own style is already in the baseline.
    const int before = kept();

    // Rows come and go, and new device lists replace the old ones.
    QObject *loader = scene.find(QStringLiteral("splashLoader"));
    // Rounds show one, two and three rows. Addresses from .10 to .12 sort alike as text and as
    // numbers, so deviceRow_2 is the last row of the third round.
    for (int round = 0; round < 3; ++round) {
        QMap<QString, QString> devices;
        for (int i = 0; i <= round; ++i)
            devices.insert(QStringLiteral("127.0.0.%1").arg(10 + i), QStringLiteral("Varne-8"));
        deviceListControl(scene)->onBroadcastDataRecieved(devices);
        QTRY_VERIFY(scene.find(QStringLiteral("deviceRow_%1").arg(round)));
        // Setting the same URL again would not reload the page, so the source is emptied first.
        // Waiting for the old control to go keeps waitForDeviceList from finding it instead of the
        // new one.
        loader->setProperty("source", QString());
        QTRY_VERIFY(!deviceListControl(scene));
        loader->setProperty("source", QString::fromLatin1(DeviceListUrl));
        QVERIFY(waitForDeviceList(scene));
    }
    // A single spinner falling back to the default style in any round would raise this count.
    QCOMPARE(kept(), before);
}

// QtTest runs this once after the last test, so no later init() can ask for the adaptor again.
void TestConnectionScreens::cleanupTestCase()
{
    // As at shut-down, once the scenes are gone.
    delete LabelMap::getInstance();
    delete CommandGenerator::getInstance();
    delete TcpAdaptor::getInstance();
}

QTEST_MAIN(TestConnectionScreens)
#include "tst_connectionscreens.moc"
