// bench_launch_cost [rows] [sleeps]: what measuring a program through Kalvento costs, side by side
// with hyperfine in the same run.
//   1. rows of `true` (no arguments) through RunAllCommands: the run's wall time over the rows
//      divided by their number, against hyperfine's -N mean for `true`; and the driver's own share
//      (that cost less the launcher's fork -> wait4 span of each row).
//   2. rows of `sleep 0.5`: the time Kalvento reports against hyperfine's mean.
// Targets: cost <= 1.05 x hyperfine, driver share <= 0.2 ms, sleep within 0.3 ms of hyperfine.

#include "archiver_library.h"
#include "run_driver.h"
#include "steady_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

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

// hyperfine's mean in milliseconds, or nothing when it cannot be run.
std::optional<double> HyperfineMeanMs(const QString& command, int runs, int warmup) {
    const QString hyperfine = QStandardPaths::findExecutable(QStringLiteral("hyperfine"));
    if (hyperfine.isEmpty())
        return std::nullopt;
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("result.json"));
    QProcess process;
    process.start(hyperfine, {"-N", "--style", "none", "--warmup", QString::number(warmup),
                              "--runs", QString::number(runs), "--export-json", json, command});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return std::nullopt;
    QFile file(json);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonArray results = QJsonDocument::fromJson(file.readAll())["results"].toArray();
    if (results.isEmpty())
        return std::nullopt;
    return results.at(0)["mean"].toDouble() * 1000.0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 3000;
    const int sleeps = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("bench folder"));
    if (!dir.isValid() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "bench_launch_cost: cannot make the folder\n");
        return 1;
    }

    // Warm the page cache and the launcher's path once, as hyperfine's warm-up does.
    RunThroughKalvento(folder, "true", "", 50);
    const KalventoFigures truth = RunThroughKalvento(folder, "true", "", rows);
    const std::optional<double> hyperTrue = HyperfineMeanMs("true", rows, 50);
    const KalventoFigures sleep = RunThroughKalvento(folder, "sleep", "0.5", sleeps);
    const std::optional<double> hyperSleep = HyperfineMeanMs("sleep 0.5", sleeps, 1);

    std::printf("%-36s %12s %12s %10s\n", "", "Kalvento", "hyperfine", "ratio");
    if (hyperTrue)
        std::printf("%-36s %9.3f ms %9.3f ms %10.3f   (target <= 1.05)\n",
                    qPrintable(QStringLiteral("true, cost per row (%1 rows)").arg(rows)),
                    truth.perRowMs, *hyperTrue, truth.perRowMs / *hyperTrue);
    else
        std::printf("true, cost per row: %.3f ms (hyperfine not found)\n", truth.perRowMs);
    std::printf("%-36s %9.3f ms\n", "true, launcher's fork -> wait4", truth.launcherMs);
    std::printf("%-36s %9.3f ms %25s\n", "true, driver's own share",
                truth.perRowMs - truth.launcherMs, "(target <= 0.200 ms)");
    if (hyperSleep)
        std::printf("%-36s %9.3f ms %9.3f ms %+9.3f ms (target within 0.3 ms)\n",
                    qPrintable(QStringLiteral("sleep 0.5, reported (%1 rows)").arg(sleeps)),
                    sleep.launcherMs, *hyperSleep, sleep.launcherMs - *hyperSleep);
    return 0;
}
