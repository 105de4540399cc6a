// SPDX-License-Identifier: GPL-3.0-or-later
// bench_repeats [repeats] [blocks]: what repeating rows costs beyond the archivers' own work.
// Three real rows (tar, tar with gzip -1, zip -1) over a folder of a few megabytes, each run
// `repeats` times with the rows taking turns, through RunAllCommands; against the same commands,
// in the same order, run back to back by this program (spawn, wait, remove the archive before the
// next run, as the repeats do). The two take turns block by block, each going first in every other
// block; the ratio is the median of the blocks' ratios. Target: <= 1.01.

#include "bench_median.h"
#include "platform/archiver_library.h"
#include "platform/steady_clock.h"
#include "run/run_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Collector : RunObserver {
    QList<RowResult> results;
    void RowStarted(int, int, const QString&) override {}
    void RowFinished(const RowResult& result) override { results << result; }
};

QList<CommandRow> Rows() {
    return {MakeCommandRow(1, "True", "tar", "-cf", "", "Directory", "False", "tar", "."),
            MakeCommandRow(2, "True", "tar.gz", "-I \"gzip -1\" -cf", "", "Directory", "False",
                           "tar", "."),
            MakeCommandRow(3, "True", "zip", "-r -q -1", "", "Directory", "False", "/usr/bin/zip",
                           ".")};
}

bool MakeFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
    QRandomGenerator generator(7);
    for (int n = 0; n < 40; ++n) {
        QByteArray bytes(100'000, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = n % 2 ? char(generator.bounded(256)) : char('a' + (i * n) % 23);
        QFile file(folder + QStringLiteral("/file%1.bin").arg(n));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

struct Through {
    double ms = 0;
    double spansMs = 0; // the launcher's spawn -> wait4 spans, added up
    QList<RowResult> results;
};

Through RunThroughKalvento(const QString& folder, int repeats) {
    Collector collector;
    platform::ArchiverLibraries libraries(QCoreApplication::applicationDirPath());
    RunOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    options.plan.repeats = repeats;
    RunContext context{collector, libraries, nullptr, options};
    CompressJob job;
    job.FolderPath = folder;
    job.FolderName = QDir(folder).dirName();
    const qint64 start = platform::SteadyNowNs();
    RunAllCommands(job, Rows(), context);
    const double ms = double(platform::SteadyNowNs() - start) / 1e6;
    double spans = 0;
    for (const RowResult& result : collector.results) {
        QFile::remove(result.archivePath);
        for (const RowSample& sample : result.samples)
            spans += double(sample.wallNs) / 1e6;
    }
    return {ms, spans, collector.results};
}

// The commands exactly as the run ran them, in the run's order, each run removing the previous
// archive first.
struct BackToBack {
    double ms = 0;
    double spansMs = 0; // spawn -> waitpid of each command, added up
};

BackToBack RunBackToBack(const QString& folder, const QList<RowResult>& rows, int repeats) {
    std::vector<std::vector<std::string>> commands;
    for (const RowResult& row : rows) {
        std::vector<std::string> words;
        for (const QString& word : row.argv)
            words.push_back(word.toStdString());
        commands.push_back(words);
    }
    const std::string where = QFile::encodeName(folder).toStdString();
    qint64 spans = 0;
    const qint64 start = platform::SteadyNowNs();
    for (int r = 0; r < repeats; ++r) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            unlink(QFile::encodeName(rows[i].archivePath).constData());
            std::vector<char*> argv;
            for (std::string& word : commands[size_t(i)])
                argv.push_back(word.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addchdir_np(&actions, where.c_str());
            pid_t pid = -1;
            const qint64 spawned = platform::SteadyNowNs();
            if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
                waitpid(pid, nullptr, 0);
            spans += platform::SteadyNowNs() - spawned;
            posix_spawn_file_actions_destroy(&actions);
        }
    }
    const double ms = double(platform::SteadyNowNs() - start) / 1e6;
    for (const RowResult& row : rows)
        unlink(QFile::encodeName(row.archivePath).constData());
    return {ms, double(spans) / 1e6};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const int blocks = argc > 2 ? std::max(1, atoi(argv[2])) : 15;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("bench folder"));
    if (!dir.isValid() || !MakeFolder(folder)) {
        std::fprintf(stderr, "bench_repeats: cannot make the folder\n");
        return 1;
    }
    const Through first = RunThroughKalvento(folder, 1); // the commands as run, and warm caches
    for (const RowResult& row : first.results)
        if (row.failed()) {
            std::fprintf(stderr, "bench_repeats: a row failed: %s\n", qPrintable(row.detail));
            return 1;
        }
    QList<double> ours, spans, theirs, theirSpans, ratios, outside;
    for (int block = 0; block < blocks; ++block) {
        // Which side goes first alternates, so that neither always follows the other's writes.
        Through through;
        BackToBack back;
        if (block % 2) {
            back = RunBackToBack(folder, first.results, repeats);
            through = RunThroughKalvento(folder, repeats);
        } else {
            through = RunThroughKalvento(folder, repeats);
            back = RunBackToBack(folder, first.results, repeats);
        }
        ours << through.ms;
        spans << through.spansMs;
        theirs << back.ms;
        theirSpans << back.spansMs;
        ratios << ours.last() / theirs.last();
        // What each side spends besides the archivers' own runs, against the whole run.
        outside << ((through.ms - through.spansMs) - (back.ms - back.spansMs)) / back.ms;
    }
    std::printf("%d rows x %d repeats, %d blocks            Kalvento   back to back   ratio\n",
                int(first.results.size()), repeats, blocks);
    std::printf(
        "whole run (median of the blocks)      %9.1f ms   %9.1f ms   %6.3f   (target <= 1.01)\n",
        Median(ours), Median(theirs), Median(ratios));
    std::printf("the archivers' own spans               %9.1f ms   %9.1f ms   %6.3f\n",
                Median(spans), Median(theirSpans), Median(spans) / Median(theirSpans));
    std::sort(ratios.begin(), ratios.end());
    std::printf("the blocks' ratios                     %.3f to %.3f\n", ratios.first(),
                ratios.last());
    std::printf(
        "besides the archivers, Kalvento's extra  %+.4f of the whole run (median of the blocks)\n",
        Median(outside));
    return 0;
}
