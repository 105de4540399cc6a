// SPDX-License-Identifier: GPL-3.0-or-later
// bench_numbered_names [rows] [blocks]: what a row costs as the archives beside the folder pile
// up. Rows of `touch ARCHIVE` (the cheapest program that makes its archive) run through
// RunAllCommands against folders that already have 250, 1,000 and 2,000 numbered archives
// beside them (d.tar, d_0.tar, d_1.tar, ...), so each row's name is the first free one after
// them; once made beside the folder, once made inside it and moved beside it. The levels take
// turns block by block, and each block's new archives go before the next, so every block starts
// from its level. Prints each level's median cost per row and its ratio to the first level's.
// Target: flat (ratio 2,000 / 250 within 1.1).

#include "bench_median.h"
#include "platform/archiver_library.h"
#include "platform/steady_clock.h"
#include "run/run_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

struct Quiet : RunObserver {
    int failed = 0;
    void RowStarted(int, int, const QString&) override {}
    void RowFinished(const RowResult& result) override {
        if (result.status != RowResult::Status::Ok)
            ++failed;
    }
};

QString Numbered(const QString& base, int index) {
    return index < 0 ? base + QStringLiteral(".tar")
                     : base + u'_' + QString::number(index) + QStringLiteral(".tar");
}

// A parent folder holding the folder "d" and archives d.tar, d_0.tar ... (count of them).
bool MakeLevel(const QString& parent, int count) {
    if (!QDir().mkpath(parent + QStringLiteral("/d")))
        return false;
    QFile content(parent + QStringLiteral("/d/a.txt"));
    if (!content.open(QIODevice::WriteOnly) || content.write("a\n") != 2)
        return false;
    content.close();
    for (int i = -1; i < count - 1; ++i) {
        QFile archive(Numbered(parent + QStringLiteral("/d"), i));
        if (!archive.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// The run's wall time per row, in milliseconds; the archives it made go afterwards.
double RunBlock(const QString& parent, int existing, int rows, bool moved, int* failed) {
    const QString folder = parent + QStringLiteral("/d");
    QList<CommandRow> list;
    for (int i = 0; i < rows; ++i)
        list << MakeCommandRow(i + 1, "True", "tar", "", "", moved ? "Archive" : "Directory",
                               moved ? "True" : "False", "touch", "");
    Quiet observer;
    platform::ArchiverLibraries libraries(QCoreApplication::applicationDirPath());
    RunOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    RunContext context{observer, libraries, nullptr, options};
    CompressJob job;
    job.FolderPath = folder;
    job.FolderName = QStringLiteral("d");
    const qint64 start = platform::SteadyNowNs();
    RunAllCommands(job, list, context);
    const qint64 total = platform::SteadyNowNs() - start;
    *failed += observer.failed;
    for (int i = existing - 1; i < existing - 1 + rows; ++i)
        QFile::remove(Numbered(folder, i));
    return double(total) / 1e6 / rows;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
    const int blocks = argc > 2 ? std::max(1, atoi(argv[2])) : 9;
    const QList<int> levels{250, 1000, 2000};
    QTemporaryDir dir;
    for (int level : levels)
        if (!dir.isValid() || !MakeLevel(dir.filePath(QString::number(level)), level)) {
            std::fprintf(stderr, "bench_numbered_names: cannot make the folders\n");
            return 1;
        }
    int failed = 0;
    std::printf("%-34s %14s %14s %14s\n", "rows of touch, cost per row", "250 archives", "1,000",
                "2,000");
    for (bool moved : {false, true}) {
        QList<QList<double>> perLevel(levels.size());
        for (int level = 0; level < levels.size(); ++level) // warms the caches
            RunBlock(dir.filePath(QString::number(levels[level])), levels[level], rows, moved,
                     &failed);
        for (int block = 0; block < blocks; ++block)
            for (int level = 0; level < levels.size(); ++level)
                perLevel[level] << RunBlock(dir.filePath(QString::number(levels[level])),
                                            levels[level], rows, moved, &failed);
        const char* name = moved ? "made inside, moved beside" : "made beside the folder";
        std::printf("%-34s", qPrintable(QStringLiteral("%1 (%2 x %3 rows)")
                                            .arg(QLatin1String(name))
                                            .arg(blocks)
                                            .arg(rows)));
        for (const QList<double>& figures : perLevel)
            std::printf(" %11.3f ms", Median(figures));
        std::printf("\n%-34s", "  ratio to 250");
        for (const QList<double>& figures : perLevel)
            std::printf(" %14.3f", Median(figures) / Median(perLevel.first()));
        std::printf("   (target: 2,000 within 1.1)\n");
    }
    if (failed > 0)
        std::printf("%d rows did not end ok: the figures are not of the rows wanted\n", failed);
    return 0;
}
