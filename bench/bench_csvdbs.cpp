// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the table store: building and writing a 20000-record table, loading it again, the
// exchange sort on 2000 records and the cost of a yield; then load and save of one 100,000-row
// table beside Python's csv module, each side in a process of its own, with its peak memory.
// Run by hand; not a test.
//   bench_csvdbs              everything
//   bench_csvdbs --load-save <in> <out>   (the store's side of the comparison, as a child)

#include "table/csvdbs.h"
#include "table/yield.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// Fills tables with made-up records and times the store's write, load, sort and yield in this
// process, then compares load and save of a larger file with Python's. For that comparison
// compareWithPython has runSide start this same program with --load-save, where it only loads,
// saves and prints one line of figures. Separate processes keep each side's peak memory its own,
// since a peak taken here would include the tables main still holds. A failed store timing in main
// sets the exit code; a failed comparison is only printed.
extern char** environ;

namespace {

// The work's verdict goes out through ok, so a failed step still has a time to print. The steady
// clock is not moved by changes to the system's time.
double millisecondsOf(const std::function<bool()>& work, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = work();
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

void report(const char* what, double ms, bool ok) {
    std::printf("%-40s %10.1f ms%s\n", what, ms, ok ? "" : "  (FAILED)");
}

// A table shaped like the command table: eight fields, short texts.
bool buildTable(CSVDBS& table, int records) {
    if (!table.DefineFields({"select", "ext", "option", "doc", "output", "move", "exe", "from"}, 1))
        return false;
    // 7919 and 100003 share no factor, so the numbers do not repeat at the sizes used here: record
    // 1 gives 7919, record 13 gives 102947 - 100003 = 2944. The product fits a 32-bit int up to
    // about 271,000 records.
    for (int n = 1; n <= records; ++n) {
        // Scrambled numbers, so that the sort has work to do.
        const QString scrambled = QString::number((n * 7919) % 100003);
        if (!table.NewRecord() || !table.SetField("select", CellValue(n % 2 == 0)) ||
            !table.SetField("ext", CellValue(QStringLiteral("ext") + scrambled)) ||
            !table.SetField("option", CellValue(QStringLiteral("-mx=9 -r"))) ||
            !table.SetField("doc", CellValue(QStringLiteral("row %1").arg(n))) ||
            !table.SetField("output", CellValue(QStringLiteral("Archive"))) ||
            !table.SetField("move", CellValue(false)) ||
            !table.SetField("exe", CellValue(QStringLiteral("7z"))) ||
            !table.SetField("from", CellValue(QStringLiteral("Directory"))))
            return false;
    }
    return true;
}

// The 100,000-row file both sides read: command-table rows with a Japanese description.
bool writeComparisonFile(const QString& path, int rows) {
    QByteArray bytes("select,ext,option,Doc,to,move,exe,from\r\n");
    for (int n = 1; n <= rows; ++n) {
        // No cell holds a comma, a quote or a line break, so the comparison is of plain cells
        // without quoting.
        bytes += QStringLiteral("%1,ext%2,a -t7z -mx=9 -r,圧縮率重視の設定その%3,Directory,False,"
                                "7z,Directory\r\n")
                     .arg(n % 2 == 0 ? "True" : "False")
                     .arg((n * 7919) % 100003)
                     .arg(n)
                     .toUtf8();
    }
    QFile file(path);
    // A short write counts as a failure, so neither side is timed on a truncated file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The store's side: load, then save to another file; prints the two times.
int loadAndSave(const QString& in, const QString& out) {
    CSVDBS table;
    table.setFileName(in);
    bool loaded = false;
    const double loadMs = millisecondsOf([&] { return table.LoadFile(); }, loaded);
    // The name has to change between the two timings, so that the save leaves the input as it was
    // for the other side to read.
    table.setFileName(out);
    bool saved = false;
    const double saveMs = millisecondsOf([&] { return table.WriteFile(); }, saved);
    if (!loaded || !saved) {
        std::fprintf(stderr, "%s\n", table.errorString().toUtf8().constData());
        return 1;
    }
    // runSide splits this line at the spaces and takes the first two figures, so nothing else may
    // go to standard output before it. The record count is not used there.
    std::printf("%.1f %.1f %d\n", loadMs, saveMs, table.RecordCount());
    return 0;
}

struct SideFigures {
    double loadMs = 0;
    double saveMs = 0;
    double peakMb = 0;
};

// Runs one side as a child process; its printed times and its own peak resident memory.
std::optional<SideFigures> runSide(const QStringList& command) {
    QList<QByteArray> words;
    for (const QString& word : command)
        words.append(QFile::encodeName(word));
    // These pointers lead into the buffers of words, which must stay alive and unchanged until the
    // spawn is done. The null entry ends the list, as posix_spawnp requires.
    QList<char*> argv;
    for (QByteArray& word : words)
        argv.append(word.data());
    argv.append(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output goes into the pipe; a child's error messages still appear where this
    // program's do.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv.first(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its own write end before reading: read reports the end only once no
    // process holds that end open, so the loop below would otherwise never finish.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    QByteArray printed;
    char buffer[256];
    // The pipe is emptied before the wait, because a child blocked on a full pipe would never
    // exit.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, n);
    close(out[0]);
    int status = 0;
    struct rusage usage {};
    // wait4 gives the usage of this one child, where RUSAGE_CHILDREN would give the largest peak
    // among all children waited for so far. A child ended by a signal or with a nonzero status
    // yields no figures.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const QList<QByteArray> figures = printed.trimmed().split(' ');
    if (figures.size() < 2)
        return std::nullopt;
    // Linux gives ru_maxrss in kilobytes, so 51200 becomes 50.0.
    return SideFigures{figures.at(0).toDouble(), figures.at(1).toDouble(),
                       usage.ru_maxrss / 1024.0};
}

void compareWithPython(const QTemporaryDir& dir, const char* self) {
    const QString in = dir.filePath(QStringLiteral("compare.csv"));
    const int rows = 100000;
    if (!writeComparisonFile(in, rows)) {
        std::printf("could not write the comparison file\n");
        return;
    }
    std::printf("\nload + save of %d rows (%.1f MB), each side in its own process:\n", rows,
                QFile(in).size() / 1e6);
    // posix_spawnp searches PATH for a name without a slash, so this also works when argv[0] is a
    // bare program name.
    const auto ours = runSide({QString::fromLocal8Bit(self), QStringLiteral("--load-save"), in,
                               dir.filePath(QStringLiteral("ours.csv"))});
    if (!ours) {
        std::printf("  the table store's side failed\n");
        return;
    }
    std::printf("  %-12s load %8.1f ms   save %8.1f ms   peak %7.1f MB\n", "CSVDBS", ours->loadMs,
                ours->saveMs, ours->peakMb);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        std::printf("  python3 not found: Python's side skipped\n");
        return;
    }
    const auto theirs = runSide({python, QStringLiteral(KALVENTO_BENCH_DIR "/csv_python.py"), in,
                                 dir.filePath(QStringLiteral("python.csv"))});
    if (!theirs) {
        std::printf("  Python's side failed\n");
        return;
    }
    std::printf("  %-12s load %8.1f ms   save %8.1f ms   peak %7.1f MB\n", "Python csv",
                theirs->loadMs, theirs->saveMs, theirs->peakMb);
    // Times are Python's over the store's, so 300 ms against 100 ms prints 3.00x and a value below
    // 1 means the store was slower. Memory is the other way round: 0.50 means the store needed
    // half.
    std::printf("  Python / CSVDBS: load %.2fx faster, save %.2fx faster, peak memory %.2f of "
                "Python's\n",
                theirs->loadMs / ours->loadMs, theirs->saveMs / ours->saveMs,
                ours->peakMb / theirs->peakMb);
    // Only the lengths are compared; equal sizes do not show equal contents.
    const bool same = QFile(dir.filePath(QStringLiteral("ours.csv"))).size() == QFile(in).size();
    std::printf("  the store wrote %s\n", same ? "a file of the same size" : "a different size");
}

void measureYield() {
    // As the window does: a hook that would process events.
    int runs = 0;
    SetYieldHook([&runs] { ++runs; });
    const int calls = 10000000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        Yield();
    // The loop's own cost is part of the figure: 50,000,000 ns over the 10,000,000 calls prints as
    // 5.00 ns.
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-40s %10.2f ns (hook ran %d times)\n", "Yield() with a hook, per call",
                ns / calls, runs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The child's branch comes before any other work, so that its output and peak memory are those
    // of the load and save.
    if (argc == 4 && QByteArray(argv[1]) == "--load-save")
        return loadAndSave(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    bool allOk = true;
    const auto measure = [&allOk](const char* what, const std::function<bool()>& work) {
        bool ok = false;
        const double ms = millisecondsOf(work, ok);
        report(what, ms, ok);
        allOk = allOk && ok;
    };

    CSVDBS big;
    big.setFileName(dir.filePath(QStringLiteral("big.csv")));
    measure("build 20000 records", [&] { return buildTable(big, 20000); });
    measure("WriteFile 20000 records", [&] { return big.WriteFile(); });

    CSVDBS loaded;
    loaded.setFileName(big.FileName());
    measure("LoadFile 20000 records",
            [&] { return loaded.LoadFile() && loaded.RecordCount() == 20000; });

    CSVDBS small;
    // Built outside measure, since only the sorting of this table is of interest.
    if (!buildTable(small, 2000))
        return 1;
    // The sorts share one table, so each starts from the order the one before left; only this
    // first one meets the scrambled numbers.
    measure("SortData 2000 records ascending", [&] { return small.SortData(1, "ext"); });
    measure("SortData 2000 records descending", [&] { return small.SortData(2, "ext"); });
    measureYield();
    int runs = 0;
    SetYieldHook([&runs] { ++runs; });
    measure("SortData 2000 records, hook installed", [&] { return small.SortData(1, "ext"); });
    SetYieldHook(nullptr);

    compareWithPython(dir, argv[0]);
    return allOk ? 0 : 1;
}
