// The PRESETS page of the real app against the fake mixer playing each model:
// opening the tab and its status poll, the cells' commands, RESET ALL, and
// the mixer's reports shown on the cells.
#include "support/AppSession.h"
#include "support/PresetCells.h"
#include "support/ShellScene.h"

#include <QColor>
#include <QQuickItem>
#include <QtTest>

using Model = AppSession::Model;
using PresetCells::numbers;
using PresetCells::resets;
using PresetCells::statusRequests;

Q_DECLARE_METATYPE(AppSession::Model)

namespace {
const QString KeepAlive = QStringLiteral("KV3T7DRI=1");
// Lines cross the link and a worker thread before the mixer stamps them, and
// the mixer shares the GUI thread with the page being built: a stamp can be
// late by a frame or two, which makes the next step look early. The exact
// spacing is checked at the sender in the wire test.
constexpr int WireJitterMs = 30;
constexpr int LineWaitMs = 5000;
// Longer than any step of either sequence.
constexpr int QuietWatchMs = 300;
// The stored state's colour change on a SAVE button.
constexpr int StoredFadeMs = 2000;

bool isVarne8(Model model)
{
    return model == Model::Varne8;
}

// What the mixer answers to the status poll: (device number, loaded, stored).
struct PresetAnswer
{
    int device;
    bool loaded;
    bool stored;
};

QList<PresetAnswer> answers(Model model)
{
    if (isVarne8(model))
        return {{1, false, true}, {3, true, true}, {7, false, true}};
    return {{1, false, true}, {2, true, true}, {3, false, true}, {5, false, true}, {8, false, true}};
}

QString selectionLine(Model model)
{
    return QStringLiteral("KV3T7EN13=%1").arg(isVarne8(model) ? 15 : 14);
}
} // namespace

class TestE2ePresets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void openTheTab_data();
    void openTheTab();
    void cellCommands_data();
    void cellCommands();
    void resetAll_data();
    void resetAll();
    void mixerReports_data();
    void mixerReports();
    void hiddenPageAndReturn();
    void loadedReportDuringThePoll_data();
    void loadedReportDuringThePoll();
    void cleanupTestCase();

private:
    // Connects as the model (again, when it is another one or fresh is asked),
    // with the mixer answering the status poll, and opens the PRESETS tab.
    bool showPresets(Model model, bool fresh = false);
    void answerStatusPoll(Model model);
    bool waitForPollEnd(Model model);
    // The mixer's received lines without the link's keep-alive.
    QStringList wireLines() const;
    QList<qint64> wireTimes(const QString &prefix) const;
    QQuickItem *cell(const QString &kind, int key) const;
    QQuickItem *button(const QString &kind, int key) const;
    // A cell as the user sees it: its button text, then "disabled", "mark"
    // (the stored image) and "lit" (a coloured reset button) when they apply.
    QString shown(const QString &kind, int key) const;
    void checkShown(const QStringList &expected);
    // The status requests end with one whole run of the poll; any before it
    // are the start of a run that a report began again.
    void checkPoll(const QStringList &lines, const QStringList &run);

    AppSession m_session;
    FakeMixer &m_mixer = m_session.mixer();
    bool m_connected = false;
};

void TestE2ePresets::initTestCase()
{
    APP_SESSION_REQUIRE_PRIVATE_NETWORK();
    QVERIFY(m_session.start());
}

void TestE2ePresets::cleanupTestCase()
{
    m_session.shutdown();
}

void TestE2ePresets::answerStatusPoll(Model model)
{
    const int step = isVarne8(model) ? 2 : 1;
    for (int device : numbers(1, isVarne8(model) ? 11 : 12, step))
        m_mixer.setAutoAnswer(statusRequests({device}).first(),
                              QStringLiteral("KV3T7PRE%1=0,0\r").arg(device).toLatin1());
    for (const PresetAnswer &a : answers(model))
        m_mixer.setAutoAnswer(statusRequests({a.device}).first(),
                              QStringLiteral("KV3T7PRE%1=%2,%3\r").arg(a.device).arg(int(a.loaded)).arg(int(a.stored))
                                  .toLatin1());
}

bool TestE2ePresets::waitForPollEnd(Model model)
{
    const QString last = statusRequests({isVarne8(model) ? 11 : 12}).first();
    if (!m_mixer.waitForLine(last, LineWaitMs))
        return false;
    QTest::qWait(QuietWatchMs);
    return true;
}

bool TestE2ePresets::showPresets(Model model, bool fresh)
{
    if (m_connected && m_session.model() == model && !fresh)
        return true;
    if (m_connected && !m_session.disconnectToDeviceList())
        return false;
    m_connected = false;
    answerStatusPoll(model);
    if (!m_session.connectAs(model, false))
        return false;
    m_connected = true;
    return m_session.selectTab(QStringLiteral("PRESETS")) && waitForPollEnd(model);
}

QStringList TestE2ePresets::wireLines() const
{
    QStringList lines = m_mixer.lineTexts();
    lines.removeAll(KeepAlive);
    return lines;
}

QList<qint64> TestE2ePresets::wireTimes(const QString &prefix) const
{
    QList<qint64> times;
    for (const FakeMixer::Line &line : m_mixer.lines()) {
        if (line.text.startsWith(prefix) && line.text != KeepAlive)
            times << line.atMs;
    }
    return times;
}

QQuickItem *TestE2ePresets::cell(const QString &kind, int key) const
{
    return m_session.findItem(kind + QStringLiteral("Cell_") + QString::number(key));
}

QQuickItem *TestE2ePresets::button(const QString &kind, int key) const
{
    return qobject_cast<QQuickItem *>(ShellScene::findIn(cell(kind, key), QStringLiteral("presetButton")));
}

QString TestE2ePresets::shown(const QString &kind, int key) const
{
    QQuickItem *c = cell(kind, key);
    QQuickItem *b = button(kind, key);
    if (!c || !b || !m_session.visibleOnScreen(c))
        return QStringLiteral("(not shown)");
    QStringList parts{ShellScene::findIn(c, QStringLiteral("presetButtonText"))->property("text").toString()};
    if (b->opacity() < 1.0)
        parts << QStringLiteral("disabled");
    if (QObject *mark = ShellScene::findIn(c, QStringLiteral("storedMark")); mark && mark->property("visible").toBool())
        parts << QStringLiteral("mark");
    if (kind == QLatin1String("reset") && b->property("color").value<QColor>().alpha() > 0)
        parts << QStringLiteral("lit");
    return parts.join(QLatin1Char(' '));
}

// Entries "kind key: shown", e.g. "load 2: LOADED".
void TestE2ePresets::checkShown(const QStringList &expected)
{
    for (const QString &entry : expected) {
        const QString what = entry.section(QLatin1Char(':'), 0, 0);
        const QString kind = what.section(QLatin1Char(' '), 0, 0);
        const int key = what.section(QLatin1Char(' '), 1, 1).toInt();
        const QString look = entry.section(QLatin1String(": "), 1);
        QTRY_COMPARE_WITH_TIMEOUT(shown(kind, key), look, LineWaitMs);
    }
}

void TestE2ePresets::checkPoll(const QStringList &lines, const QStringList &run)
{
    QVERIFY2(lines.size() >= run.size(), qPrintable(lines.join(' ')));
    QCOMPARE(lines.mid(lines.size() - run.size()), run);
    const QStringList before = lines.mid(0, lines.size() - run.size());
    QCOMPARE(before, run.mid(0, before.size()));
}

void TestE2ePresets::openTheTab_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QStringList>("polled");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("screenshot");

    QTest::newRow("Varne-14") << Model::Varne14 << statusRequests(numbers(1, 12)) << numbers(0, 550, 50)
                              << QStringList{"save 1: SAVED mark", "load 1: LOAD", "reset 1: RESET",
                                             "save 2: SAVED mark", "load 2: LOADED", "save 4: SAVE",
                                             "load 4: LOAD disabled", "reset 4: RESET disabled",
                                             "load 8: LOAD", "save 12: SAVE", "load 12: LOAD disabled"}
                              << "presets-varne14.png";
    // The Varne-8's presets 1, 3, 5, 7, 9 and 11 are the rows 1 to 6.
    QTest::newRow("Varne-8") << Model::Varne8 << statusRequests(numbers(1, 11, 2)) << numbers(0, 250, 50)
                             << QStringList{"save 1: SAVED mark", "load 2: LOADED", "reset 2: RESET",
                                            "save 3: SAVE", "load 3: LOAD disabled", "load 4: LOAD",
                                            "save 4: SAVED mark", "reset 6: RESET disabled"}
                             << "presets-varne8.png";
}

void TestE2ePresets::openTheTab()
{
    QFETCH(Model, model);
    QFETCH(QStringList, polled);
    QFETCH(QList<int>, offsets);
    QFETCH(QStringList, cells);
    QFETCH(QString, screenshot);

    if (m_connected)
        QVERIFY(m_session.disconnectToDeviceList());
    m_connected = false;
    answerStatusPoll(model);
    QVERIFY(m_session.connectAs(model, false));
    m_connected = true;
    QVERIFY(!m_session.find(QStringLiteral("presetEnvironment")));

    // The tab's selection, and the page, created now, asks every preset in turn.
    QVERIFY(m_session.selectTab(QStringLiteral("PRESETS")));
    QVERIFY(m_session.visibleOnScreen(m_session.findItem(QStringLiteral("presetEnvironment"))));
    QVERIFY(waitForPollEnd(model));
    QStringList lines = wireLines();
    QCOMPARE(lines.count(selectionLine(model)), 1);
    lines.removeAll(selectionLine(model));
    checkPoll(lines, polled);
    const QString fault =
        PresetCells::timingFault(wireTimes(QStringLiteral("KV3T7PRE")).mid(lines.size() - polled.size()), offsets,
                                 WireJitterMs);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // The rows the model has, and the mixer's answers on their cells.
    const int rows = isVarne8(model) ? 6 : 12;
    for (int key = 1; key <= 12; ++key)
        QCOMPARE(m_session.find(QStringLiteral("presetRowName_%1").arg(key)) != nullptr, key <= rows);
    checkShown(cells);
    QCOMPARE(m_session.findItem(QStringLiteral("resetAllButton"))->opacity(), 1.0);

    // Once the stored presets' buttons have faded to clear.
    QTRY_COMPARE_WITH_TIMEOUT(button(QStringLiteral("save"), 1)->property("color").value<QColor>().alpha(), 0,
                              StoredFadeMs + LineWaitMs);
    QTest::qWait(100);
    QVERIFY(m_session.screenshot(screenshot));
}

void TestE2ePresets::cellCommands_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("Varne-14 SAVE 4") << Model::Varne14 << "save" << 4 << QStringList{"KV3T7PRE4=0,1"}
                                     << QStringList{"save 4: SAVED"};
    QTest::newRow("Varne-14 LOAD 5") << Model::Varne14 << "load" << 5 << QStringList{"KV3T7PRE5=1"}
                                     << QStringList{"load 5: LOADED", "load 2: LOAD"};
    QTest::newRow("Varne-14 RESET 8") << Model::Varne14 << "reset" << 8 << QStringList{"KV3T7PRE8=0,0"}
                                      << QStringList{"reset 8: RESET lit"};
    QTest::newRow("Varne-14 SAVE 12") << Model::Varne14 << "save" << 12 << QStringList{"KV3T7PRE12=0,1"}
                                      << QStringList{"save 12: SAVED"};
    QTest::newRow("Varne-14 LOAD 6, not stored") << Model::Varne14 << "load" << 6 << QStringList()
                                                 << QStringList{"load 6: LOAD disabled"};
    QTest::newRow("Varne-8 SAVE 6") << Model::Varne8 << "save" << 6 << QStringList{"KV3T7PRE11=0,1"}
                                    << QStringList{"save 6: SAVED"};
    QTest::newRow("Varne-8 LOAD 4") << Model::Varne8 << "load" << 4 << QStringList{"KV3T7PRE7=1"}
                                    << QStringList{"load 4: LOADED", "load 2: LOAD"};
    QTest::newRow("Varne-8 RESET 1") << Model::Varne8 << "reset" << 1 << QStringList{"KV3T7PRE1=0,0"}
                                     << QStringList{"reset 1: RESET lit"};
    QTest::newRow("Varne-8 RESET 5, not stored") << Model::Varne8 << "reset" << 5 << QStringList()
                                                 << QStringList{"reset 5: RESET disabled"};
}

void TestE2ePresets::cellCommands()
{
    QFETCH(Model, model);
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, cells);

    QVERIFY(showPresets(model));
    m_mixer.clearLines();
    QQuickItem *b = button(kind, key);
    QVERIFY(b);
    AppSession::click(b);
    if (!sent.isEmpty())
        QVERIFY(m_mixer.waitForLine(sent.last(), LineWaitMs));
    QTest::qWait(QuietWatchMs);
    QCOMPARE(wireLines(), sent);
    checkShown(cells);
}

void TestE2ePresets::resetAll_data()
{
    QTest::addColumn<Model>("model");

    QTest::newRow("Varne-14") << Model::Varne14;
    QTest::newRow("Varne-8") << Model::Varne8;
}

// Presets 1 to 12 on both models, the first at once, then 50 ms and 100 ms steps.
void TestE2ePresets::resetAll()
{
    QFETCH(Model, model);

    QVERIFY(showPresets(model));
    m_mixer.clearLines();
    QQuickItem *resetAllButton = m_session.findItem(QStringLiteral("resetAllButton"));
    QVERIFY(resetAllButton);
    AppSession::click(resetAllButton);
    QVERIFY(m_mixer.waitForLine(QStringLiteral("KV3T7PRE12=0,0"), 1050 + LineWaitMs));
    QTest::qWait(QuietWatchMs);
    QCOMPARE(wireLines(), resets(numbers(1, 12)));
    QList<int> offsets{0};
    for (int n = 2; n <= 12; ++n)
        offsets << 50 + (n - 2) * 100;
    const QString fault = PresetCells::timingFault(wireTimes(QStringLiteral("KV3T7PRE")), offsets, WireJitterMs);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestE2ePresets::mixerReports_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("polled");

    // Each row starts where the one before left the page.
    QTest::newRow("Varne-14 PRE7 stored") << Model::Varne14 << "KV3T7PRE7=0,1"
                                          << QStringList{"save 7: SAVED mark", "load 7: LOAD", "reset 7: RESET"}
                                          << QStringList();
    QTest::newRow("Varne-14 PRE7 loaded") << Model::Varne14 << "KV3T7PRE7=1,1"
                                          << QStringList{"load 7: LOADED", "save 7: SAVED mark"} << QStringList();
    QTest::newRow("Varne-14 PRE1 deleted") << Model::Varne14 << "KV3T7PRE1=0,0"
                                           << QStringList{"save 1: SAVE", "load 1: LOAD disabled",
                                                          "reset 1: RESET disabled"}
                                           << QStringList();
    // A preset loaded on the mixer: shown, and the poll asks from there on.
    QTest::newRow("Varne-14 EN loaded 9") << Model::Varne14 << "KV3T7EN9=14,1,0,0,0"
                                          << QStringList{"load 9: LOADED"} << statusRequests(numbers(9, 12));
    QTest::newRow("Varne-14 PRE13") << Model::Varne14 << "KV3T7PRE13=1,1" << QStringList{"load 12: LOAD disabled"}
                                    << QStringList();
    QTest::newRow("Varne-8 PRE11 stored") << Model::Varne8 << "KV3T7PRE11=0,1"
                                          << QStringList{"save 6: SAVED mark", "load 6: LOAD", "reset 6: RESET"}
                                          << QStringList();
    QTest::newRow("Varne-8 PRE4, no such preset") << Model::Varne8 << "KV3T7PRE4=1,0"
                                                  << QStringList{"save 2: SAVED mark", "load 2: LOADED",
                                                                 "save 3: SAVE"}
                                                  << QStringList();
    QTest::newRow("Varne-8 EN loaded 11") << Model::Varne8 << "KV3T7EN11=15,1,0,0,0"
                                          << QStringList{"load 6: LOADED"} << statusRequests({11});
    QTest::newRow("Varne-8 PRE3 deleted") << Model::Varne8 << "KV3T7PRE3=0,0"
                                          << QStringList{"save 2: SAVE", "load 2: LOAD disabled",
                                                         "reset 2: RESET disabled"}
                                          << QStringList();
}

void TestE2ePresets::mixerReports()
{
    QFETCH(Model, model);
    QFETCH(QString, report);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, polled);

    // A fresh page for each model's first row.
    const bool first = QByteArray(QTest::currentDataTag()).endsWith("stored");
    QVERIFY(showPresets(model, first));
    m_mixer.clearLines();
    // From now on the mixer answers as it reported.
    static const QRegularExpression presetLine(QStringLiteral("^KV3T7PRE(\\d+)="));
    static const QRegularExpression loadedLine(QStringLiteral("^KV3T7EN(\\d+)=1[45],1,"));
    if (const QRegularExpressionMatch m = presetLine.match(report); m.hasMatch())
        m_mixer.setAutoAnswer(statusRequests({m.captured(1).toInt()}).first(), report.toLatin1() + '\r');
    if (const QRegularExpressionMatch m = loadedLine.match(report); m.hasMatch())
        m_mixer.setAutoAnswer(statusRequests({m.captured(1).toInt()}).first(),
                              QStringLiteral("KV3T7PRE%1=1,1\r").arg(m.captured(1)).toLatin1());
    m_mixer.send(report.toLatin1() + '\r');
    checkShown(cells);
    if (!polled.isEmpty())
        QVERIFY(m_mixer.waitForLine(polled.last(), LineWaitMs));
    QTest::qWait(QuietWatchMs);
    QCOMPARE(wireLines(), polled);
}

// Behind another tab the page hears no reports; coming back asks every preset again.
void TestE2ePresets::hiddenPageAndReturn()
{
    QVERIFY(showPresets(Model::Varne14, true));
    QVERIFY(m_session.selectTab(QStringLiteral("MIX")));
    QQuickItem *page = m_session.findItem(QStringLiteral("presetEnvironment"));
    QVERIFY(page);
    QVERIFY(!page->isVisible());
    QObject *loadText = ShellScene::findIn(cell(QStringLiteral("load"), 2), QStringLiteral("presetButtonText"));
    QVERIFY(loadText);
    QCOMPARE(loadText->property("text").toString(), QStringLiteral("LOADED"));
    m_mixer.clearLines();
    m_mixer.send("KV3T7PRE2=0,1\r");
    QTest::qWait(QuietWatchMs);
    QCOMPARE(loadText->property("text").toString(), QStringLiteral("LOADED"));
    QCOMPARE(wireLines(), QStringList());

    QVERIFY(m_session.selectTab(QStringLiteral("PRESETS")));
    QCOMPARE(m_session.findItem(QStringLiteral("presetEnvironment")), page);
    QVERIFY(waitForPollEnd(Model::Varne14));
    QStringList lines = wireLines();
    lines.removeAll(selectionLine(Model::Varne14));
    QCOMPARE(lines, statusRequests(numbers(1, 12)));
    // The mixer still answers preset 2 loaded.
    checkShown({QStringLiteral("load 2: LOADED")});
}

void TestE2ePresets::loadedReportDuringThePoll_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("report");

    QTest::newRow("Varne-14") << Model::Varne14 << "KV3T7EN12=14,1,0,0,0";
    QTest::newRow("Varne-8") << Model::Varne8 << "KV3T7EN11=15,1,0,0,0";
}

// The mixer reports the last preset loaded while the poll has just begun:
// the poll still asks every preset, so every stored one can be loaded.
void TestE2ePresets::loadedReportDuringThePoll()
{
    QFETCH(Model, model);
    QFETCH(QString, report);

    if (m_connected)
        QVERIFY(m_session.disconnectToDeviceList());
    m_connected = false;
    // Every preset stored; the first request also brings the report.
    const int step = isVarne8(model) ? 2 : 1;
    const QList<int> all = numbers(1, isVarne8(model) ? 11 : 12, step);
    for (int device : all)
        m_mixer.setAutoAnswer(statusRequests({device}).first(),
                              QStringLiteral("KV3T7PRE%1=0,1\r").arg(device).toLatin1());
    m_mixer.setAutoAnswer(statusRequests({1}).first(), "KV3T7PRE1=0,1\r" + report.toLatin1() + '\r');
    // The reported preset answers loaded from then on.
    m_mixer.setAutoAnswer(statusRequests({all.last()}).first(),
                          QStringLiteral("KV3T7PRE%1=1,1\r").arg(all.last()).toLatin1());
    QVERIFY(m_session.connectAs(model, false));
    m_connected = true;
    QVERIFY(m_session.selectTab(QStringLiteral("PRESETS")));
    QVERIFY(waitForPollEnd(model));

    QStringList lines = wireLines();
    lines.removeAll(selectionLine(model));
    checkPoll(lines, statusRequests(all));
    const int last = all.size();
    checkShown({QStringLiteral("load %1: LOADED").arg(last)});
    for (int key = 1; key < last; ++key)
        checkShown({QStringLiteral("load %1: LOAD").arg(key)});
    answerStatusPoll(model);
}

QTEST_MAIN(TestE2ePresets)
#include "tst_e2e_presets.moc"
