// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/sample_stats.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a row's runs into statistics for each measure. StatsOf gets the runs from SamplesOf,
// MeasureStats drops the warm-ups and reads one figure from each remaining run, and Stats does the
// arithmetic. Sorting is done on copies, because the outliers' places and the first-run check
// depend on the order the runs were made in. The median helpers index into the list unchecked and
// need at least one value, which Stats ensures by returning early on an empty list.
double MedianOfSorted(const QList<double>& sorted) {
    const qsizetype n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// Takes its list by value, so the sort leaves the caller's order alone.
double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return MedianOfSorted(values);
}

// The modified z-score's bound (Iglewicz and Hoaglin) as hyperfine applies it: a value whose
// 0.6745 (x - median) / MAD exceeds 10, that is, more than 14.826 MADs from the median.
constexpr double kOutlierMads = 14.826;
// Below this share of the median a difference is noise whatever the MAD says: with most values
// equal, the MAD is 0 and any difference would count.
constexpr double kOutlierShare = 0.01;

// Both bounds must be exceeded. For 10, 10, 10, 10, 10.05 the MAD is 0 but the floor is 0.1, so
// nothing is reported; with 10.5 as the last value, place 4 is.
QList<int> Outliers(const QList<double>& values, double median, double resolution) {
    QList<double> deviations;
    for (double value : values)
        deviations << std::abs(value - median);
    const double mad = Median(deviations);
    const double floor = std::max(kOutlierShare * std::abs(median), resolution);
    QList<int> outliers;
    for (int i = 0; i < values.size(); ++i)
        if (deviations[i] > kOutlierMads * mad && deviations[i] > floor)
            outliers << i;
    return outliers;
}

} // namespace

std::optional<SampleStats> Stats(const QList<double>& values, double resolution) {
    if (values.isEmpty())
        return std::nullopt;
    SampleStats stats;
    stats.values = values;
    stats.count = int(values.size());
    QList<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    stats.min = sorted.first();
    stats.max = sorted.last();
    stats.median = MedianOfSorted(sorted);
    double sum = 0;
    for (double value : values)
        sum += value;
    stats.mean = sum / stats.count;
    // A single value would divide by 0 below, so its deviation stays 0.
    if (stats.count > 1) {
        double squares = 0;
        for (double value : values)
            squares += (value - stats.mean) * (value - stats.mean);
        stats.stddev = std::sqrt(squares / (stats.count - 1));
    }
    stats.outliers = Outliers(values, stats.median, resolution);
    // From three values on, the others number at least two. For 3.2, 2.0, 2.2 their median is 2.1
    // and the bound 3.15, so the first counts as slow.
    if (stats.count >= 3)
        stats.firstSlow = values.first() > 1.5 * Median(values.mid(1));
    return stats;
}

namespace {

template <typename Read>
std::optional<SampleStats> MeasureStats(const QList<RowSample>& samples, double resolution,
                                        Read read) {
    QList<double> values;
    for (const RowSample& sample : samples) {
        if (sample.warmup)
            continue;
        const std::optional<double> value = read(sample);
        // One unknown run empties the whole measure, so a median never rests on fewer runs than
        // were counted.
        if (!value)
            return std::nullopt;
        values << *value;
    }
    return Stats(values, resolution);
}

} // namespace

QList<RowSample> SamplesOf(const RowResult& result) {
    // A result that has neither samples nor a wall time gives an empty list, and with it empty
    // statistics.
    if (!result.samples.isEmpty() || result.wallNs < 0)
        return result.samples;
    return {result.sample()};
}

RowStats StatsOf(const RowResult& result) {
    return StatsOf(SamplesOf(result));
}

RowStats StatsOf(const QList<RowSample>& samples) {
    RowStats stats;
    // Each measure's resolution: the launcher's nanoseconds, rusage's microseconds and kilobytes.
    stats.wallSeconds =
        MeasureStats(samples, 1e-9, [](const RowSample& s) -> std::optional<double> {
            return s.wallNs >= 0 ? std::optional(s.wallNs / 1e9) : std::nullopt;
        });
    stats.cpuSeconds = MeasureStats(samples, 1e-6, [](const RowSample& s) -> std::optional<double> {
        if (s.userCpuUs < 0 || s.sysCpuUs < 0)
            return std::nullopt;
        return (double(s.userCpuUs) + double(s.sysCpuUs)) / 1e6;
    });
    // The values are in bytes, so the resolution of one kilobyte is passed as 1024.
    stats.peakBytes = MeasureStats(samples, 1024, [](const RowSample& s) -> std::optional<double> {
        return s.peakRssKb >= 0 ? std::optional(s.peakRssKb * 1024.0) : std::nullopt;
    });
    return stats;
}
