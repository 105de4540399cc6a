// SPDX-License-Identifier: GPL-3.0-or-later
// bench_unpack [rows] [megabytes]: what measuring an archiver's own extraction through Kalvento
// costs, side by side with hyperfine in the same run.
//   1. rows whose compression is `touch` (an empty archive) and whose unpack cell is `true`: the
//      unpack time Kalvento reports, and what the extraction adds to a row's wall time (its
//      folder made and removed, the look for writes outside it), against hyperfine's -N mean for
//      `true`.
//   2. a tar.gz of a folder of that size, extracted 10 times by `tar -xf` through Kalvento and by
//      hyperfine -N --runs 10 (a fresh folder prepared before each): the ratio of the medians and
//      the spread of both.
// Targets: the unpack of true within 1.05 x hyperfine; the real extraction within the noise.

#include "bench_hyperfine.h"
#include "bench_median.h"
#include "platform/archiver_library.h"
#include "platform/steady_clock.h"
#include "run/run_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// The extractions' times; of one that extracted nothing (true), its one run's.
struct Collector : RunObserver {
    QList<double> unpackMs;
    void RowStarted(int, int, const QString&) override {}
    void RowFinished(const RowResult& result) override {
        if (!result.unpack)
            return;
        for (const RowSample& sample : result.unpack->samples)
            unpackMs << double(sample.wallNs) / 1e6;
        if (result.unpack->samples.isEmpty() && result.unpack->wallNs >= 0)
            unpackMs << double(result.unpack->wallNs) / 1e6;
    }
};

// A run of rows over folder; its wall time per row in milliseconds.
double RunRows(const QString& folder, const QList<CommandRow>& rows, int repeats,
               Collector& collector) {
    platform::ArchiverLibraries libraries(QCoreApplication::applicationDirPath());
    RunOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    options.plan.repeats = repeats;
    RunContext context{collector, libraries, nullptr, options};
    CompressJob job;
    job.FolderPath = folder;
    job.FolderName = QDir(folder).dirName();
    const qint64 start = platform::SteadyNowNs();
    RunAllCommands(job, rows, context);
    return double(platform::SteadyNowNs() - start) / 1e6 / double(rows.size());
}

QList<CommandRow> TouchRows(int count, const QString& unpack) {
    QList<CommandRow> rows;
    for (int i = 0; i < count; ++i) {
        rows << MakeCommandRow(i + 1, "True", "x", "", "", "Directory", "False", "touch", "");
        rows.last().unpack = unpack;
    }
    return rows;
}

// Every archive a run left beside the folder goes before the next.
void RemoveArchives(const QString& beside, const QString& pattern) {
    for (const QString& name : QDir(beside).entryList({pattern}, QDir::Files))
        QFile::remove(QDir(beside).filePath(name));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    const int megabytes = argc > 2 ? std::max(1, atoi(argv[2])) : 30;
    constexpr int kBlocks = 11;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("bench"));
    if (!dir.isValid() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "bench_unpack: cannot make the folder\n");
        return 1;
    }

    // 1. The unpack of true, block by block against hyperfine.
    QList<double> reported, added, theirs;
    for (int block = 0; block < kBlocks; ++block) {
        Collector with, without;
        const double withMs = RunRows(folder, TouchRows(rows, QStringLiteral("true")), 1, with);
        RemoveArchives(dir.path(), QStringLiteral("bench*.x"));
        const double withoutMs = RunRows(folder, TouchRows(rows, QString()), 1, without);
        RemoveArchives(dir.path(), QStringLiteral("bench*.x"));
        reported << Median(with.unpackMs);
        added << withMs - withoutMs;
        theirs << HyperfineMeanMs({"-N", "--warmup", "20", "--runs", QString::number(rows)},
                                  QStringLiteral("true"))
                      .value_or(0.0);
    }
    const double hyper = Median(theirs);
    std::printf("%-44s %12s %12s %8s\n", "", "Kalvento", "hyperfine", "ratio");
    std::printf("%-44s %9.3f ms %9.3f ms %8.3f   (target <= 1.05)\n",
                "unpack of true, the time reported", Median(reported), hyper,
                hyper > 0 ? Median(reported) / hyper : 0.0);
    std::printf("%-44s %9.3f ms %9.3f ms %8.3f\n", "unpack of true, added to a row's wall time",
                Median(added), hyper, hyper > 0 ? Median(added) / hyper : 0.0);

    // 2. A real extraction, Kalvento's own runs against hyperfine's.
    QByteArray data(megabytes << 20, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (qsizetype i = 0; i < data.size(); i += 4096) // half random, half text: gzip has work
        for (qsizetype j = i; j < std::min<qsizetype>(i + 2048, data.size()); ++j)
            data[j] = char(random.bounded(256));
    for (int f = 0; f < 8; ++f) {
        QFile file(QDir(folder).filePath(QStringLiteral("part%1.bin").arg(f)));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(data.mid(f * data.size() / 8, data.size() / 8)) != data.size() / 8)
            return 1;
    }
    CommandRow row = MakeCommandRow(1, "True", "tar.gz", "--force-local -I \"gzip -1\" -cf", "",
                                    "Directory", "False", "tar", ".");
    row.unpack = QStringLiteral("tar --force-local -xf {file}");
    Collector real;
    RunRows(folder, {row}, 10, real);
    const QString archive = folder + QStringLiteral(".tar.gz");
    const QString out = dir.filePath(QStringLiteral("out"));
    const std::optional<QList<double>> hyperTimes =
        HyperfineTimesMs({"-N", "--runs", "10", "--prepare",
                          QStringLiteral("sh -c \"rm -rf %1 && mkdir %1\"").arg(out)},
                         QStringLiteral("tar --force-local -xf %1 -C %2").arg(archive, out));
    const QList<double> ours = real.unpackMs;
    const QList<double> them = hyperTimes.value_or(QList<double>());
    const auto spread = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        return values.isEmpty() ? QString()
                                : QStringLiteral("%1 to %2 ms")
                                      .arg(values.first(), 0, 'f', 1)
                                      .arg(values.last(), 0, 'f', 1);
    };
    std::printf("%-44s %9.1f ms %9.1f ms %8.3f\n",
                qPrintable(QStringLiteral("tar -xf of %1 MB, median of 10").arg(megabytes)),
                Median(ours), Median(them), Median(them) > 0 ? Median(ours) / Median(them) : 0.0);
    std::printf("%-44s %15s %15s\n", "  spread", qPrintable(spread(ours)),
                qPrintable(spread(them)));
    return 0;
}
