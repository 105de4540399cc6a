// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/row_result.h"

#include <QtGlobal>

#include <optional>

// The numbers a result row is compared on, each empty where it is not known. Megabytes are
// 1,000,000 bytes, as compression benchmarks count them.
struct RowMeasures {
    std::optional<qint64> sizeBytes;
    std::optional<double> ratioPercent; // archive / input bytes; rows that succeeded
    std::optional<double> wallSeconds;
    std::optional<double> speedMBps;  // input bytes / wall time; rows that succeeded
    std::optional<double> cpuSeconds; // user + system
    // CPU time / wall time: how many processors the archiver kept busy (1.0 for one).
    std::optional<double> parallelism;
    std::optional<double> peakMB;
    // Reading the archive back, where it was checked: the time inside the reader's calls, and
    // input bytes / that time.
    std::optional<double> extractSeconds;
    std::optional<double> extractSpeedMBps;
    // The archiver's own extraction, where the row has one and it ran well: the medians of its
    // counted runs, and input bytes / its time.
    std::optional<double> unpackSeconds;
    std::optional<double> unpackSpeedMBps;
    std::optional<double> unpackCpuSeconds;
    std::optional<double> unpackPeakMB;
};

// Times, CPU and memory are the medians of the counted runs; for a failed row, its last run's.
// inputBytes: the dropped folder's bytes as counted before the run; -1 when not known.
RowMeasures MeasureRow(const RowResult& result, qint64 inputBytes);

// Archive bytes / input bytes (0.2345) of a row that succeeded; empty for a failed row, one
// without an archive, or an input of no bytes or not known.
std::optional<double> RatioOf(const RowResult& result, qint64 inputBytes);
