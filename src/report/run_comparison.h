// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ratio_interval.h"
#include "report/run_record.h"

#include <QList>
#include <QString>

#include <optional>

// Two runs side by side: their rows matched by the table's cells and a sweep's values, and for each
// matched row whether it got faster or slower beyond the noise of its runs. Numbers in, numbers
// out; the texts are made by the exports and the front ends.

// The change a threshold of 5% lets pass as noise, unless the user sets another.
inline constexpr double kDefaultComparisonThreshold = 0.05;

enum class ComparisonVerdict {
    Unknown,  // a side lacks the measure (a failed row, no extraction), or it measured 0
    NoChange, // not beyond the threshold, or not beyond the noise
    Faster,
    Slower,
};

// One measure of a matched row: wall time, CPU time or the extraction.
struct MeasureComparison {
    // The medians of the counted runs, in seconds, and how many runs there were.
    std::optional<double> before;
    std::optional<double> after;
    int beforeRuns = 0;
    int afterRuns = 0;
    std::optional<double> ratio; // after / before of the medians
    // What the runs say of the factor: its estimate and 95% interval, or why there is none. Empty
    // when a side lacks the measure.
    std::optional<RatioInterval> interval;
    ComparisonVerdict verdict = ComparisonVerdict::Unknown;
    // No interval could be made (a side ran once, too few runs): the verdict is the ratio of the
    // medians against the threshold alone, which says nothing of the noise.
    bool thresholdOnly = false;
};

// Where a matched row's extraction times come from.
enum class ExtractionSource {
    None,    // not measured on both sides
    Own,     // both rows ran the archiver's own extraction (their unpack cells)
    Reading, // libarchive's reading back, one value a side
};

struct RowComparison {
    int before = -1; // places in the runs' rows
    int after = -1;
    MeasureComparison wall;
    MeasureComparison cpu;
    MeasureComparison extraction;
    ExtractionSource extractionSource = ExtractionSource::None;
    // The archives' bytes, compared exactly; -1 for no archive.
    qint64 sizeBefore = -1;
    qint64 sizeAfter = -1;
    bool sizeChanged = false;
    // Slower when a measure is slower, else faster when one is faster, by their intervals first;
    // thresholdOnly when the verdict rests on a measure without an interval.
    ComparisonVerdict verdict = ComparisonVerdict::Unknown;
    bool thresholdOnly = false;
};

struct RunComparison {
    RunRecord before;
    RunRecord after;
    double threshold = kDefaultComparisonThreshold; // a fraction: 0.05 for 5%
    QList<RowComparison> rows;                      // in the order of the before run
    QList<int> onlyBefore;                          // places in before.rows with no match
    QList<int> onlyAfter;                           // places in after.rows with no match

    // A row got slower beyond the threshold and the noise: a verdict from an interval, not from
    // the threshold alone.
    bool AnySlower() const;
};

// Rows are matched by the cells that make their command (ext, exe, option, from, to) and a
// sweep's values, not by the command line, which holds the archive's numbered path. Rows alike in
// all of those are matched in the order they ran. A measure is slower where its interval lies
// wholly above 1 + threshold, faster where it lies wholly below 1 - threshold; without an
// interval its ratio is held against the same bounds, and the verdict says so.
RunComparison CompareRuns(const RunRecord& before, const RunRecord& after,
                          double threshold = kDefaultComparisonThreshold);

// A threshold as the user writes it: a percentage ("5%", "2.5%") or a fraction ("0.05"), from 0
// up to, not including, 100%. Empty for anything else ("5", which would be 500%, "-1%", "abc").
std::optional<double> ThresholdOfText(const QString& text);
