// The real app over a long session against the fake mixer: input levels
// streamed at 50 Hz throughout, the user's moves on every page, and repeated
// losses of the connection (the mixer closes, goes silent until the link's
// keep-alive gives up, or sends half a line and closes), each followed by a
// reconnection through the device list with the other model. Every command
// the user makes while connected must arrive in order, none made while not
// connected may arrive later, and the resident memory stays flat.
#include "core/Constants.h"
#include "device/SocketManager.h"
#include "device/TcpAdaptor.h"
#include "support/AppSession.h"
#include "support/EqualizerPageItems.h"
#include "support/ShellScene.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QtMath>
#include <QtTest>

#include <algorithm>
#include <malloc.h>
#include <unistd.h>

namespace {
using Model = AppSession::Model;

enum class Loss { MixerCloses, MixerSilent, HalfLine };

constexpr int StreamIntervalMs = 20;
// Device channels streamed: every one either model may report.
constexpr int StreamChannels = 22;
// Input 1 (device channel 1 on both models) stays at half scale, so the page shows it.
constexpr int Input1Level = 7;
constexpr int LineWaitMs = 5000;
// Long enough for a line that should not come to have come.
constexpr int QuietMs = 300;
// The user's moves during a silence end this long before the keep-alive gives up.
constexpr int SilentActionsMs = 12000;
constexpr qint64 MemoryBoundBytes = 3 * 1024 * 1024;
// Cycles before the memory baseline: one of each loss, on both models. Each
// kind of cycle leaves its own high-water mark, so the baseline is the
// highest of them.
constexpr int WarmUpCycles = 3;

QString line(const char *command)
{
    return QString::fromLatin1(command).chopped(1);
}

// The link's own lines: keep-alives, the input-level request, queries (polls).
bool isLinkTraffic(const QString &text)
{
    return text == line(Constants::RemoteControlRequest) || text == line(Constants::RequestInputLevels)
           || text == line(Constants::ReleaseInputLevels) || text.endsWith(QLatin1Char('?'));
}

QString setting(int channel, int value)
{
    return QStringLiteral("%1%2=%3").arg(QLatin1String(Constants::SettingsPrefix)).arg(channel).arg(value);
}

QString mute(int channel, bool on)
{
    return QStringLiteral("%1%2MU=%3").arg(QLatin1String(Constants::SettingsPrefix)).arg(channel).arg(on ? 1 : 0);
}

QString selection(int settingType)
{
    return setting(13, settingType);
}

const QString SelectionPrefix = QLatin1String(Constants::SettingsPrefix) + QLatin1String("13=");

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024 * 1024);
}
} // namespace

Q_DECLARE_METATYPE(Model)
Q_DECLARE_METATYPE(Loss)

class TestEndurance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cycle_data();
    void cycle();
    void cleanup();
    void memoryStaysFlat();
    void cleanupTestCase();

private:
    enum class Phase { Idle, Acting, Lost };

    // Device channel of the MIX page's Input <n> and Out 1.
    int inputChannel(int input) const { return m_varne8 ? 2 * input - 1 : input; }
    int output1Channel() const { return m_varne8 ? 15 : 14; }

    void startStream();
    void stopStream();
    void streamOnce();

    void onLine(const QString &text);
    // The user's commands received while acting, keep-alives and polls left out.
    QStringList commandsReceived() const;
    void expect(const QStringList &lines) { m_expected += lines; }
    // Waits for every command expected so far, and a moment more for any extra one.
    bool commandsArrived();
    bool linkIsLost() const;

    bool settle() const;
    QQuickItem *item(const QString &name) const { return m_session.findItem(name); }
    static QQuickItem *in(QQuickItem *parent, const char *name)
    {
        return qobject_cast<QQuickItem *>(ShellScene::findIn(parent, QString::fromLatin1(name)));
    }
    void clickColumn(QQuickItem *column);
    void openColumn(QQuickItem *column);
    // Presses the item's centre, moves once to the point (in the item's
    // coordinates) and releases there.
    void dragTo(QQuickItem *item, const QPointF &to);
    void dragKnob(QQuickItem *wheel, double angle);
    // The fader to its top, then to its bottom.
    void faderToEnds(QQuickItem *column);

    void mixActions();
    void mixActionsWhileLost();
    void equalizerActions();
    void routeActions();
    void presetActions();
    void backToMix();
    void clickTwice(const QString &name);
    void loseConnection(Loss loss);
    qint64 measureMemory();

    AppSession m_session;
    QTimer m_stream;
    int m_streamTick = 0;
    QElapsedTimer m_streamClock;
    qint64 m_streamedBatches = 0;
    qint64 m_streamedMs = 0;

    Phase m_phase = Phase::Idle;
    bool m_varne8 = false;
    QStringList m_acting;
    QStringList m_lost;
    QStringList m_expected;
    QList<qint64> m_memory;
    QList<qint64> m_untrimmed;
};

void TestEndurance::initTestCase()
{
    APP_SESSION_REQUIRE_PRIVATE_NETWORK();
    m_stream.setTimerType(Qt::PreciseTimer);
    m_stream.setInterval(StreamIntervalMs);
    connect(&m_stream, &QTimer::timeout, this, &TestEndurance::streamOnce);
    connect(&m_session.mixer(), &FakeMixer::lineReceived, this, &TestEndurance::onLine);
    QVERIFY(m_session.start());
}

void TestEndurance::cleanupTestCase()
{
    stopStream();
    if (m_streamedMs > 0)
        qInfo("meter stream: %lld batches of %d lines in %lld ms (%.1f Hz)", m_streamedBatches, StreamChannels,
              m_streamedMs, 1000.0 * m_streamedBatches / m_streamedMs);
    m_session.shutdown();
}

void TestEndurance::startStream()
{
    m_streamClock.start();
    m_stream.start();
}

void TestEndurance::stopStream()
{
    if (!m_stream.isActive())
        return;
    m_stream.stop();
    m_streamedMs += m_streamClock.elapsed();
}

void TestEndurance::streamOnce()
{
    // A moving meter on every channel, a peak now and then; Input 1 held steady.
    QByteArray batch;
    for (int channel = 1; channel <= StreamChannels; ++channel) {
        const int level = channel == 1 ? Input1Level : (m_streamTick + 3 * channel) % 15;
        const bool peak = level == 14;
        batch += Constants::InputLevelPrefix + QByteArray::number(channel) + '=' + QByteArray::number(level) +
                 ",0,1," + (peak ? '1' : '0') + '\r';
    }
    ++m_streamTick;
    ++m_streamedBatches;
    m_session.mixer().send(batch);
}

void TestEndurance::onLine(const QString &text)
{
    if (m_phase == Phase::Acting && !isLinkTraffic(text))
        m_acting.append(text);
    else if (m_phase == Phase::Lost)
        m_lost.append(text);
}

QStringList TestEndurance::commandsReceived() const
{
    return m_acting;
}

bool TestEndurance::commandsArrived()
{
    (void)QTest::qWaitFor([this] { return m_acting.size() >= m_expected.size(); }, LineWaitMs);
    QTest::qWait(QuietMs);
    if (m_acting == m_expected)
        return true;
    int first = 0;
    while (first < m_acting.size() && first < m_expected.size() && m_acting.at(first) == m_expected.at(first))
        ++first;
    qWarning().noquote() << "commands differ from" << first << "on:\n  received" << m_acting.mid(first).join(' ')
                         << "\n  expected" << m_expected.mid(first).join(' ');
    return false;
}

bool TestEndurance::linkIsLost() const
{
    return TcpAdaptor::getInstance()->connectionState() == QLatin1String(Constants::ConnectionLost);
}

bool TestEndurance::settle() const
{
    // The lists place their columns when the scene is next drawn.
    QSignalSpy drawn(m_session.view(), &QQuickWindow::frameSwapped);
    m_session.view()->update();
    return drawn.wait(2000);
}

void TestEndurance::clickColumn(QQuickItem *column)
{
    QVERIFY(settle());
    QQuickItem *strip = in(column, "inputStripColumn");
    if (!strip)
        strip = in(column, "outputStripColumn");
    QVERIFY(strip);
    QTest::mouseClick(m_session.view(), Qt::LeftButton, Qt::NoModifier,
                      strip->mapToScene(QPointF(4, strip->height() * 0.45)).toPoint());
    QVERIFY(settle());
}

void TestEndurance::openColumn(QQuickItem *column)
{
    QVERIFY(column);
    if (!column->property("isOpen").toBool())
        clickColumn(column);
    QTRY_VERIFY(column->property("isOpen").toBool());
}

void TestEndurance::dragTo(QQuickItem *item, const QPointF &to)
{
    QVERIFY(item);
    QVERIFY(settle());
    m_session.drag(item, QPointF(item->width() / 2, item->height() / 2), to, 1);
}

void TestEndurance::faderToEnds(QQuickItem *column)
{
    // A touched column opens, which changes its fader: measured again for each move.
    for (const bool up : {true, false}) {
        QVERIFY(settle());
        QQuickItem *grip = in(column, "sliderGrip");
        const double height = in(column, "stripFader")->height();
        dragTo(grip, QPointF(grip->width() / 2, up ? -height : grip->height() / 2 + height + 20));
    }
}

void TestEndurance::dragKnob(QQuickItem *wheel, double angle)
{
    // Degrees clockwise from straight down, on the knob's rim.
    QQuickItem *knob = in(wheel, "wheelKnob");
    QQuickItem *handle = in(wheel, "wheelHandle");
    QVERIFY(knob && handle);
    dragTo(handle, knob->mapToItem(handle, AppSession::knobRimPoint(knob, angle)));
}

// Each move comes with its undo, so every cycle starts from the same page.
void TestEndurance::mixActions()
{
    const int ch = inputChannel(1);
    QQuickItem *input1 = item(QStringLiteral("analogColumn_0"));
    QVERIFY(input1);

    expect({selection(1), setting(ch, 45), selection(1), setting(ch, 0)});
    faderToEnds(input1);

    QVERIFY(settle());
    expect({selection(1), mute(ch, true), selection(1), mute(ch, false)});
    AppSession::click(in(input1, "stripMuteArea"));
    AppSession::click(in(input1, "stripMuteArea"));

    openColumn(input1);
    QQuickItem *bass = in(input1, "inputWheel_1");
    expect({selection(3), setting(ch, 1), selection(3), setting(ch, -1)});
    dragKnob(bass, 200);
    dragKnob(bass, 160);

    QQuickItem *automix = in(in(input1, "inputAutomix"), "onOffButtonRect");
    expect({selection(7), setting(ch, 1), selection(7), setting(ch, 0)});
    AppSession::click(automix);
    AppSession::click(automix);

    QQuickItem *pan = in(input1, "inputPan");
    QQuickItem *panGrip = in(pan, "panSliderGrip");
    QVERIFY(pan && panGrip);
    expect({selection(9), setting(ch, 14), selection(9), setting(ch, -14)});
    // Beyond either end, wherever the grip stands.
    dragTo(panGrip, pan->mapToItem(panGrip, QPointF(pan->width() * 1.2, pan->height() / 2)));
    dragTo(panGrip, pan->mapToItem(panGrip, QPointF(-pan->width() * 0.2, pan->height() / 2)));

    QQuickItem *out1 = item(QStringLiteral("outputColumn_0"));
    QVERIFY(out1);
    QVERIFY(settle());
    expect({selection(1), mute(output1Channel(), true)});
    AppSession::click(in(out1, "stripMuteArea"));
    QVERIFY(settle());
    expect({selection(1), mute(output1Channel(), false)});
    AppSession::click(in(out1, "stripMuteArea"));
    QVERIFY(settle());

    // The meter of Input 1 shows the streamed level.
    QQuickItem *meter = in(input1, "stripInputLevel");
    QTRY_COMPARE(meter->height(), in(input1, "stripFader")->height() * Input1Level / 14);
}

void TestEndurance::mixActionsWhileLost()
{
    QQuickItem *input1 = item(QStringLiteral("analogColumn_0"));
    QVERIFY(input1);
    faderToEnds(input1);
    QVERIFY(settle());
    AppSession::click(in(input1, "stripMuteArea"));
    AppSession::click(in(input1, "stripMuteArea"));
    QVERIFY(settle());
}

void TestEndurance::equalizerActions()
{
    expect({selection(13)});
    QVERIFY(m_session.selectTab(QStringLiteral("EQUALIZER")));
    QTRY_VERIFY(m_session.visibleOnScreen(item(QStringLiteral("equalizerSettings"))));
    QQuickItem *out1 = item(QStringLiteral("out1button"));
    QQuickItem *out2 = item(QStringLiteral("out2button"));
    QVERIFY(out1 && out2);
    QTRY_VERIFY(out1->property("on").toBool());

    // The other output and back.
    expect(m_varne8 ? QStringList{selection(14), selection(13)} : QStringList{setting(15, 1), setting(14, 1)});
    AppSession::click(out2);
    QTRY_VERIFY(out2->property("on").toBool());
    AppSession::click(out1);
    QTRY_VERIFY(out1->property("on").toBool());

    // The second band up by two steps, then Restore All.
    QObject *root = m_session.view()->rootObject();
    QTRY_COMPARE(EqualizerPageItems::shownStrips(root).size(), m_varne8 ? 6 : 12);
    QVERIFY(settle());
    QQuickItem *strip = EqualizerPageItems::shownStrips(root).value(1);
    QQuickItem *grip = EqualizerPageItems::gripOf(strip);
    QQuickItem *slider = EqualizerPageItems::sliderOf(strip);
    QVERIFY(grip && slider);
    const int band2 = m_varne8 ? 3 : 2;
    expect({setting(band2, 1), setting(band2, 2)});
    const QPointF from(grip->width() / 2, grip->height() / 2);
    m_session.drag(grip, from, from - QPointF(0, 2 * slider->height() / 14.0), 8);
    QTRY_COMPARE(EqualizerPageItems::shownValues(root).value(1), 2);

    for (int band = 1; band <= (m_varne8 ? 6 : 12); ++band)
        expect({setting(m_varne8 ? 2 * band - 1 : band, 0)});
    AppSession::click(qobject_cast<QQuickItem *>(ShellScene::findIn(out1, QStringLiteral("restoreAllPart"))));
    QTRY_COMPARE(EqualizerPageItems::shownValues(root).value(1), 0);

}

void TestEndurance::routeActions()
{
    expect({selection(12), selection(11)});
    QVERIFY(m_session.selectTab(QStringLiteral("ROUTE")));
    QTRY_VERIFY(m_session.visibleOnScreen(item(QStringLiteral("routingToRecSettings"))));
    QVERIFY(settle());
    // Input 3 to Rec and USB L to USB, on and off; Input 3 to the first output and back.
    const int input3 = inputChannel(3);
    expect({selection(11), setting(input3, 1), selection(11), setting(input3, 0)});
    clickTwice(QStringLiteral("recCell_3"));
    const int usbL = 17;
    expect({selection(12), setting(usbL, 1), selection(12), setting(usbL, 0)});
    clickTwice(QStringLiteral("usbCell_17"));
    const QString routing = QLatin1String(Constants::RoutingCommandPrefix) + QString::number(input3);
    expect(m_varne8 ? QStringList{routing + "=3", routing + "=1"} : QStringList{routing + "=1", routing + "=0"});
    // The cell takes clicks once the mixer has answered its row's poll.
    auto *out1 = qobject_cast<QQuickItem *>(
        ShellScene::findIn(item(QStringLiteral("out1Cell_3")), QStringLiteral("routingToOutButtonRect")));
    QVERIFY(out1);
    QTRY_COMPARE_WITH_TIMEOUT(out1->opacity(), 1.0, LineWaitMs);
    clickTwice(QStringLiteral("out1Cell_3"));
}

void TestEndurance::presetActions()
{
    expect({selection(m_varne8 ? 15 : 14)});
    QVERIFY(m_session.selectTab(QStringLiteral("PRESETS")));
    QTRY_VERIFY(m_session.visibleOnScreen(item(QStringLiteral("presetEnvironment"))));
    QVERIFY(settle());
    // Row 2 (preset 3 of the Varne-8) saved.
    const QString preset = QLatin1String(Constants::PresetCommandPrefix) + QString::number(m_varne8 ? 3 : 2);
    expect({preset + "=0,1"});
    AppSession::click(qobject_cast<QQuickItem *>(ShellScene::findIn(item(QStringLiteral("saveCell_2")),
                                                                    QStringLiteral("presetButton"))));
}

void TestEndurance::backToMix()
{
    QStringList chain;
    for (const QString &type : AppSession::tabSelections(QStringLiteral("MIX"), m_session.model()))
        chain.append(selection(type.toInt()));
    expect(chain);
    QVERIFY(m_session.selectTab(QStringLiteral("MIX")));
}

void TestEndurance::clickTwice(const QString &name)
{
    QQuickItem *cell = item(name);
    QVERIFY2(cell, qPrintable(name));
    AppSession::click(cell);
    QVERIFY(settle());
    AppSession::click(cell);
    QVERIFY(settle());
}

void TestEndurance::loseConnection(Loss loss)
{
    FakeMixer &mixer = m_session.mixer();
    switch (loss) {
    case Loss::MixerCloses:
        QVERIFY(commandsArrived());
        m_phase = Phase::Lost;
        mixer.closeConnection();
        break;
    case Loss::MixerSilent: {
        // Nothing comes from the mixer any more; the user goes on meanwhile,
        // well before the keep-alive gives up.
        stopStream();
        mixer.setSilent(true);
        QElapsedTimer silence;
        silence.start();
        mixActions();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(commandsArrived());
        // Clear of the close, so that no command can meet it.
        QVERIFY2(silence.elapsed() < SilentActionsMs, qPrintable(QString::number(silence.elapsed())));
        const int giveUpMs = (SocketManager::MaxMissedKeepAlives + 1) * SocketManager::KeepAliveIntervalMs;
        QVERIFY(mixer.waitForDisconnection(giveUpMs + LineWaitMs));
        m_phase = Phase::Lost;
        QVERIFY2(silence.elapsed() >= giveUpMs - SocketManager::KeepAliveIntervalMs / 2,
                 qPrintable(QStringLiteral("closed after %1 ms of silence").arg(silence.elapsed())));
        mixer.setSilent(false);
        break;
    }
    case Loss::HalfLine: {
        QVERIFY(commandsArrived());
        stopStream();
        m_phase = Phase::Lost;
        const QByteArray report = QByteArray(Constants::SettingsPrefix) + "1=1,33,0,0,0\r";
        mixer.send(report.left(report.size() / 2));
        mixer.closeConnection();
        break;
    }
    }
    QVERIFY(mixer.waitForDisconnection(LineWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(linkIsLost(), LineWaitMs);
    QVERIFY(m_session.find(QStringLiteral("mainWindowControl")));
}

qint64 TestEndurance::measureMemory()
{
    // What the running event loop would do anyway before the next frame.
    m_session.view()->engine()->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(100);
    m_untrimmed.append(residentBytes());
    // Freed heap the allocator keeps for reuse is not growth: hand it back first.
    malloc_trim(0);
    return residentBytes();
}

void TestEndurance::cycle_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<Loss>("loss");
    const struct
    {
        Model model;
        Loss loss;
    } cycles[] = {
        {Model::Varne14, Loss::MixerCloses}, {Model::Varne8, Loss::MixerSilent}, {Model::Varne14, Loss::HalfLine},
        {Model::Varne8, Loss::MixerCloses},  {Model::Varne14, Loss::MixerSilent}, {Model::Varne8, Loss::HalfLine},
        {Model::Varne14, Loss::MixerCloses}, {Model::Varne8, Loss::MixerCloses},  {Model::Varne14, Loss::HalfLine},
    };
    const char *lossNames[] = {"the mixer closes", "the mixer goes silent", "half a line and close"};
    int n = 0;
    for (const auto &c : cycles) {
        ++n;
        const QString name = QStringLiteral("%1 %2, %3")
                                 .arg(n)
                                 .arg(AppSession::deviceTypeText(c.model), QLatin1String(lossNames[int(c.loss)]));
        QTest::newRow(qPrintable(name)) << c.model << c.loss;
    }
}

void TestEndurance::cycle()
{
    QFETCH(Model, model);
    QFETCH(Loss, loss);
    QElapsedTimer clock;
    clock.start();
    m_varne8 = model == Model::Varne8;
    m_phase = Phase::Idle;
    m_acting.clear();
    m_lost.clear();
    m_expected.clear();

    if (m_session.find(QStringLiteral("mainWindowControl")))
        QVERIFY(m_session.disconnectToDeviceList());
    QVERIFY(m_session.connectAs(model, model == Model::Varne14));
    // Whatever the link carried before the reconnection stays behind.
    for (const QString &text : m_session.mixer().lineTexts())
        QVERIFY2(isLinkTraffic(text) || text.startsWith(SelectionPrefix), qPrintable(text));
    startStream();
    m_phase = Phase::Acting;

    // Helpers end at their first failed check: so does the cycle.
    mixActions();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(commandsArrived());
    equalizerActions();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(commandsArrived());
    routeActions();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(commandsArrived());
    presetActions();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(commandsArrived());
    backToMix();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(commandsArrived());
    loseConnection(loss);
    QVERIFY(!QTest::currentTestFailed());

    // The page is still shown, but nothing may reach the mixer now or later.
    mixActionsWhileLost();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(m_session.disconnectToDeviceList());
    m_phase = Phase::Idle;
    QVERIFY2(m_lost.isEmpty(), qPrintable(m_lost.join(' ')));
    stopStream();

    m_memory.append(measureMemory());
    qInfo("cycle %d: %d commands, %.1f s, resident %.1f MB (%.1f MB before the heap's trim)", m_memory.size(),
          int(m_expected.size()), clock.elapsed() / 1000.0, megabytes(m_memory.last()),
          megabytes(m_untrimmed.last()));
}

// A failed cycle leaves the mixer as the next one expects it.
void TestEndurance::cleanup()
{
    stopStream();
    m_session.mixer().setSilent(false);
    m_phase = Phase::Idle;
}

void TestEndurance::memoryStaysFlat()
{
    QVERIFY(m_memory.size() > WarmUpCycles);
    const QList<qint64> warmUp = m_memory.mid(0, WarmUpCycles);
    const QList<qint64> later = m_memory.mid(WarmUpCycles);
    const qint64 baseline = *std::max_element(warmUp.cbegin(), warmUp.cend());
    const qint64 growth = *std::max_element(later.cbegin(), later.cend()) - baseline;
    QStringList figures;
    for (qint64 bytes : qAsConst(m_memory))
        figures.append(QString::number(megabytes(bytes), 'f', 1));
    qInfo("resident memory after each cycle (MB): %s; after the warm-up's %.1f MB: %+.2f MB at most, %+.2f MB at the "
          "end",
          qPrintable(figures.join(' ')), megabytes(baseline), megabytes(growth), megabytes(m_memory.last() - baseline));
    QVERIFY2(growth < MemoryBoundBytes, qPrintable(QStringLiteral("grew %1 MB").arg(megabytes(growth))));
}

QTEST_MAIN(TestEndurance)
#include "tst_endurance.moc"
