// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A run of two rows as the export and read-back tests know it: a program row that succeeded with
// a warm-up and three counted runs, its archive read back and found to differ from the folder,
// and a library row that ended with an error, its memory unknown.
// The folder's name holds a comma, a quote and Japanese text.

#include "report/run_record.h"

#include <QTimeZone>

// The units differ by argument: wall time is in nanoseconds and both CPU times are in
// microseconds, so 2'500'000'000 and 2'300'000 mean 2.5 s and 2.3 s. The rows below pass -1 where
// a peak or a size has no value.
inline RowSample Sample(qint64 wallNs, qint64 userUs, qint64 sysUs, qint64 peakKb, qint64 size,
                        bool warmup = false) {
    RowSample sample;
    sample.wallNs = wallNs;
    sample.userCpuUs = userUs;
    sample.sysCpuUs = sysUs;
    sample.peakRssKb = peakKb;
    sample.sizeBytes = size;
    sample.warmup = warmup;
    return sample;
}

// The row's own figures are its last run's, as the run reports them.
inline void TakeLastRun(RowResult& result) {
    // last() needs a non-empty list, so the samples must be assigned before the call. The size is
    // not copied; the row sets sizeBytes itself.
    const RowSample& last = result.samples.last();
    result.wallNs = last.wallNs;
    result.userCpuUs = last.userCpuUs;
    result.sysCpuUs = last.sysCpuUs;
    result.peakRssKb = last.peakRssKb;
}

// Fills the record from fixed literals and returns it by value, so two calls give equal records
// and a test may alter its own copy.
inline RunRecord TwoRowRecord() {
    RunRecord record;
    record.kalventoVersion = QStringLiteral("1.1");
    // The zone is a fixed offset of 32'400 seconds, nine hours ahead of UTC, so the moment is
    // 07:20:56 UTC whatever zone the test machine uses.
    record.date = QDateTime(QDate(2026, 12, 22), QTime(16, 20, 56), QTimeZone(9 * 3600));
    record.machine.cpuModel = QStringLiteral("AMD EPYC 7763 64-Core Processor");
    record.machine.cores = 8;
    record.machine.memoryBytes = 16'777'216'000;
    record.machine.kernel = QStringLiteral("Linux 6.1.0-18-amd64");
    record.machine.distribution = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    record.folderName = QStringLiteral("写真, \"2024\"");
    record.folderPath = QStringLiteral("/home/kai/写真, \"2024\"");
    record.input.files = 1234;
    record.input.bytes = 56'700'000;
    record.plan.repeats = 3;
    record.plan.warmup = 1;
    record.plan.interleave = true;
    record.plan.cache = CacheState::Cold;

    RecordRow tar;
    tar.cells =
        MakeCommandRow(1, QStringLiteral("True"), QStringLiteral("tar.xz"),
                       QStringLiteral("-I \"xz -{level} -T{threads}\" -cf"),
                       QStringLiteral("tar と xz（最大圧縮）"), QString(), QStringLiteral("False"),
                       QStringLiteral("tar"), QStringLiteral("Directory"));
    // One run of a sweep over levels and thread counts.
    tar.cells.sweep = QStringLiteral("level=1..9 threads=1 4");
    tar.cells.swept = true;
    tar.cells.unpack = QStringLiteral("tar --force-local -xf {file}");
    // These values fill the placeholders of the option: level 9 and threads 4 turn xz -{level}
    // -T{threads} into the xz -9 -T4 found in argv and commandLine.
    tar.cells.parameters = {{QStringLiteral("level"), QStringLiteral("9")},
                            {QStringLiteral("threads"), QStringLiteral("4")}};
    tar.archiverVersion = QStringLiteral("1.34+dfsg-1.2+deb12u1");
    tar.compressor = ProgramRecord{QStringLiteral("xz"), QStringLiteral("/usr/bin/xz"),
                                   QStringLiteral("5.4.1-0.2")};
    RowResult& ok = tar.result;
    ok.ordinal = 1;
    ok.ext = QStringLiteral("tar.xz");
    ok.tableRow = 1;
    ok.parameters = tar.cells.parameters;
    // One element per argument, without shell quoting: xz -9 -T4 is a single element despite its
    // blanks. commandLine puts the same arguments into one text, so there such words are quoted
    // and the quotes in the name get a backslash.
    ok.argv = QStringList{QStringLiteral("/usr/bin/tar"),
                          QStringLiteral("--force-local"),
                          QStringLiteral("-I"),
                          QStringLiteral("xz -9 -T4"),
                          QStringLiteral("-cf"),
                          QStringLiteral("/home/kai/写真, \"2024\".tar.xz"),
                          QStringLiteral("/home/kai/写真, \"2024\"")};
    ok.commandLine = QStringLiteral("tar --force-local -I \"xz -9 -T4\" -cf \"/home/kai/写真, "
                                    "\\\"2024\\\".tar.xz\" \"/home/kai/写真, \\\"2024\\\"\"");
    ok.shownPath = QStringLiteral("/home/kai/写真, \"2024\".tar.xz");
    ok.archivePath = ok.shownPath;
    ok.status = RowResult::Status::Ok;
    ok.sizeBytes = 13'296'150;
    ok.exitCode = 0;
    // The trailing true marks the warm-up. The last run is neither the fastest nor the middle one,
    // so TakeLastRun gives 1.3 s, where the best counted run took 1.2 s and the median is 1.25 s.
    ok.samples = {Sample(2'500'000'000, 2'300'000, 150'000, 97'280, 13'296'150, true),
                  Sample(1'250'000'000, 1'180'000, 60'000, 96'256, 13'296'150),
                  Sample(1'200'000'000, 1'150'000, 40'000, 96'512, 13'296'150),
                  Sample(1'300'000'000, 1'210'000, 70'000, 96'000, 13'296'150)};
    TakeLastRun(ok);
    // Read back, the archive lacks a file and holds one under another name; one more not listed.
    Verification& check = ok.verification;
    check.result = Verification::Result::Differs;
    // The second name spells é as e followed by the combining accent U+0301: drawn alike, but a
    // different string, so it is listed as a changed name.
    check.differences = {{Verification::Kind::Missing, QStringLiteral("メモ/a.txt"), QString()},
                         {Verification::Kind::NameChanged, QStringLiteral("café.jpg"),
                          QStringLiteral("cafe\u0301.jpg")}};
    check.differenceCount = 3;
    check.extractNs = 400'000'000;
    check.extractCpuUs = 380'000;
    check.extractedBytes = 56'000'000;
    // The archiver's own extraction after each counted run, the first compared with the folder.
    UnpackResult& unpack = ok.unpack.emplace();
    unpack.commandLine =
        QStringLiteral("tar --force-local -xf \"/home/kai/写真, \\\"2024\\\".tar.xz\"");
    unpack.argv =
        QStringList{QStringLiteral("/usr/bin/tar"), QStringLiteral("--force-local"),
                    QStringLiteral("-xf"), QStringLiteral("/home/kai/写真, \"2024\".tar.xz")};
    unpack.samples = {Sample(300'000'000, 290'000, 20'000, 8'192, -1),
                      Sample(280'000'000, 270'000, 15'000, 8'200, -1),
                      Sample(320'000'000, 300'000, 25'000, 8'180, -1)};
    // These repeat the last unpack sample by hand, since TakeLastRun takes a RowResult. Change the
    // samples and these four figures together.
    unpack.wallNs = 320'000'000;
    unpack.userCpuUs = 300'000;
    unpack.sysCpuUs = 25'000;
    unpack.peakRssKb = 8'180;
    unpack.exitCode = 0;
    unpack.verification.result = Verification::Result::Match;

    RecordRow zip;
    zip.cells =
        MakeCommandRow(4, QStringLiteral("True"), QStringLiteral("zip"), QStringLiteral("-r -9"),
                       QStringLiteral("ライブラリ | 最大"), QStringLiteral("Directory"),
                       QStringLiteral("True"), QStringLiteral("zip"), QStringLiteral("Directory"));
    RowResult& failed = zip.result;
    failed.ordinal = 2;
    failed.tableRow = 4;
    failed.ext = QStringLiteral("zip");
    failed.library = true;
    failed.argv = QStringList{QStringLiteral("-r"), QStringLiteral("-9"),
                              QStringLiteral("\"/home/kai/写真, \\\"2024\\\".zip\""),
                              QStringLiteral("\"/home/kai/写真, \\\"2024\\\"\"")};
    failed.commandLine = QStringLiteral(
        "zip -r -9 \"/home/kai/写真, \\\"2024\\\".zip\" \"/home/kai/写真, \\\"2024\\\"\"");
    failed.shownPath = QStringLiteral("/home/kai/写真, \"2024\".zip");
    // Unlike in the tar row, the two paths differ: archivePath lies inside the folder and
    // shownPath beside it, so reading the wrong field gives a different text.
    failed.archivePath = QStringLiteral("/home/kai/写真, \"2024\"/写真, \"2024\".zip");
    failed.status = RowResult::Status::ExitFailed;
    failed.detail = QStringLiteral("戻り値 1\nzip warning: name not matched: a|b");
    failed.sizeBytes = 2048;
    failed.exitCode = 1;
    failed.samples = {Sample(300'000'000, 240'000, 60'000, -1, 2048, true),
                      Sample(312'500'000, 250'000, 62'500, -1, 2048)};
    TakeLastRun(failed);

    // The rows are copied here, and ok, check, unpack and failed refer to the local ones, so a
    // change made through them after this line would not reach the record.
    record.rows = {tar, zip};
    return record;
}
