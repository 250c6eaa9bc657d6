// The PRESETS page documents in a real scene: the table per model, the cells
// following their controls, presses that reach the bus, and the page's
// visibility ending and starting its subscriptions.
#include "controls/presets/PresetSettingsControl.h"
#include "controls/shell/QmlAttributes.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/SettingsParsedData.h"
#include "core/UpdatedSettingValues.h"
#include "support/BusRecorder.h"
#include "support/PresetCells.h"
#include "support/ShellScene.h"

#include <QColor>
#include <QDir>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>

namespace {
const char PageUrl[] = "qrc:/UI/Qml/Environments/PresetEnvironment.qml";
// The status poll runs on its own while the tests press.
const QStringList OutKeys{"savepreset", "loadpreset", "deletepreset", "factoryreset"};
// Keys the page listens to while it is shown. None may have a subscriber once the page is hidden
// or destroyed.
const QStringList InKeys{"PresetValue", "presetstatechanged", "preset", "Varne8Preset"};
// The stored state's colour change on a SAVE button.
constexpr int StoredFadeMs = 2000;

// Gives scene coordinates, which are what mouse events sent to a window expect. A 100 by 40 item
// at (20, 10) yields (70, 30).
QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The item only supplies the window; the event goes to whatever lies under the given scene point.
// That point may therefore be outside the item, as the test of presses beside a button needs.
void press(QQuickItem *item, const QPoint &at)
{
    QTest::mousePress(item->window(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(item->window(), Qt::LeftButton, Qt::NoModifier, at);
}

// How long a button's colour takes to fade from opaque to clear, from its
// colour at every animation frame until it is clear: the median over pairs
// of frames well apart of the time per whole fade, so that neither the
// fade's start nor a late frame counts. 0 when it went clear at once.
double fadeMs(QQuickItem *button, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QList<QPair<qint64, double>> faded; // time, share of the fade done
    // Turns alpha into progress: opaque is 0, clear is 1.
    const auto sample = [&] { faded << qMakePair(clock.elapsed(), 1.0 - button->property("color").value<QColor>().alphaF()); };
    // One sample before any frame means the list is never empty when last() is called. A button
    // that is already clear ends the wait at once and leaves no pair to measure.
    sample();
    // This signal comes on the GUI thread once animations have advanced, so the colour read is the
    // one for the coming frame.
    const QMetaObject::Connection frames = QObject::connect(button->window(), &QQuickWindow::afterAnimating, sample);
    (void)QTest::qWaitFor([&] { return faded.last().second >= 1.0; }, timeoutMs);
    // The lambda refers to this function's locals, so it must not stay connected after the return.
    QObject::disconnect(frames);
    QList<double> perFade;
    for (int i = 0; i < faded.size(); ++i) {
        for (int j = i + 1; j < faded.size(); ++j) {
            // Scales the time between two frames up to a whole fade. With a linear 2000 ms fade,
            // samples at 500 ms (0.25 done) and 1000 ms (0.5 done) give 500 / 0.25 = 2000,
            // wherever the fade began.
            const double share = faded.at(j).second - faded.at(i).second;
            // Frames at the very end show the clear colour, however long ago it came.
            if (share >= 0.25 && faded.at(j).second < 1.0)
                perFade << (faded.at(j).first - faded.at(i).first) / share;
        }
    }
    // Also reached when the timeout passes with less than a quarter of the fade seen.
    if (perFade.isEmpty())
        return 0;
    std::sort(perFade.begin(), perFade.end());
    // With an even number of values this takes the upper of the middle two, index 2 of 4.
    return perFade.at(perFade.size() / 2);
}

// The deliveries of one key, as the numbers they carry.
QList<int> numbersOn(const BusRecorder &bus, const QString &key)
{
    QList<int> out;
    // Keeps the order of delivery. The cast is not checked at run time, so this is only for keys
    // whose data really is an UpdatedSettingValues.
    for (const BusRecorder::Delivery &d : bus.deliveries) {
        if (d.key == key)
            out << qSharedPointerCast<UpdatedSettingValues>(d.data)->channelNumber();
    }
    return out;
}
} // namespace

// Each test builds its own scene through loadPage, feeds it reports with PresetCells and watches
// outgoing keys with a BusRecorder. The model flag and the KeyMapper are shared by the whole
// process, so init() resets the former and cleanup() checks that the page left nothing in the
// latter.
class TestPresetPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tablePerModel_data();
    void tablePerModel();
    void nothingStoredYet();
    void saveThenStoredReport();
    void pressingSaveOfAStoredPreset();
    void pressOutsideTheButtonDoesNothing();
    void loadAndResetCells();
    void resetAllActsOnTheClick();
    void modelChangeTakesTheListsAgain();
    void visibilityStartsAndEndsTheSubscriptions();
    void imagesAndFontsLoad();

private:
    bool loadPage(bool varne8);
    // Keys count rows from 1. The result is null when the current model has no such row, which the
    // table tests rely on.
    QQuickItem *cell(const QString &kind, int key) const;
    QQuickItem *button(const QString &kind, int key) const;
    QString buttonText(const QString &kind, int key) const;

    // Owns the scene and everything in it, so item pointers taken from the helpers are dead once
    // it is reset or replaced.
    std::unique_ptr<ShellScene> m_scene;
};

void TestPresetPage::init()
{
    // A test that ended as Varne-8 would otherwise pass its model on to the next one.
    DeviceType::getInstance()->setVarneVersion(false);
}

void TestPresetPage::cleanup()
{
    // The scene has to go first: the check below is about what remains after the page's
    // destruction. QtTest calls this after failed tests and after every data row too.
    m_scene.reset();
    for (const QString &key : InKeys)
        QVERIFY2(!KeyMapper::contains(key), qPrintable(key + " still has a subscriber"));
}

bool TestPresetPage::loadPage(bool varne8)
{
    // The order matters: the scene must exist to hear the flag change, and the page is loaded last
    // so that it starts with the right model.
    m_scene = std::make_unique<ShellScene>();
    // The attributes object follows the flags' change signals only.
    DeviceType::getInstance()->setVarneVersion(varne8);
    return m_scene->loadInShell(PageUrl);
}

QQuickItem *TestPresetPage::cell(const QString &kind, int key) const
{
    return m_scene->findItem(kind + QStringLiteral("Cell_") + QString::number(key));
}

QQuickItem *TestPresetPage::button(const QString &kind, int key) const
{
    // Button names repeat in every cell, so the search starts from one cell instead of the whole
    // scene.
    return qobject_cast<QQuickItem *>(ShellScene::findIn(cell(kind, key), QStringLiteral("presetButton")));
}

QString TestPresetPage::buttonText(const QString &kind, int key) const
{
    QObject *text = ShellScene::findIn(cell(kind, key), QStringLiteral("presetButtonText"));
    // Gives an empty string when the label is missing, which fails any comparison with a real
    // caption.
    return text ? text->property("text").toString() : QString();
}

void TestPresetPage::tablePerModel_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<int>("rows");

    QTest::newRow("Varne-14") << false << 12;
    QTest::newRow("Varne-8") << true << 6;
}

void TestPresetPage::tablePerModel()
{
    QFETCH(bool, varne8);
    QFETCH(int, rows);

    QVERIFY(loadPage(varne8));
    QQuickItem *page = m_scene->document();
    QCOMPARE(page->objectName(), QStringLiteral("presetEnvironment"));

    const QStringList headers{"PRESETS", "SAVE", "LOAD", "FACTORY RESET", "RESET ALL"};
    for (int i = 0; i < headers.size(); ++i) {
        QObject *text = m_scene->find(QStringLiteral("presetHeaderText_%1").arg(i));
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), headers.at(i));
    }

    QQuickItem *names = m_scene->findItem(QStringLiteral("presetRowNames"));
    QVERIFY(names);
    // Runs to 12 for both models, so on a Varne-8 rows 7 to 12 must be absent, not just rows 1 to
    // 6 present.
    for (int key = 1; key <= 12; ++key) {
        QObject *name = m_scene->find(QStringLiteral("presetRowName_%1").arg(key));
        QCOMPARE(name != nullptr, key <= rows);
        for (const QString &kind : QStringList{"save", "load", "reset"})
            QCOMPARE(cell(kind, key) != nullptr, key <= rows);
        if (name)
            QCOMPARE(name->property("text").toString(), QStringLiteral("PRESET %1").arg(key));
    }
    // Each row is a twelfth of the column: six rows fill its upper half.
    QQuickItem *lastCell = cell(QStringLiteral("load"), rows);
    // Measured in the name column's coordinates, since the cell belongs to another column. For a
    // 600 pixel column the bottom is expected at 300 with six rows and at 600 with twelve; 1.5
    // pixels are left for rounding.
    const qreal bottom = lastCell->mapToItem(names, QPointF(0, lastCell->height())).y();
    QVERIFY2(qAbs(bottom - names->height() * rows / 12) < 1.5, qPrintable(QString::number(bottom)));
    QVERIFY(m_scene->find(QStringLiteral("resetAllButton")));
    QCOMPARE(buttonText(QStringLiteral("save"), 1), QStringLiteral("SAVE"));
    QCOMPARE(buttonText(QStringLiteral("load"), 1), QStringLiteral("LOAD"));
    QCOMPARE(buttonText(QStringLiteral("reset"), 1), QStringLiteral("RESET"));

    const QString dir = qEnvironmentVariable("VARNE_SCREENSHOT_DIR");
    // Only saves a picture when a directory is given; nothing here is checked.
    if (!dir.isEmpty()) {
        PresetCells::publishReport(varne8 ? 3 : 2, true, true);
        PresetCells::publishReport(varne8 ? 7 : 5, false, true);
        // Outlasts the 2000 ms stored fade, so the picture shows the settled colours.
        QTest::qWait(2200);
        QDir().mkpath(dir);
        m_scene->view().grabWindow().save(dir + QStringLiteral("/presetpage-%1.png").arg(varne8 ? 8 : 14));
    }
}

// Before any preset is reported stored, only the SAVE buttons take presses.
void TestPresetPage::nothingStoredYet()
{
    QVERIFY(loadPage(false));
    // Limited to the keys that presses send, so the status poll does not disturb the count.
    BusRecorder bus(OutKeys);
    QQuickItem *resetAll = m_scene->findItem(QStringLiteral("resetAllButton"));
    QVERIFY(resetAll);
    QCOMPARE(resetAll->opacity(), 0.5);
    press(resetAll, centreOf(resetAll));
    for (int key : {1, 7, 12}) {
        for (const QString &kind : QStringList{"load", "reset"}) {
            QQuickItem *b = button(kind, key);
            QVERIFY(b);
            QCOMPARE(b->opacity(), 0.5);
            // Pressed at the exact centre, so a press without effect is due to the button's state
            // and not to its position.
            press(b, centreOf(b));
            QCOMPARE(buttonText(kind, key), kind == QLatin1String("load") ? QStringLiteral("LOAD")
                                                                         : QStringLiteral("RESET"));
        }
        QCOMPARE(button(QStringLiteral("save"), key)->opacity(), 1.0);
    }
    // Covers seven presses: RESET ALL once, and LOAD and RESET for three rows.
    QCOMPARE(bus.count(), 0);
}

void TestPresetPage::saveThenStoredReport()
{
    QVERIFY(loadPage(true));
    BusRecorder bus(OutKeys);
    QQuickItem *save = button(QStringLiteral("save"), 2);
    QVERIFY(save);
    QObject *mark = ShellScene::findIn(cell(QStringLiteral("save"), 2), QStringLiteral("storedMark"));
    QVERIFY(mark);
    QVERIFY(!mark->property("visible").toBool());

    // The press alone acts, before any release.
    QTest::mousePress(save->window(), Qt::LeftButton, Qt::NoModifier, centreOf(save));
    // Key 2 sends 3: on a Varne-8 the number on the bus is not the row's key.
    QCOMPARE(numbersOn(bus, QStringLiteral("savepreset")), QList<int>{3});
    QCOMPARE(buttonText(QStringLiteral("save"), 2), QStringLiteral("SAVED"));
    QCOMPARE(save->property("color").value<QColor>(), QColor("#d23c55"));
    QTest::mouseRelease(save->window(), Qt::LeftButton, Qt::NoModifier, centreOf(save));
    // Still one delivery, so the release added none.
    QCOMPARE(bus.count(), 1);

    // The Varne-8 reports key 2 as preset 3: stored, so the mark shows and the
    // lit colour fades to a clear button.
    PresetCells::publishReport(3, false, true);
    QVERIFY(mark->property("visible").toBool());
    QCOMPARE(buttonText(QStringLiteral("save"), 2), QStringLiteral("SAVED"));
    const double fade = fadeMs(save, StoredFadeMs + 2000);
    // Accepts 1800 to 2200 ms. A button that cleared at once gives 0 and fails.
    QVERIFY2(qAbs(fade - StoredFadeMs) <= StoredFadeMs * 0.1, qPrintable(QStringLiteral("faded in %1 ms").arg(fade)));
    QCOMPARE(save->property("color").value<QColor>().alpha(), 0);
    for (const QString &kind : QStringList{"load", "reset"})
        QCOMPARE(button(kind, 2)->opacity(), 1.0);
    // One stored preset is enough to enable RESET ALL.
    QCOMPARE(m_scene->findItem(QStringLiteral("resetAllButton"))->opacity(), 1.0);

    // Not stored any more: the mark goes and the button is plain again.
    PresetCells::publishReport(3, false, false);
    QVERIFY(!mark->property("visible").toBool());
    QCOMPARE(buttonText(QStringLiteral("save"), 2), QStringLiteral("SAVE"));
    QCOMPARE(button(QStringLiteral("load"), 2)->opacity(), 0.5);
    QCOMPARE(m_scene->findItem(QStringLiteral("resetAllButton"))->opacity(), 0.5);
}

void TestPresetPage::pressingSaveOfAStoredPreset()
{
    QVERIFY(loadPage(false));
    PresetCells::publishReport(4, false, true);
    QQuickItem *save = button(QStringLiteral("save"), 4);
    // Lets the fade from the report finish first, so a lit colour after the press could not be
    // mistaken for its remains.
    QTRY_COMPARE_WITH_TIMEOUT(save->property("color").value<QColor>().alpha(), 0, StoredFadeMs + 2000);
    BusRecorder bus(OutKeys);
    press(save, centreOf(save));
    // On a Varne-14 the number sent equals the row's key.
    QCOMPARE(numbersOn(bus, QStringLiteral("savepreset")), QList<int>{4});
    // The stored state wins over the lit colour.
    QCOMPARE(save->property("color").value<QColor>().alpha(), 0);
}

void TestPresetPage::pressOutsideTheButtonDoesNothing()
{
    QVERIFY(loadPage(false));
    // Stored, so all three buttons would react to a press on them. Otherwise LOAD and RESET would
    // stay silent for another reason.
    PresetCells::publishReport(6, false, true);
    BusRecorder bus(OutKeys);
    for (const QString &kind : QStringList{"save", "load", "reset"}) {
        QQuickItem *c = cell(kind, 6);
        QQuickItem *b = button(kind, 6);
        // Between the cell's left edge and the button, and right of the button.
        const QPointF left = b->mapToScene(QPointF(-b->x() / 2, b->height() / 2));
        // Halfway between the button's right edge and the cell's. With a cell 100 wide and a
        // button at 20 that is 60 wide, the point is 70 from the button's left edge, or 90 in the
        // cell.
        const QPointF right = b->mapToScene(QPointF(b->width() + (c->width() - b->x() - b->width()) / 2, b->height() / 2));
        press(b, left.toPoint());
        press(b, right.toPoint());
    }
    QCOMPARE(bus.count(), 0);
    QCOMPARE(buttonText(QStringLiteral("save"), 6), QStringLiteral("SAVED"));
    QCOMPARE(buttonText(QStringLiteral("load"), 6), QStringLiteral("LOAD"));
}

void TestPresetPage::loadAndResetCells()
{
    QVERIFY(loadPage(false));
    PresetCells::publishReport(8, false, true);
    // The second argument says loaded and the third stored: preset 8 is merely stored, while 9 is
    // stored and loaded.
    PresetCells::publishReport(9, true, true);
    QCOMPARE(buttonText(QStringLiteral("load"), 9), QStringLiteral("LOADED"));
    QCOMPARE(button(QStringLiteral("load"), 9)->property("color").value<QColor>(), QColor("#0aa779"));
    BusRecorder bus(OutKeys);

    QQuickItem *load = button(QStringLiteral("load"), 8);
    press(load, centreOf(load));
    QCOMPARE(numbersOn(bus, QStringLiteral("loadpreset")), QList<int>{8});
    QCOMPARE(buttonText(QStringLiteral("load"), 8), QStringLiteral("LOADED"));
    // Only one preset shows as loaded. Pressing 8 takes the caption away from 9 without a new
    // report.
    QCOMPARE(buttonText(QStringLiteral("load"), 9), QStringLiteral("LOAD"));

    QQuickItem *reset = button(QStringLiteral("reset"), 8);
    press(reset, centreOf(reset));
    QCOMPARE(numbersOn(bus, QStringLiteral("deletepreset")), QList<int>{8});
    // Stays lit after the release, until a report says that the preset is no longer stored.
    QCOMPARE(reset->property("color").value<QColor>(), QColor("#315ea9"));
    PresetCells::publishReport(8, false, false);
    QCOMPARE(reset->property("color").value<QColor>().alpha(), 0);
    QCOMPARE(reset->opacity(), 0.5);
}

void TestPresetPage::resetAllActsOnTheClick()
{
    QVERIFY(loadPage(false));
    // RESET ALL ignores presses until some preset is stored.
    PresetCells::publishReport(1, false, true);
    BusRecorder bus(OutKeys);
    QQuickItem *resetAll = m_scene->findItem(QStringLiteral("resetAllButton"));
    QCOMPARE(resetAll->opacity(), 1.0);

    QTest::mousePress(resetAll->window(), Qt::LeftButton, Qt::NoModifier, centreOf(resetAll));
    QCOMPARE(resetAll->property("color").value<QColor>(), QColor("#9c4599"));
    // Unlike the cells, which act on the press, this button only lights up here and sends on
    // release.
    QCOMPARE(bus.count(), 0);
    QTest::mouseRelease(resetAll->window(), Qt::LeftButton, Qt::NoModifier, centreOf(resetAll));
    QCOMPARE(numbersOn(bus, QStringLiteral("factoryreset")), QList<int>{1});
    QCOMPARE(resetAll->property("color").value<QColor>().alpha(), 0);
}

void TestPresetPage::modelChangeTakesTheListsAgain()
{
    QVERIFY(loadPage(false));
    QVERIFY(cell(QStringLiteral("save"), 12));
    DeviceType::getInstance()->setVarneVersion(true);
    // The old rows go through the event loop, so their removal is waited for. Row 12 exists only
    // on a Varne-14.
    QTRY_VERIFY(!cell(QStringLiteral("save"), 12));
    QVERIFY(cell(QStringLiteral("save"), 6));
    QVERIFY(!m_scene->find(QStringLiteral("presetRowName_7")));
    DeviceType::getInstance()->setVarneVersion(false);
    QTRY_VERIFY(cell(QStringLiteral("reset"), 12));
    QVERIFY(m_scene->find(QStringLiteral("presetRowName_12")));
}

void TestPresetPage::visibilityStartsAndEndsTheSubscriptions()
{
    // Built by hand instead of through loadPage, because the recorder has to be listening before
    // the page loads to catch the first poll request.
    m_scene = std::make_unique<ShellScene>();
    DeviceType::getInstance()->setVarneVersion(false);
    BusRecorder bus({"getpresetstatus"});
    QVERIFY(m_scene->loadInShell(PageUrl));
    // Shown on completion: the poll starts with preset 1.
    QCOMPARE(numbersOn(bus, QStringLiteral("getpresetstatus")).value(0), 1);
    QVERIFY(KeyMapper::contains(QStringLiteral("PresetValue")));

    QQuickItem *page = m_scene->document();
    page->setVisible(false);
    for (const QString &key : InKeys)
        QVERIFY2(!KeyMapper::contains(key), qPrintable(key));
    PresetCells::publishReport(5, true, true);
    // With the subscriptions gone, the report above does not reach the cells.
    QCOMPARE(buttonText(QStringLiteral("load"), 5), QStringLiteral("LOAD"));

    // Drops the earlier requests, so the first number found below comes from showing the page
    // again. value(0) gives 0 on an empty list, which fails the comparison without reading out of
    // range.
    bus.clear();
    page->setVisible(true);
    QCOMPARE(numbersOn(bus, QStringLiteral("getpresetstatus")).value(0), 1);
    PresetCells::publishReport(5, true, true);
    QCOMPARE(buttonText(QStringLiteral("load"), 5), QStringLiteral("LOADED"));

    // Removing the page ends its subscriptions before its control goes.
    m_scene->setShellSource(QString());
    // The scene itself is still alive here, so the checks below concern the removal of the page
    // alone.
    QTRY_VERIFY(!m_scene->document());
    for (const QString &key : InKeys)
        QVERIFY2(!KeyMapper::contains(key), qPrintable(key));
}

void TestPresetPage::imagesAndFontsLoad()
{
    QVERIFY(loadPage(false));
    // A stored preset brings up the stored mark, so its image is needed as well.
    PresetCells::publishReport(1, false, true);
    // Retried, since resources may still be loading when the page first appears.
    QTRY_COMPARE(m_scene->resourcesNotLoaded(), QStringList());
}

QTEST_MAIN(TestPresetPage)
#include "tst_presetpage.moc"
