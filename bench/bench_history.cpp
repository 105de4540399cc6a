// SPDX-License-Identifier: GPL-3.0-or-later
// The runs' history at the size a long-used one reaches: 10,000 runs of 20 rows (three counted
// runs and a warm-up each, the archive read back), in an SQLite file of a temporary folder. Times,
// side by side in one run: the list as 結果 → 履歴… opens it (History::List, and the dialog's
// Refresh filling its table), a folder's runs, and what storing one more run of 20 rows costs
// against storing it into an empty history. Goals: the list under 200 ms, a store under 20 ms.
//   bench_history [runs] [rows]
#include "answer_yes_prompts.h"
#include "app/history_dialog.h"
#include "bench_median.h"
#include "history/history.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>
#include <unistd.h>

namespace {

// Makes up run records from a number, fills one SQLite history with them and times reading from it
// and adding to it. Run gives the same record for the same number, which lets main rebuild a
// stored run or go on numbering without reading anything back. Each timing passes from TimesMs to
// Report, where an empty list stands for failure. The reads have to come before the stores at the
// end, because the dialog's check expects exactly the number of runs first filled in. Missed goals
// and failed timings are printed but leave the exit code at 0.
constexpr int kTimings = 15;

// The divisors turn nanoseconds into microseconds and take a share at once: a wall time of
// 200,000,000 ns gives 181,818 us of user time, about 91 %, and 10,000 us of system time, 5 %.
RowSample Sample(qint64 wallNs, qint64 size, bool warmup) {
    RowSample sample;
    sample.wallNs = wallNs;
    sample.userCpuUs = wallNs / 1100;
    sample.sysCpuUs = wallNs / 20000;
    sample.peakRssKb = 20480;
    sample.sizeBytes = size;
    sample.warmup = warmup;
    return sample;
}

// A run of the folder, at minutes after a fixed start: rows of a handful of formats and levels,
// each read back and found to match.
RunRecord Run(int number, int rows) {
    static const QStringList formats{"zip", "7z", "tar.gz", "tar.xz", "tar.zst"};
    RunRecord record;
    record.kalventoVersion = QStringLiteral("1.1");
    // Runs lie ten minutes apart, so dates rise with the number: run 6 is dated 10:00 on the first
    // day.
    record.date = QDateTime(QDate(2026, 1, 1), QTime(9, 0), QTimeZone(9 * 3600))
                      .addSecs(qint64(number) * 600);
    record.machine.cpuModel = QStringLiteral("AMD EPYC 7763 64-Core Processor");
    record.machine.cores = 16;
    record.machine.memoryBytes = 64'000'000'000;
    record.machine.kernel = QStringLiteral("Linux 6.1.0-18-amd64");
    record.machine.distribution = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    // Fifty folders take turns: project-7 gets runs 7, 57, 107 and so on, which makes 200 of
    // 10,000.
    record.folderName = QStringLiteral("project-%1").arg(number % 50);
    record.folderPath = QStringLiteral("/home/kai/src/") + record.folderName;
    record.input.files = 1234;
    record.input.bytes = 56'700'000;
    // These counts must agree with the samples given to each row below, three counted and one
    // warm-up.
    record.plan.repeats = 3;
    record.plan.warmup = 1;
    for (int i = 0; i < rows; ++i) {
        RecordRow row;
        // The formats change fastest and the level rises after each full round: row index 7 is
        // tar.gz at level 2. The default 20 rows give levels 1 to 4, as the sweep text says.
        const QString ext = formats[i % formats.size()];
        const QString level = QString::number(1 + i / int(formats.size()));
        row.cells = MakeCommandRow(i + 1, QStringLiteral("True"), ext, QStringLiteral("-%1"),
                                   QString(), QStringLiteral("Directory"), QStringLiteral("False"),
                                   QStringLiteral("/usr/bin/") + ext, QStringLiteral("."));
        row.cells.sweep = QStringLiteral("level=1..4");
        row.cells.parameters = {{QStringLiteral("level"), level}};
        row.archiverVersion = QStringLiteral("1.0-1");
        RowResult& r = row.result;
        r.ordinal = i + 1;
        r.tableRow = i + 1;
        r.ext = ext;
        r.parameters = row.cells.parameters;
        r.archivePath = r.shownPath =
            QStringLiteral("%1.l%2.%3").arg(record.folderPath, level, ext);
        r.argv = {QStringLiteral("/usr/bin/") + ext, QStringLiteral("-") + level, r.archivePath,
                  QStringLiteral(".")};
        r.commandLine = r.argv.join(u' ');
        // Sizes fall with the row and vary a little with the run: index 7 of run 100 gives
        // 20,000,000 - 700,000 - 3 = 19,299,997.
        r.sizeBytes = 20'000'000 - 100'000 * i - number % 97;
        const qint64 wall = 200'000'000 + 30'000'000 * i + (number % 13) * 1'000'000;
        // For index 1 of run 14 wall is 231 ms, so the samples are 240 (warm-up), 231, 233 and 230
        // ms. The last is the fastest counted one, and the row's wall and CPU times below are
        // taken from it; a change of order here would break that match.
        r.samples = {Sample(wall + 9'000'000, r.sizeBytes, true), Sample(wall, r.sizeBytes, false),
                     Sample(wall + 2'000'000, r.sizeBytes, false),
                     Sample(wall - 1'000'000, r.sizeBytes, false)};
        r.wallNs = wall - 1'000'000;
        r.userCpuUs = r.samples.last().userCpuUs;
        r.sysCpuUs = r.samples.last().sysCpuUs;
        r.peakRssKb = 20480;
        r.verification.result = Verification::Result::Match;
        r.verification.extractNs = wall / 10;
        record.rows << row;
    }
    return record;
}

// One failed call discards all the times, so a median is never taken over a partly failed series.
// Whatever check the work makes on its result is inside the timed span.
template <typename Work> QList<double> TimesMs(int count, Work work) {
    QList<double> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!work())
            return {};
        times << timer.nsecsElapsed() / 1e6;
    }
    return times;
}

// A goal of 0 or less means none is printed. The median must be strictly below the goal, so
// exactly 20 ms against 20 counts as over.
void Report(const char* what, const QList<double>& times, double goalMs) {
    if (times.isEmpty()) {
        std::printf("%-44s failed\n", what);
        return;
    }
    const double median = Median(times);
    std::printf("%-44s median %8.2f ms  (min %8.2f, max %8.2f)%s\n", what, median,
                *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()),
                goalMs <= 0       ? ""
                : median < goalMs ? "  under the goal"
                                  : "  OVER THE GOAL");
}

} // namespace

int main(int argc, char* argv[]) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    // With offscreen the dialog needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int rows = argc > 2 ? std::max(1, atoi(argv[2])) : 20;

    QTemporaryDir dir;
    HistoryLocation full;
    HistoryLocation empty;
    if (!full.Parse(dir.filePath(QStringLiteral("full.sqlite")), QString()) ||
        !empty.Parse(dir.filePath(QStringLiteral("empty.sqlite")), QString()))
        return 1;
    History history(full);
    QElapsedTimer filling;
    filling.start();
    // Batches keep at most 250 records in memory at a time; the last may be shorter, as 600 runs
    // go in as 250, 250 and 100.
    constexpr int kBatch = 250;
    for (int first = 0; first < runs; first += kBatch) {
        QList<RunRecord> batch;
        for (int i = first; i < std::min(runs, first + kBatch); ++i)
            batch << Run(i, rows);
        if (!history.Store(batch, QStringLiteral("bench"))) {
            std::fprintf(stderr, "%s\n", qPrintable(history.errorString()));
            return 1;
        }
    }
    std::printf("%d runs of %d rows stored in %.1f s (%.1f MB)\n", runs, rows,
                filling.elapsed() / 1000.0,
                QFileInfo(dir.filePath(QStringLiteral("full.sqlite"))).size() / 1e6);
    // The filling's writes reach the disk first, so the stores below are timed alone rather than
    // behind the system's writing back of the history just made.
    QElapsedTimer syncing;
    syncing.start();
    ::sync();
    std::printf("written back to the disk in %.1f s\n", syncing.elapsed() / 1000.0);

    Report("the list (History::List)",
           TimesMs(kTimings, [&] { return history.List().has_value(); }), 200);
    AnswerYesPrompts prompts;
    HistoryDialog dialog(
        full, prompts, [](const RunRecord&) { return true; }, nullptr);
    dialog.show();
    // The lookup goes by object name, so the dialog's table has to keep the name HistoryList.
    const auto* list = dialog.findChild<QTableView*>(QStringLiteral("HistoryList"));
    Report("the list in the window's dialog (Refresh)",
           TimesMs(kTimings,
                   [&] {
                       dialog.Refresh();
                       // The row count makes a refresh that shows only part of the history count
                       // as failed.
                       return list->model()->rowCount() == runs;
                   }),
           200);
    Report("one folder's runs (a filter)",
           TimesMs(kTimings,
                   [&] {
                       // The path must be spelled as Run builds folderPath, or the filter would
                       // match no run; has_value alone would not reveal that.
                       return history.List({QStringLiteral("/home/kai/src/project-7"), QString()})
                           .has_value();
                   }),
           0);
    // Rebuilt from its number, this equals the last run filled in, and making it stays outside the
    // timing.
    const RunRecord last = Run(runs - 1, rows);
    Report("the run before the results (PreviousOf)",
           TimesMs(kTimings, [&] { return history.PreviousOf(last) >= 0; }), 0);
    Report("a run read back (Load)",
           TimesMs(kTimings, [&] { return history.Load(runs / 2).has_value(); }), 0);

    History fresh(empty);
    // Both series draw on this one counter, so no number is used twice: with the defaults the
    // empty history gets 10000 to 10014 and the full one 10015 to 10029. Making the record is
    // timed too, but equally on both sides, so the difference between the two medians comes from
    // the storing.
    int next = runs;
    Report("storing a run, into an empty history",
           TimesMs(kTimings, [&] { return fresh.Store({Run(next++, rows)}, "bench"); }), 20);
    Report("storing a run, beside all the others",
           TimesMs(kTimings, [&] { return history.Store({Run(next++, rows)}, "bench"); }), 20);
    return 0;
}
