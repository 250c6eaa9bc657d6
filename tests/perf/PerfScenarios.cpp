/*
 * Runs one named benchmark scenario against the app, which lives in this process together with a
 * fake mixer, and prints what it measures to stdout. runScenario() looks the name up in a table;
 * the scenario then builds a Harness, starts it, connects it to the mixer and drives it with
 * reports, waits or pointer events. The order matters: the frame clock exists only once start()
 * has succeeded, and the page items are looked up after connect(). Latencies are differences
 * between monotonic times taken before a stimulus and at the property change, frame swap or packet
 * arrival that answers it.
 */
#include "PerfScenarios.h"

#include "PerfProbes.h"
#include "WireClock.h"

#include "controls/mix/ChannelMaps.h"
#include "core/Constants.h"
#include "support/AppSession.h"
#include "support/ShellScene.h"

#include <QEventLoop>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

// The port whose loopback traffic fader() captures. It has to be the one the app sends its
// commands to, or every move counts as lost.
constexpr quint16 MixerPort = 50000;
// fader() divides the groove's height by this to find how many pixels one value takes.
constexpr int FaderSteps = 45;
// Becomes a timer interval by integer division, 1000 / 50 = 20 ms, so a rate that does not divide
// 1000 would be rounded.
constexpr int MeterHz = 50;
// Level reports are passed on by a 100 ms flush: a wait of up to a second is a lost report.
constexpr int ChangeTimeoutMs = 1000;
// Once this has passed, shownAfter() gives up with -1 and the sample is missing from the on-screen
// figures.
constexpr int FrameTimeoutMs = 500;
// The longest wait for one packet, which also bounds the whole run: each unanswered move costs
// this much.
constexpr int ArrivalTimeoutMs = 250;

// The device list row with this address ends the discovery stretch in spinner().
const QString MixerAddress = QStringLiteral("127.0.0.1");

// The line is built whole and flushed at once, so a reader on a pipe has every earlier result even
// if the process dies later. A line break inside the value would split the result in two.
void report(const QString &name, const QVariant &value)
{
    const QByteArray line = "RESULT " + name.toUtf8() + '=' + value.toString().toUtf8() + '\n';
    fwrite(line.constData(), 1, size_t(line.size()), stdout);
    fflush(stdout);
}

// The suffix gives remarks a key of their own, so they travel in the same stream as the figures
// without replacing one.
void note(const QString &name, const QString &text)
{
    report(name + QStringLiteral(".note"), text);
}

// A cpu of 1.0000 means one core kept busy for the whole stretch; several threads together can
// exceed it. The xcpu value is -1 when the X server is not found.
void reportStretch(const QString &name, const Perf::Stretch &stretch)
{
    report(name + QStringLiteral(".cpu"), QString::number(stretch.cpuPerWall(), 'f', 4));
    report(name + QStringLiteral(".fps"), QString::number(stretch.framesPerSecond(), 'f', 1));
    report(name + QStringLiteral(".xcpu"), QString::number(stretch.xServerCpuPerWall(), 'f', 4));
    report(name + QStringLiteral(".wall"), QString::number(stretch.wallSeconds(), 'f', 2));
}

// The count tells how many samples the percentiles rest on, since samples that timed out are left
// out before this point.
void reportSummary(const QString &name, const Perf::Summary &s)
{
    report(name + QStringLiteral(".n"), s.count);
    report(name + QStringLiteral(".median"), QString::number(s.median, 'f', 3));
    report(name + QStringLiteral(".p99"), QString::number(s.p99, 'f', 3));
    report(name + QStringLiteral(".max"), QString::number(s.max, 'f', 3));
}

// Runs the event loop for a while without polling.
void pause(int ms)
{
    // The app and the fake mixer share this event loop, so they go on working during the wait:
    // state read before a pause may have changed after it.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Keeps the fraction: 2,500,000 ns gives 2.5 ms. The result is negative when the second time is
// the earlier one.
double msBetween(qint64 fromNs, qint64 toNs)
{
    return (toNs - fromNs) / 1e6;
}

// Only the exact name "Varne-8" selects that model; every other text, a misspelt one included,
// selects Varne14.
AppSession::Model modelOf(const PerfOptions &options)
{
    return options.model == QLatin1String("Varne-8") ? AppSession::Model::Varne8 : AppSession::Model::Varne14;
}

// The app's own window is made inside AppSession::start(): the first event
// it gets, before it is shown, attaches the frame clock.
class Harness : public QObject
{
public:
    // A filter on the application object sees the events of all objects in the GUI thread, so the
    // window can be caught without a pointer to it. The application object must exist before a
    // Harness is made.
    Harness()
    {
        qApp->installEventFilter(this);
    }

    // Waits for the first swap, not just for the window. After true the clock is non-null, which
    // the other methods and the scenarios rely on without checking.
    bool start()
    {
        if (!session.start())
            return false;
        return QTest::qWaitFor([this] { return clock && clock->firstSwapNs() >= 0; }, 10000);
    }

    // Hides QObject::connect inside this class, which is why the signal connection in
    // eventFilter() is written with its QObject:: qualifier.
    bool connect(const PerfOptions &options)
    {
        if (session.connectAs(modelOf(options), false))
            return true;
        note(QStringLiteral("error"), QStringLiteral("the app did not reach the MIX page"));
        return false;
    }

    // The first item of the MIX page's first input column (key 1 on both
    // models), or null before the MIX page documents exist.
    QQuickItem *inFirstColumn(const QString &objectName) const
    {
        // Searching below the column keeps an item of the same name in another part of the scene
        // from being returned.
        QObject *column = session.find(QStringLiteral("analogColumn_0"));
        return qobject_cast<QQuickItem *>(column ? ShellScene::findIn(column, objectName) : nullptr);
    }

    // Call it after start() has succeeded: it uses the clock and the renderer name recorded when
    // the scene graph was set up. Whatever is not the software backend is reported as opengl.
    void reportScene()
    {
        QSGRendererInterface *renderer = session.view()->rendererInterface();
        const bool software = renderer && renderer->graphicsApi() == QSGRendererInterface::Software;
        report(QStringLiteral("scene.backend"), software ? QStringLiteral("software") : QStringLiteral("opengl"));
        report(QStringLiteral("scene.loop"), clock->renderThreaded() ? QStringLiteral("threaded") : QStringLiteral("GUI thread"));
        // The name may have been written on the render thread, so it is read under the same lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        report(QStringLiteral("scene.renderer"), m_renderer.isEmpty() ? QStringLiteral("none (no OpenGL)") : m_renderer);
    }

    AppSession session;
    // Null until eventFilter() has seen the window. The clock is a child of the harness, so it is
    // deleted with it, after the session member is gone.
    FrameClock *clock = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Q_UNUSED(event)
        if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
            // Only the first window is followed. Taking the filter off also keeps it from running
            // on each event while a scenario is measuring.
            qApp->removeEventFilter(this);
            clock = new FrameClock(window);
            clock->setParent(this);
            // The direct connection runs the lambda on the emitting thread. With a threaded loop a
            // queued call would run on the GUI thread instead, where the render context is not
            // current.
            QObject::connect(
                window, &QQuickWindow::sceneGraphInitialized, this,
                [this] {
                    // The render thread, with its context current.
                    QOpenGLContext *context = QOpenGLContext::currentContext();
                    // Without OpenGL there is no current context; the name stays empty and
                    // reportScene() prints "none (no OpenGL)".
                    if (!context)
                        return;
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_renderer = QString::fromLatin1(
                        reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER)));
                },
                Qt::DirectConnection);
        }
        // The event is only observed, so it goes on to its target.
        return false;
    }

private:
    std::mutex m_mutex;
    QString m_renderer;
};

// An unset or unreadable variable converts to 0, and the current time stands in: start-up is then
// counted from this call and leaves out the process launch.
qint64 spawnNs()
{
    const qint64 spawn = qEnvironmentVariable(SpawnTimeVariable).toLongLong();
    return spawn > 0 ? spawn : Perf::nowNs();
}

// The first frame drawn after a change, waiting without blocking the loop.
qint64 shownAfter(FrameClock *clock, qint64 changeNs)
{
    // The 1 ms polling does not blur the result, because the time returned is the swap time the
    // clock recorded, not the time of the poll that found it. The history is looked up at least
    // once, and -1 means no frame came before the deadline.
    const qint64 deadline = Perf::nowNs() + qint64(FrameTimeoutMs) * 1000000;
    qint64 shown = -1;
    while ((shown = clock->shownAfter(changeNs)) < 0 && Perf::nowNs() < deadline)
        pause(1);
    return shown;
}

// ---- start-up and memory

int startup(const PerfOptions &options)
{
    // Read before the harness is built, so that its set-up counts even when the current time has
    // to stand in.
    const qint64 spawn = spawnNs();
    Harness h;
    if (!h.start()) {
        note(QStringLiteral("error"), QStringLiteral("no first frame"));
        return 1;
    }
    report(QStringLiteral("startup.firstFrameMs"), QString::number(msBetween(spawn, h.clock->firstSwapNs()), 'f', 1));
    report(QStringLiteral("startup.rssFirstFrameKiB"), Perf::residentKiB());
    h.reportScene();
    if (!h.connect(options))
        return 1;
    // Gives the page a second to settle, so the second memory figure is not taken in the middle of
    // loading.
    pause(1000);
    report(QStringLiteral("startup.rssMixKiB"), Perf::residentKiB());
    report(QStringLiteral("startup.mixPage"),
           h.inFirstColumn(QStringLiteral("stripFader")) ? QStringLiteral("documents") : QStringLiteral("stand-in"));
    return 0;
}

// ---- spinners and idle

int spinner(const PerfOptions &options)
{
    // Counted from the spawn time, not from the first frame, so it includes loading and the first
    // paint.
    constexpr double FirstStretchSeconds = 3.5;
    const qint64 spawn = spawnNs();
    Harness h;
    double cpuAtMark = -1;
    double xAtMark = -1;
    int framesAtMark = 0;
    // The X server was running before this process and needs a starting value to subtract. The
    // process's own CPU time starts at zero with the process, so it needs none.
    const double xAtStart = Perf::xServerCpuSeconds();
    const qint64 mark = spawn + qint64(FirstStretchSeconds * 1e9);
    // Armed before h.start(), because it has to fire inside the event loops that start() and the
    // later waits run. If the process was spawned 400 ms ago the delay is 3100 ms; a mark already
    // past gives 0.
    QTimer::singleShot(int(std::max<qint64>(0, (mark - Perf::nowNs()) / 1000000)), Qt::PreciseTimer, [&] {
        cpuAtMark = Perf::processCpuSeconds();
        xAtMark = Perf::xServerCpuSeconds();
        // The mark can fall before the window exists, and then no frames have been drawn.
        framesAtMark = h.clock ? h.clock->frames() : 0;
    });

    if (!h.start()) {
        note(QStringLiteral("error"), QStringLiteral("no first frame"));
        return 1;
    }
    h.reportScene();
    // Runs from the first frame until the device list page exists; the discovery stretch follows
    // directly and ends at the mixer's row.
    Perf::Stretch splash;
    splash.begin(h.clock->frames());
    if (!QTest::qWaitFor([&] { return h.session.find(QStringLiteral("discoveryPage")); }, 5000)) {
        note(QStringLiteral("error"), QStringLiteral("no device list"));
        return 1;
    }
    splash.end(h.clock->frames());
    Perf::Stretch discovery;
    discovery.begin(h.clock->frames());
    if (!QTest::qWaitFor([&] { return h.session.rowFor(MixerAddress); }, 8000)) {
        note(QStringLiteral("error"), QStringLiteral("no device row"));
        return 1;
    }
    discovery.end(h.clock->frames());
    (void)QTest::qWaitFor([&] { return cpuAtMark >= 0; }, 5000);
    // The CPU time since the process began over the fixed 3.5 s: 1.4 CPU seconds give 0.4000.
    report(QStringLiteral("first.cpu"), QString::number(cpuAtMark / FirstStretchSeconds, 'f', 4));
    report(QStringLiteral("first.cpuSeconds"), QString::number(cpuAtMark, 'f', 3));
    report(QStringLiteral("first.fps"), QString::number(framesAtMark / FirstStretchSeconds, 'f', 1));
    // Both readings must be real, since -1 stands for a server not found and would yield a false
    // difference.
    if (xAtStart >= 0 && xAtMark >= 0)
        report(QStringLiteral("first.xcpu"), QString::number((xAtMark - xAtStart) / FirstStretchSeconds, 'f', 4));
    reportStretch(QStringLiteral("splash"), splash);
    reportStretch(QStringLiteral("discovery"), discovery);

    const int idleMs = int(options.idleSeconds * 1000);
    // Lets the work caused by the new row end, so that the idle stretch holds only what goes on by
    // itself.
    pause(500);
    Perf::Stretch listIdle;
    listIdle.begin(h.clock->frames());
    pause(idleMs);
    listIdle.end(h.clock->frames());
    reportStretch(QStringLiteral("listIdle"), listIdle);

    Perf::Stretch connecting;
    connecting.begin(h.clock->frames());
    if (!h.connect(options))
        return 1;
    connecting.end(h.clock->frames());
    reportStretch(QStringLiteral("connect"), connecting);

    pause(500);
    Perf::Stretch mixIdle;
    mixIdle.begin(h.clock->frames());
    pause(idleMs);
    mixIdle.end(h.clock->frames());
    reportStretch(QStringLiteral("mixIdle"), mixIdle);

    // The refresh chain again, its spinner turning, as a user switching back sees it.
    if (!h.session.selectTab(QStringLiteral("PRESETS")))
        return 1;
    // Keeps the cost of opening PRESETS out of the stretch that measures the way back to MIX.
    pause(300);
    Perf::Stretch chain;
    chain.begin(h.clock->frames());
    if (!h.session.selectTab(QStringLiteral("MIX")))
        return 1;
    chain.end(h.clock->frames());
    reportStretch(QStringLiteral("chain"), chain);
    return 0;
}

// ---- meter load

// The device channels whose input level a strip shows on the connected model.
QList<int> meterChannels()
{
    // Asks the app's own channel map, so the list follows the model; a channel that maps to no key
    // is left out.
    QList<int> channels;
    for (int channel = 1; channel <= 22; ++channel) {
        if (keyForDeviceChannel(channel, ReceiveMap::InputLevelReceive))
            channels.append(channel);
    }
    return channels;
}

// Builds one report per channel for time t in seconds, all in one buffer, each ended by a carriage
// return. The sine swings 1.3 times a second and is scaled to 0 to 14: with four channels at t =
// 0, the first gets 7 and the second, a quarter turn on, gets 14.
QByteArray meterLines(const QList<int> &channels, double t)
{
    QByteArray bytes;
    for (int i = 0; i < channels.size(); ++i) {
        // A level that moves all the time, each channel in its own phase.
        const int level = int(std::lround(7 + 7 * std::sin(2 * M_PI * (1.3 * t + double(i) / channels.size()))));
        // The last field is 1 from level 13 up, so it switches on and off as the level swings.
        bytes += Constants::InputLevelPrefix + QByteArray::number(channels.at(i)) + '=' +
                 QByteArray::number(level) + ",0,1," + (level >= 13 ? '1' : '0') + '\r';
    }
    return bytes;
}

// The fake mixer sends from this process, so the process's CPU time includes its work. That share
// is timed separately and subtracted to leave the app's own.
int meter(const PerfOptions &options)
{
    Harness h;
    if (!h.start() || !h.connect(options))
        return 1;
    h.reportScene();
    // A missing bar does not end the run: the load of parsing the levels is still measured.
    QQuickItem *bar = h.inFirstColumn(QStringLiteral("stripInputLevel"));
    if (!bar)
        note(QStringLiteral("meter"), QStringLiteral("MIX page documents not present: the levels are parsed but no page shows them"));
    PropertyProbe barProbe(bar, "height");

    const QList<int> channels = meterChannels();
    pause(1000);
    const qint64 rssBefore = Perf::residentKiB();
    double sendCpu = 0;
    qint64 lines = 0;
    const qint64 begin = Perf::nowNs();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // Thread time, not wall time, so that waiting or work on other threads is not charged to
        // the mixer. Building the lines counts as part of sending.
        const double c0 = Perf::threadCpuSeconds();
        h.session.mixer().send(meterLines(channels, (Perf::nowNs() - begin) / 1e9));
        sendCpu += Perf::threadCpuSeconds() - c0;
        lines += channels.size();
    });
    Perf::Stretch stream;
    stream.begin(h.clock->frames());
    tick.start(1000 / MeterHz);
    pause(int(options.meterSeconds * 1000));
    tick.stop();
    stream.end(h.clock->frames());
    const qint64 rssAfter = Perf::residentKiB();

    // Rates use the measured time, which can be longer than the requested one when the event loop
    // is busy.
    const double wall = stream.wallSeconds();
    report(QStringLiteral("meter.channels"), channels.size());
    report(QStringLiteral("meter.linesPerSecond"), QString::number(lines / wall, 'f', 0));
    report(QStringLiteral("meter.cpu"), QString::number(stream.cpuPerWall(), 'f', 4));
    report(QStringLiteral("meter.mixerCpu"), QString::number(sendCpu / wall, 'f', 4));
    // A total of 0.30 with 0.05 spent on sending leaves 0.25 for the app.
    report(QStringLiteral("meter.appCpu"), QString::number(stream.cpuPerWall() - sendCpu / wall, 'f', 4));
    report(QStringLiteral("meter.fps"), QString::number(stream.framesPerSecond(), 'f', 1));
    report(QStringLiteral("meter.xcpu"), QString::number(stream.xServerCpuPerWall(), 'f', 4));
    report(QStringLiteral("meter.barChangesPerSecond"), QString::number(barProbe.changes() / wall, 'f', 1));
    report(QStringLiteral("meter.rssBeforeKiB"), rssBefore);
    report(QStringLiteral("meter.rssAfterKiB"), rssAfter);
    report(QStringLiteral("meter.seconds"), QString::number(wall, 'f', 1));
    return 0;
}

// ---- mixer-to-screen latency

// Sends each report and times the change in the scene and the frame that shows it.
void timeReports(Harness &h, const QString &name, PropertyProbe &probe, int samples, int gapMinMs, int gapMaxMs,
                 const std::function<QByteArray(int)> &reportLine)
{
    // Both latencies start at the moment before sending, so the on-screen figure contains the
    // in-scene one. Successive reports must change the property: one that repeats the shown value
    // gives no change and counts as lost. The gap is drawn from gapMinMs to gapMaxMs, both
    // included.
    QVector<double> inScene;
    QVector<double> onScreen;
    int lost = 0;
    for (int i = 0; i < samples; ++i) {
        const qint64 sent = Perf::nowNs();
        h.session.mixer().send(reportLine(i));
        const qint64 changed = probe.waitForChange(ChangeTimeoutMs);
        // A lost report has already used up the full timeout, so the next one follows without a
        // gap.
        if (changed < 0) {
            ++lost;
            continue;
        }
        inScene.append(msBetween(sent, changed));
        // A change without a frame in time is not counted as lost; it only makes the on-screen
        // count smaller than the in-scene one.
        const qint64 shown = shownAfter(h.clock, changed);
        if (shown >= 0)
            onScreen.append(msBetween(sent, shown));
        // Random gaps, so that the reports fall on every phase of the flush.
        pause(int(QRandomGenerator::global()->bounded(gapMinMs, gapMaxMs + 1)));
    }
    reportSummary(name + QStringLiteral(".scene"), Perf::summarize(inScene));
    reportSummary(name + QStringLiteral(".screen"), Perf::summarize(onScreen));
    report(name + QStringLiteral(".lost"), lost);
}

// The first text shown inside an item (the ON/OFF of a routing cell).
QQuickItem *firstText(QQuickItem *item)
{
    // Searches level by level, using the list as a queue, so the text nearest the item wins. Empty
    // texts are passed over, and a null item simply leads to a null result.
    QList<QQuickItem *> todo{item};
    while (!todo.isEmpty()) {
        QQuickItem *i = todo.takeFirst();
        if (i && i->inherits("QQuickText") && !i->property("text").toString().isEmpty())
            return i;
        if (i)
            todo.append(i->childItems());
    }
    return nullptr;
}

int latency(const PerfOptions &options)
{
    Harness h;
    if (!h.start() || !h.connect(options))
        return 1;
    h.reportScene();

    // Level 20 and 30 show as "-10 dB" and "0 dB".
    PropertyProbe levelText(h.inFirstColumn(QStringLiteral("stripLevelText")), "text");
    // Even samples send 20 and odd ones 30, so each report differs from the one before it.
    if (levelText.isValid()) {
        timeReports(h, QStringLiteral("level"), levelText, options.samples, 20, 130, [](int i) {
            return Constants::SettingsPrefix + QByteArray("1=1,") + (i % 2 ? "30" : "20") + ",0,0,0\r";
        });
    } else {
        note(QStringLiteral("level"), QStringLiteral("skipped: no MIX page documents (no level text of channel 1)"));
    }

    if (!h.session.selectTab(QStringLiteral("ROUTE")))
        return 1;
    // Lets the tab change settle before the cell is looked up.
    pause(300);
    // Output 2 of input 3: routing mask 2 shows ON, 0 OFF.
    PropertyProbe routeText(firstText(h.session.findItem(QStringLiteral("out2Cell_3"))), "text");
    if (routeText.isValid()) {
        timeReports(h, QStringLiteral("route"), routeText, options.samples, 10, 60, [](int i) {
            return Constants::RoutingCommandPrefix + QByteArray("3=") + (i % 2 ? "0" : "2") + ",0\r";
        });
    } else {
        note(QStringLiteral("route"), QStringLiteral("skipped: no ROUTE page documents yet (no cell out2Cell_3)"));
    }
    return 0;
}

// ---- fader-to-wire latency

// Pointer events from a thread of their own, as the window system delivers
// them: each waits until the GUI thread has handled it.
void pointer(QWindow *window, const QPointF &at, const QPointF &global, Qt::MouseButtons state, Qt::MouseButton button,
             QEvent::Type type)
{
    // The event time advances 8 ms per call, whatever the real pace. The counter has no lock, so
    // all calls must come from one thread; it must not be the GUI thread, which has to be free to
    // handle the event.
    static int timestamp = 0;
    timestamp += 8;
    qt_handleMouseEvent(window, at, global, state, button, type, Qt::NoModifier, timestamp);
}

// Keeps fractions down to a microsecond: 4.25 ms becomes 4250 µs. It blocks its thread without
// running events, so it belongs on the input thread, not the GUI thread.
void sleepMs(double ms)
{
    std::this_thread::sleep_for(std::chrono::microseconds(qint64(ms * 1000)));
}

double paceMs()
{
    // A pointer reports every 4 to 12 ms while it moves.
    return 4 + 8 * QRandomGenerator::global()->generateDouble();
}

// Compares two paths over loopback: a bare socket write as the floor, and a pointer move that the
// app turns into a mixer command. The difference between them is what the app adds.
int fader(const PerfOptions &options)
{
    Harness h;
    if (!h.start() || !h.connect(options))
        return 1;
    h.reportScene();
    QQuickItem *slider = h.inFirstColumn(QStringLiteral("stripFader"));
    QQuickItem *grip = slider ? qobject_cast<QQuickItem *>(ShellScene::findIn(slider, QStringLiteral("sliderGrip"))) : nullptr;
    QQuickItem *groove = slider ? qobject_cast<QQuickItem *>(ShellScene::findIn(slider, QStringLiteral("sliderGroove"))) : nullptr;
    if (!grip || !groove) {
        note(QStringLiteral("fader"), QStringLiteral("skipped: no MIX page documents (no fader of channel 1)"));
        return 0;
    }

    // The mixer puts the fader in mid-range first. The report also opens the
    // column, which lays the page out anew: the grip is found after that.
    constexpr int StartValue = 22;
    h.session.mixer().send(Constants::SettingsPrefix + QByteArray("1=1,") + QByteArray::number(StartValue) + ",0,0,0\r");
    // Waiting for the value shows that the slider follows the mixer, and gives the drag a known
    // start with room to move up.
    if (!QTest::qWaitFor([&] { return slider->property("value").toInt() == StartValue; }, 2000)) {
        note(QStringLiteral("error"), QStringLiteral("the fader does not follow the mixer's report"));
        return 1;
    }
    pause(400);
    QWindow *window = h.session.view();
    // The centre of the grip in scene coordinates, used as the position in the window; adding the
    // offset turns it into a screen position.
    const QPointF press = grip->mapToScene(QPointF(grip->width() / 2, grip->height() / 2));
    const QPointF offset = window->mapToGlobal(QPoint(0, 0));
    // One value up: a whole step in pixels, the grip's offset being whole pixels.
    const double step = std::ceil(groove->height() / FaderSteps);
    // Scene y grows downwards, so moving up subtracts.
    const QPointF up = press - QPointF(0, step);
    report(QStringLiteral("fader.stepPx"), step);

    // Both clocks watch loopback for the same kind of line.
    const QByteArray levelLine = Constants::SettingsPrefix + QByteArray("1=");
    // Begins with levelLine, so the floor clock matches it by the same prefix as the app's real
    // commands.
    const QByteArray sample = levelLine + "20\r";
    LoopbackPair pair;
    WireClock floorClock;
    WireClock mixerClock;
    // The order counts: the reader's port is known once the pair is open, and both captures must
    // run before the input thread sends anything.
    if (!pair.open() || !floorClock.start(pair.readerPort()) || !mixerClock.start(MixerPort)) {
        note(QStringLiteral("error"), QStringLiteral("cannot capture loopback packets (needs a private network namespace)"));
        return 1;
    }

    const int moves = options.moves;
    QVector<double> floor;
    QVector<double> wire;
    int lost = 0;
    QEventLoop loop;
    // The thread fills floor, wire and lost by reference without a lock. That holds because the
    // GUI thread reads them only after join().
    std::thread input([&] {
        // The floor: the same bytes written to a bare loopback socket and read at its peer.
        for (int i = 0; i < moves; ++i) {
            sleepMs(paceMs());
            const qint64 t0 = Perf::nowNs();
            if (::write(pair.writer(), sample.constData(), size_t(sample.size())) != sample.size())
                break;
            // A floor packet that does not arrive in time is left out and does not count in the
            // lost figure.
            const qint64 at = floorClock.arrivalAfter(t0, levelLine, ArrivalTimeoutMs).atNs;
            if (at > 0)
                floor.append(msBetween(t0, at));
            // Empties the receiving side each round, so unread bytes do not pile up in the socket
            // over many moves.
            pair.drain();
        }

        pointer(window, press, press + offset, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        for (int i = 0; i < moves; ++i) {
            sleepMs(paceMs());
            // Starts with up and then alternates, so each move is one step away from the previous
            // position and changes the value.
            const QPointF at = i % 2 ? press : up;
            // Taken before the event is handed over, so the GUI thread's handling is part of the
            // latency.
            const qint64 t0 = Perf::nowNs();
            pointer(window, at, at + offset, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
            const qint64 arrived = mixerClock.arrivalAfter(t0, levelLine, ArrivalTimeoutMs).atNs;
            if (arrived > 0)
                wire.append(msBetween(t0, arrived));
            else
                ++lost;
        }
        pointer(window, press, press + offset, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
        // Queued to the loop's own thread, so the quit is carried out only once the loop is
        // running and cannot come too early.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // The thread is already running, but its pointer events are handled only inside loop.exec(),
    // so no line of the drag can come before this count.
    const int linesBefore = h.session.mixer().lines().size();
    loop.exec();
    input.join();
    // Gives the last commands time to reach the fake mixer before its lines are counted.
    pause(200);

    int faderLines = 0;
    const QString levelPrefix = QLatin1String(Constants::SettingsPrefix) + QLatin1String("1=");
    const QList<FakeMixer::Line> lines = h.session.mixer().lines();
    for (int i = linesBefore; i < lines.size(); ++i)
        faderLines += lines.at(i).text.startsWith(levelPrefix) ? 1 : 0;
    reportSummary(QStringLiteral("floor"), Perf::summarize(floor));
    reportSummary(QStringLiteral("fader"), Perf::summarize(wire));
    report(QStringLiteral("fader.lost"), lost);
    report(QStringLiteral("fader.lines"), faderLines);
    return 0;
}

} // namespace

// Options apply in order and later ones win: "--moves 500 --quick" ends with 200 moves, so --quick
// belongs first. Each option with a value also steps over that value. Unknown arguments are
// appended to rest, or dropped when it is null.
PerfOptions PerfOptions::parse(const QStringList &arguments, QStringList *rest)
{
    PerfOptions o;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // Past the end of the list this is an empty string, which the number options read as 0.
        const QString value = arguments.value(i + 1);
        if (a == QLatin1String("--quick")) {
            o.meterSeconds = 5;
            o.idleSeconds = 2;
            o.moves = 200;
            o.samples = 40;
        } else if (a == QLatin1String("--meter-seconds")) {
            o.meterSeconds = value.toDouble(), ++i;
        } else if (a == QLatin1String("--idle-seconds")) {
            o.idleSeconds = value.toDouble(), ++i;
        } else if (a == QLatin1String("--moves")) {
            o.moves = value.toInt(), ++i;
        } else if (a == QLatin1String("--samples")) {
            o.samples = value.toInt(), ++i;
        } else if (a == QLatin1String("--model")) {
            o.model = value, ++i;
        } else if (rest) {
            rest->append(a);
        }
    }
    return o;
}

// The inverse of parse(). --quick itself is not passed on, but the numbers it set are. A new
// option has to be added in both places to survive the trip.
QStringList PerfOptions::toArguments() const
{
    return {QStringLiteral("--meter-seconds"), QString::number(meterSeconds),
            QStringLiteral("--idle-seconds"),  QString::number(idleSeconds),
            QStringLiteral("--moves"),         QString::number(moves),
            QStringLiteral("--samples"),       QString::number(samples),
            QStringLiteral("--model"),         model};
}

// These must match the keys of the table in runScenario(); a name found only here would end there
// as "no scenario".
QStringList scenarioNames()
{
    return {QStringLiteral("startup"), QStringLiteral("spinner"), QStringLiteral("meter"), QStringLiteral("latency"),
            QStringLiteral("fader")};
}

// Returns 2 when no scenario was run, and otherwise the scenario's own result: 1 when a step it
// depends on failed, 0 when it finished, even if parts were skipped with a note.
int runScenario(const QString &name, const PerfOptions &options)
{
    // Checked before anything starts, because the scenarios use a fixed mixer port and fader()
    // captures loopback packets.
    if (!NetworkNamespace::isIsolated()) {
        note(QStringLiteral("error"), QStringLiteral("not in a private network namespace (use scripts/run-benchmark)"));
        return 2;
    }
    static const QMap<QString, std::function<int(const PerfOptions &)>> scenarios{
        {QStringLiteral("startup"), startup}, {QStringLiteral("spinner"), spinner}, {QStringLiteral("meter"), meter},
        {QStringLiteral("latency"), latency}, {QStringLiteral("fader"), fader}};
    const auto scenario = scenarios.constFind(name);
    if (scenario == scenarios.constEnd()) {
        note(QStringLiteral("error"), QStringLiteral("no scenario %1").arg(name));
        return 2;
    }
    return (*scenario)(options);
}
