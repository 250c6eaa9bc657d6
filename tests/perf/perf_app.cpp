// The live benchmark of the real app: start-up, CPU while spinners turn and
// while idle, meter load, mixer-to-screen and fader-to-wire latency. Not part
// of the test suite; scripts/run-benchmark runs it in a private network
// namespace under a virtual X server. Each measurement runs in a fresh child
// process of this same executable.

#include "PerfProbes.h"
#include "PerfScenarios.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cstdio>

namespace {

// The driver's one output stream. It is buffered, hence the flushes after each child, which let
// the tables grow while the run goes on.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Takes the text after the colon of the first "model name" line, so one core speaks for all;
// "unknown" when there is no such line.
QString cpuModel()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : info.readAll().split('\n')) {
            if (line.startsWith("model name"))
                return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
        }
    }
    return QStringLiteral("unknown");
}

using Results = QMap<QString, QString>;

// The driver's command line. The paths apply to every scenario, but the list of models only to
// start-up; the other scenarios run with the single model in options.
struct Settings
{
    PerfOptions options;
    QStringList paths{QStringLiteral("opengl"), QStringLiteral("software")};
    QStringList models{QStringLiteral("Varne-14"), QStringLiteral("Varne-8")};
    // Empty means that every scenario runs.
    QStringList only;
    QString renderLoop; // empty: Qt's own choice, as the app gets it
    bool verbose = false;
};

// Runs the wanted scenarios one after the other and prints a table for each. child() is the one
// place that starts a process; the table methods ask it for results, directly or through
// perPath(), and only format the strings that come back. A figure that a child did not report is
// simply absent from its map.
class Driver
{
public:
    explicit Driver(const Settings &settings)
        : m_settings(settings)
    {
    }

    int run();

private:
    Results child(const QString &scenario, const QString &path, const QString &model, int timeoutSeconds);
    bool wanted(const QString &scenario) const
    {
        return m_settings.only.isEmpty() || m_settings.only.contains(scenario);
    }
    void startup();
    void spinners();
    void meter();
    void latency();
    void fader();
    QMap<QString, Results> perPath(const QString &scenario, int timeoutSeconds);

    Settings m_settings;
    // The configuration directory of all children, so they neither read nor change the user's own
    // settings. It is removed together with the driver.
    QTemporaryDir m_config;
    // Raised by child(), once for each failed process; run() turns it into the exit code.
    int m_failures = 0;
};

// "opengl" keeps Qt's default scene graph (the app leaves a set
// QT_QUICK_BACKEND alone, even an empty one); "auto" lets the app choose.
Results Driver::child(const QString &scenario, const QString &path, const QString &model, int timeoutSeconds)
{
    // The child inherits the driver's environment. The backend variable is removed first, so that
    // a value from the calling shell cannot decide for an "auto" child.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QUICK_BACKEND"));
    if (path == QLatin1String("opengl"))
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QString());
    else if (path == QLatin1String("software"))
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // Set, even empty: the session would otherwise pick the basic loop for its tests.
    env.insert(QStringLiteral("QSG_RENDER_LOOP"), m_settings.renderLoop);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.*=false"));

    // A copy, because start-up goes through several models while the shared settings stay as they
    // are.
    PerfOptions options = m_settings.options;
    options.model = model;
    QProcess process;
    // With --verbose the child's errors appear at once on the driver's own error output; otherwise
    // they are collected for the failure message below.
    process.setProcessChannelMode(m_settings.verbose ? QProcess::ForwardedErrorChannel : QProcess::SeparateChannels);
    QStringList arguments{QStringLiteral("--child"), scenario};
    arguments += options.toArguments();
    // Taken last, just before the start, so that preparing the arguments and the rest of the
    // environment does not count as start-up time.
    env.insert(QLatin1String(SpawnTimeVariable), QString::number(Perf::nowNs()));
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = process.waitForFinished(timeoutSeconds * 1000);
    // After the kill, the second wait lets the process end and its remaining output arrive.
    // Whatever it printed until then is still read below, so a child that timed out can return
    // part of its figures.
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    Results results;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        // "RESULT " has 7 characters. In "RESULT meter.fps=60" the first '=' is at 16, so the name
        // is the 9 characters from 7 on, "meter.fps", and the value is "60". Only the first '='
        // splits, so a value may contain others; a name printed twice keeps its last value.
        const int equals = line.indexOf('=');
        results.insert(QString::fromUtf8(line.mid(7, equals - 7)), QString::fromUtf8(line.mid(equals + 1)));
    }
    // A crash or a non-zero exit code counts as a failure just like a timeout. The results are
    // returned all the same, so one bad child costs its cells in the table but not the run.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ++m_failures;
        out() << "  ! " << scenario << " (" << path << ", " << model << ") failed"
              << (finished ? QString() : QStringLiteral(" (timed out)")) << ": "
              << results.value(QStringLiteral("error.note"), QStringLiteral("see --verbose")) << '\n';
        // The end of the error output only, as the last messages are closest to the failure.
        if (!m_settings.verbose)
            out() << process.readAllStandardError().right(2000) << '\n';
    }
    out().flush();
    return results;
}

// Runs the scenario once for each path, with the model from the options. child() blocks until its
// process has ended, so the paths never compete for the processor.
QMap<QString, Results> Driver::perPath(const QString &scenario, int timeoutSeconds)
{
    QMap<QString, Results> byPath;
    for (const QString &path : m_settings.paths)
        byPath.insert(path, child(scenario, path, m_settings.options.model, timeoutSeconds));
    return byPath;
}

// Turns a ratio of CPU seconds to wall seconds into text: "0.125" gives "12.5 %", and a process
// that keeps two cores busy gives "200.0 %". Missing and negative values become "-".
QString percent(const QString &cpuPerWall)
{
    if (cpuPerWall.isEmpty() || cpuPerWall.toDouble() < 0)
        return QStringLiteral("-");
    return QString::number(cpuPerWall.toDouble() * 100, 'f', 1) + " %";
}

// "1536" gives "1.5 MiB"; a missing figure gives "-" rather than a misleading zero.
QString mib(const QString &kib)
{
    return kib.isEmpty() ? QStringLiteral("-") : QString::number(kib.toDouble() / 1024, 'f', 1) + " MiB";
}

// Fills up to the column width but never cuts: a longer text stays whole and pushes the rest of
// its line to the right.
QString pad(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

void Driver::startup()
{
    out() << "\n== Start-up: process start to the splash screen's first frame; resident memory\n";
    out() << pad("model", 10) << pad("path", 28) << pad("first frame", 14) << pad("RSS then", 12) << pad("RSS, MIX shown", 16)
          << "MIX page\n";
    // Measured besides the requested paths, to show which backend the app picks when nothing is
    // set.
    QStringList paths{QStringLiteral("auto")};
    paths += m_settings.paths;
    // The first start reads the files from disk; the figures are of warm starts.
    (void)child(QStringLiteral("startup"), QStringLiteral("software"), m_settings.models.value(0), 90);
    for (const QString &model : m_settings.models) {
        for (const QString &path : paths) {
            const Results r = child(QStringLiteral("startup"), path, model, 90);
            const QString chosen = r.value(QStringLiteral("scene.backend"));
            // The backend that the child reported goes into the label, so a row can read "auto
            // (software), basic", with the render loop at its end.
            const QString label = path == QLatin1String("auto") ? QStringLiteral("auto (%1)").arg(chosen) : path;
            out() << pad(model, 10) << pad(label + ", " + r.value(QStringLiteral("scene.loop")), 28)
                  << pad(r.value(QStringLiteral("startup.firstFrameMs"), QStringLiteral("-")) + " ms", 14)
                  << pad(mib(r.value(QStringLiteral("startup.rssFirstFrameKiB"))), 12)
                  << pad(mib(r.value(QStringLiteral("startup.rssMixKiB"))), 16)
                  << r.value(QStringLiteral("startup.mixPage")) << '\n';
            // Printed once, after the first model's OpenGL row, as the renderer does not depend on
            // the mixer model. first() needs a list that is not empty, which holds inside this
            // loop.
            if (path == QLatin1String("opengl") && model == m_settings.models.first())
                out() << "  OpenGL renderer: " << r.value(QStringLiteral("scene.renderer")) << '\n';
            out().flush();
        }
    }
}

void Driver::spinners()
{
    out() << "\n== CPU while a spinner turns and while idle: the app's CPU seconds per wall second (100 % = one core);\n"
             "   frames per second; the X server's CPU beside it\n";
    const int idle = int(m_settings.options.idleSeconds);
    // One child for each path goes through all phases in the table. The timeout leaves room for
    // four idle periods on top of 90 s: with the default of 3 s it is 102 s.
    const QMap<QString, Results> r = perPath(QStringLiteral("spinner"), 90 + 4 * idle);
    out() << pad("phase", 44);
    for (const QString &path : m_settings.paths)
        out() << pad(path, 36);
    out() << '\n';
    // The first text is the prefix of the result names, the second the label: "splash" reads
    // splash.cpu, splash.fps and splash.xcpu. A prefix changed here must change in the scenario as
    // well, or its cells turn to "-".
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("first"), QStringLiteral("first 3.5 s after start (splash, discovery)")},
        {QStringLiteral("splash"), QStringLiteral("  splash screen, spinner turning")},
        {QStringLiteral("discovery"), QStringLiteral("  discovery, spinner turning")},
        {QStringLiteral("listIdle"), QStringLiteral("device list, idle")},
        {QStringLiteral("connect"), QStringLiteral("connect and MIX refresh chain (spinner)")},
        {QStringLiteral("mixIdle"), QStringLiteral("MIX page, idle")},
        {QStringLiteral("chain"), QStringLiteral("MIX refresh chain again (spinner)")}};
    for (const auto &row : rows) {
        out() << pad(row.second, 44);
        for (const QString &path : m_settings.paths) {
            // value() returns a copy; binding it to a const reference keeps that copy alive to the
            // end of the loop body.
            const Results &p = r.value(path);
            const QString cpu = percent(p.value(row.first + QStringLiteral(".cpu")));
            const QString fps = p.value(row.first + QStringLiteral(".fps"), QStringLiteral("-"));
            out() << pad(QStringLiteral("%1 (%2 fps; X %3)").arg(cpu, fps, percent(p.value(row.first + QStringLiteral(".xcpu")))), 36);
        }
        out() << '\n';
    }
    for (const QString &path : m_settings.paths) {
        out() << "  " << path << ": first 3.5 s took " << r.value(path).value(QStringLiteral("first.cpuSeconds"), QStringLiteral("-"))
              << " s of CPU; scene " << r.value(path).value(QStringLiteral("scene.backend")) << ", "
              << r.value(path).value(QStringLiteral("scene.loop")) << '\n';
    }
}

void Driver::meter()
{
    out() << "\n== Meter load: input levels for every channel at 50 Hz for " << m_settings.options.meterSeconds
          << " s, MIX page shown (" << m_settings.options.model << ")\n";
    // The timeout follows the measuring time, as the child needs at least that long: 60 s of
    // metering allow 150 s.
    const QMap<QString, Results> r = perPath(QStringLiteral("meter"), int(m_settings.options.meterSeconds) + 90);
    out() << pad("", 40);
    for (const QString &path : m_settings.paths)
        out() << pad(path, 22);
    out() << '\n';
    // Prints one line of the table: the label, then the cell function applied to each path's
    // results. The children have finished by now, so a row only picks and formats figures.
    const auto row = [&](const QString &label, const std::function<QString(const Results &)> &cell) {
        out() << pad(label, 40);
        for (const QString &path : m_settings.paths)
            out() << pad(cell(r.value(path)), 22);
        out() << '\n';
    };
    row(QStringLiteral("lines per second (channels)"), [](const Results &p) {
        return p.value(QStringLiteral("meter.linesPerSecond"), QStringLiteral("-")) + " (" +
               p.value(QStringLiteral("meter.channels")) + ")";
    });
    row(QStringLiteral("app CPU (fake mixer's share taken out)"),
        [](const Results &p) { return percent(p.value(QStringLiteral("meter.appCpu"))); });
    row(QStringLiteral("fake mixer's sending"), [](const Results &p) { return percent(p.value(QStringLiteral("meter.mixerCpu"))); });
    row(QStringLiteral("frames per second"), [](const Results &p) { return p.value(QStringLiteral("meter.fps"), QStringLiteral("-")); });
    row(QStringLiteral("X server CPU"), [](const Results &p) { return percent(p.value(QStringLiteral("meter.xcpu"))); });
    row(QStringLiteral("channel 1 bar changes per second"),
        [](const Results &p) { return p.value(QStringLiteral("meter.barChangesPerSecond"), QStringLiteral("-")); });
    row(QStringLiteral("RSS before"), [](const Results &p) { return mib(p.value(QStringLiteral("meter.rssBeforeKiB"))); });
    row(QStringLiteral("RSS after"), [](const Results &p) { return mib(p.value(QStringLiteral("meter.rssAfterKiB"))); });
    row(QStringLiteral("RSS growth"), [](const Results &p) {
        // Without this check a missing figure would count as 0 and the growth would come out as
        // minus the whole size before.
        if (!p.contains(QStringLiteral("meter.rssAfterKiB")))
            return QStringLiteral("-");
        // The figures are in KiB: from 51200 to 52224 is 1024 KiB, shown as "1.00 MiB".
        const double growth = p.value(QStringLiteral("meter.rssAfterKiB")).toDouble() - p.value(QStringLiteral("meter.rssBeforeKiB")).toDouble();
        return QString::number(growth / 1024, 'f', 2) + " MiB";
    });
    for (const QString &path : m_settings.paths) {
        if (r.value(path).contains(QStringLiteral("meter.note")))
            out() << "  " << path << ": " << r.value(path).value(QStringLiteral("meter.note")) << '\n';
    }
}

// Joins the three figures of one measured series: a median of 1.234, a p99 of 5.678 and an n of
// 200 give "1.23 / 5.68 ms (n 200)". A series without samples gives "-", since its median would
// mean nothing.
QString summary(const Results &p, const QString &name)
{
    if (!p.contains(name + QStringLiteral(".median")) || p.value(name + QStringLiteral(".n")) == QLatin1String("0"))
        return QStringLiteral("-");
    return QStringLiteral("%1 / %2 ms (n %3)")
        .arg(QString::number(p.value(name + QStringLiteral(".median")).toDouble(), 'f', 2),
             QString::number(p.value(name + QStringLiteral(".p99")).toDouble(), 'f', 2), p.value(name + QStringLiteral(".n")));
}

void Driver::latency()
{
    out() << "\n== Mixer-to-screen latency, median / 99th percentile: report line sent -> value changed in the scene; "
             "-> first frame showing it\n";
    // Half a second for each sample on top of 90 s: the default 200 samples allow 190 s.
    const QMap<QString, Results> r = perPath(QStringLiteral("latency"), 90 + m_settings.options.samples / 2);
    out() << pad("", 40);
    for (const QString &path : m_settings.paths)
        out() << pad(path, 30);
    out() << '\n';
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("level.scene"), QStringLiteral("level report (100 ms flush), in scene")},
        {QStringLiteral("level.screen"), QStringLiteral("level report, on screen")},
        {QStringLiteral("route.scene"), QStringLiteral("routing report, in scene")},
        {QStringLiteral("route.screen"), QStringLiteral("routing report, on screen")}};
    for (const auto &row : rows) {
        out() << pad(row.second, 40);
        for (const QString &path : m_settings.paths)
            out() << pad(summary(r.value(path), row.first), 30);
        out() << '\n';
    }
    for (const QString &path : m_settings.paths) {
        // The child can explain each of the two series separately, so both notes are looked up.
        for (const QString &key : {QStringLiteral("level.note"), QStringLiteral("route.note")}) {
            if (r.value(path).contains(key))
                out() << "  " << path << ": " << r.value(path).value(key) << '\n';
        }
    }
}

void Driver::fader()
{
    out() << "\n== Fader-to-wire latency, median / 99th percentile: pointer move on a fader -> line at the fake mixer, "
          << m_settings.options.moves << " moves\n";
    // Allows 0.3 s for each move, in whole numbers: 1000 moves give 90 + 300 = 390 s.
    const QMap<QString, Results> r = perPath(QStringLiteral("fader"), 90 + m_settings.options.moves * 3 / 10);
    out() << pad("", 40);
    for (const QString &path : m_settings.paths)
        out() << pad(path, 30);
    out() << '\n';
    const auto row = [&](const QString &label, const std::function<QString(const Results &)> &cell) {
        out() << pad(label, 40);
        for (const QString &path : m_settings.paths)
            out() << pad(cell(r.value(path)), 30);
        out() << '\n';
    };
    row(QStringLiteral("loopback floor (bare socket)"), [](const Results &p) { return summary(p, QStringLiteral("floor")); });
    row(QStringLiteral("fader move to the wire"), [](const Results &p) { return summary(p, QStringLiteral("fader")); });
    // Subtracts median from median and p99 from p99. This compares two distributions and is not
    // the median of differences taken move by move. Both series must be there, or the missing one
    // would count as 0.
    row(QStringLiteral("above the floor"), [](const Results &p) {
        if (!p.contains(QStringLiteral("fader.median")) || !p.contains(QStringLiteral("floor.median")))
            return QStringLiteral("-");
        const auto above = [&](const char *stat) {
            return QString::number(p.value(QStringLiteral("fader.") + stat).toDouble() - p.value(QStringLiteral("floor.") + stat).toDouble(), 'f', 2);
        };
        return QStringLiteral("%1 / %2 ms").arg(above("median"), above("p99"));
    });
    row(QStringLiteral("moves without a line; lines"), [](const Results &p) {
        return p.value(QStringLiteral("fader.lost"), QStringLiteral("-")) + "; " + p.value(QStringLiteral("fader.lines"), QStringLiteral("-"));
    });
    for (const QString &path : m_settings.paths) {
        if (r.value(path).contains(QStringLiteral("fader.note")))
            out() << "  " << path << ": " << r.value(path).value(QStringLiteral("fader.note")) << '\n';
    }
}

// Prints the machine's data and then runs the wanted scenarios in a fixed order. A failure does
// not stop the ones after it; it shows in the last line and in the exit code, 1 instead of 0.
int Driver::run()
{
    out() << "Varne Remote live benchmark\n"
          << "machine: " << QThread::idealThreadCount() << " cores (nproc), " << cpuModel() << "; Qt " << qVersion()
          << "; render loop " << (m_settings.renderLoop.isEmpty() ? QStringLiteral("Qt's default") : m_settings.renderLoop)
          << "; display " << qEnvironmentVariable("DISPLAY") << '\n';
    out().flush();
    if (wanted(QStringLiteral("startup")))
        startup();
    if (wanted(QStringLiteral("spinner")))
        spinners();
    if (wanted(QStringLiteral("meter")))
        meter();
    if (wanted(QStringLiteral("latency")))
        latency();
    if (wanted(QStringLiteral("fader")))
        fader();
    out() << '\n' << (m_failures ? QStringLiteral("%1 measurement(s) failed\n").arg(m_failures) : QStringLiteral("done\n"));
    out().flush();
    return m_failures ? 1 : 0;
}

// Splits at commas and drops empty parts: "opengl,,software" gives two entries and an empty text
// gives none.
QStringList listValue(const QString &value)
{
    return value.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

int main(int argc, char **argv)
{
    // Collected straight from argv, because the first argument decides which kind of application
    // object is created, and Qt's own list of arguments needs that object first.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    // Has to be the first argument, followed by the scenario's name; mid(2) passes on what comes
    // after these two, in the form that toArguments() produced in the driver.
    if (arguments.value(0) == QLatin1String("--child")) {
        // The same kind of application object as the app's own main().
        QApplication app(argc, argv);
        return runScenario(arguments.value(1), PerfOptions::parse(arguments.mid(2)));
    }

    // The driver shows no window, so the core application is enough for it; child() needs it for
    // the path of the executable.
    QCoreApplication app(argc, argv);
    Settings settings;
    QStringList rest;
    settings.options = PerfOptions::parse(arguments, &rest);
    // Goes through what PerfOptions did not take. An option with a value steps over it with the
    // extra ++i; value() gives an empty string, not an error, when the option comes last.
    for (int i = 0; i < rest.size(); ++i) {
        const QString &a = rest.at(i);
        const QString value = rest.value(i + 1);
        if (a == QLatin1String("--paths"))
            settings.paths = listValue(value), ++i;
        else if (a == QLatin1String("--models"))
            settings.models = listValue(value), ++i;
        else if (a == QLatin1String("--only"))
            settings.only = listValue(value), ++i;
        else if (a == QLatin1String("--render-loop"))
            settings.renderLoop = value, ++i;
        else if (a == QLatin1String("--verbose"))
            settings.verbose = true;
        else {
            fprintf(stderr,
                    "usage: perf_app [--quick] [--meter-seconds S] [--idle-seconds S] [--moves N] [--samples N]\n"
                    "                [--model Varne-14|Varne-8] [--models list] [--paths opengl,software]\n"
                    "                [--only %s] [--render-loop basic|threaded] [--verbose]\n",
                    qPrintable(scenarioNames().join(QLatin1Char(','))));
            // Differs from the 1 that run() returns for failed measurements, so a script can tell
            // a wrong command line from a failed run.
            return 2;
        }
    }
    return Driver(settings).run();
}
