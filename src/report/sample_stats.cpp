// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/sample_stats.h"

#include <algorithm>
#include <cmath>

namespace {

double MedianOfSorted(const QList<double>& sorted) {
    const qsizetype n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return MedianOfSorted(values);
}

// Far from the median, in the manner benchmark tools flag them: beyond 3 MADs. With a MAD of 0
// (most values equal) nothing is flagged: any difference would count.
QList<int> Outliers(const QList<double>& values, double median) {
    QList<double> deviations;
    for (double value : values)
        deviations << std::abs(value - median);
    const double mad = Median(deviations);
    QList<int> outliers;
    if (mad <= 0)
        return outliers;
    for (int i = 0; i < values.size(); ++i)
        if (deviations[i] > 3 * mad)
            outliers << i;
    return outliers;
}

} // namespace

std::optional<SampleStats> Stats(const QList<double>& values) {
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
    if (stats.count > 1) {
        double squares = 0;
        for (double value : values)
            squares += (value - stats.mean) * (value - stats.mean);
        stats.stddev = std::sqrt(squares / (stats.count - 1));
    }
    stats.outliers = Outliers(values, stats.median);
    if (stats.count >= 3)
        stats.firstSlow = values.first() > 1.5 * Median(values.mid(1));
    return stats;
}

namespace {

template <typename Read>
std::optional<SampleStats> MeasureStats(const QList<RowSample>& samples, Read read) {
    QList<double> values;
    for (const RowSample& sample : samples) {
        if (sample.warmup)
            continue;
        const std::optional<double> value = read(sample);
        if (!value)
            return std::nullopt;
        values << *value;
    }
    return Stats(values);
}

} // namespace

QList<RowSample> SamplesOf(const RowResult& result) {
    if (!result.samples.isEmpty() || result.wallNs < 0)
        return result.samples;
    return {result.sample()};
}

RowStats StatsOf(const RowResult& result) {
    const QList<RowSample> samples = SamplesOf(result);
    RowStats stats;
    stats.wallSeconds = MeasureStats(samples, [](const RowSample& s) -> std::optional<double> {
        return s.wallNs >= 0 ? std::optional(s.wallNs / 1e9) : std::nullopt;
    });
    stats.cpuSeconds = MeasureStats(samples, [](const RowSample& s) -> std::optional<double> {
        if (s.userCpuUs < 0 || s.sysCpuUs < 0)
            return std::nullopt;
        return (s.userCpuUs + s.sysCpuUs) / 1e6;
    });
    stats.peakBytes = MeasureStats(samples, [](const RowSample& s) -> std::optional<double> {
        return s.peakRssKb >= 0 ? std::optional(s.peakRssKb * 1024.0) : std::nullopt;
    });
    return stats;
}
