/*
 * Drives the MIX page in a shown window with synthetic clicks, key presses and mixer reports, then
 * reads back geometry, visibility and selection from the QML items. A test sets the model flags on
 * a process-wide singleton, builds a MixPage, which loads the document and waits for a drawn
 * frame, and acts through its helpers. Clicks aim at the geometry of the moment, so the helpers
 * wait for another frame after each one. Reports go through KeyMapper, the path into the page that
 * does not involve the pointer. Because the model flags and labels live in singletons, init() and
 * cleanup() run around every test and data row.
 */
#include "controls/mix/ChannelStripControl.h"
#include "controls/mix/MixControl.h"
#include "controls/shell/QmlAttributes.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/LabelMap.h"
#include "core/SettingsParsedData.h"
#include "support/BusRecorder.h"
#include "support/ElementHost.h"
#include "support/ShellScene.h"

#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QQmlEngine>
#include <QtTest>

#include <memory>
#include <set>

// The MIX page in a real scene: which columns each list shows per model, how
// columns open and close on clicks and on the mixer's reports, and that the
// page itself sends nothing.
class TestMixPage : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each data row, and cleanup()
    // after each.
    void init();
    void cleanup();

    void pageLoadsItsImagesAndFonts();
    // By QtTest's naming rule a slot ending in _data fills the table for the test of the same
    // name, which then runs once per row. The two must agree on column names and types, or QFETCH
    // aborts the test.
    void listsPerModel_data();
    void listsPerModel();
    void varne14AnalogColumnTakesTwoGridColumns_data();
    void varne14AnalogColumnTakesTwoGridColumns();
    void varne14OpeningAnotherColumnRestoresTheFirst();
    void varne8AnalogColumn_data();
    void varne8AnalogColumn();
    void digitalListOpensInItsRow_data();
    void digitalListOpensInItsRow();
    void varne14OutputTakesTheOthersPlace();
    void varne8OutputWidensThePanel_data();
    void varne8OutputWidensThePanel();
    void nothingOverlapsTheOutputPanel_data();
    void nothingOverlapsTheOutputPanel();
    void muteChangeClosesTheOutput();
    void mixerReportOpensAClosedColumn();
    void reportForTheHiddenListOpensNothing();
    void reportWhileTypingKeepsTheSelection_data();
    void reportWhileTypingKeepsTheSelection();
    void reportWhileHoldingMovesNothing_data();
    void reportWhileHoldingMovesNothing();
    void unavailableColumnDoesNotOpen_data();
    void unavailableColumnDoesNotOpen();
    void varne8SubTabSwitchClosesTheShownListsColumn();
    void varne14SubTabSwitchKeepsEachListsColumn();
    void visibilityReachesTheControllers();
    void elementsOutliveARebuildAndGarbageCollection();
};

namespace {
const char PageUrl[] = "qrc:/UI/Qml/Environments/MixEnvironment.qml";

// Both flags are always set together, so a test never inherits half of an earlier model. Set
// before a MixPage is built, they decide its starting lists; set while one is alive, they make it
// rebuild its columns, which the garbage collection test relies on.
void setModel(bool varne8, bool dante)
{
    DeviceType::getInstance()->setVarneVersion(varne8);
    DeviceType::getInstance()->setDanteState(dante);
}

// A level report as the parser publishes it for one device channel.
void reportLevel(int channel, double value, bool mute = false)
{
    // The plain pointer passes to a QSharedPointer at the publish call, which owns it from then
    // on. It must not be deleted or wrapped a second time here.
    auto *data = new SettingsParsedData;
    data->setChannelNumber(channel);
    data->setChannelSettings(1);
    data->setSettingValue(value);
    data->setMuteStatus(mute);
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(data), QStringLiteral("LevelValue"));
}

// Publishes one value under a key of the caller's choice, such as a wheel or a balance. Unlike
// reportLevel() it leaves the mute status untouched, so use the other one where a mute matters.
void reportSetting(const QString &key, int channel, double value)
{
    auto *data = new SettingsParsedData;
    data->setChannelNumber(channel);
    data->setSettingValue(value);
    KeyMapper::getInstance()->publish(QSharedPointer<QObject>(data), key);
}

// Owns one loaded page and gives tests its items by name and index. A constructor cannot end the
// calling test, so it records success in m_loaded; check loaded() before using any accessor, since
// several of them dereference what they find.
class MixPage
{
public:
    MixPage()
    {
        // The attributes object follows the flags as start-up wires it.
        m_scene.attributes().deviceVersionChanged();
        // settle() needs the root object and its window, so it runs only when loading succeeded. A
        // page that loads but draws no frame in time also counts as not loaded.
        m_loaded = m_scene.loadInShell(QString::fromLatin1(PageUrl)) && settle();
    }

    // The flows place their columns when the scene is next drawn.
    bool settle() const
    {
        QQuickWindow *window = m_scene.view().rootObject()->window();
        // The spy has to exist before update() asks for a frame, or a quickly drawn frame could
        // pass unnoticed and the wait would run to its end. The result is false when no frame
        // arrives within 2000 ms.
        QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
        window->update();
        return drawn.wait(2000);
    }

    bool loaded() const { return m_loaded; }
    ShellScene &scene() { return m_scene; }
    QQuickItem *page() const { return m_scene.document(); }
    // The cast gives null when the name is not found or belongs to another type.
    MixControl *control() const { return qobject_cast<MixControl *>(m_scene.find(QStringLiteral("mixControl"))); }

    // Indices start at 0 while device channels and labels start at 1: analog(2) is
    // "analogColumn_2", labelled Input 3 and reported as channel 3. The loops in the tests count
    // upwards until one of these accessors returns null.
    QQuickItem *analog(int i) const { return m_scene.findItem(QStringLiteral("analogColumn_%1").arg(i)); }
    QQuickItem *digital(int i) const { return m_scene.findItem(QStringLiteral("digitalColumn_%1").arg(i)); }
    QQuickItem *output(int i) const { return m_scene.findItem(QStringLiteral("outputColumn_%1").arg(i)); }
    QQuickItem *flow() const { return m_scene.findItem(QStringLiteral("inputFlow")); }
    QQuickItem *panel() const { return m_scene.findItem(QStringLiteral("outputPanel")); }
    QObject *list(const char *name) const { return m_scene.find(QString::fromLatin1(name)); }
    // -1 stands for no open column. The list has to exist, as its pointer is used unchecked.
    int selected(const char *name) const { return list(name)->property("inputSelectedIndex").toInt(); }
    int outputSelected() const { return page()->property("outputSelectedIndex").toInt(); }

    // A click on the column's strip, in the fader area beside the fader.
    void clickColumn(QQuickItem *column) const
    {
        // A failed QVERIFY in a helper leaves only the helper: the failure is recorded, but the
        // calling test runs on to its next line.
        QQuickItem *strip = stripOf(column);
        QVERIFY(strip);
        // The mouse event takes window coordinates, hence the mapping. In a strip 400 high the
        // click lands 4 from the left and 180 down, which keeps it off the fader, where a press
        // would start a drag instead of toggling the column.
        const QPoint at = strip->mapToScene(QPointF(4, strip->height() * 0.45)).toPoint();
        QTest::mouseClick(m_scene.view().rootObject()->window(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(settle());
    }

    // The name is the tab's label as the user sees it, which is also the end of its object name:
    // "1-12" finds "tab_1-12".
    void clickTab(const QString &name) const
    {
        ShellScene::click(m_scene.findItem(QStringLiteral("tab_") + name));
        QVERIFY(settle());
    }

    // Searches below one column only, because the same object names recur in every column and a
    // search of the whole scene could return another column's part.
    static QQuickItem *child(QQuickItem *column, const char *name)
    {
        return qobject_cast<QQuickItem *>(ShellScene::findIn(column, QString::fromLatin1(name)));
    }

    // Tries the input name first and falls back to the output one, so clickColumn() and
    // wheelsLeft() work for both kinds of column. Null means the column has neither.
    static QQuickItem *stripOf(QQuickItem *column)
    {
        QQuickItem *strip = child(column, "inputStripColumn");
        return strip ? strip : child(column, "outputStripColumn");
    }

    // The indices of the hidden columns of a list of the given size.
    std::set<int> hidden(bool digitalList, int count) const
    {
        // Ask only about the list on show. The visible property of an item is false whenever a
        // parent is hidden, so on a hidden list every column would be counted. An index without a
        // column is skipped, not reported as hidden.
        std::set<int> out;
        for (int i = 0; i < count; ++i) {
            QQuickItem *column = digitalList ? digital(i) : analog(i);
            if (column && !column->property("visible").toBool())
                out.insert(i);
        }
        return out;
    }

private:
    // Mutable so that the const accessors and click helpers can still work on the scene, whose
    // state changes under them.
    mutable ShellScene m_scene;
    bool m_loaded = false;
};

// A column lacking the property reads as closed, since an invalid QVariant converts to false.
bool isOpen(QQuickItem *column)
{
    return column->property("isOpen").toBool();
}

// Whether the column's wheels sit left of its strip.
bool wheelsLeft(QQuickItem *column)
{
    // Input and output columns name their wheel panel differently, so the second name is tried
    // when the first is absent. The column must have one of them and a strip, as both are
    // dereferenced.
    QQuickItem *panel = MixPage::child(column, "inputSettingsPanel");
    if (!panel)
        panel = MixPage::child(column, "outputSettingsPanel");
    return panel->x() < MixPage::stripOf(column)->x();
}
} // namespace

void TestMixPage::init()
{
    // The singleton would otherwise keep the flags of the previous test. Tests that do not call
    // setModel() themselves therefore run as a Varne-14 without Dante.
    setModel(false, false);
}

void TestMixPage::cleanup()
{
    // Labels must not carry over to the next test. The page is a local of the test function and is
    // already destroyed here, so nothing on it still uses the map; the next test counts on
    // getInstance() providing a new one.
    delete LabelMap::getInstance();
}

void TestMixPage::pageLoadsItsImagesAndFonts()
{
    MixPage page;
    QVERIFY(page.loaded());
    // The list of failed resources doubles as the failure message, so a broken image or font is
    // named in the test log.
    QVERIFY2(page.scene().resourcesNotLoaded().isEmpty(), qPrintable(page.scene().resourcesNotLoaded().join(", ")));
}

void TestMixPage::listsPerModel_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QStringList>("analogLabels");
    QTest::addColumn<QStringList>("digitalLabels");
    QTest::addColumn<QStringList>("outputLabels");

    // Both models show the same six digital columns, with or without Dante; whether those columns
    // can be opened is a separate matter, tested in unavailableColumnDoesNotOpen().
    const QStringList digital{"USB L", "USB R", "DANTE 1", "DANTE 2", "DANTE 3", "DANTE 4"};
    QStringList inputs;
    for (int i = 1; i <= 12; ++i)
        inputs << QStringLiteral("Input %1").arg(i);
    QTest::newRow("Varne-14") << false << QStringList{"1-12", "Digital"} << inputs << digital
                              << QStringList{"Output 1", "Output 2"};
    // mid(0, 6) keeps Input 1 to Input 6 of the twelve labels built above.
    QTest::newRow("Varne-8") << true << QStringList{"1-6", "Digital"} << QStringList(inputs.mid(0, 6)) << digital
                             << QStringList{"Output 1"};
}

void TestMixPage::listsPerModel()
{
    QFETCH(bool, varne8);
    QFETCH(QStringList, tabs);
    QFETCH(QStringList, analogLabels);
    QFETCH(QStringList, digitalLabels);
    QFETCH(QStringList, outputLabels);

    // The flags come first so that the page already starts with this model's lists rather than
    // being rebuilt.
    setModel(varne8, false);
    MixPage page;
    QVERIFY(page.loaded());
    for (const QString &tab : tabs)
        QVERIFY2(page.scene().findItem(QStringLiteral("tab_") + tab), qPrintable(tab));
    // The shown list's tab is framed from the start.
    QCOMPARE(page.scene().find(QStringLiteral("mixTabBar"))->property("activeTab").toString(), tabs.first());

    // Reads labels until the accessor returns null, so comparing the result checks number and
    // order as well as text: a surplus seventh column on the Varne-8 would give seven entries and
    // fail.
    auto labels = [&](auto columnAt) {
        QStringList out;
        for (int i = 0; columnAt(i); ++i)
            out << ShellScene::findIn(columnAt(i), QStringLiteral("stripLabel"))->property("text").toString();
        return out;
    };
    QCOMPARE(labels([&](int i) { return page.analog(i); }), analogLabels);
    QCOMPARE(labels([&](int i) { return page.digital(i); }), digitalLabels);
    QCOMPARE(labels([&](int i) { return page.output(i); }), outputLabels);
    QVERIFY(page.list("analogMix")->property("visible").toBool());
    QVERIFY(!page.list("digitalMix")->property("visible").toBool());

    // The output panel covers the right end of the top bar and reaches the page's top.
    QCOMPARE(page.panel()->y(), 0.0);
    QCOMPARE(page.panel()->x() + page.panel()->width(), page.page()->width());

    // Varne-14: two rows of six, keys 1 and 2 sharing the first grid column.
    if (!varne8) {
        // The flow fills downwards before moving right. In a flow 600 wide and 400 high, index 0
        // is at the top left, index 1 at the same x but 200 lower, and index 2 back in the top
        // row; each column is 100 wide.
        QCOMPARE(page.analog(1)->x(), page.analog(0)->x());
        QCOMPARE(page.analog(1)->y(), page.analog(0)->y() + page.flow()->height() / 2);
        QCOMPARE(page.analog(2)->y(), page.analog(0)->y());
        QCOMPARE(page.analog(0)->width(), page.flow()->width() / 6);
    } else {
        // The Varne-8 has a single row, so a closed column already takes the full height and its
        // neighbour has the same y.
        QCOMPARE(page.analog(0)->height(), page.flow()->height());
        QCOMPARE(page.analog(1)->y(), page.analog(0)->y());
    }

    page.clickTab(QStringLiteral("Digital"));
    QVERIFY(page.list("digitalMix")->property("visible").toBool());
    QVERIFY(!page.list("analogMix")->property("visible").toBool());
    QCOMPARE(page.control()->activeTab(), QStringLiteral("Digital"));
    page.clickTab(tabs.first());
    QVERIFY(page.list("analogMix")->property("visible").toBool());
}

void TestMixPage::varne14AnalogColumnTakesTwoGridColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<bool>("left");

    // Column i sits in grid column i / 2, and an open one covers two grid columns in full height,
    // hiding the other three of those four cells. Index 3 is in grid column 1, so its partner 2
    // goes, along with 4 and 5 from the grid column to the right.
    QTest::newRow("0") << 0 << QList<int>{1, 2, 3} << false;
    QTest::newRow("3") << 3 << QList<int>{2, 4, 5} << false;
    QTest::newRow("6") << 6 << QList<int>{7, 8, 9} << false;
    QTest::newRow("9") << 9 << QList<int>{8, 10, 11} << false;
    // Indices 10 and 11 are in the last grid column and have no neighbour on the right. They
    // spread over the one on the left instead, hiding 8 and 9 besides their partner, and their
    // wheels change to the left side.
    QTest::newRow("10") << 10 << QList<int>{8, 9, 11} << true;
    QTest::newRow("11") << 11 << QList<int>{8, 9, 10} << true;
}

void TestMixPage::varne14AnalogColumnTakesTwoGridColumns()
{
    QFETCH(int, column);
    QFETCH(QList<int>, hidden);
    QFETCH(bool, left);

    MixPage page;
    QVERIFY(page.loaded());
    // Created after the page has loaded, so anything sent during start-up is not counted; only the
    // two clicks below can fill it.
    BusRecorder bus({QStringLiteral("changedlevel"), QStringLiteral("changedmutestatus")});
    QQuickItem *col = page.analog(column);
    const double flowWidth = page.flow()->width();
    const double flowHeight = page.flow()->height();

    page.clickColumn(col);
    QCOMPARE(page.selected("analogMix"), column);
    QVERIFY(isOpen(col));
    QCOMPARE(col->height(), flowHeight);
    // A third of the flow is two of its six grid columns: 200 of 600, against 100 when closed.
    QCOMPARE(col->width(), flowWidth / 3);
    QCOMPARE(page.hidden(false, 12), std::set<int>(hidden.begin(), hidden.end()));
    QCOMPARE(wheelsLeft(col), left);
    QVERIFY(MixPage::child(col, "inputSettingsPanel")->isVisible());
    QVERIFY(MixPage::child(col, "inputPan")->isVisible());
    QVERIFY(MixPage::child(col, "inputPriority")->isVisible());
    // The open column stays within the list.
    QVERIFY(col->x() + col->width() <= flowWidth + 0.5);

    // A second click on the same column toggles it shut, and everything the first click changed
    // has to return to its former value.
    page.clickColumn(col);
    QCOMPARE(page.selected("analogMix"), -1);
    QCOMPARE(col->height(), flowHeight / 2);
    QCOMPARE(col->width(), flowWidth / 6);
    QCOMPARE(page.hidden(false, 12), std::set<int>());
    QVERIFY(!MixPage::child(col, "inputSettingsPanel")->isVisible());
    QVERIFY(!MixPage::child(col, "inputPan")->isVisible());
    // Opening and closing are the page's own affair.
    QCOMPARE(ElementHost::sent(bus), QStringList());
}

void TestMixPage::varne14OpeningAnotherColumnRestoresTheFirst()
{
    MixPage page;
    QVERIFY(page.loaded());
    // The second column must not be one that the first hides, or there would be nothing to click:
    // index 3 hides 2, 4 and 5, which leaves 6 reachable. Opening 6 has to bring those three back
    // before its own three go.
    page.clickColumn(page.analog(3));
    QCOMPARE(page.hidden(false, 12), (std::set<int>{2, 4, 5}));
    page.clickColumn(page.analog(6));
    QCOMPARE(page.hidden(false, 12), (std::set<int>{7, 8, 9}));
    QVERIFY(!isOpen(page.analog(3)));
    QCOMPARE(page.analog(3)->height(), page.flow()->height() / 2);
    QCOMPARE(page.analog(3)->width(), page.flow()->width() / 6);
    QVERIFY(isOpen(page.analog(6)));
}

void TestMixPage::varne8AnalogColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<bool>("left");

    // With one row, an open column doubles its width and hides just one neighbour: the next one,
    // or for the last column, index 5, the one before it, with the wheels on the left.
    QTest::newRow("2") << 2 << 3 << false;
    QTest::newRow("0") << 0 << 1 << false;
    QTest::newRow("5") << 5 << 4 << true;
}

void TestMixPage::varne8AnalogColumn()
{
    QFETCH(int, column);
    QFETCH(int, hidden);
    QFETCH(bool, left);

    setModel(true, false);
    MixPage page;
    QVERIFY(page.loaded());
    QQuickItem *col = page.analog(column);
    // Taken before the click, since the column no longer has this width once it is open.
    const double closedWidth = col->width();
    page.clickColumn(col);
    QVERIFY(isOpen(col));
    QCOMPARE(page.hidden(false, 6), std::set<int>{hidden});
    QCOMPARE(col->width(), 2 * closedWidth);
    QCOMPARE(col->height(), page.flow()->height());
    QCOMPARE(wheelsLeft(col), left);
    QVERIFY(col->x() + col->width() <= page.flow()->width() + 0.5);
}

void TestMixPage::digitalListOpensInItsRow_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("firstHides");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("secondHides");
    // The first column, 5, is the last in the row and so hides 4; the second, 1, hides 2. Neither
    // hides the other, so the second can be clicked while the first is open.
    QTest::newRow("Varne-14") << false << 5 << 4 << 1 << 2;
    // Its Dante columns take no input: the Varne-8 has no device channel for them.
    QTest::newRow("Varne-8, USB") << true << 1 << 2 << 0 << 1;
}

void TestMixPage::digitalListOpensInItsRow()
{
    QFETCH(bool, varne8);
    QFETCH(int, first);
    QFETCH(int, firstHides);
    QFETCH(int, second);
    QFETCH(int, secondHides);
    // Dante is switched on because the Varne-14 row opens index 5, a Dante column, which stays
    // shut without it.
    setModel(varne8, true);
    MixPage page;
    QVERIFY(page.loaded());
    page.clickTab(QStringLiteral("Digital"));

    page.clickColumn(page.digital(first));
    QCOMPARE(page.selected("digitalMix"), first);
    QCOMPARE(page.hidden(true, 6), std::set<int>{firstHides});
    // The digital columns open to the right but for the last one.
    QCOMPARE(wheelsLeft(page.digital(first)), first == 5 && varne8);

    // In the Varne-8 row this click on 0 hides 1, the very column that was open, so the old column
    // must be closed as well as covered.
    page.clickColumn(page.digital(second));
    QCOMPARE(page.selected("digitalMix"), second);
    QCOMPARE(page.hidden(true, 6), std::set<int>{secondHides});
    QVERIFY(!isOpen(page.digital(first)));
    QCOMPARE(page.selected("analogMix"), -1);
}

void TestMixPage::varne14OutputTakesTheOthersPlace()
{
    MixPage page;
    QVERIFY(page.loaded());
    QQuickItem *out1 = page.output(0);
    QQuickItem *out2 = page.output(1);
    // Measured with both outputs closed. On the Varne-14 the panel keeps this width throughout: an
    // open output grows from half of it to all of it by hiding the other one.
    const double panelWidth = page.panel()->width();
    QCOMPARE(out1->width(), panelWidth / 2);

    // Opens an input first, so that the later check for no selected input shows the output closing
    // it rather than a state that was there from the start.
    page.clickColumn(page.analog(4));
    page.clickColumn(out2);
    QCOMPARE(page.outputSelected(), 1);
    QVERIFY(!out1->isVisible());
    QCOMPARE(out2->x(), 0.0);
    QCOMPARE(out2->width(), panelWidth);
    QVERIFY(wheelsLeft(out2));
    QVERIFY(MixPage::child(out2, "outputWheel_0")->isVisible());
    // Opening an output closes the open input column.
    QCOMPARE(page.selected("analogMix"), -1);
    QCOMPARE(page.panel()->width(), panelWidth);

    // A click on any available input column closes it again.
    page.clickColumn(page.analog(7));
    QCOMPARE(page.outputSelected(), -1);
    QVERIFY(out1->isVisible());
    QCOMPARE(out2->width(), panelWidth / 2);
    QVERIFY(!MixPage::child(out2, "outputWheel_0")->isVisible());
    QCOMPARE(page.selected("analogMix"), 7);

    // The mirror case of the second output: the first one hides its neighbour on the right, so its
    // wheels stay on the right of the strip.
    page.clickColumn(out1);
    QVERIFY(!out2->isVisible());
    QVERIFY(!wheelsLeft(out1));
    QCOMPARE(out1->width(), panelWidth);
    page.clickColumn(out1);
    QCOMPARE(page.outputSelected(), -1);
    QVERIFY(out2->isVisible());
}

void TestMixPage::varne8OutputWidensThePanel_data()
{
    QTest::addColumn<QString>("tab");
    QTest::newRow("1-6") << "1-6";
    QTest::newRow("Digital") << "Digital";
}

void TestMixPage::varne8OutputWidensThePanel()
{
    QFETCH(QString, tab);
    setModel(true, true);
    MixPage page;
    QVERIFY(page.loaded());
    page.clickTab(tab);
    const bool digital = tab == QLatin1String("Digital");
    // Taken with the output closed, as the starting value for the growth checked below.
    const double panelWidth = page.panel()->width();
    const double popup = page.scene().find(QStringLiteral("globalSizes"))->property("componentPopupWidth").toDouble();

    page.clickColumn(page.output(0));
    QCOMPARE(page.outputSelected(), 0);
    // The Varne-8 has no second output whose place could be taken, so the panel itself grows by
    // the popup width. That room comes from the list beside it, which gives up its last column,
    // index 5, on either tab.
    QCOMPARE(page.panel()->width(), panelWidth + popup);
    QCOMPARE(page.hidden(digital, 6), std::set<int>{5});
    QVERIFY(wheelsLeft(page.output(0)));
    // The open output's wheels and strip stay within its panel.
    QVERIFY(page.output(0)->width() <= page.panel()->width());

    page.clickColumn(page.output(0));
    QCOMPARE(page.panel()->width(), panelWidth);
    QCOMPARE(page.hidden(digital, 6), std::set<int>());
}

void TestMixPage::nothingOverlapsTheOutputPanel_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("input");
    QTest::addColumn<QSize>("window");

    // Every row is run at both sizes, because widths derived from the window may fit at one size
    // and overlap at the other.
    const struct { const char *name; QSize size; } windows[] = {{"1024x768", {1024, 768}}, {"1920x1200", {1920, 1200}}};
    for (const auto &w : windows) {
        for (const char *tab : {"1-6", "Digital"}) {
            // Each row opens exactly one thing: an output index with input -1, or an input index
            // with output -1.
            QTest::addRow("Varne-8, %s, Out 1 open, %s", tab, w.name) << true << tab << 0 << -1 << w.size;
        }
        QTest::addRow("Varne-8, 1-6, column 4 open, %s", w.name) << true << "1-6" << -1 << 4 << w.size;
        QTest::addRow("Varne-8, 1-6, column 5 open, %s", w.name) << true << "1-6" << -1 << 5 << w.size;
        // Of the Varne-8's digital columns only USB L and R can open.
        QTest::addRow("Varne-8, Digital, column 1 open, %s", w.name) << true << "Digital" << -1 << 1 << w.size;
        for (const char *tab : {"1-12", "Digital"}) {
            QTest::addRow("Varne-14, %s, Out 1 open, %s", tab, w.name) << false << tab << 0 << -1 << w.size;
            QTest::addRow("Varne-14, %s, Out 2 open, %s", tab, w.name) << false << tab << 1 << -1 << w.size;
        }
        QTest::addRow("Varne-14, 1-12, column 11 open, %s", w.name) << false << "1-12" << -1 << 11 << w.size;
        QTest::addRow("Varne-14, 1-12, column 9 open, %s", w.name) << false << "1-12" << -1 << 9 << w.size;
        QTest::addRow("Varne-14, Digital, column 4 open, %s", w.name) << false << "Digital" << -1 << 4 << w.size;
    }
}

// Every shown input column stays left of the output panel, and the open
// output column inside it.
void TestMixPage::nothingOverlapsTheOutputPanel()
{
    QFETCH(bool, varne8);
    QFETCH(QString, tab);
    QFETCH(int, output);
    QFETCH(int, input);
    QFETCH(QSize, window);

    setModel(varne8, true);
    MixPage page;
    QVERIFY(page.loaded());
    page.scene().view().resize(window);
    // The resize reaches the page through the event loop, so wait until it has the new width, then
    // for a frame. Clicking earlier would aim at positions from the old layout.
    QTRY_COMPARE(page.page()->width(), double(window.width()));
    QVERIFY(page.settle());
    page.clickTab(tab);
    const bool digital = tab == QLatin1String("Digital");
    // Picks the list on show and, like the accessors, gives null past the last column, which ends
    // the loop below.
    auto column = [&](int i) { return digital ? page.digital(i) : page.analog(i); };
    if (output != -1) {
        page.clickColumn(page.output(output));
        QCOMPARE(page.outputSelected(), output);
    } else {
        page.clickColumn(column(input));
        QCOMPARE(page.selected(digital ? "digitalMix" : "analogMix"), input);
    }

    // Columns and panel have different parents, so their own x values cannot be compared. All
    // rectangles are mapped to the page first.
    const QRectF panel = page.panel()->mapRectToItem(page.page(), QRectF(0, 0, page.panel()->width(),
                                                                         page.panel()->height()));
    // Counted because hidden columns are skipped: a page that wrongly hid every input would
    // otherwise pass the overlap check.
    int shown = 0;
    for (int i = 0; column(i); ++i) {
        QQuickItem *col = column(i);
        if (!col->isVisible())
            continue;
        ++shown;
        const QRectF r = col->mapRectToItem(page.page(), QRectF(0, 0, col->width(), col->height()));
        // QRectF::intersects() is false for rectangles that merely touch, so a column may end
        // exactly where the panel begins.
        QVERIFY2(!r.intersects(panel) && r.left() >= 0,
                 qPrintable(QStringLiteral("column %1 at %2-%3, panel from %4").arg(i).arg(r.left()).arg(r.right())
                                    .arg(panel.left())));
    }
    // An open output hides column 5 of the Varne-8's lists; an open input its neighbours.
    const int count = varne8 || digital ? 6 : 12;
    // An open output leaves 6 - 1 = 5 inputs on the Varne-8 and all of them on the Varne-14. An
    // open input leaves 6 - 1 = 5 in a single row, and 12 - 3 = 9 in the two-row analog list.
    QCOMPARE(shown, output != -1 ? (varne8 ? 5 : count) : (varne8 || digital ? 5 : 9));
    for (int i = 0; page.output(i); ++i) {
        QQuickItem *out = page.output(i);
        if (!out->isVisible())
            continue;
        const QRectF r = out->mapRectToItem(page.page(), QRectF(0, 0, out->width(), out->height()));
        // The half pixel allows for rounding when the panel's width is divided and mapped.
        QVERIFY2(r.left() >= panel.left() - 0.5 && r.right() <= panel.right() + 0.5,
                 qPrintable(QStringLiteral("output %1 at %2-%3, panel %4-%5").arg(i).arg(r.left()).arg(r.right())
                                    .arg(panel.left()).arg(panel.right())));
    }
}

void TestMixPage::muteChangeClosesTheOutput()
{
    MixPage page;
    QVERIFY(page.loaded());
    // By the user: the open output's own mute.
    page.clickColumn(page.output(1));
    QCOMPARE(page.outputSelected(), 1);
    ShellScene::click(MixPage::child(page.output(1), "stripMuteArea"));
    QCOMPARE(page.outputSelected(), -1);

    // By the mixer: a mute report for either output.
    page.clickColumn(page.output(1));
    // Channel 14 is the first output while the second is the open one, so a mute change closes the
    // panel whichever output it belongs to.
    reportLevel(14, 0, true);
    QCOMPARE(page.outputSelected(), -1);
    QVERIFY(page.output(0)->isVisible());
}

void TestMixPage::reportWhileTypingKeepsTheSelection_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("output");

    // The last column selects the reported channel: false reports an input, true an output. Both
    // would normally open a column and close the one being typed in.
    QTest::newRow("level, report for an input") << "stripLevelText" << false;
    QTest::newRow("label, report for an input") << "stripLabel" << false;
    QTest::newRow("level, report for an output") << "stripLevelText" << true;
}

// A level typed on the way to "-45" must not go out as "-4" because the
// mixer reported another channel meanwhile.
void TestMixPage::reportWhileTypingKeepsTheSelection()
{
    QFETCH(QString, field);
    QFETCH(bool, output);
    MixPage page;
    QVERIFY(page.loaded());
    page.clickColumn(page.analog(0));
    QCOMPARE(page.selected("analogMix"), 0);
    auto *input = qobject_cast<QQuickItem *>(ShellScene::findIn(page.analog(0), field));
    QVERIFY(input);
    ShellScene::click(input);
    // Key events go to the item with active focus, which may arrive only after the click has been
    // processed.
    QTRY_VERIFY(input->hasActiveFocus());
    // Installed after the clicks, so that only what follows from the typing and the report is
    // recorded.
    BusRecorder bus({QStringLiteral("changedlevel")});
    // The two keys leave an unfinished "-4" in the field without Return. If the report closed the
    // column, the field would lose focus and could commit that text as a level.
    QTest::keyClick(input->window(), Qt::Key_Minus);
    QTest::keyClick(input->window(), Qt::Key_4);
    if (output)
        reportLevel(15, 20);
    else
        reportLevel(3, 20);
    QCOMPARE(page.selected("analogMix"), 0);
    QCOMPARE(page.outputSelected(), -1);
    QCOMPARE(bus.count(), 0);
}

void TestMixPage::reportWhileHoldingMovesNothing_data()
{
    // "opened" is clicked open beforehand, or nothing if empty; "held" is the column under the
    // pointer, and "part" the item pressed in it, with "/" separating nested names. "moves" is the
    // number of drag steps, 0 for a plain press.
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("reportKey");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("value");

    // Each report would open a column that hides or moves the held one.
    QTest::newRow("closed input's fader, another input's level")
        << false << "" << "analogColumn_2" << "sliderGrip" << 0 << "LevelValue" << 1 << 20;
    QTest::newRow("open input's fader in a drag, another input's level")
        << false << "analogColumn_2" << "analogColumn_2" << "sliderGrip" << 3 << "LevelValue" << 1 << 20;
    QTest::newRow("open input's pan in a drag, an output's balance")
        << false << "analogColumn_2" << "analogColumn_2" << "panSliderGrip" << 3 << "PanBalanceValue" << 15 << -3;
    QTest::newRow("open input's wheel, another input's level")
        << false << "analogColumn_2" << "analogColumn_2" << "inputWheel_0/wheelHandle" << 0 << "LevelValue" << 1 << 20;
    QTest::newRow("open input's priority, another input's level")
        << false << "analogColumn_2" << "analogColumn_2" << "inputPriority/onOffButtonArea" << 0 << "LevelValue" << 1 << 20;
    QTest::newRow("closed input's mute, another input's level")
        << false << "" << "analogColumn_1" << "stripMuteArea" << 0 << "LevelValue" << 1 << 20;
    QTest::newRow("closed output's balance, the other output's balance")
        << false << "" << "outputColumn_0" << "panSliderGrip" << 0 << "PanBalanceValue" << 15 << -3;
    // "mute" is not a bus key but a marker: the test turns it into a level report with the mute
    // flag set.
    QTest::newRow("open output's fader in a drag, a mute report")
        << false << "outputColumn_0" << "outputColumn_0" << "sliderGrip" << 3 << "mute" << 14 << 0;
    QTest::newRow("Varne-8, open input 6's fader in a drag, the output's level")
        << true << "analogColumn_5" << "analogColumn_5" << "sliderGrip" << 3 << "LevelValue" << 15 << 20;
    QTest::newRow("Varne-8, open output's balance in a drag, an input's level")
        << true << "outputColumn_0" << "outputColumn_0" << "panSliderGrip" << 3 << "LevelValue" << 1 << 20;
}

// While the user holds a part of a column, a mixer report opens and closes
// nothing: the flow would re-lay the columns under the pointer.
void TestMixPage::reportWhileHoldingMovesNothing()
{
    QFETCH(bool, varne8);
    QFETCH(QString, opened);
    QFETCH(QString, held);
    QFETCH(QString, part);
    QFETCH(int, moves);
    QFETCH(QString, reportKey);
    QFETCH(int, channel);
    QFETCH(int, value);

    setModel(varne8, false);
    MixPage page;
    QVERIFY(page.loaded());
    if (!opened.isEmpty())
        page.clickColumn(page.scene().findItem(opened));
    QQuickItem *item = page.scene().findItem(held);
    // Walks the path one name at a time, so "inputWheel_0/wheelHandle" finds the handle inside
    // that particular wheel. A missing step leaves null for the rest of the loop and is caught by
    // the check after it.
    for (const QString &name : part.split(QLatin1Char('/')))
        item = item ? qobject_cast<QQuickItem *>(ShellScene::findIn(item, name)) : nullptr;
    QVERIFY(item);
    const int analogBefore = page.selected("analogMix");
    const int outputBefore = page.outputSelected();
    QQuickWindow *window = item->window();

    QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    for (int i = 0; i < moves; ++i) {
        // Pan sliders are dragged to the right and everything else upwards, 2 pixels a step, so
        // three moves make 6. A frame is awaited after each so the drag has taken effect.
        at += part == QLatin1String("panSliderGrip") ? QPoint(2, 0) : QPoint(0, -2);
        QTest::mouseMove(window, at);
        (void)page.settle();
    }
    // Taken after the drag, because a grip travels with the pointer; the comparison must show only
    // movement caused by the report.
    const QPointF before = item->mapToScene(QPointF(0, 0));
    if (reportKey == QLatin1String("mute"))
        reportLevel(channel, value, true);
    else
        reportSetting(reportKey, channel, value);
    // From here to the release the results are merely stored. A failing check returns from the
    // test at once and would leave the button pressed for the tests that follow.
    const bool drawn = page.settle();
    const QPointF after = item->mapToScene(QPointF(0, 0));
    const bool stillShown = item->isVisible();
    const int analogHeld = page.selected("analogMix");
    const int outputHeld = page.outputSelected();
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);

    QVERIFY(drawn);
    QVERIFY(stillShown);
    QCOMPARE(after, before);
    QCOMPARE(analogHeld, analogBefore);
    QCOMPARE(outputHeld, outputBefore);
    // Let go, the report is not applied afterwards either.
    QVERIFY(page.settle());
    QCOMPARE(page.selected("analogMix"), analogBefore);
    QCOMPARE(page.outputSelected(), outputBefore);
}

void TestMixPage::mixerReportOpensAClosedColumn()
{
    MixPage page;
    QVERIFY(page.loaded());
    // The output is opened second and closes the input, so the report below starts with no input
    // selected and an output open.
    page.clickColumn(page.analog(0));
    page.clickColumn(page.output(0));
    QCOMPARE(page.outputSelected(), 0);

    // A wheel of Input 3 changes: its column opens and the output closes.
    reportSetting(QStringLiteral("TrebleValue"), 3, 4);
    QCOMPARE(page.selected("analogMix"), 2);
    QCOMPARE(page.outputSelected(), -1);

    // The fader of Input 6: column 5 opens, column 2 closes.
    reportLevel(6, 20);
    QCOMPARE(page.selected("analogMix"), 5);
    QVERIFY(!isOpen(page.analog(2)));
    // A report for the open column leaves it open.
    reportLevel(6, 21);
    QCOMPARE(page.selected("analogMix"), 5);

    // An output's balance opens the output, closing the input column.
    reportSetting(QStringLiteral("PanBalanceValue"), 15, -3);
    // Channel 15 is the second output, index 1, as channel 14 is the first.
    QCOMPARE(page.outputSelected(), 1);
    QCOMPARE(page.selected("analogMix"), -1);

    // A report that changes nothing shown opens nothing.
    QVERIFY(page.settle());
    // This second click closes the output that the balance report opened, leaving nothing
    // selected. The level 21 sent next is what Input 6 already shows, so it must not count as a
    // change.
    page.clickColumn(page.output(1));
    reportLevel(6, 21);
    QCOMPARE(page.selected("analogMix"), -1);
}

void TestMixPage::reportForTheHiddenListOpensNothing()
{
    setModel(false, true);
    MixPage page;
    QVERIFY(page.loaded());
    // An open output makes the test sharper: a report that took effect would close it, even if it
    // opened no column.
    page.clickColumn(page.output(0));

    // USB R is digital column 1; the analog list is shown.
    reportLevel(18, 25);
    reportSetting(QStringLiteral("BassValue"), 19, 2);
    QCOMPARE(page.selected("analogMix"), -1);
    QCOMPARE(page.selected("digitalMix"), -1);
    QCOMPARE(page.outputSelected(), 0);
    // The reported column has index 1 in its own list, so this checks that the index is not
    // applied to the analog column of the same number.
    QVERIFY(!isOpen(page.analog(1)));

    // Shown, the digital list's columns react as the analog ones do.
    page.clickTab(QStringLiteral("Digital"));
    // The level differs from the 25 sent before, since a repeated value opens nothing.
    reportLevel(18, 26);
    QCOMPARE(page.selected("digitalMix"), 1);
    QCOMPARE(page.outputSelected(), -1);
}

void TestMixPage::unavailableColumnDoesNotOpen_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<bool>("dante");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("opens");

    // Index 2 is Dante 1 and 5 is Dante 4; 0 and 1 are the USB columns, which open on either model
    // without Dante.
    QTest::newRow("Varne-14 without Dante, Dante 1") << false << false << 2 << false;
    QTest::newRow("Varne-14 with Dante, Dante 1") << false << true << 2 << true;
    QTest::newRow("Varne-8 without Dante, Dante 4") << true << false << 5 << false;
    QTest::newRow("Varne-8 without Dante, USB R") << true << false << 1 << true;
    // No Varne-8 device channel belongs to a Dante key.
    QTest::newRow("Varne-8 with Dante, Dante 1") << true << true << 2 << false;
    QTest::newRow("Varne-8 with Dante, Dante 4") << true << true << 5 << false;
    QTest::newRow("Varne-8 with Dante, USB L") << true << true << 0 << true;
}

void TestMixPage::unavailableColumnDoesNotOpen()
{
    QFETCH(bool, varne8);
    QFETCH(bool, dante);
    QFETCH(int, column);
    QFETCH(bool, opens);

    setModel(varne8, dante);
    MixPage page;
    QVERIFY(page.loaded());
    page.clickTab(QStringLiteral("Digital"));
    page.clickColumn(page.digital(column));
    QCOMPARE(page.selected("digitalMix"), opens ? column : -1);
    // The dimmed fader area has to agree with the click result: half opacity where the column
    // refuses to open, full where it opens.
    QCOMPARE(MixPage::child(page.digital(column), "stripFaderArea")->opacity(), opens ? 1.0 : 0.5);
}

void TestMixPage::varne8SubTabSwitchClosesTheShownListsColumn()
{
    setModel(true, true);
    MixPage page;
    QVERIFY(page.loaded());
    page.clickTab(QStringLiteral("Digital"));
    page.clickColumn(page.digital(1));
    QCOMPARE(page.selected("digitalMix"), 1);

    // On the Varne-8 leaving a tab clears its selection. Each list gets an open column and is then
    // left once, so both directions are checked, along with the hidden neighbours coming back.
    page.clickTab(QStringLiteral("1-6"));
    page.clickColumn(page.analog(2));
    page.clickTab(QStringLiteral("Digital"));
    QCOMPARE(page.selected("digitalMix"), -1);
    QCOMPARE(page.hidden(true, 6), std::set<int>());
    page.clickTab(QStringLiteral("1-6"));
    QCOMPARE(page.selected("analogMix"), -1);
    QCOMPARE(page.hidden(false, 6), std::set<int>());
}

void TestMixPage::varne14SubTabSwitchKeepsEachListsColumn()
{
    setModel(false, true);
    MixPage page;
    QVERIFY(page.loaded());
    // On the Varne-14, by contrast, each list keeps its selection while the other is shown, so
    // both can have an open column at once.
    page.clickColumn(page.analog(3));
    page.clickTab(QStringLiteral("Digital"));
    page.clickColumn(page.digital(1));
    page.clickTab(QStringLiteral("1-12"));
    QCOMPARE(page.selected("analogMix"), 3);
    QCOMPARE(page.selected("digitalMix"), 1);

    // Another analog column: the first one comes back whole, whatever the
    // digital list opened meanwhile.
    page.clickColumn(page.analog(6));
    QCOMPARE(page.hidden(false, 12), (std::set<int>{7, 8, 9}));
    QCOMPARE(page.analog(3)->width(), page.flow()->width() / 6);
    QCOMPARE(page.analog(3)->height(), page.flow()->height() / 2);
    page.clickTab(QStringLiteral("Digital"));
    // The digital list still hides only index 2, the neighbour of its open column 1: changing the
    // analog selection must not touch the other list's set of hidden columns.
    QCOMPARE(page.hidden(true, 6), std::set<int>{2});
}

void TestMixPage::visibilityReachesTheControllers()
{
    std::unique_ptr<MixPage> page = std::make_unique<MixPage>();
    QVERIFY(page->loaded());
    const QStringList keys{"LevelValue", "inputlevel", "TrebleValue", "BassValue", "LowCutValue",
                           "CompressorValue", "LimiterValue", "DelayValue", "AutoMixingValue",
                           "PriorityValue", "PanBalanceValue"};
    // A key is registered only while something on the page listens for it, so the map's content
    // shows whether the controllers are active.
    for (const QString &key : keys)
        QVERIFY2(KeyMapper::contains(key), qPrintable(key));

    // Hiding the page without unloading it has to remove every registration, and showing it again
    // has to restore them.
    page->page()->setVisible(false);
    for (const QString &key : keys)
        QVERIFY2(!KeyMapper::contains(key), qPrintable(key));
    page->page()->setVisible(true);
    QVERIFY(KeyMapper::contains(QStringLiteral("LevelValue")));

    // The page is visible and registered again at this point, so the keys can vanish only through
    // the unloading. The QPointer turns null when the control is destroyed, which may take a few
    // turns of the event loop.
    QPointer<MixControl> control = page->control();
    page->scene().setShellSource(QString());
    QTRY_VERIFY(control.isNull());
    for (const QString &key : keys)
        QVERIFY2(!KeyMapper::contains(key), qPrintable(key));
}

void TestMixPage::elementsOutliveARebuildAndGarbageCollection()
{
    MixPage page;
    QVERIFY(page.loaded());
    MixControl *control = page.control();
    // The controller counts from 1, so key 7 belongs to analog(6). Guarded pointers are used
    // because a deleted element would turn them null instead of leaving them dangling.
    QPointer<QObject> strip7 = control->getLevelObject(7).value<QObject *>();
    QPointer<QObject> treble7 = control->getTrebleObject(7).value<QObject *>();
    QVERIFY(strip7);

    // The Varne-8's list has no column for key 7: its column goes.
    setModel(true, false);
    QVERIFY(!page.analog(6));
    // Both steps are needed: the collector may only schedule an object for deletion, and the
    // posted DeferredDelete events then carry it out. Without them the elements could look alive
    // simply because their deletion was still pending.
    page.scene().view().engine()->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(strip7);
    QVERIFY(treble7);

    // And back: the new column shows the same element.
    setModel(false, false);
    QVERIFY(page.analog(6));
    // The report must arrive at the element fetched before the rebuild, which shows that it still
    // listens and was not replaced by a new one.
    reportLevel(7, 33);
    QCOMPARE(qobject_cast<ChannelStripControl *>(strip7.data())->currentValue(), 33.0);
}

// Supplies main(), so this source builds into a program of its own. The .moc include has to stay
// below the class, because a Q_OBJECT class declared in a .cpp file needs its generated code in
// the same source.
QTEST_MAIN(TestMixPage)
#include "tst_mixpage.moc"
