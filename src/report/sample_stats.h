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
    // Values far from the median: beyond 3 median absolute deviations from it.
    QList<int> outliers;    // their places in values
    bool firstSlow = false; // the first value is over 1.5 times the median of the others
};

// Empty for no values.
std::optional<SampleStats> Stats(const QList<double>& values);

// A row's counted runs (warm-ups left out), measure by measure: wall and CPU time in seconds,
// peak memory in bytes; a measure that is unknown in any run is empty.
struct RowStats {
    std::optional<SampleStats> wallSeconds;
    std::optional<SampleStats> cpuSeconds;
    std::optional<SampleStats> peakBytes;
};

RowStats StatsOf(const RowResult& result);

// The runs the statistics are taken over: the row's samples; for a result made without samples
// (an older record) that ran, its own figures as the one run.
QList<RowSample> SamplesOf(const RowResult& result);
