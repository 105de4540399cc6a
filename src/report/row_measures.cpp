// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/row_measures.h"

#include "report/sample_stats.h"

namespace {

// Boils one result row down to the figures it is compared on, turning raw nanoseconds,
// microseconds and kilobytes into seconds and megabytes. A failed row returns early with its size
// and its own raw figures; a successful one takes medians from StatsOf. The rates divide by those
// medians, so they come after them. An unknown figure is negative on the way in and an empty
// optional on the way out, and whatever is derived from it stays empty too.
constexpr double kBytesPerMB = 1e6;

// Zero counts as known; only a negative value is empty. scale is how many raw units make one of
// the result: 2500000000 ns at 1e9 gives 2.5 s.
std::optional<double> Known(qint64 value, double scale) {
    if (value < 0)
        return std::nullopt;
    return double(value) / scale;
}

} // namespace

RowMeasures MeasureRow(const RowResult& result, qint64 inputBytes) {
    RowMeasures measures;
    if (result.sizeBytes >= 0)
        measures.sizeBytes = result.sizeBytes;
    if (result.failed()) {
        // How far the failed run got; its archive and time say nothing of ratio or speed.
        measures.wallSeconds = Known(result.wallNs, 1e9);
        // Both halves must be known, or a -1 would be added in as if it were a time.
        if (result.userCpuUs >= 0 && result.sysCpuUs >= 0)
            measures.cpuSeconds = (double(result.userCpuUs) + double(result.sysCpuUs)) / 1e6;
        // The scale is kilobytes of 1024 bytes per megabyte, 976.5625: 2000000 kB give 2048 MB.
        measures.peakMB = Known(result.peakRssKb, kBytesPerMB / 1024.0);
        return measures;
    }
    // The counted runs' medians.
    const RowStats stats = StatsOf(result);
    if (stats.wallSeconds)
        measures.wallSeconds = stats.wallSeconds->median;
    if (stats.cpuSeconds)
        measures.cpuSeconds = stats.cpuSeconds->median;
    if (stats.peakBytes)
        measures.peakMB = stats.peakBytes->median / kBytesPerMB;
    // A median of 0 leaves this empty instead of dividing by it. 6 s of CPU over 2 s of wall time
    // give 3.0.
    if (measures.cpuSeconds && measures.wallSeconds && *measures.wallSeconds > 0)
        measures.parallelism = *measures.cpuSeconds / *measures.wallSeconds;
    // Only a reading that went to the end has a time to compare.
    const Verification::Result checked = result.verification.result;
    if (checked == Verification::Result::Match || checked == Verification::Result::Differs)
        measures.extractSeconds = Known(result.verification.extractNs, 1e9);
    if (result.unpack && !result.unpack->failed()) {
        const RowStats unpack = StatsOf(result.unpack->samples);
        if (unpack.wallSeconds)
            measures.unpackSeconds = unpack.wallSeconds->median;
        if (unpack.cpuSeconds)
            measures.unpackCpuSeconds = unpack.cpuSeconds->median;
        if (unpack.peakBytes)
            measures.unpackPeakMB = unpack.peakBytes->median / kBytesPerMB;
    }
    // The rest needs the input's size. An input of 0 bytes passes here and yields speeds of 0,
    // while RatioOf turns it away.
    if (inputBytes < 0)
        return measures;
    if (measures.unpackSeconds && *measures.unpackSeconds > 0)
        measures.unpackSpeedMBps = (double(inputBytes) / kBytesPerMB) / *measures.unpackSeconds;
    if (measures.extractSeconds && *measures.extractSeconds > 0)
        measures.extractSpeedMBps = (double(inputBytes) / kBytesPerMB) / *measures.extractSeconds;
    // RatioOf serves as the guard here: a value means a known size and an input above 0.
    if (RatioOf(result, inputBytes))
        measures.ratioPercent = 100.0 * double(result.sizeBytes) / double(inputBytes);
    if (measures.wallSeconds && *measures.wallSeconds > 0)
        measures.speedMBps = (double(inputBytes) / kBytesPerMB) / *measures.wallSeconds;
    return measures;
}

std::optional<double> RatioOf(const RowResult& result, qint64 inputBytes) {
    if (result.failed() || inputBytes <= 0 || result.sizeBytes < 0)
        return std::nullopt;
    return double(result.sizeBytes) / double(inputBytes);
}
