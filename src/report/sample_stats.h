// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/row_result.h"

#include <QList>

#include <optional>

// What the counted runs of one measure add up to.
struct SampleStats {
    int count = 0;
    double mean = 0;
    double stddev = 0; // of the sample (n - 1); 0 for a single value
    double median = 0;
    double min = 0;
    double max = 0;
    QList<double> values; // in the order they ran
    // Values far from the median: more than 14.826 median absolute deviations from it (some ten
    // standard deviations of a normal sample), and by more than 1% of the median and more than
    // the measure's resolution.
    QList<int> outliers;    // their places in values
    bool firstSlow = false; // the first value is over 1.5 times the median of the others
};

// Empty for no values. resolution: the smallest step the measure can tell (a wall time's
// nanosecond, a memory figure's kilobyte), in the values' unit; no value within it of the median
// is far from it.
std::optional<SampleStats> Stats(const QList<double>& values, double resolution = 0);

// A row's counted runs (warm-ups left out), measure by measure: wall and CPU time in seconds,
// peak memory in bytes; a measure that is unknown in any run is empty.
struct RowStats {
    std::optional<SampleStats> wallSeconds;
    std::optional<SampleStats> cpuSeconds;
    std::optional<SampleStats> peakBytes;
};

RowStats StatsOf(const RowResult& result);
// The same over any runs: a row's own extractions, say.
RowStats StatsOf(const QList<RowSample>& samples);

// The runs the statistics are taken over: the row's samples; for a result made without samples
// (an older record) that ran, its own figures as the one run.
QList<RowSample> SamplesOf(const RowResult& result);
