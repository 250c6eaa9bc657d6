// The real app against a mixer that keeps its state, driven by random user
// gestures on every page (slow and fast drags with frames drawn between,
// clicks, typed levels and labels) mixed with the mixer's own reports and a
// lost connection per round, on both models with and without Dante. Checked
// throughout: no line for a device channel or setting the model lacks, no line
// while not connected, a drag never moves its value against the pointer, a
// gesture changes at the mixer only what it touched and the screen then shows
// what the mixer holds. After a quiet moment every page in turn, once its
// refresh ran, must show exactly what the mixer holds.
//
// VARNE_GESTURE_SEED replays a run (its seed is printed); VARNE_GESTURE_SECONDS
// sets the time of gestures over the four rounds (default 14, about 60 s in
// all; lost connections come on top). Each round must end within
// QTEST_FUNCTION_TIMEOUT (ms, 300 s by default): past about 12 minutes of
// gestures raise it too.
#include "controls/shell/QmlAttributes.h"
#include "core/Constants.h"
#include "device/TcpAdaptor.h"
#include "support/AppSession.h"
#include "support/EqualizerPageItems.h"
#include "support/MixerModel.h"
#include "support/RouteControls.h"
#include "support/ShellScene.h"

#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace {
using Model = AppSession::Model;

constexpr int DefaultSeconds = 14;
// Bounds of one round, whatever the clock says.
constexpr int MaxGesturesPerRound = 2000;
constexpr int SettleWaitMs = 1500;
// The app passes the mixer's "EN" lines on in batches 100 ms apart.
constexpr int BatchMs = 150;

const QStringList Tabs{QStringLiteral("MIX"), QStringLiteral("ROUTE"), QStringLiteral("EQUALIZER"),
                       QStringLiteral("PRESETS")};
const QString Prefix = QLatin1String(Constants::SettingsPrefix);

QString received(const char *command)
{
    return QString::fromLatin1(command).chopped(1);
}

bool isLinkTraffic(const QString &line)
{
    return line == received(Constants::RemoteControlRequest) || line == received(Constants::RequestInputLevels)
           || line.endsWith(QLatin1Char('?'));
}

QQuickItem *in(QObject *parent, const QString &name)
{
    return qobject_cast<QQuickItem *>(ShellScene::findIn(parent, name));
}

// The first item below (or at) `from` that has the property.
QQuickItem *withProperty(QQuickItem *from, const char *property)
{
    if (!from)
        return nullptr;
    if (from->property(property).isValid())
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = withProperty(child, property))
            return found;
    }
    return nullptr;
}

// The value the place of a slider's grip stands for, read from the grip's
// geometry as the user sees it; the slider's own drag state is not asked.
// nullopt when the slider lacks what it takes to read it.
std::optional<int> valueUnderGrip(QQuickItem *slider)
{
    if (!slider)
        return std::nullopt;
    QQuickItem *grip = nullptr;
    for (QQuickItem *child : slider->childItems()) {
        if (child->objectName() == QLatin1String("sliderGrip") || child->objectName() == QLatin1String("panSliderGrip"))
            grip = child;
    }
    const QVariant vertical = slider->property("vertical");
    const QVariant travel = slider->property("travel");
    const QVariant range = slider->property("range");
    const QVariant minValue = slider->property("minValue");
    if (!grip || !vertical.isValid() || !travel.isValid() || !range.isValid() || !minValue.isValid()
        || travel.toDouble() <= 0)
        return std::nullopt;
    const double along = vertical.toBool() ? travel.toDouble() - (grip->y() + grip->height() / 2) : grip->x();
    return qRound(minValue.toDouble() + along * range.toDouble() / travel.toDouble());
}

// What one gesture touches: where the screen shows it and where the mixer keeps it.
struct Touched
{
    QString what;                     // for the messages, e.g. "Input 3 level"
    std::function<int()> shown;       // the value the screen shows
    std::function<std::optional<int>()> underGrip; // while held: the value the grip's place stands for
    std::function<int()> held;        // the value the mixer holds (when the key has a channel)
    std::function<bool()> operable;   // whether the control takes input
    QStringList keys;                 // the mixer's state keys it may change
    bool hasChannel = true;           // the key has a device channel on this model
    int wireChannel = -1;             // the channel of its value lines, for drags
};
} // namespace

Q_DECLARE_METATYPE(Model)

class TestGestures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rounds_data();
    void rounds();
    void cleanup();
    void cleanupTestCase();

private:
    // Device channel of a channel key, if the model has one.
    std::optional<int> deviceChannel(int key) const;
    QString keyName(int key) const;

    void fault(const QString &kind, const QString &detail);
    bool settle();
    QQuickItem *item(const QString &name) const { return m_session.findItem(name); }
    QString activeTab() const { return m_session.activeTab(); }
    bool linkConnected() const;
    // Waits until the mixer's answers are out and the app has taken them.
    void quiet(int extraMs = BatchMs);
    QPoint clampToWindow(const QPointF &scenePoint) const;

    // One random step of the round.
    void step();
    void gestureOnPage();
    void mixGesture();
    void routeGesture();
    void equalizerGesture();
    void presetGesture();
    void clickTab(const QString &tab);
    void reports(const QString &page, int count);
    void loseConnection();
    bool connect(Model model, bool dante);

    // A slow (many small moves, a frame after each) or fast drag of the grip
    // along `direction` (unit vector in scene coordinates); the value must not
    // move against `sign` (+1: the value grows the way the pointer goes).
    void drag(QQuickItem *grip, const QPointF &direction, double distance, int moves, bool slow,
              const Touched &touched, int sign, const std::function<void(int)> &whileHeld = {});
    void turnKnob(QQuickItem *wheel, const Touched &touched);
    void click(QQuickItem *target);
    void typeInto(QQuickItem *editor, const QString &text);
    // After a gesture: the mixer changed only what it touched, and the screen shows what the mixer holds.
    void checkAfter(const QString &gesture, const Touched &touched, const QMap<QString, int> &before,
                    int shownBefore);
    void checkFaultsOfModel();
    // The last lines both ways, with their times, for the messages.
    void logWire(const QString &entry);
    QString wireTail() const;
    // Selections without end (the tab shell following the answers to its own
    // selections back and forth) are a fault; the mixer then holds its answers
    // a moment so that the run can go on.
    void watchSelections(const QString &line);

    // MIX page pieces.
    QList<QQuickItem *> shownColumns() const;
    Touched levelOf(QQuickItem *column);
    Touched muteOf(QQuickItem *column);
    Touched wheelOf(QQuickItem *column, int index);
    Touched panOf(QQuickItem *column);
    Touched buttonOf(QQuickItem *column, const char *name, int type);
    Touched routeCell(const QString &column, int key);
    Touched band(QQuickItem *strip);

    // The final look at every page.
    void compareAll();
    void compareMix();
    void compareRoute();
    void compareEqualizer();
    void comparePresets();
    void compare(const Touched &t);
    // Waits until the mixer has been asked the question for every number since line `from`.
    void waitForQuestions(int from, const QString &question, const QList<int> &numbers);

    AppSession m_session;
    MixerModel *m_model = nullptr;
    QRandomGenerator m_random;
    quint32 m_seed = 0;
    quint32 m_roundSeed = 0;
    int m_seconds = DefaultSeconds;
    bool m_varne8 = false;
    bool m_dante = false;
    bool m_lost = false;
    bool m_routeSeen = false;
    QElapsedTimer m_roundClock;
    qint64 m_lossMs = 0; // of the round's time, spent losing and regaining the connection
    QList<qint64> m_lossesAtMs;
    QStringList m_lostLines;
    int m_connectionStart = -1;
    QStringList m_roundLines;
    QStringList m_reportedKeys; // what the mixer itself changed during a drag
    QList<qint64> m_selectionTimes;
    QStringList m_wire;
    QElapsedTimer m_clock;

    QMap<QString, QStringList> m_faults; // kind -> details
    int m_gestures = 0;
    int m_reports = 0;
    int m_checked = 0;
    int m_linesSeen = 0;
    int m_losses = 0;
};

void TestGestures::initTestCase()
{
    APP_SESSION_REQUIRE_PRIVATE_NETWORK();
    bool ok = false;
    // Seeds take all 32 bits; an int reading would refuse half of them.
    m_seed = qEnvironmentVariable("VARNE_GESTURE_SEED").toUInt(&ok);
    if (!ok)
        m_seed = QRandomGenerator::global()->generate();
    const int seconds = qEnvironmentVariableIntValue("VARNE_GESTURE_SECONDS", &ok);
    if (ok && seconds > 0)
        m_seconds = seconds;
    qInfo("seed %u (replay with VARNE_GESTURE_SEED=%u), %d s of gestures", m_seed, m_seed, m_seconds);
    m_model = new MixerModel(m_session.mixer(), this);
    QObject::connect(&m_session.mixer(), &FakeMixer::lineReceived, this, [this](const QString &line) {
        ++m_linesSeen;
        m_roundLines.append(line);
        logWire(QStringLiteral("app: ") + line);
        watchSelections(line);
        if (m_lost)
            m_lostLines.append(line);
    });
    QObject::connect(m_model, &MixerModel::lineSent, this,
                     [this](const QString &line) { logWire(QStringLiteral("mixer: ") + line); });
    QObject::connect(&m_session.mixer(), &FakeMixer::clientConnected, this,
                     [this] { m_connectionStart = m_roundLines.size(); });
    QVERIFY(m_session.start());
}

void TestGestures::cleanupTestCase()
{
    qInfo("%d gestures, %d mixer reports, %d lines received and followed, %d checks of the screen against the "
          "mixer, %d connections lost",
          m_gestures, m_reports, m_linesSeen, m_checked, m_losses);
    m_session.shutdown();
}

void TestGestures::cleanup()
{
    m_lost = false;
    if (QTest::currentTestFailed())
        qWarning("seed %u: replay with VARNE_GESTURE_SEED=%u", m_seed, m_seed);
}

std::optional<int> TestGestures::deviceChannel(int key) const
{
    if (!m_varne8) {
        if (key >= 19 && key <= 22 && !m_dante)
            return std::nullopt;
        return key;
    }
    if (key >= 1 && key <= 6)
        return 2 * key - 1;
    if (key == 14)
        return 15;
    if (key == 17)
        return 17;
    if (key == 18)
        return 19;
    return std::nullopt;
}

QString TestGestures::keyName(int key) const
{
    if (key <= 12)
        return QStringLiteral("Input %1").arg(key);
    if (key == 14 || key == 15)
        return QStringLiteral("Out %1").arg(key - 13);
    if (key == 17 || key == 18)
        return key == 17 ? QStringLiteral("USB L") : QStringLiteral("USB R");
    return QStringLiteral("Dante %1").arg(key - 18);
}

void TestGestures::fault(const QString &kind, const QString &detail)
{
    QStringList &list = m_faults[kind];
    if (list.size() < 4)
        list.append(detail);
    else if (list.size() == 4)
        list.append(QStringLiteral("..."));
}

bool TestGestures::settle()
{
    QSignalSpy drawn(m_session.view(), &QQuickWindow::frameSwapped);
    m_session.view()->update();
    return drawn.wait(2000);
}

bool TestGestures::linkConnected() const
{
    return TcpAdaptor::getInstance()->connectionState() == QLatin1String(Constants::Connected);
}

void TestGestures::quiet(int extraMs)
{
    // An answer may follow the app's reaction to an answer (a tab change, a question).
    for (int i = 0; i < 3; ++i) {
        const bool pending = !m_model->answersSent();
        (void)QTest::qWaitFor([this] { return m_model->answersSent(); }, SettleWaitMs);
        if (i > 0 && !pending)
            break;
        QTest::qWait(extraMs);
    }
}

QPoint TestGestures::clampToWindow(const QPointF &p) const
{
    const QSize size = m_session.view()->size();
    return QPoint(qBound(1, int(p.x()), size.width() - 2), qBound(1, int(p.y()), size.height() - 2));
}

void TestGestures::watchSelections(const QString &line)
{
    if (!line.startsWith(Prefix + QLatin1String("13=")))
        return;
    if (!m_clock.isValid())
        m_clock.start();
    m_selectionTimes.append(m_clock.elapsed());
    while (!m_selectionTimes.isEmpty() && m_selectionTimes.first() < m_clock.elapsed() - 2000)
        m_selectionTimes.removeFirst();
    // The MIX refresh chain is ten in 1.3 s; a user's presses add a few.
    if (m_selectionTimes.size() > 40) {
        const QStringList recent = m_roundLines.mid(m_roundLines.size() - 12);
        fault(QStringLiteral("the app selects setting types without end"),
              QStringLiteral("more than 40 selections in 2 s, tab %1, last lines %2").arg(activeTab(), recent.join(' ')));
        m_selectionTimes.clear();
        m_model->holdAnswers(1000);
    }
}

void TestGestures::logWire(const QString &entry)
{
    if (!m_clock.isValid())
        m_clock.start();
    m_wire.append(QStringLiteral("%1 ms %2").arg(m_clock.elapsed()).arg(entry));
    if (m_wire.size() > 40)
        m_wire.removeFirst();
}

QString TestGestures::wireTail() const
{
    return QStringLiteral("\n      last lines: ") + m_wire.mid(qMax(0, m_wire.size() - 16)).join(QStringLiteral("\n        "));
}

void TestGestures::checkFaultsOfModel()
{
    for (const QString &f : m_model->faults())
        fault(QStringLiteral("a line the mixer has no place for"), f);
    m_model->clearFaults();
}

// ---------------------------------------------------------------------------
// Rounds

void TestGestures::rounds_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<bool>("dante");
    QTest::newRow("Varne-14") << Model::Varne14 << false;
    QTest::newRow("Varne-14 with Dante") << Model::Varne14 << true;
    QTest::newRow("Varne-8") << Model::Varne8 << false;
    QTest::newRow("Varne-8 with Dante") << Model::Varne8 << true;
}

bool TestGestures::connect(Model model, bool dante)
{
    m_lost = false;
    m_connectionStart = -1;
    if (!m_session.connectAs(model, dante))
        return false;
    // The model's own answer to the model test replaces the session's.
    m_session.mixer().removeAutoAnswer(received(Constants::SelectPresetType8));
    m_routeSeen = false;
    // A new connection starts with the connection sequence, nothing held over.
    const QStringList first = m_roundLines.mid(qMax(0, m_connectionStart), 3);
    const QStringList sequence{received(Constants::RemoteControlRequest), received(Constants::QueryDanteChannel),
                               received(Constants::SelectPresetType8)};
    if (m_connectionStart < 0 || first != sequence)
        fault(QStringLiteral("a connection does not start with its sequence"), first.join(' '));
    return true;
}

void TestGestures::rounds()
{
    QFETCH(Model, model);
    QFETCH(bool, dante);
    m_varne8 = model == Model::Varne8;
    m_dante = dante;
    m_faults.clear();
    m_roundLines.clear();
    m_roundSeed = m_seed ^ (0x9e3779b9u * quint32(1 + 2 * int(m_varne8) + int(dante)));
    qInfo("round seed %u", m_roundSeed);
    m_random.seed(m_roundSeed);

    QElapsedTimer phase;
    phase.start();
    if (m_session.find(QStringLiteral("mainWindowControl")))
        QVERIFY(m_session.disconnectToDeviceList());
    m_model->reset(m_varne8, m_dante);
    m_model->randomize(m_random);
    QVERIFY(connect(model, dante));

    const qint64 budgetMs = qint64(m_seconds) * 1000 / 4;
    // A lost connection in one round the seed picks, and one in every round for
    // every 20 s of a longer run. Regaining it takes seconds that do not count
    // as the round's gesture time.
    const int index = 2 * int(m_varne8) + int(dante);
    const int losses = qMax(int(m_seed % 4) == index ? 1 : 0, int(budgetMs / 20000));
    m_lossesAtMs.clear();
    for (int i = 0; i < losses; ++i)
        m_lossesAtMs.append(budgetMs * 4 / 5 * i / losses + m_random.bounded(int(budgetMs * 4 / 5 / losses)));
    std::sort(m_lossesAtMs.begin(), m_lossesAtMs.end());
    const qint64 connectMs = phase.restart();
    m_roundClock.start();
    m_lossMs = 0;
    int steps = 0;
    while (m_roundClock.elapsed() - m_lossMs < budgetMs && steps < MaxGesturesPerRound && !QTest::currentTestFailed()) {
        step();
        ++steps;
    }
    QVERIFY(!QTest::currentTestFailed());
    const qint64 stepsMs = phase.restart();

    // The quiet moment, then every page in turn.
    quiet(300);
    checkFaultsOfModel();
    compareAll();
    checkFaultsOfModel();
    qInfo("%d steps; %lld ms to connect, %lld ms of steps, %lld ms for the final look", steps, connectMs, stepsMs,
          phase.elapsed());

    QStringList report;
    for (auto it = m_faults.cbegin(); it != m_faults.cend(); ++it)
        report.append(QStringLiteral("%1:\n    %2").arg(it.key(), it.value().join(QStringLiteral("\n    "))));
    QVERIFY2(m_faults.isEmpty(), qPrintable(QStringLiteral("seed %1 (round seed %2): %3 kinds of fault\n  %4")
                                                .arg(m_seed)
                                                .arg(m_roundSeed)
                                                .arg(m_faults.size())
                                                .arg(report.join(QStringLiteral("\n  ")))));
}

void TestGestures::step()
{
    if (!m_lossesAtMs.isEmpty() && m_roundClock.elapsed() - m_lossMs >= m_lossesAtMs.first()) {
        m_lossesAtMs.removeFirst();
        const qint64 lossStart = m_roundClock.elapsed();
        loseConnection();
        m_lossMs += m_roundClock.elapsed() - lossStart;
        return;
    }
    const int roll = m_random.bounded(100);
    QString page = activeTab();
    if (roll < 8) {
        clickTab(Tabs.at(m_random.bounded(Tabs.size())));
    } else if (roll < 20) {
        // Now and then a report of another page's, which takes the app there.
        if (m_random.bounded(10) == 0)
            page = Tabs.at(m_random.bounded(Tabs.size()));
        reports(page, 1 + m_random.bounded(3));
    } else {
        gestureOnPage();
    }
    checkFaultsOfModel();
}

void TestGestures::gestureOnPage()
{
    ++m_gestures;
    const QString page = activeTab();
    if (page == QLatin1String("MIX"))
        mixGesture();
    else if (page == QLatin1String("ROUTE"))
        routeGesture();
    else if (page == QLatin1String("EQUALIZER"))
        equalizerGesture();
    else if (page == QLatin1String("PRESETS"))
        presetGesture();
}

void TestGestures::clickTab(const QString &tab)
{
    ++m_gestures;
    QQuickItem *button = item(QStringLiteral("tab_") + tab);
    if (!button)
        return;
    const bool routeFirst = tab == QLatin1String("ROUTE") && !m_routeSeen;
    click(button);
    if (routeFirst && linkConnected()) {
        m_routeSeen = true;
        // At once, before the page's first answers: a cell click must not drop a routing nobody touched.
        (void)QTest::qWaitFor([this] { return item(QStringLiteral("out1Cell_1")) != nullptr; }, SettleWaitMs);
        QTest::qWait(60); // the page's second selection
        if (m_random.bounded(2) == 0) {
            ++m_gestures;
            routeGesture();
            return;
        }
    }
    quiet();
}

void TestGestures::reports(const QString &page, int count)
{
    if (!linkConnected())
        return;
    for (int i = 0; i < count; ++i) {
        m_model->reportRandom(m_random, page);
        ++m_reports;
    }
    quiet();
}

void TestGestures::loseConnection()
{
    ++m_losses;
    FakeMixer &mixer = m_session.mixer();
    quiet();
    const bool halfLine = m_random.bounded(2) == 0;
    m_lost = true;
    m_lostLines.clear();
    if (halfLine) {
        const QByteArray report = (m_model->settingLine(1, 1, 33)).toLatin1() + '\r';
        mixer.send(report.left(report.size() / 2));
    }
    mixer.closeConnection();
    QVERIFY(mixer.waitForDisconnection(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!linkConnected(), 5000);
    // The user goes on; nothing may reach the mixer, now or after the reconnection.
    for (int i = 0, n = 2 + m_random.bounded(4); i < n; ++i) {
        gestureOnPage();
        QVERIFY(!QTest::currentTestFailed());
    }
    QVERIFY(m_session.disconnectToDeviceList());
    if (!m_lostLines.isEmpty())
        fault(QStringLiteral("lines while not connected"), m_lostLines.join(' '));
    QVERIFY(connect(m_varne8 ? Model::Varne8 : Model::Varne14, m_dante));
    quiet();
}

// ---------------------------------------------------------------------------
// Gestures

void TestGestures::click(QQuickItem *target)
{
    if (!target)
        return;
    settle();
    AppSession::click(target);
    settle();
}

void TestGestures::typeInto(QQuickItem *editor, const QString &text)
{
    click(editor);
    if (!editor->hasActiveFocus())
        return;
    for (const QChar c : text)
        QTest::keyClick(m_session.view(), c.toLatin1());
    QTest::keyClick(m_session.view(), Qt::Key_Return);
    settle();
}

void TestGestures::drag(QQuickItem *grip, const QPointF &direction, double distance, int moves, bool slow,
                        const Touched &touched, int sign, const std::function<void(int)> &whileHeld)
{
    if (!grip || !grip->isVisible())
        return;
    settle();
    QWindow *window = m_session.view();
    const QPointF start = grip->mapToScene(QPointF(grip->width() / 2, grip->height() / 2));
    m_reportedKeys.clear();
    const QMap<QString, int> before = m_model->state();
    const int from = touched.shown();
    const int firstLine = m_roundLines.size();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, clampToWindow(start));
    settle();
    // The grip's place, or the value shown where there is no grip to read.
    const auto placed = [&]() -> int {
        if (!touched.underGrip)
            return touched.shown();
        if (const std::optional<int> v = touched.underGrip())
            return *v;
        fault(QStringLiteral("the test cannot read a grip's place"), touched.what);
        return touched.shown();
    };
    int last = placed();
    QStringList seen{QStringLiteral("%1 (the mixer's %2)").arg(from).arg(touched.hasChannel ? touched.held() : 0),
                     QString::number(last)};
    for (int i = 1; i <= moves; ++i) {
        QTest::mouseMove(window, clampToWindow(start + direction * (distance * i / moves)));
        if (slow || i == moves)
            settle();
        if (whileHeld)
            whileHeld(i);
        const int now = placed();
        seen.append(QString::number(now));
        if (qEnvironmentVariableIsSet("VARNE_GESTURE_TRACE"))
            qInfo() << touched.what << "move" << i << "grip held" << grip->parentItem()->property("gripPressed") << "tab" << activeTab()
                    << "under the grip" << now << "shown" << touched.shown() << "lines" << m_roundLines.mid(firstLine);
        if ((now - last) * sign < 0)
            fault(QStringLiteral("a drag moves its value against the pointer"),
                  QStringLiteral("%1, %2 drag of %3 px in %4 moves: shown %5")
                      .arg(touched.what, slow ? QStringLiteral("slow") : QStringLiteral("fast"))
                      .arg(distance)
                      .arg(moves)
                      .arg(seen.join(QStringLiteral(" -> ")))
                      + wireTail());
        last = now;
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, clampToWindow(start + direction * distance));
    settle();
    quiet();
    // What reached the mixer for the channel must follow the pointer as well.
    if (touched.hasChannel && touched.wireChannel > 0) {
        QList<int> sent;
        const QString head = Prefix + QString::number(touched.wireChannel) + QLatin1Char('=');
        for (const QString &line : m_roundLines.mid(firstLine)) {
            if (line.startsWith(head))
                sent.append(line.mid(head.size()).toInt());
        }
        int previous = from;
        for (int v : sent) {
            if ((v - previous) * sign < 0) {
                QStringList values;
                for (int s : sent)
                    values.append(QString::number(s));
                fault(QStringLiteral("a drag sends values against the pointer"),
                      QStringLiteral("%1 from %2: sent %3").arg(touched.what).arg(from).arg(values.join(' '))
                          + wireTail());
                break;
            }
            previous = v;
        }
    }
    Touched allowed = touched;
    allowed.keys += m_reportedKeys;
    checkAfter(slow ? QStringLiteral("slow drag") : QStringLiteral("fast drag"), allowed, before, from);
}

void TestGestures::turnKnob(QQuickItem *wheel, const Touched &touched)
{
    QQuickItem *knob = in(wheel, QStringLiteral("wheelKnob"));
    if (!knob || !wheel->isVisible() || wheel->width() <= 0)
        return;
    settle();
    const double angle = wheel->property("angle").toDouble();
    const double target = 50 + m_random.bounded(260);
    const bool slow = m_random.bounded(2) == 0;
    const int moves = slow ? qMax(1, int(qAbs(target - angle) / 6)) : 1 + m_random.bounded(2);
    const QMap<QString, int> before = m_model->state();
    const int from = touched.shown();
    QWindow *window = m_session.view();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier,
                      clampToWindow(knob->mapToScene(AppSession::knobRimPoint(knob, angle))));
    settle();
    int last = from;
    const int sign = target >= angle ? 1 : -1;
    for (int i = 1; i <= moves; ++i) {
        const double a = angle + (target - angle) * i / moves;
        QTest::mouseMove(window, clampToWindow(knob->mapToScene(AppSession::knobRimPoint(knob, a))));
        if (slow || i == moves)
            settle();
        const int now = touched.shown();
        if ((now - last) * sign < 0)
            fault(QStringLiteral("a knob turns its value against the pointer"),
                  QStringLiteral("%1 from %2 towards %3 degrees: %4 after %5").arg(touched.what).arg(angle).arg(target).arg(now).arg(last));
        last = now;
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier,
                        clampToWindow(knob->mapToScene(AppSession::knobRimPoint(knob, target))));
    settle();
    quiet();
    checkAfter(QStringLiteral("knob turn"), touched, before, from);
}

void TestGestures::checkAfter(const QString &gesture, const Touched &t, const QMap<QString, int> &before,
                              int shownBefore)
{
    if (!linkConnected() || m_lost)
        return;
    ++m_checked;
    const QMap<QString, int> after = m_model->state();
    // The mixer changed only what the gesture touched.
    QStringList others;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key(), 0) != it.value() && !t.keys.contains(it.key()))
            others.append(QStringLiteral("%1 %2 -> %3").arg(it.key()).arg(before.value(it.key(), 0)).arg(it.value()));
    }
    if (!others.isEmpty() && !t.keys.contains(QStringLiteral("*")))
        fault(QStringLiteral("a gesture changes another setting at the mixer"),
              QStringLiteral("%1 on %2 changed %3").arg(gesture, t.what, others.join(QStringLiteral(", "))));
    if (!t.hasChannel) {
        if (t.shown() != shownBefore)
            fault(QStringLiteral("a control without a device channel shows a change the mixer never got"),
                  QStringLiteral("%1 on %2: shows %3, was %4").arg(gesture, t.what).arg(t.shown()).arg(shownBefore));
        return;
    }
    if (!QTest::qWaitFor([&] { return t.shown() == t.held(); }, SettleWaitMs))
        fault(QStringLiteral("after a gesture the screen differs from the mixer"),
              QStringLiteral("%1 on %2: shown %3, the mixer holds %4%5")
                  .arg(gesture, t.what)
                  .arg(t.shown())
                  .arg(t.held())
                  .arg(wireTail()));
}

// ---------------------------------------------------------------------------
// MIX

QList<QQuickItem *> TestGestures::shownColumns() const
{
    QList<QQuickItem *> out;
    for (const char *list : {"analogColumn_", "digitalColumn_", "outputColumn_"}) {
        for (int i = 0; i < 12; ++i) {
            QQuickItem *c = item(QLatin1String(list) + QString::number(i));
            if (c && m_session.visibleOnScreen(c) && c->isVisible()) {
                // Hidden lists keep their columns visible themselves; ask the list.
                QQuickItem *p = c->parentItem();
                bool shown = true;
                for (; p; p = p->parentItem())
                    shown = shown && p->isVisible();
                if (shown)
                    out.append(c);
            }
        }
    }
    return out;
}

Touched TestGestures::levelOf(QQuickItem *column)
{
    const int key = column->property("key").toInt();
    const std::optional<int> ch = deviceChannel(key);
    QPointer<QQuickItem> fader = in(column, QStringLiteral("stripFader"));
    QPointer<QQuickItem> strip = withProperty(column, "muteValue");
    Touched t;
    t.what = keyName(key) + QStringLiteral(" level");
    t.shown = [fader] { return fader ? fader->property("value").toInt() : -999; };
    t.underGrip = [fader] { return valueUnderGrip(fader); };
    t.held = [this, ch] { return ch ? m_model->value(1, *ch) : -999; };
    t.operable = [strip] { return strip && strip->property("isDeviceEnabled").toBool(); };
    t.hasChannel = ch.has_value();
    if (ch) {
        t.keys = QStringList{QStringLiteral("1/%1").arg(*ch)};
        t.wireChannel = *ch;
    }
    return t;
}

Touched TestGestures::muteOf(QQuickItem *column)
{
    const int key = column->property("key").toInt();
    const std::optional<int> ch = deviceChannel(key);
    QPointer<QQuickItem> image = in(column, QStringLiteral("toggleImage"));
    QPointer<QQuickItem> strip = withProperty(column, "muteValue");
    const QString off = QmlAttributes().getImage(QmlAttributes::AudioOff);
    Touched t;
    t.what = keyName(key) + QStringLiteral(" mute");
    t.shown = [image, off] { return image && image->property("source").toString() == off ? 1 : 0; };
    t.held = [this, ch] { return ch && m_model->muted(*ch) ? 1 : 0; };
    t.operable = [strip] { return strip && strip->property("isDeviceEnabled").toBool(); };
    t.hasChannel = ch.has_value();
    if (ch)
        t.keys = QStringList{QStringLiteral("mute/%1").arg(*ch)};
    return t;
}

Touched TestGestures::wheelOf(QQuickItem *column, int index)
{
    const int key = column->property("key").toInt();
    const bool output = column->objectName().startsWith(QLatin1String("output"));
    const int type = (output ? QList<int>{2, 3, 10, 5} : QList<int>{2, 3, 4, 6}).at(index);
    const std::optional<int> ch = deviceChannel(key);
    QPointer<QQuickItem> wheel = in(column, (output ? QStringLiteral("outputWheel_") : QStringLiteral("inputWheel_"))
                                                + QString::number(index));
    const QStringList names{"treble", "bass", output ? "delay" : "low cut", output ? "limiter" : "compressor"};
    Touched t;
    t.what = keyName(key) + QLatin1Char(' ') + names.at(index);
    // The knob's angle stands for a value; it must be the value the control holds.
    t.shown = [wheel] {
        if (!wheel)
            return -999;
        QVariant v;
        QMetaObject::invokeMethod(wheel, "valueOfAngle", Q_RETURN_ARG(QVariant, v),
                                  Q_ARG(QVariant, wheel->property("angle")));
        return v.toInt();
    };
    t.held = [this, ch, type] { return ch ? m_model->value(type, *ch) : -999; };
    t.operable = [wheel] { return wheel && wheel->property("isDeviceEnabled").toBool(); };
    t.hasChannel = ch.has_value();
    if (ch)
        t.keys = QStringList{QStringLiteral("%1/%2").arg(type).arg(*ch)};
    return t;
}

Touched TestGestures::panOf(QQuickItem *column)
{
    const int key = column->property("key").toInt();
    const bool output = column->objectName().startsWith(QLatin1String("output"));
    const std::optional<int> ch = deviceChannel(key);
    QPointer<QQuickItem> pan = in(column, output ? QStringLiteral("outputBalance") : QStringLiteral("inputPan"));
    QPointer<QQuickItem> slider = in(pan, QStringLiteral("panSlider"));
    Touched t;
    t.what = keyName(key) + (output ? QStringLiteral(" balance") : QStringLiteral(" pan"));
    t.shown = [slider] { return slider ? slider->property("value").toInt() : -999; };
    t.underGrip = [slider] { return valueUnderGrip(slider); };
    t.held = [this, ch] { return ch ? m_model->value(9, *ch) : -999; };
    t.operable = [pan] { return pan && pan->property("isDeviceEnabled").toBool(); };
    t.hasChannel = ch.has_value();
    if (ch) {
        t.keys = QStringList{QStringLiteral("9/%1").arg(*ch)};
        t.wireChannel = *ch;
    }
    return t;
}

Touched TestGestures::buttonOf(QQuickItem *column, const char *name, int type)
{
    const int key = column->property("key").toInt();
    const std::optional<int> ch = deviceChannel(key);
    QPointer<QQuickItem> button = in(column, QLatin1String(name));
    Touched t;
    t.what = keyName(key) + (type == 8 ? QStringLiteral(" priority") : QStringLiteral(" auto-mixing"));
    t.shown = [button] { return button && button->property("autoMixingStatus").toBool() ? 1 : 0; };
    t.held = [this, ch, type] { return ch ? m_model->value(type, *ch) : -999; };
    t.operable = [button] { return button && button->property("isDeviceEnabled").toBool(); };
    t.hasChannel = ch.has_value();
    if (ch)
        t.keys = QStringList{QStringLiteral("%1/%2").arg(type).arg(*ch)};
    return t;
}

void TestGestures::mixGesture()
{
    const int roll = m_random.bounded(100);
    if (roll < 6) {
        // The other list of inputs.
        QQuickItem *digital = item(QStringLiteral("tab_Digital"));
        QQuickItem *analog = item(m_varne8 ? QStringLiteral("tab_1-6") : QStringLiteral("tab_1-12"));
        click(m_random.bounded(2) == 0 ? digital : analog);
        quiet(0);
        return;
    }
    const QList<QQuickItem *> columns = shownColumns();
    if (columns.isEmpty())
        return;
    QQuickItem *column = columns.at(m_random.bounded(columns.size()));
    const bool output = column->objectName().startsWith(QLatin1String("output"));
    const bool open = column->property("isOpen").toBool();
    QQuickItem *stripColumn = in(column, output ? QStringLiteral("outputStripColumn") : QStringLiteral("inputStripColumn"));

    if (roll < 40) {
        const Touched t = levelOf(column);
        QQuickItem *grip = in(column, QStringLiteral("sliderGrip"));
        const bool slow = m_random.bounded(3) > 0;
        const int sign = m_random.bounded(2) == 0 ? 1 : -1;
        const double distance = slow ? 2.0 * (2 + m_random.bounded(15)) : 20 + m_random.bounded(200);
        const int moves = slow ? int(distance / 2) : 1 + m_random.bounded(3);
        // Now and then the mixer opens another column of the list while the grip is held.
        std::function<void(int)> whileHeld;
        if (slow && !output && m_random.bounded(6) == 0 && linkConnected()) {
            const int at = 1 + m_random.bounded(moves);
            QList<QQuickItem *> others;
            for (QQuickItem *c : columns) {
                if (c != column && !c->objectName().startsWith(QLatin1String("output"))
                    && deviceChannel(c->property("key").toInt()))
                    others.append(c);
            }
            if (!others.isEmpty()) {
                QQuickItem *other = others.at(m_random.bounded(others.size()));
                const int channel = *deviceChannel(other->property("key").toInt());
                whileHeld = [this, at, channel](int i) {
                    if (i != at)
                        return;
                    const int now = m_model->value(1, channel);
                    m_model->reportValue(1, channel, now >= 40 ? now - 5 : now + 5);
                    m_reportedKeys.append(QStringLiteral("1/%1").arg(channel));
                    ++m_reports;
                    QTest::qWait(BatchMs);
                };
            }
        }
        drag(grip, QPointF(0, -sign), distance, moves, slow, t, sign, whileHeld);
    } else if (roll < 52) {
        const Touched t = muteOf(column);
        const QMap<QString, int> before = m_model->state();
        const int was = t.shown();
        click(in(column, QStringLiteral("stripMuteArea")));
        quiet();
        checkAfter(QStringLiteral("mute click"), t, before, was);
    } else if (roll < 60) {
        const Touched t = levelOf(column);
        const QMap<QString, int> before = m_model->state();
        const int was = t.shown();
        const int db = -70 + m_random.bounded(90);
        typeInto(in(column, QStringLiteral("stripLevelText")), QString::number(db));
        quiet();
        checkAfter(QStringLiteral("typed level %1").arg(db), t, before, was);
    } else if (roll < 64) {
        // A label is the computer's own: nothing goes to the mixer.
        const int firstLine = m_roundLines.size();
        QString label;
        for (int i = 0, n = 1 + m_random.bounded(5); i < n; ++i)
            label.append(QChar('a' + m_random.bounded(26)));
        typeInto(in(column, QStringLiteral("stripLabel")), label);
        quiet();
        for (const QString &line : m_roundLines.mid(firstLine)) {
            if (!isLinkTraffic(line))
                fault(QStringLiteral("a typed label sends a line"), line);
        }
    } else if (roll < 72 || !open) {
        const int firstLine = m_roundLines.size();
        if (stripColumn) {
            settle();
            QTest::mouseClick(m_session.view(), Qt::LeftButton, Qt::NoModifier,
                              stripColumn->mapToScene(QPointF(4, stripColumn->height() * 0.45)).toPoint());
            settle();
        }
        quiet();
        // A selection alone changes nothing; the click may land on a control's edge.
        for (const QString &line : m_roundLines.mid(firstLine)) {
            if (!isLinkTraffic(line) && !line.startsWith(Prefix + QLatin1String("13=")))
                fault(QStringLiteral("opening or closing a column sends a value"), line);
        }
    } else if (roll < 84) {
        QQuickItem *wheel = in(column, (output ? QStringLiteral("outputWheel_") : QStringLiteral("inputWheel_"))
                                           + QString::number(m_random.bounded(4)));
        if (wheel)
            turnKnob(wheel, wheelOf(column, wheel->objectName().right(1).toInt()));
    } else if (roll < 93) {
        const Touched t = panOf(column);
        QQuickItem *pan = in(column, output ? QStringLiteral("outputBalance") : QStringLiteral("inputPan"));
        QQuickItem *grip = in(pan, QStringLiteral("panSliderGrip"));
        const bool slow = m_random.bounded(3) > 0;
        const int sign = m_random.bounded(2) == 0 ? 1 : -1;
        const double distance = slow ? 2.0 * (2 + m_random.bounded(10)) : 10 + m_random.bounded(80);
        drag(grip, QPointF(sign, 0), distance, slow ? int(distance / 2) : 1 + m_random.bounded(3), slow, t, sign);
    } else if (!output) {
        const bool priority = m_random.bounded(2) == 0;
        const Touched t = buttonOf(column, priority ? "inputPriority" : "inputAutomix", priority ? 8 : 7);
        const QMap<QString, int> before = m_model->state();
        const int was = t.shown();
        click(in(in(column, priority ? QStringLiteral("inputPriority") : QStringLiteral("inputAutomix")),
                 QStringLiteral("onOffButtonRect")));
        quiet();
        checkAfter(QStringLiteral("button click"), t, before, was);
    }
}

// ---------------------------------------------------------------------------
// ROUTE

Touched TestGestures::routeCell(const QString &column, int key)
{
    const std::optional<int> ch = deviceChannel(key);
    const QString name = column + QStringLiteral("Cell_") + QString::number(key);
    QPointer<QQuickItem> cell = item(name);
    Touched t;
    t.what = keyName(key) + QStringLiteral(" to ") + column;
    t.shown = [cell] { return RouteControls::shownText(cell) == QLatin1String("ON") ? 1 : 0; };
    const bool varne8 = m_varne8;
    if (column == QLatin1String("rec") || column == QLatin1String("usb")) {
        const int type = column == QLatin1String("rec") ? 11 : 12;
        t.held = [this, ch, type] { return ch ? m_model->value(type, *ch) : -999; };
        if (ch)
            t.keys = QStringList{QStringLiteral("%1/%2").arg(type).arg(*ch)};
        t.operable = [cell] {
            QQuickItem *b = withProperty(cell, "isDeviceEnabled");
            return b && b->property("isDeviceEnabled").toBool();
        };
    } else {
        const int bit = column == QLatin1String("out1") ? 1 : 2;
        t.held = [this, ch, bit, varne8] {
            if (!ch)
                return -999;
            const int mask = m_model->routing(*ch);
            return varne8 ? (bit == 1 && mask == 3 ? 1 : 0) : (mask & bit ? 1 : 0);
        };
        if (ch)
            t.keys = QStringList{QStringLiteral("route/%1").arg(*ch)};
        t.operable = [cell] {
            QQuickItem *b = withProperty(cell, "operable");
            return b && b->property("operable").toBool();
        };
        // The Varne-8 has no output 2.
        if (varne8 && bit == 2)
            t.hasChannel = false;
    }
    t.hasChannel = t.hasChannel && ch.has_value() && !(column != QLatin1String("rec") && column != QLatin1String("usb")
                                                        && (key == 14 || key == 15));
    return t;
}

void TestGestures::routeGesture()
{
    QList<int> keys = m_varne8 ? QList<int>{1, 2, 3, 4, 5, 6, 17, 18, 19, 20, 21, 22, 14}
                               : QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22, 14, 15};
    const QStringList columns{QStringLiteral("rec"), QStringLiteral("usb"), QStringLiteral("out1"),
                              QStringLiteral("out2")};
    const QString column = columns.at(m_random.bounded(m_varne8 ? 3 : 4));
    if (column.startsWith(QLatin1String("out"))) {
        keys.removeAll(14);
        keys.removeAll(15);
    }
    const int key = keys.at(m_random.bounded(keys.size()));
    QQuickItem *cell = item(column + QStringLiteral("Cell_") + QString::number(key));
    if (!cell || !cell->isVisible())
        return;
    const Touched t = routeCell(column, key);
    const QMap<QString, int> before = m_model->state();
    const int was = t.shown();
    click(cell);
    quiet();
    checkAfter(QStringLiteral("cell click"), t, before, was);
    // A routing to the outputs is a mask: the row's other output must be as the mixer had it.
    if (column.startsWith(QLatin1String("out")) && t.hasChannel && linkConnected()) {
        const int ch = *deviceChannel(key);
        if (!m_varne8 && before.value(QStringLiteral("route/%1").arg(ch)) != m_model->routing(ch)) {
            const int other = column == QLatin1String("out1") ? 2 : 1;
            const int had = before.value(QStringLiteral("route/%1").arg(ch)) & other;
            if ((m_model->routing(ch) & other) != had)
                fault(QStringLiteral("a routing click changes the row's other output"),
                      QStringLiteral("%1: the mixer's mask %2 became %3")
                          .arg(t.what)
                          .arg(before.value(QStringLiteral("route/%1").arg(ch)))
                          .arg(m_model->routing(ch)));
        }
    }
}

// ---------------------------------------------------------------------------
// EQUALIZER

Touched TestGestures::band(QQuickItem *strip)
{
    QPointer<QQuickItem> slider = EqualizerPageItems::sliderOf(strip);
    const int number = strip->property("channel").toInt();
    QPointer<QQuickItem> out1 = item(QStringLiteral("out1button"));
    const int output = out1 && out1->property("on").toBool() ? 1 : 2;
    Touched t;
    t.what = QStringLiteral("equalizer %1 band %2")
                 .arg(m_varne8 ? (output == 1 ? QStringLiteral("low") : QStringLiteral("high"))
                               : QStringLiteral("output %1").arg(output))
                 .arg(number);
    t.shown = [slider] { return slider ? slider->property("value").toInt() : -999; };
    t.underGrip = [slider] { return valueUnderGrip(slider); };
    t.held = [this, output, number] { return m_model->band(output, number); };
    QPointer<QQuickItem> s = strip;
    t.operable = [s] { return s && s->property("isDeviceEnabled").toBool(); };
    t.keys = QStringList{QStringLiteral("band/%1/%2").arg(output).arg(number)};
    t.wireChannel = m_varne8 ? 2 * number - 1 : number;
    return t;
}

void TestGestures::equalizerGesture()
{
    QObject *root = m_session.view()->rootObject();
    const int roll = m_random.bounded(100);
    QQuickItem *out1 = item(QStringLiteral("out1button"));
    QQuickItem *out2 = item(QStringLiteral("out2button"));
    if (!out1 || !out2)
        return;
    if (roll < 15) {
        click(m_random.bounded(2) == 0 ? out1 : out2);
        quiet();
        return;
    }
    if (roll < 19) {
        QQuickItem *lit = out1->property("on").toBool() ? out1 : out2;
        const int output = lit == out1 ? 1 : 2;
        const QMap<QString, int> before = m_model->state();
        click(in(lit, QStringLiteral("restoreAllPart")));
        quiet();
        if (linkConnected()) {
            const QList<int> values = EqualizerPageItems::shownValues(root);
            for (int b = 1; b <= values.size(); ++b) {
                if (values.at(b - 1) != 0 || m_model->band(output, b) != 0)
                    fault(QStringLiteral("Restore All leaves a band"),
                          QStringLiteral("band %1 of %2 shows %3, the mixer holds %4, output %5 lit")
                              .arg(b)
                              .arg(output)
                              .arg(values.at(b - 1))
                              .arg(m_model->band(output, b))
                              .arg(output));
            }
            Q_UNUSED(before);
        }
        return;
    }
    const QList<QQuickItem *> strips = EqualizerPageItems::shownStrips(root);
    if (strips.isEmpty())
        return;
    QQuickItem *strip = strips.at(m_random.bounded(strips.size()));
    QQuickItem *grip = EqualizerPageItems::gripOf(strip);
    QQuickItem *slider = EqualizerPageItems::sliderOf(strip);
    if (!grip || !slider)
        return;
    const bool slow = m_random.bounded(3) > 0;
    const int sign = m_random.bounded(2) == 0 ? 1 : -1;
    const double stepPx = slider->height() / 14.0;
    const double distance = slow ? stepPx * (0.5 + m_random.bounded(5)) : stepPx * (1 + m_random.bounded(12));
    drag(grip, QPointF(0, -sign), distance, slow ? qMax(2, int(distance / 2)) : 1 + m_random.bounded(3), slow,
         band(strip), sign);
}

// ---------------------------------------------------------------------------
// PRESETS

void TestGestures::presetGesture()
{
    const int rows = m_varne8 ? 6 : 12;
    const int row = 1 + m_random.bounded(rows);
    const int roll = m_random.bounded(100);
    if (roll < 3) {
        click(item(QStringLiteral("resetAllButton")));
        QTest::qWait(1300); // twelve resets, 100 ms apart
        quiet();
        return;
    }
    const char *kinds[] = {"saveCell_", "loadCell_", "resetCell_"};
    const int kind = roll < 45 ? 0 : roll < 80 ? 1 : 2;
    QQuickItem *button = in(item(QLatin1String(kinds[kind]) + QString::number(row)), QStringLiteral("presetButton"));
    click(button);
    quiet(300);
}

// ---------------------------------------------------------------------------
// The final look

void TestGestures::compare(const Touched &t)
{
    ++m_checked;
    if (!t.hasChannel) {
        if (t.operable && t.operable())
            fault(QStringLiteral("a control without a device channel takes input"), t.what);
        return;
    }
    if (t.shown() != t.held())
        fault(QStringLiteral("after the quiet moment the screen differs from the mixer"),
              QStringLiteral("%1: shown %2, the mixer holds %3").arg(t.what).arg(t.shown()).arg(t.held()));
}

void TestGestures::compareAll()
{
    // Each page shows what its own refresh brought: the routing poll with the
    // ROUTE selections, the equalizer's selection, the preset poll, the MIX
    // chain. The routing poll runs while its page is shown; the others run when
    // their page is shown, which this order makes each one be.
    compareRoute();
    compareEqualizer();
    comparePresets();
    compareMix();
}

void TestGestures::compareMix()
{
    // The refresh chain runs when the page is shown, not while it is.
    if (activeTab() == QLatin1String("MIX"))
        QVERIFY(m_session.selectTab(QStringLiteral("PRESETS")) || activeTab() == QLatin1String("PRESETS"));
    if (!m_session.selectTab(QStringLiteral("MIX")))
        QVERIFY(m_session.selectTab(QStringLiteral("MIX")) || activeTab() == QLatin1String("MIX"));
    quiet();
    for (const char *list : {"analogColumn_", "digitalColumn_", "outputColumn_"}) {
        for (int i = 0; i < 12; ++i) {
            QQuickItem *column = item(QLatin1String(list) + QString::number(i));
            if (!column)
                continue;
            const bool output = QLatin1String(list) == QLatin1String("outputColumn_");
            compare(levelOf(column));
            compare(muteOf(column));
            for (int w = 0; w < 4; ++w)
                compare(wheelOf(column, w));
            compare(panOf(column));
            if (!output) {
                compare(buttonOf(column, "inputPriority", 8));
                compare(buttonOf(column, "inputAutomix", 7));
            }
        }
    }
}

void TestGestures::waitForQuestions(int from, const QString &question, const QList<int> &numbers)
{
    const auto askedAll = [&] {
        const QStringList asked = m_roundLines.mid(from);
        return std::all_of(numbers.cbegin(), numbers.cend(),
                           [&](int n) { return asked.contains(question.arg(n)); });
    };
    if (!QTest::qWaitFor(askedAll, 2 * SettleWaitMs))
        fault(QStringLiteral("a page's poll leaves out rows"), question);
}

void TestGestures::compareRoute()
{
    const int shownAt = m_roundLines.size();
    QVERIFY(m_session.selectTab(QStringLiteral("ROUTE")) || activeTab() == QLatin1String("ROUTE"));
    // A whole poll after the selections' answers.
    waitForQuestions(shownAt, QStringLiteral("KV3T7RTO%1?"), m_model->routingChannels());
    quiet();
    for (const QString &column : {QStringLiteral("rec"), QStringLiteral("usb"), QStringLiteral("out1"),
                                  QStringLiteral("out2")}) {
        for (int key : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 17, 18, 19, 20, 21, 22}) {
            if (!item(column + QStringLiteral("Cell_") + QString::number(key)))
                continue;
            if (column.startsWith(QLatin1String("out")) && (key == 14 || key == 15))
                continue;
            compare(routeCell(column, key));
        }
    }
}

void TestGestures::compareEqualizer()
{
    // The Varne-14 takes the bands in once it has asked which output they are of.
    const auto bandsIn = [this](int from) {
        quiet();
        const QString question = received(Constants::QueryActiveOutput);
        if (!m_varne8 && QTest::qWaitFor([&] { return m_roundLines.mid(from).contains(question); }, SettleWaitMs))
            quiet();
    };
    const int shownAt = m_roundLines.size();
    QVERIFY(m_session.selectTab(QStringLiteral("EQUALIZER")) || activeTab() == QLatin1String("EQUALIZER"));
    bandsIn(shownAt);
    QObject *root = m_session.view()->rootObject();
    QQuickItem *out1 = item(QStringLiteral("out1button"));
    QQuickItem *out2 = item(QStringLiteral("out2button"));
    QVERIFY(out1 && out2);
    for (int round = 0; round < 2; ++round) {
        const int lit = out1->property("on").toBool() ? 1 : 2;
        const int selected = m_model->isVarne8() ? (m_model->selectedType() == 14 ? 2 : 1) : m_model->equalizerOutput();
        ++m_checked;
        if (lit != selected)
            fault(QStringLiteral("the equalizer lights another output than the mixer selected"),
                  QStringLiteral("lit %1, the mixer's %2").arg(lit).arg(selected));
        for (QQuickItem *strip : EqualizerPageItems::shownStrips(root))
            compare(band(strip));
        if (round == 1)
            break;
        const int clickedAt = m_roundLines.size();
        click(lit == 1 ? out2 : out1);
        bandsIn(clickedAt);
    }
}

void TestGestures::comparePresets()
{
    const int shownAt = m_roundLines.size();
    QVERIFY(m_session.selectTab(QStringLiteral("PRESETS")) || activeTab() == QLatin1String("PRESETS"));
    waitForQuestions(shownAt, QStringLiteral("KV3T7PRE%1?"), m_model->presets());
    quiet();
    const int rows = m_varne8 ? 6 : 12;
    for (int row = 1; row <= rows; ++row) {
        const int device = m_varne8 ? 2 * row - 1 : row;
        const bool stored = m_model->presetStored(device);
        const bool loaded = m_model->loadedPreset() == device;
        const auto cellOf = [this, row](const char *kind) {
            return withProperty(item(QLatin1String(kind) + QString::number(row)), "pButtonState");
        };
        QQuickItem *save = cellOf("saveCell_");
        QQuickItem *load = cellOf("loadCell_");
        QQuickItem *reset = cellOf("resetCell_");
        if (!save || !load || !reset) {
            fault(QStringLiteral("a preset row is missing"), QString::number(row));
            continue;
        }
        const struct
        {
            const char *what;
            bool shown;
            bool held;
        } checks[] = {
            {"SAVE stored mark", save->property("pConfigState").toBool(), stored},
            {"LOAD enabled", load->property("pButtonEnable").toBool(), stored},
            {"LOAD lit", load->property("pButtonState").toBool(), loaded},
            {"RESET enabled", reset->property("pButtonEnable").toBool(), stored},
            {"RESET lit", reset->property("pButtonState").toBool(), false},
        };
        for (const auto &c : checks) {
            ++m_checked;
            if (c.shown != c.held)
                fault(QStringLiteral("after the quiet moment the screen differs from the mixer"),
                      QStringLiteral("preset %1 %2: shown %3, the mixer holds %4 (stored %5, loaded %6)")
                          .arg(row)
                          .arg(QLatin1String(c.what))
                          .arg(c.shown)
                          .arg(c.held)
                          .arg(stored)
                          .arg(m_model->loadedPreset()));
        }
    }
}

QTEST_MAIN(TestGestures)
#include "tst_gestures.moc"
