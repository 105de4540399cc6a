// SPDX-License-Identifier: GPL-3.0-or-later
// bench_launch_cost [rows] [sleeps]: what measuring a program through Kalvento costs, side by side
// with hyperfine in the same run.
//   1. rows of `true` (no arguments) through RunAllCommands: the run's wall time over the rows
//      divided by their number, against hyperfine's -N mean for `true`; and the driver's own share
//      (that cost less the launcher's fork -> wait4 span of each row).
//   2. rows of `sleep 0.5`: the time Kalvento reports against hyperfine's mean.
// Without hyperfine only Kalvento's figures are printed.
// Targets: cost <= 1.05 x hyperfine, driver share <= 0.2 ms, sleep within 0.3 ms of hyperfine.

#include "bench_hyperfine.h"
#include "bench_median.h"
#include "platform/archiver_library.h"
#include "platform/steady_clock.h"
#include "run/run_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

struct Collector : RunObserver {
    qint64 launcherNs = 0;
    qint64 rows = 0;
    void RowStarted(int, int, const QString&) override {}
    void RowFinished(const RowResult& result) override {
        launcherNs += std::max<qint64>(result.wallNs, 0);
        ++rows;
    }
};

struct KalventoFigures {
    double perRowMs = 0;   // the run's wall time / rows
    double launcherMs = 0; // the launcher's fork -> wait4 span, mean per row
};

// rows copies of one program row without arguments or archive name.
KalventoFigures RunThroughKalvento(const QString& folder, const QString& exe, const QString& option,
                                   int rows) {
    QList<CommandRow> list;
    for (int i = 0; i < rows; ++i)
        list << MakeCommandRow(i + 1, "True", "none", option, "", "", "False", exe, "");
    Collector collector;
    platform::ArchiverLibraries libraries(QCoreApplication::applicationDirPath());
    RunOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    RunContext context{collector, libraries, nullptr, options};
    CompressJob job;
    job.FolderPath = folder;
    job.FolderName = QDir(folder).dirName();
    const qint64 start = platform::SteadyNowNs();
    RunAllCommands(job, list, context);
    const qint64 total = platform::SteadyNowNs() - start;
    return {double(total) / 1e6 / rows, double(collector.launcherNs) / 1e6 / rows};
}

// Kalvento and hyperfine take turns, block by block, so that a drift of the machine's speed
// touches both alike; the ratio is the median of the blocks' ratios.
struct SideBySide {
    QList<double> kalventoMs, launcherMs, hyperfineMs;
    bool hyperfine = true;
};

SideBySide Alternate(const QString& folder, const QString& exe, const QString& option, int rows,
                     int blocks, int warmup) {
    SideBySide figures;
    const QString command = option.isEmpty() ? exe : exe + u' ' + option;
    for (int block = 0; block < blocks; ++block) {
        const KalventoFigures ours = RunThroughKalvento(folder, exe, option, rows);
        figures.kalventoMs << ours.perRowMs;
        figures.launcherMs << ours.launcherMs;
        const std::optional<double> theirs = HyperfineMeanMs(
            {"-N", "--warmup", QString::number(warmup), "--runs", QString::number(rows)}, command);
        figures.hyperfine = figures.hyperfine && theirs.has_value();
        figures.hyperfineMs << theirs.value_or(0.0);
    }
    return figures;
}

QList<double> Ratios(const QList<double>& a, const QList<double>& b) {
    QList<double> ratios;
    for (qsizetype i = 0; i < a.size(); ++i)
        ratios << (b[i] > 0 ? a[i] / b[i] : 0.0);
    return ratios;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 3000;
    const int sleeps = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
    constexpr int kBlocks = 10;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("bench folder"));
    if (!dir.isValid() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "bench_launch_cost: cannot make the folder\n");
        return 1;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("hyperfine")).isEmpty())
        std::printf("hyperfine not found (scripts/install-deps installs it): Kalvento alone\n");

    RunThroughKalvento(folder, "true", "", 50); // warms the caches, as hyperfine's warm-up does
    const SideBySide truth =
        Alternate(folder, "true", "", std::max(1, rows / kBlocks), kBlocks, 50);
    const SideBySide sleep = Alternate(folder, "sleep", "0.5", sleeps, 1, 1);

    const double cost = Median(truth.kalventoMs);
    const double span = Median(truth.launcherMs);
    const double hyper = Median(truth.hyperfineMs);
    std::printf("%-40s %12s %12s %10s\n", "", "Kalvento", "hyperfine", "ratio");
    std::printf(
        "%-40s %9.3f ms %9.3f ms %10.3f   (target <= 1.05)\n",
        qPrintable(
            QStringLiteral("true, cost per row (%1 x %2 rows)").arg(kBlocks).arg(rows / kBlocks)),
        cost, hyper, Median(Ratios(truth.kalventoMs, truth.hyperfineMs)));
    std::printf("%-40s %9.3f ms %9.3f ms %10.3f\n", "true, launcher's fork -> wait4", span, hyper,
                Median(Ratios(truth.launcherMs, truth.hyperfineMs)));
    QList<double> shares;
    for (qsizetype i = 0; i < truth.kalventoMs.size(); ++i)
        shares << truth.kalventoMs[i] - truth.launcherMs[i];
    std::printf("%-40s %9.3f ms %26s\n", "true, driver's own share", Median(shares),
                "(target <= 0.200 ms)");
    std::printf("%-40s %9.3f ms %9.3f ms %+9.3f ms (target within 0.3 ms)\n",
                qPrintable(QStringLiteral("sleep 0.5, reported (%1 rows)").arg(sleeps)),
                sleep.launcherMs.value(0), sleep.hyperfineMs.value(0),
                sleep.launcherMs.value(0) - sleep.hyperfineMs.value(0));
    return 0;
}
