#pragma once

#include <QString>
#include <QStringList>

// What a benchmark run measures and how long; the driver passes the same
// options on to each child process.
struct PerfOptions
{
    double meterSeconds = 60;
    double idleSeconds = 3;
    int moves = 1000;
    int samples = 200;
    QString model = QStringLiteral("Varne-14");

    // Reads "--name value" pairs and "--quick"; unknown ones are left in rest.
    static PerfOptions parse(const QStringList &arguments, QStringList *rest = nullptr);
    QStringList toArguments() const;
};

// One scenario in a fresh process (the driver starts one per measurement):
// "startup", "spinner", "meter", "latency" or "fader". Each prints its
// figures as "RESULT <name>=<value>" lines on standard output. Needs the
// QApplication to exist.
int runScenario(const QString &name, const PerfOptions &options);

// Names of the scenarios, in the order the driver runs them.
QStringList scenarioNames();

// The spawn time a child measures its start-up from, set by the driver.
constexpr char SpawnTimeVariable[] = "VARNE_PERF_SPAWN_NS";
