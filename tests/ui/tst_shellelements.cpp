/*
 * Drives the shell's QML documents from C++ and checks what they show. Each scene test builds its
 * own ShellScene, loads one document, acts through clicks, attribute setters or the TcpAdaptor,
 * DeviceType and KeyMapper singletons, then reads back properties of items found by objectName.
 * The singletons outlive a scene, so state set in one test can reach the next; tests put the state
 * they depend on in place first. The adaptor is deleted only after the last test.
 */
#include "controls/shell/MainWindowControl.h"
#include "controls/shell/QmlAttributes.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/SettingsParsedData.h"
#include "device/TcpAdaptor.h"
#include "support/ShellScene.h"

#include <QColor>
#include <QFontDatabase>
#include <QImageReader>
#include <QSignalSpy>
#include <QtTest>

namespace {
const char MainLayoutUrl[] = "qrc:/UI/Qml/MainWindow/MainLayoutWindow.qml";
const char IndicatorUrl[] = "qrc:/UI/Qml/CustomElements/ConnectionIndicator.qml";

// Tabs and Pages run in parallel: entry i of one belongs to entry i of the other, so "ROUTE" at 1
// goes with "routingToRecSettings" at 1. The page test uses one index for both, so a new tab needs
// an entry at the same place in each list.
const QStringList Tabs{"MIX", "ROUTE", "PRESETS", "EQUALIZER"};
const QStringList Pages{"mixEnvironment", "routingToRecSettings", "presetEnvironment", "equalizerSettings"};

void publishReportedType(int settingType)
{
    QSharedPointer<QObject> data(new SettingsParsedData);
    // The cast pointer shares its reference count with data, so the setting type lands in the same
    // object that is published on the next line.
    qSharedPointerCast<SettingsParsedData>(data)->setChannelSettings(settingType);
    KeyMapper::getInstance()->publish(data, QStringLiteral("settingvalue"));
}

// The pages created under the page area, by objectName.
QList<QQuickItem *> pagesNamed(QQuickItem *area, const QString &name)
{
    QList<QQuickItem *> found;
    // Looks at direct children only, so a page nested deeper is not found. Duplicates are all
    // returned, which lets callers use the list size to prove that a page was created exactly once
    // or not yet at all.
    for (QQuickItem *child : area->childItems()) {
        if (child->objectName() == name)
            found.append(child);
    }
    return found;
}
} // namespace

// QtTest runs the private slots in the order declared here. A slot whose name ends in _data
// supplies the rows for the test of the same name, while init and cleanupTestCase are hooks and
// not tests.
class TestShellElements : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void indicatorDotFollowsLinkState_data();
    void indicatorDotFollowsLinkState();
    void indicatorNamesTheModel();
    void indicatorClickEndsTheConnection();
    void errorPopUpFollowsLinkState();
    void sizesFollowTheFactors();
    void documentsFindTheirImagesAndFonts_data();
    void documentsFindTheirImagesAndFonts();
    void namedImagesAndFontsLoad_data();
    void namedImagesAndFontsLoad();
    void eachPageIsCreatedOnceOnFirstVisit();
    void reportedTypeShowsItsPage();
    void busyIndicatorFollowsTheChain();
    void destroyedLayoutEndsItsSubscription();
    void cleanupTestCase();
};

void TestShellElements::init()
{
    // Runs before every test and every data row. The flag lives in a singleton and
    // indicatorNamesTheModel leaves it true, so without this reset later tests would start from a
    // different model.
    DeviceType::getInstance()->setVarneVersion(false);
}

void TestShellElements::indicatorDotFollowsLinkState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("colour");

    // Only Connecting and ConnectionLost expect red. Any other text here expects green, including
    // one the indicator does not know, such as "Unconnected".
    QTest::newRow("Connected") << "Connected" << "green";
    QTest::newRow("Connecting") << "Connecting" << "red";
    QTest::newRow("ConnectionLost") << "ConnectionLost" << "red";
    QTest::newRow("empty") << "" << "green";
    QTest::newRow("unknown") << "Unconnected" << "green";
}

void TestShellElements::indicatorDotFollowsLinkState()
{
    QFETCH(QString, state);
    QFETCH(QString, colour);

    ShellScene scene;
    TcpAdaptor *link = TcpAdaptor::getInstance();
    emit link->connectionStateChanged(QStringLiteral("Connected"));
    QVERIFY(scene.loadInShell(IndicatorUrl));
    QQuickItem *dot = scene.findItem(QStringLiteral("indicatorDot"));
    QVERIFY(dot);
    // Green from the start, without any signal.
    QCOMPARE(dot->property("color").value<QColor>(), QColor("green"));

    // Start each row from the other colour, so that the row's text must act.
    const QString opposite = colour == QLatin1String("red") ? QStringLiteral("Connected")
                                                              : QStringLiteral("ConnectionLost");
    // For the Connecting row this sends Connected, so the dot goes green and then must turn red.
    // For the Unconnected row it sends ConnectionLost, so the dot goes red and then must return to
    // green.
    emit link->connectionStateChanged(opposite);
    // Proves the opposite colour was really reached; otherwise the last comparison could pass on a
    // dot that never changed.
    QCOMPARE(dot->property("color").value<QColor>(), QColor(colour == QLatin1String("red") ? "green" : "red"));
    emit link->connectionStateChanged(state);
    QCOMPARE(dot->property("color").value<QColor>(), QColor(colour));
}

void TestShellElements::indicatorNamesTheModel()
{
    ShellScene scene;
    QVERIFY(scene.loadInShell(IndicatorUrl));
    QObject *text = scene.find(QStringLiteral("indicatorText"));
    QVERIFY(text);
    // The attributes object starts as the Varne-8 until the flags say otherwise.
    QCOMPARE(text->property("text").toString(), QStringLiteral("Zorvin \nVarne-8"));
    // init already set the flag to false, so this call repeats the current value, and the text
    // must still move from Varne-8 to Varne-14.
    DeviceType::getInstance()->setVarneVersion(false);
    QCOMPARE(text->property("text").toString(), QStringLiteral("Zorvin \nVarne-14"));
    DeviceType::getInstance()->setVarneVersion(true);
    QCOMPARE(text->property("text").toString(), QStringLiteral("Zorvin \nVarne-8"));
}

void TestShellElements::indicatorClickEndsTheConnection()
{
    ShellScene scene;
    QVERIFY(scene.loadInShell(IndicatorUrl));
    // The spy records only signals emitted after it is built, so it has to exist before the click.
    QSignalSpy terminated(TcpAdaptor::getInstance(), &TcpAdaptor::terminateConnection);

    ShellScene::click(scene.document());
    QCOMPARE(terminated.count(), 1);
    QCOMPARE(scene.shell()->property("quitCount").toInt(), 1);
}

void TestShellElements::errorPopUpFollowsLinkState()
{
    ShellScene scene;
    TcpAdaptor *link = TcpAdaptor::getInstance();
    emit link->connectionStateChanged(QStringLiteral("Connected"));
    QVERIFY(scene.loadInShell(QStringLiteral("qrc:/UI/Qml/CustomElements/ErrorPopUp.qml")));
    QQuickItem *popUp = scene.document();
    QObject *heading = scene.find(QStringLiteral("errorPopUpHeading"));
    QVERIFY(heading);
    QVERIFY(!popUp->isVisible());

    emit link->connectionStateChanged(QStringLiteral("ConnectionLost"));
    QVERIFY(popUp->isVisible());
    QCOMPARE(heading->property("text").toString(), QStringLiteral("Error!"));
    emit link->connectionStateChanged(QStringLiteral("Connecting"));
    QVERIFY(popUp->isVisible());
    QCOMPARE(heading->property("text").toString(), QStringLiteral("Connecting..."));

    // Built after the state changes above, so the count of 1 belongs to the quit click alone.
    QSignalSpy terminated(link, &TcpAdaptor::terminateConnection);
    ShellScene::click(scene.findItem(QStringLiteral("errorPopUpQuit")));
    QCOMPARE(terminated.count(), 1);
    QCOMPARE(scene.shell()->property("quitCount").toInt(), 1);

    emit link->connectionStateChanged(QStringLiteral("Connected"));
    QVERIFY(!popUp->isVisible());
}

void TestShellElements::sizesFollowTheFactors()
{
    ShellScene scene;
    QVERIFY(scene.loadInShell(MainLayoutUrl));
    QObject *sizes = scene.find(QStringLiteral("globalSizes"));
    QVERIFY(sizes);
    QQuickItem *area = scene.findItem(QStringLiteral("mainWindowEnvironment"));
    QVERIFY(area);
    QCOMPARE(sizes->property("pTabBarHeight").toDouble(), 50.0);
    // The page area starts where the tab bar ends, so its y equals pTabBarHeight: 50 here, and 100
    // once the factor is 2.
    QCOMPARE(area->y(), 50.0);

    scene.attributes().setScalingFactor(2.0);
    QCOMPARE(sizes->property("pTabBarHeight").toDouble(), 100.0);
    QCOMPARE(sizes->property("pPopOverHeadingHeight").toDouble(), 88.0);
    QCOMPARE(sizes->property("pTabLeftMargin").toDouble(), 20.0);
    // The layout follows through its bindings.
    QCOMPARE(area->y(), 100.0);

    scene.attributes().setWidthScalingFactor(1.5);
    // The scaling factor is still 2.0, so both factors act on this margin: 20 × 1.5 = 30.
    QCOMPARE(sizes->property("pTabLeftMargin").toDouble(), 30.0);
    QCOMPARE(sizes->property("componentWidth").toDouble(), 192.0);
    QCOMPARE(sizes->property("componentHeight").toDouble(), 1328.0);
}

void TestShellElements::documentsFindTheirImagesAndFonts_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("main layout") << QString::fromLatin1(MainLayoutUrl);
    QTest::newRow("connection indicator") << QString::fromLatin1(IndicatorUrl);
    QTest::newRow("error pop-up") << QStringLiteral("qrc:/UI/Qml/CustomElements/ErrorPopUp.qml");
}

void TestShellElements::documentsFindTheirImagesAndFonts()
{
    QFETCH(QString, url);
    ShellScene scene;
    QVERIFY(scene.loadInShell(url));
    // A QML document can load even though an image or font it names is missing, so a successful
    // load is not enough. The missing resources are joined into the failure message.
    QVERIFY2(scene.resourcesNotLoaded().isEmpty(), qPrintable(scene.resourcesNotLoaded().join(", ")));
}

void TestShellElements::namedImagesAndFontsLoad_data()
{
    QTest::addColumn<bool>("font");
    QTest::addColumn<int>("value");
    // Walks the enum by number, so it covers a new image only if its value lies between ZorvinLogo
    // and ArrowExpand. The font loop below has the same limit.
    for (int i = QmlAttributes::ZorvinLogo; i <= QmlAttributes::ArrowExpand; ++i)
        QTest::newRow(qPrintable(QStringLiteral("image %1").arg(i))) << false << i;
    for (int i = QmlAttributes::HeadingFont; i <= QmlAttributes::SubHeadingPath; ++i)
        QTest::newRow(qPrintable(QStringLiteral("font %1").arg(i))) << true << i;
}

void TestShellElements::namedImagesAndFontsLoad()
{
    QFETCH(bool, font);
    QFETCH(int, value);
    QmlAttributes attributes;
    // The font column decides which enum the number belongs to, as the same number may occur in
    // both.
    const QString url = font ? attributes.getFontPath(QmlAttributes::FontPathEnum(value))
                             : attributes.getImage(QmlAttributes::ImagePathEnum(value));
    QVERIFY(url.startsWith(QLatin1String("qrc:/")));
    // QFontDatabase and QImageReader take resource paths, not URLs. Dropping the first three
    // characters turns "qrc:/a.png" into ":/a.png"; the prefix check above makes that cut valid.
    const QString path = url.mid(3);
    if (font) {
        // addApplicationFont returns -1 on failure, and 0 is a valid id.
        QVERIFY2(QFontDatabase::addApplicationFont(path) >= 0, qPrintable(url));
    } else {
        QImageReader reader(path);
        QVERIFY2(!reader.read().isNull(), qPrintable(url + QLatin1String(": ") + reader.errorString()));
    }
}

void TestShellElements::eachPageIsCreatedOnceOnFirstVisit()
{
    ShellScene scene;
    QVERIFY(scene.loadInShell(MainLayoutUrl));
    QQuickItem *area = scene.findItem(QStringLiteral("mainWindowEnvironment"));
    auto *control = qobject_cast<MainWindowControl *>(scene.find(QStringLiteral("mainWindowControl")));
    QVERIFY(area);
    QVERIFY(control);

    // MIX at once; no other page before its first visit.
    QCOMPARE(pagesNamed(area, Pages.at(0)).size(), 1);
    for (int i = 1; i < Pages.size(); ++i)
        QCOMPARE(pagesNamed(area, Pages.at(i)).size(), 0);

    // QPointer turns null when its page is destroyed, so a page that was deleted and built again
    // cannot pass the later identity check, even at the same address.
    QList<QPointer<QQuickItem>> first;
    first.append(pagesNamed(area, Pages.at(0)).value(0));
    for (int i = 1; i < Tabs.size(); ++i) {
        ShellScene::click(scene.findItem(QStringLiteral("tab_") + Tabs.at(i)));
        QCOMPARE(control->activeTab(), Tabs.at(i));
        QCOMPARE(pagesNamed(area, Pages.at(i)).size(), 1);
        first.append(pagesNamed(area, Pages.at(i)).value(0));
    }

    // Back through every tab: the same objects are shown, only the current one visible.
    for (int round = 0; round < 2; ++round) {
        // Each round starts by going from EQUALIZER back to MIX, so every click here is a return
        // visit. With i = 1, only routingToRecSettings may be visible, and all four pages must
        // still exist once.
        for (int i = 0; i < Tabs.size(); ++i) {
            ShellScene::click(scene.findItem(QStringLiteral("tab_") + Tabs.at(i)));
            QCOMPARE(control->activeTab(), Tabs.at(i));
            for (int j = 0; j < Pages.size(); ++j) {
                const QList<QQuickItem *> pages = pagesNamed(area, Pages.at(j));
                QCOMPARE(pages.size(), 1);
                QCOMPARE(pages.first(), first.at(j).data());
                QCOMPARE(pages.first()->isVisible(), i == j);
            }
        }
    }
}

void TestShellElements::reportedTypeShowsItsPage()
{
    ShellScene scene;
    QVERIFY(scene.loadInShell(MainLayoutUrl));
    QQuickItem *area = scene.findItem(QStringLiteral("mainWindowEnvironment"));
    QVERIFY(area);

    // The visible layout is subscribed; the control's tab change reaches the tab bar.
    publishReportedType(12);
    // Nothing waits between publishing and checking, so type 12 must have created and shown the
    // page by the time publish returns.
    QCOMPARE(pagesNamed(area, QStringLiteral("routingToRecSettings")).size(), 1);
    QVERIFY(pagesNamed(area, QStringLiteral("routingToRecSettings")).first()->isVisible());
    QVERIFY(!pagesNamed(area, QStringLiteral("mixEnvironment")).first()->isVisible());
    QObject *routeTab = scene.find(QStringLiteral("tab_ROUTE"));
    QVERIFY(routeTab);
    // Index 1 is the zero-based place of ROUTE in the tab order.
    QCOMPARE(scene.find(QStringLiteral("tabList"))->property("currentIndex").toInt(), 1);

    publishReportedType(4);
    QVERIFY(pagesNamed(area, QStringLiteral("mixEnvironment")).first()->isVisible());
    // The routing page is hidden but kept, so first() still has an item to return.
    QVERIFY(!pagesNamed(area, QStringLiteral("routingToRecSettings")).first()->isVisible());
}

void TestShellElements::busyIndicatorFollowsTheChain()
{
    ShellScene scene;
    QVERIFY(scene.loadInShell(MainLayoutUrl));
    QQuickItem *busy = scene.findItem(QStringLiteral("mainBusyIndicator"));
    QVERIFY(busy);
    QVERIFY(busy->isVisible());
    // Runs the event loop until the indicator hides, and fails after 5000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!busy->isVisible(), 5000);

    ShellScene::click(scene.findItem(QStringLiteral("tab_ROUTE")));
    ShellScene::click(scene.findItem(QStringLiteral("tab_MIX")));
    QVERIFY(busy->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!busy->isVisible(), 5000);
}

void TestShellElements::destroyedLayoutEndsItsSubscription()
{
    ShellScene scene;
    QVERIFY(scene.loadInShell(MainLayoutUrl));
    // Without this check, the final one would also pass if the layout had never subscribed.
    QVERIFY(KeyMapper::contains(QStringLiteral("settingvalue")));
    QPointer<QObject> control = scene.find(QStringLiteral("mainWindowControl"));
    QVERIFY(control);

    scene.setShellSource(QString());
    // Destruction may need further turns of the event loop, so KeyMapper is queried only once the
    // control is gone.
    QTRY_VERIFY(control.isNull());
    QVERIFY(!KeyMapper::contains(QStringLiteral("settingvalue")));
}

// QtTest calls this once, after the last test, so no test may use the adaptor afterwards.
void TestShellElements::cleanupTestCase()
{
    // As at shut-down: the link stops its worker thread.
    delete TcpAdaptor::getInstance();
}

// Generates main with the application object that the scenes and fonts need. The moc include after
// it is required because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestShellElements)
#include "tst_shellelements.moc"
