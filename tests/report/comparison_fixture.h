// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fixed comparison of two runs as the comparison's export tests know it (see Fixture below).

#include "report/run_comparison.h"

#include <QTimeZone>

#include <cmath>

namespace comparison_fixture {

// count runs spread evenly over ±0.3% of median.
inline QList<double> Tight(double median, int count = 10) {
    QList<double> values;
    // The index is mapped onto -1 to 1. With ten runs of median 0.100, i = 0 gives 0.0997 and i =
    // 9 gives 0.1003, and the symmetry keeps the median exact. A single run is taken apart because
    // count - 1 would divide by zero.
    for (int i = 0; i < count; ++i)
        values << (count == 1 ? median : median * (1 + 0.003 * (2.0 * i / (count - 1) - 1)));
    return values;
}

inline QList<RowSample> Samples(const QList<double>& seconds, qint64 size) {
    QList<RowSample> samples;
    for (double s : seconds) {
        RowSample sample;
        // Wall time is in nanoseconds and CPU time in microseconds, with user time at 80% and
        // system time at 10% of the wall time. A run of 0.100 s gives 100000000, 80000 and 10000.
        // Rounding rather than truncating keeps binary fractions from losing a unit.
        sample.wallNs = std::llround(s * 1e9);
        sample.userCpuUs = std::llround(s * 0.8e6);
        sample.sysCpuUs = std::llround(s * 0.1e6);
        sample.peakRssKb = 4096;
        sample.sizeBytes = size;
        samples << sample;
    }
    return samples;
}

inline RecordRow Row(const char* ext, const char* exe, const char* option,
                     const QList<double>& wall, qint64 size, int number) {
    RecordRow row;
    row.cells =
        MakeCommandRow(1, QStringLiteral("True"), QString::fromUtf8(ext), QString::fromUtf8(option),
                       QString(), QStringLiteral("Directory"), QStringLiteral("False"),
                       QString::fromUtf8(exe), QStringLiteral("."));
    // A negative number leaves the archive name bare, as in photos.zip, while 0 gives
    // photos_0.zip. The result repeats the extension and builds its command line from the cells,
    // so the two agree.
    RowResult& r = row.result;
    r.ext = row.cells.ext;
    r.archivePath = r.shownPath =
        QStringLiteral("/home/kai/photos%1.%2")
            .arg(number < 0 ? QString() : u'_' + QString::number(number), r.ext);
    r.commandLine =
        QStringLiteral("%1 %2 %3 .").arg(row.cells.exe, row.cells.option, r.archivePath);
    r.sizeBytes = size;
    r.samples = Samples(wall, size);
    return row;
}

inline RecordRow Swept(int level, const QList<double>& wall, qint64 size, int number) {
    // Row builds the command line before the parameters are set, so its text keeps the literal
    // {level}. Swept rows share extension, program and option, and only the parameters tell level
    // 1 from level 19.
    RecordRow row =
        Row("tar.zst", "tar", "--force-local -I \"zstd -{level}\" -cf", wall, size, number);
    row.cells.sweep = QStringLiteral("level=1 19");
    row.result.parameters =
        row.cells.parameters = {{QStringLiteral("level"), QString::number(level)}};
    row.cells.swept = true;
    return row;
}

inline void OwnExtraction(RecordRow& row, const QList<double>& seconds) {
    // Emplace starts a fresh result, replacing an earlier one. The samples carry -1 in place of an
    // archive size.
    UnpackResult& unpack = row.result.unpack.emplace();
    unpack.samples = Samples(seconds, -1);
}

// Leaves unpack unset, so the row has a single extraction time from the verification and no
// samples of its own.
inline void Reading(RecordRow& row, double seconds) {
    row.result.verification.result = Verification::Result::Match;
    row.result.verification.extractNs = std::llround(seconds * 1e9);
}

inline RunRecord Record(int day, const QList<RecordRow>& rows) {
    RunRecord record;
    record.kalventoVersion = QStringLiteral("1.1");
    // A fixed offset of nine hours keeps the date independent of the time zone of the machine
    // running the tests.
    record.date = QDateTime(QDate(2026, 12, day), QTime(9, 30), QTimeZone(9 * 3600));
    record.machine.cpuModel = QStringLiteral("AMD EPYC 7763 64-Core Processor");
    record.machine.cores = 8;
    record.machine.kernel = QStringLiteral("Linux 6.1.0-18-amd64");
    record.folderName = QStringLiteral("photos");
    record.input.files = 248;
    record.input.bytes = 711'000;
    record.plan.repeats = 10;
    record.plan.warmup = 1;
    record.rows = rows;
    // Ordinals follow the position in the list, starting at 1, so they don't identify a command
    // across runs: zip -1 is 3 before and 5 after.
    for (int i = 0; i < record.rows.size(); ++i)
        record.rows[i].result.ordinal = i + 1;
    return record;
}

// Before and after a change: level 1 got 10% slower, level 19 15% faster and three bytes larger,
// zip -1 stayed (its extraction only read back), zip -9 ran once each and took 20% longer,
// tar.gz failed after, tar.xz was left out and 7z added; the kernel was updated.
inline RunComparison Fixture() {
    RecordRow fast = Swept(1, Tight(0.100), 220'708, -1);
    OwnExtraction(fast, Tight(0.020));
    RecordRow best = Swept(19, Tight(1.000), 158'837, -1);
    OwnExtraction(best, Tight(0.016));
    RecordRow zip1 = Row("zip", "zip", "-r -1", Tight(0.030), 310'000, -1);
    Reading(zip1, 0.0050);
    // One value instead of ten, so there is no spread to judge the later 0.600 against.
    const RecordRow zip9 = Row("zip", "zip", "-r -9", {0.500}, 304'670, -1);
    const RecordRow gz = Row("tar.gz", "tar", "--force-local -czf", Tight(0.060), 198'090, -1);
    const RecordRow xz = Row("tar.xz", "tar", "--force-local -cJf", Tight(0.360), 156'308, -1);
    const RunRecord before = Record(22, {fast, best, zip1, zip9, gz, xz});

    // The number 0 makes the archive photos_0.tar.zst where the earlier run had photos.tar.zst, so
    // the same command has different paths in the two runs.
    RecordRow fastAfter = Swept(1, Tight(0.110), 220'708, 0);
    OwnExtraction(fastAfter, Tight(0.020));
    RecordRow bestAfter = Swept(19, Tight(0.850), 158'840, 0);
    OwnExtraction(bestAfter, Tight(0.016));
    RecordRow zip1After = Row("zip", "zip", "-r -1", Tight(0.030), 310'000, 0);
    Reading(zip1After, 0.0051);
    const RecordRow zip9After = Row("zip", "zip", "-r -9", {0.600}, 304'670, 0);
    // The failed row still holds one short sample, with -1 for the size. Row leaves the status at
    // its default, so it is set separately.
    RecordRow gzAfter = Row("tar.gz", "tar", "--force-local -czf", Tight(0.001, 1), -1, 0);
    gzAfter.result.status = RowResult::Status::ExitFailed;
    const RecordRow sevenZ = Row("7z", "7z", "a -bd", Tight(0.120), 152'363, -1);
    // The order differs from the earlier run on purpose of the data: matching rows by position
    // would pair 7z with level 1.
    RunRecord after = Record(23, {sevenZ, bestAfter, fastAfter, zip9After, zip1After, gzAfter});
    // Record gives both runs the same machine, so the kernel is the one machine field that
    // differs.
    after.machine.kernel = QStringLiteral("Linux 6.1.0-21-amd64");
    return CompareRuns(before, after);
}

} // namespace comparison_fixture
