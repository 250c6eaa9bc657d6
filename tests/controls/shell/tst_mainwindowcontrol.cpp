#include "controls/shell/MainWindowControl.h"
#include "core/DeviceType.h"
#include "core/KeyMapper.h"
#include "core/SettingsParsedData.h"
#include "core/UpdatedSettingValues.h"
#include "support/ConnectedLink.h"
#include "support/StepTiming.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
const QString ChangedLevel = QStringLiteral("changedlevel");
const QString SettingValue = QStringLiteral("settingvalue");

// Records the setting-type selections published on "changedlevel", with the
// time each arrived and whether the message had a QObject parent.
class SelectionRecorder : public QObject
{
public:
    SelectionRecorder()
    {
        clock.start();
        KeyMapper::getInstance()->subscribeToKey(this, &SelectionRecorder::onMessage, ChangedLevel);
    }
    ~SelectionRecorder() override
    {
        KeyMapper::getInstance()->unsubscribeFromKey(this, &SelectionRecorder::onMessage, ChangedLevel);
    }

    void onMessage(QSharedPointer<QObject> data)
    {
        auto message = qSharedPointerCast<UpdatedSettingValues>(data);
        numbers.append(message->channelNumber());
        types.append(int(message->settingValue()));
        times.append(clock.elapsed());
        parented = parented || message->parent();
    }
    void clear()
    {
        numbers.clear();
        types.clear();
        times.clear();
    }

    QElapsedTimer clock;
    QList<int> numbers;
    QList<int> types;
    QList<qint64> times;
    bool parented = false;
};

void publishReportedType(int settingType)
{
    QSharedPointer<QObject> data(new SettingsParsedData);
    qSharedPointerCast<SettingsParsedData>(data)->setChannelSettings(settingType);
    KeyMapper::getInstance()->publish(data, SettingValue);
}

const QList<int> FullMixChain{9, 7, 8, 2, 3, 4, 6, 5, 10, 1};
// Offsets of the chain's selections from the MIX selection, in ms.
const QList<int> MixChainOffsets{0, 100, 200, 400, 600, 800, 1000, 1200, 1400, 1500};
// Qt's coarse timers may fire up to 5% early; a loaded machine makes them late.
constexpr double EarlyFactor = 0.94;
constexpr int LateSlackMs = 1200;
// How long to watch for selections that must not come: longer than any pending step.
constexpr int QuietWatchMs = 450;
const QString SelectionPrefix = QStringLiteral("KV3T7EN13=");
const QString KeepAlive = QStringLiteral("KV3T7DRI=1");
} // namespace

class TestMainWindowControl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void newControlSelectsTypeTwoThenRunsTheMixChain();
    void mixChainStepsAtTheWire();
    void tabSelections_data();
    void tabSelections();
    void leavingMixStopsTheChainAndReturningRestartsIt();
    void reportedTypeSelectsTab_data();
    void reportedTypeSelectsTab();
    void reportedTypesReachOnlyAVisibleLayout();
    void lateAnswersToOwnSelectionsKeepTheTab();
    void tabNamesAndPages();

private:
    void waitForChainEnd(SelectionRecorder &recorder, int count);
    // The selections the mixer received since its lines were last cleared.
    QList<FakeMixer::Line> wireSelections() const;

    ConnectedLink m_wire;
    FakeMixer &m_mixer = m_wire.mixer();
};

void TestMainWindowControl::initTestCase()
{
    QVERIFY(m_wire.open());
    // Without any answer the link gives the mixer up after a few silent periods.
    m_mixer.setAutoAnswer(KeepAlive, (KeepAlive + QLatin1Char('\r')).toLatin1());
}

void TestMainWindowControl::init()
{
    DeviceType::getInstance()->setVarneVersion(false);
}

QList<FakeMixer::Line> TestMainWindowControl::wireSelections() const
{
    QList<FakeMixer::Line> selections;
    for (const FakeMixer::Line &line : m_mixer.lines()) {
        if (line.text.startsWith(SelectionPrefix))
            selections << line;
    }
    return selections;
}

void TestMainWindowControl::waitForChainEnd(SelectionRecorder &recorder, int count)
{
    QTRY_COMPARE_WITH_TIMEOUT(recorder.types.size(), count, 1500 + LateSlackMs + 1000);
}

void TestMainWindowControl::newControlSelectsTypeTwoThenRunsTheMixChain()
{
    SelectionRecorder recorder;
    auto control = std::make_unique<MainWindowControl>();
    QSignalSpy busy(control.get(), &MainWindowControl::busyIndicatorVisibleChanged);

    // Both selections are published by the constructor itself.
    QCOMPARE(recorder.types, (QList<int>{2, 9}));
    QVERIFY(control->busyIndicatorVisible());
    QCOMPARE(control->activeTab(), QStringLiteral("MIX"));

    waitForChainEnd(recorder, 11);
    QCOMPARE(recorder.types, QList<int>{2} + FullMixChain);
    QCOMPARE(recorder.numbers, QVector<int>(11, 13).toList());
    QVERIFY2(!recorder.parented, "a selection message had a QObject parent");

    const qint64 start = recorder.times.at(1);
    for (int i = 1; i < MixChainOffsets.size(); ++i) {
        const qint64 offset = recorder.times.at(i + 1) - start;
        const qint64 gap = recorder.times.at(i + 1) - recorder.times.at(i);
        const int expectedGap = MixChainOffsets.at(i) - MixChainOffsets.at(i - 1);
        QVERIFY2(gap >= expectedGap * EarlyFactor,
                 qPrintable(QStringLiteral("step %1 came %2 ms after the previous one").arg(i).arg(gap)));
        QVERIFY2(offset <= MixChainOffsets.at(i) + LateSlackMs,
                 qPrintable(QStringLiteral("step %1 came at %2 ms").arg(i).arg(offset)));
    }
    QVERIFY(!control->busyIndicatorVisible());
    QCOMPARE(busy.count(), 1);

    // The chain ends after its last step.
    QTest::qWait(QuietWatchMs);
    QCOMPARE(recorder.types.size(), 11);
}

// Each step of the chain judged by its median over several chains, at the
// mixer's own clock.
void TestMainWindowControl::mixChainStepsAtTheWire()
{
    constexpr int Chains = 5;
    const QList<int> expected = QList<int>{2} + FullMixChain;
    QVector<QList<qint64>> steps(MixChainOffsets.size() - 1);
    for (int chain = 0; chain < Chains; ++chain) {
        m_mixer.clearLines();
        auto control = std::make_unique<MainWindowControl>();
        QVERIFY(m_mixer.waitInEventLoop([&] { return wireSelections().size() >= expected.size(); },
                                        MixChainOffsets.last() + LateSlackMs + 1000));
        control.reset();
        const QList<FakeMixer::Line> lines = wireSelections();
        QList<int> types;
        for (const FakeMixer::Line &line : lines)
            types << line.text.mid(SelectionPrefix.size()).toInt();
        QCOMPARE(types, expected);
        // lines[1] is the MIX selection, the chain's start.
        for (int i = 1; i < MixChainOffsets.size(); ++i)
            steps[i - 1] << lines.at(i + 1).atMs - lines.at(i).atMs;
    }
    for (int i = 1; i < MixChainOffsets.size(); ++i) {
        const QString fault =
            StepTiming::medianFault(steps.at(i - 1), MixChainOffsets.at(i) - MixChainOffsets.at(i - 1));
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("from type %1 to type %2: %3")
                                                 .arg(FullMixChain.at(i - 1)).arg(FullMixChain.at(i)).arg(fault)));
    }
}

void TestMainWindowControl::tabSelections_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("ROUTE, Varne-14") << false << "ROUTE" << QList<int>{12, 11};
    QTest::newRow("ROUTE, Varne-8") << true << "ROUTE" << QList<int>{12, 11};
    QTest::newRow("PRESETS, Varne-14") << false << "PRESETS" << QList<int>{14};
    QTest::newRow("PRESETS, Varne-8") << true << "PRESETS" << QList<int>{15};
    QTest::newRow("EQUALIZER, Varne-14") << false << "EQUALIZER" << QList<int>{13};
    QTest::newRow("EQUALIZER, Varne-8") << true << "EQUALIZER" << QList<int>{13};
    QTest::newRow("MIX, current") << false << "MIX" << QList<int>{};
    QTest::newRow("not a tab") << false << "mix" << QList<int>{};
}

void TestMainWindowControl::tabSelections()
{
    QFETCH(bool, varne8);
    QFETCH(QString, tab);
    QFETCH(QList<int>, expected);

    DeviceType::getInstance()->setVarneVersion(varne8);
    SelectionRecorder startup;
    auto control = std::make_unique<MainWindowControl>();
    if (tab == QLatin1String("MIX"))
        waitForChainEnd(startup, 11);
    SelectionRecorder recorder;
    const bool leavesMix = tab != QLatin1String("MIX");

    control->buttonClicked(tab);
    QCOMPARE(control->activeTab(), tab);
    if (!expected.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(recorder.types.size(), expected.size(), 50 + LateSlackMs + 500);
    QTest::qWait(QuietWatchMs);
    // Leaving MIX at once means none of its chain follows.
    QCOMPARE(recorder.types, expected);
    if (expected.size() == 2) {
        const qint64 gap = recorder.times.at(1) - recorder.times.at(0);
        QVERIFY2(gap >= 50 * EarlyFactor && gap <= 50 + LateSlackMs,
                 qPrintable(QStringLiteral("second ROUTE selection after %1 ms").arg(gap)));
    }
    if (leavesMix)
        QVERIFY(!control->busyIndicatorVisible());

    // A click on the tab that is now current sends nothing.
    recorder.clear();
    control->buttonClicked(tab);
    QTest::qWait(100);
    QCOMPARE(recorder.types, QList<int>{});
}

void TestMainWindowControl::leavingMixStopsTheChainAndReturningRestartsIt()
{
    SelectionRecorder recorder;
    auto control = std::make_unique<MainWindowControl>();
    QSignalSpy tabs(control.get(), &MainWindowControl::activeTabChanged);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.types.size(), 4, 200 + LateSlackMs + 500);
    QCOMPARE(recorder.types, (QList<int>{2, 9, 7, 8}));

    control->buttonClicked(QStringLiteral("ROUTE"));
    QCOMPARE(tabs.count(), 1);
    QVERIFY(!control->busyIndicatorVisible());
    QTRY_COMPARE_WITH_TIMEOUT(recorder.types.size(), 6, 50 + LateSlackMs + 500);
    // The next steps were due 200 ms apart: none of them may come.
    QTest::qWait(QuietWatchMs + 200);
    QCOMPARE(recorder.types, (QList<int>{2, 9, 7, 8, 12, 11}));

    recorder.clear();
    control->buttonClicked(QStringLiteral("MIX"));
    QVERIFY(control->busyIndicatorVisible());
    waitForChainEnd(recorder, FullMixChain.size());
    QCOMPARE(recorder.types, FullMixChain);
    QVERIFY(recorder.times.last() - recorder.times.first() >= 1500 * EarlyFactor);
    QVERIFY(!control->busyIndicatorVisible());
}

void TestMainWindowControl::reportedTypeSelectsTab_data()
{
    QTest::addColumn<bool>("varne8");
    QTest::addColumn<QString>("startTab");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QString>("expectedTab");
    QTest::addColumn<int>("firstSelection");

    for (bool varne8 : {false, true}) {
        const QString model = varne8 ? QStringLiteral("Varne-8") : QStringLiteral("Varne-14");
        auto row = [&](const char *name, const QString &start, int type, const QString &tab, int first) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), model)))
                << varne8 << start << type << tab << first;
        };
        row("1 -> MIX", "PRESETS", 1, "MIX", 9);
        row("10 -> MIX", "ROUTE", 10, "MIX", 9);
        row("11 -> ROUTE", "MIX", 11, "ROUTE", 12);
        row("12 -> ROUTE", "EQUALIZER", 12, "ROUTE", 12);
        row("13 -> EQUALIZER", "MIX", 13, "EQUALIZER", 13);
        row("15 -> PRESETS", "MIX", 15, "PRESETS", varne8 ? 15 : 14);
        row("12 while ROUTE", "ROUTE", 12, "ROUTE", -1);
        row("3 while MIX", "MIX", 3, "MIX", -1);
        row("0 no tab", "PRESETS", 0, "PRESETS", -1);
        row("16 no tab", "PRESETS", 16, "PRESETS", -1);
    }
    QTest::newRow("14 Varne-14 no tab") << false << "PRESETS" << 14 << "PRESETS" << -1;
    QTest::newRow("14 Varne-8 -> EQUALIZER") << true << "PRESETS" << 14 << "EQUALIZER" << 13;
}

void TestMainWindowControl::reportedTypeSelectsTab()
{
    QFETCH(bool, varne8);
    QFETCH(QString, startTab);
    QFETCH(int, reported);
    QFETCH(QString, expectedTab);
    QFETCH(int, firstSelection);

    DeviceType::getInstance()->setVarneVersion(varne8);
    auto control = std::make_unique<MainWindowControl>();
    control->pageVisibilityChanged(true);
    control->buttonClicked(startTab);
    QCOMPARE(control->activeTab(), startTab);
    QSignalSpy tabs(control.get(), &MainWindowControl::activeTabChanged);
    QSignalSpy stored(control.get(), &MainWindowControl::settingValueChanged);
    SelectionRecorder recorder;

    publishReportedType(reported);
    QCOMPARE(control->settingValue(), reported);
    QCOMPARE(stored.count(), reported == 2 ? 0 : 1);
    QCOMPARE(control->activeTab(), expectedTab);
    QCOMPARE(tabs.count(), expectedTab == startTab ? 0 : 1);
    // The tab change selects like a click, at once.
    if (firstSelection < 0)
        QCOMPARE(recorder.types, QList<int>{});
    else
        QCOMPARE(recorder.types.value(0), firstSelection);

    // The same type again is neither stored anew nor selected again.
    recorder.clear();
    publishReportedType(reported);
    QCOMPARE(stored.count(), reported == 2 ? 0 : 1);
    QCOMPARE(recorder.types, QList<int>{});
    control->pageVisibilityChanged(false);
}

void TestMainWindowControl::reportedTypesReachOnlyAVisibleLayout()
{
    auto control = std::make_unique<MainWindowControl>();
    control->buttonClicked(QStringLiteral("PRESETS"));

    // Counted as hidden until the document says otherwise.
    publishReportedType(12);
    QCOMPARE(control->settingValue(), 2);
    QCOMPARE(control->activeTab(), QStringLiteral("PRESETS"));

    control->pageVisibilityChanged(true);
    control->pageVisibilityChanged(true);
    publishReportedType(13);
    QCOMPARE(control->activeTab(), QStringLiteral("EQUALIZER"));

    // One hide ends the subscription, however often visibility was reported.
    control->pageVisibilityChanged(false);
    QVERIFY(!KeyMapper::contains(SettingValue));
    publishReportedType(12);
    QCOMPARE(control->activeTab(), QStringLiteral("EQUALIZER"));

    // A control destroyed while subscribed leaves no subscription behind.
    control->pageVisibilityChanged(true);
    QVERIFY(KeyMapper::contains(SettingValue));
    control.reset();
    QVERIFY(!KeyMapper::contains(SettingValue));
}

// A mixer that answers every selection with that type's values. The answers
// to the MIX chain's last selection and to a tab click right after it meet in
// one flush of the link: the late MIX answer must not pull the user back to
// MIX (which would select MIX again, whose answers meet the next ones...).
// A type the mixer reports on its own is still followed.
void TestMainWindowControl::lateAnswersToOwnSelectionsKeepTheTab()
{
    FakeMixer &mixer = m_mixer;
    // What earlier cases sent arrives first, unanswered.
    mixer.clearLines();
    m_wire.linesSoFar();
    const auto answer = [](int type, int firstChannel, int lastChannel) {
        QByteArray bytes;
        for (int channel = firstChannel; channel <= lastChannel; ++channel)
            bytes += QStringLiteral("KV3T7EN%1=%2,1,0,0,0\r").arg(channel).arg(type).toLatin1();
        return bytes;
    };
    for (int type : FullMixChain)
        mixer.setAutoAnswer(QStringLiteral("KV3T7EN13=%1").arg(type), answer(type, 17, 22));
    mixer.setAutoAnswer(QStringLiteral("KV3T7EN13=13"), answer(13, 1, 12));

    mixer.clearLines();
    auto control = std::make_unique<MainWindowControl>();
    control->pageVisibilityChanged(true);
    QVERIFY(mixer.waitForLine(QStringLiteral("KV3T7EN13=1"), 1500 + LateSlackMs + 1000));
    mixer.clearLines();
    control->buttonClicked(QStringLiteral("EQUALIZER"));
    QTest::qWait(1000);
    QCOMPARE(control->activeTab(), QStringLiteral("EQUALIZER"));
    QCOMPARE(m_wire.linesSoFar(), QStringList{QStringLiteral("KV3T7EN13=13")});

    // Reported by the mixer unasked: the tab follows.
    mixer.clearLines();
    mixer.send(answer(11, 1, 1));
    QTRY_COMPARE(control->activeTab(), QStringLiteral("ROUTE"));
    QTest::qWait(QuietWatchMs);
    QCOMPARE(m_wire.linesSoFar(), (QStringList{QStringLiteral("KV3T7EN13=12"), QStringLiteral("KV3T7EN13=11")}));
    control->pageVisibilityChanged(false);
    for (int type : FullMixChain + QList<int>{13})
        mixer.removeAutoAnswer(QStringLiteral("KV3T7EN13=%1").arg(type));
}

void TestMainWindowControl::tabNamesAndPages()
{
    MainWindowControl control;
    QCOMPARE(control.mainTabButtonNames().toStringList(),
             (QStringList{"MIX", "ROUTE", "PRESETS", "EQUALIZER"}));
    // Every tab name the control offers has a page.
    for (const QString &tab : control.mainTabButtonNames().toStringList())
        QVERIFY2(!control.getActivePage(tab).isEmpty(), qPrintable(tab));
    QCOMPARE(control.getActivePage(QStringLiteral("ROUTE")),
             QStringLiteral("qrc:/UI/Qml/Screens/RoutingToRecSettings.qml"));
    QCOMPARE(control.getActivePage(QStringLiteral("Digital")), QString());
}

QTEST_GUILESS_MAIN(TestMainWindowControl)
#include "tst_mainwindowcontrol.moc"
