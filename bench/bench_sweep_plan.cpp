// SPDX-License-Identifier: GPL-3.0-or-later
// bench_sweep_plan [values] [files]: how long a run's bookkeeping takes to make its plan of a sweep
// of that many values (1,000 unless given) over a folder of that many small files (10,000): the
// sweep expanded into its rows, and the run's plan of them (names, runs, the archives already
// there), the median of 21 times. Target: under 10 ms.

#include "bench_median.h"
#include "platform/steady_clock.h"
#include "run/repeat_plan.h"
#include "run/run_driver.h"
#include "run/sweep.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int values = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int files = argc > 2 ? std::max(0, atoi(argv[2])) : 10000;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("input"));
    QDir().mkpath(folder);
    for (int i = 0; i < files; ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("f%1.txt").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
            return 1;
    }
    CommandRow row = MakeCommandRow(1, "True", "tar.zst", "-I \"zstd -{level}\" -cf", "",
                                    "Directory.l{level}", "False", "tar", ".");
    row.sweep = QStringLiteral("level=1..%1").arg(values);
    CompressJob job;
    job.FolderPath = folder;
    job.FolderName = QStringLiteral("input");
    RunOptions options;
    options.plan.repeats = 3;
    options.plan.warmup = 1;
    QList<double> expandMs, planMs;
    for (int i = 0; i < 21; ++i) {
        const qint64 start = platform::SteadyNowNs();
        const QList<CommandRow> rows = ExpandSweeps({row}, {}, OnlineCpus());
        const qint64 expanded = platform::SteadyNowNs();
        const QList<PlannedRow> plan = PlanRows(job, rows, options);
        const qint64 planned = platform::SteadyNowNs();
        if (plan.size() != values)
            return 1;
        expandMs << double(expanded - start) / 1e6;
        planMs << double(planned - expanded) / 1e6;
    }
    std::printf("sweep of %d values over %d files\n", values, files);
    std::printf("expanded into rows   %8.3f ms\n", Median(expandMs));
    std::printf("planned              %8.3f ms\n", Median(planMs));
    std::printf("together             %8.3f ms   (target < 10 ms)\n",
                Median(expandMs) + Median(planMs));
    return 0;
}
