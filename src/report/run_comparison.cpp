// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/run_comparison.h"

#include "report/sample_stats.h"

#include <QMap>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// What a row is known by in both runs: the cells that make its command and its sweep's values by
// name. The archive's path, numbered past what was there, differs between runs of one command.
QStringList MatchKey(const RecordRow& row) {
    const CommandRow& cells = row.cells;
    QStringList key{cells.ext, cells.exe, cells.option, cells.from, cells.to};
    SweepValues values = row.result.parameters;
    std::sort(values.begin(), values.end());
    for (const auto& [name, value] : values)
        key << name << value;
    return key;
}

// The seconds of a row's counted runs, wall and CPU; none for a row that failed, whose runs say
// how far it got.
struct CountedSeconds {
    std::optional<SampleStats> wall;
    std::optional<SampleStats> cpu;
};

CountedSeconds SecondsOf(const RowResult& result) {
    if (result.failed())
        return {};
    const RowStats stats = StatsOf(result);
    return {stats.wallSeconds, stats.cpuSeconds};
}

std::optional<SampleStats> OwnExtractionOf(const RowResult& result) {
    if (result.failed() || !result.unpack || result.unpack->failed())
        return std::nullopt;
    return StatsOf(result.unpack->samples).wallSeconds;
}

// libarchive's reading: one value, and only where it read the archive to its end.
std::optional<SampleStats> ReadingOf(const RowResult& result) {
    const Verification& read = result.verification;
    const bool toTheEnd =
        read.result == Verification::Result::Match || read.result == Verification::Result::Differs;
    if (result.failed() || !toTheEnd || read.extractNs < 0)
        return std::nullopt;
    return Stats({double(read.extractNs) / 1e9});
}

ComparisonVerdict Against(double value, double threshold, bool above) {
    if (above ? value > 1 + threshold : value < 1 - threshold)
        return above ? ComparisonVerdict::Slower : ComparisonVerdict::Faster;
    return ComparisonVerdict::NoChange;
}

ComparisonVerdict VerdictOf(const MeasureComparison& measure, double threshold) {
    if (!measure.ratio)
        return ComparisonVerdict::Unknown;
    const double low = measure.thresholdOnly ? *measure.ratio : *measure.interval->low;
    const double high = measure.thresholdOnly ? *measure.ratio : *measure.interval->high;
    if (Against(low, threshold, true) == ComparisonVerdict::Slower)
        return ComparisonVerdict::Slower;
    return Against(high, threshold, false);
}

MeasureComparison CompareMeasure(const std::optional<SampleStats>& before,
                                 const std::optional<SampleStats>& after, double threshold) {
    MeasureComparison measure;
    if (before) {
        measure.before = before->median;
        measure.beforeRuns = before->count;
    }
    if (after) {
        measure.after = after->median;
        measure.afterRuns = after->count;
    }
    if (!before || !after)
        return measure;
    // A median of 0 is a figure below the measure's resolution: no factor of it means anything.
    if (before->median <= 0 || after->median <= 0)
        return measure;
    measure.ratio = after->median / before->median;
    measure.interval = EstimateRatio(before->values, after->values);
    measure.thresholdOnly = !measure.interval || !measure.interval->low;
    measure.verdict = VerdictOf(measure, threshold);
    return measure;
}

// The row's verdict from its measures': a change shown by an interval before one by the threshold
// alone, slower before faster, since a row slower in one measure got worse whatever else it did.
void JudgeRow(RowComparison& row) {
    const MeasureComparison* measures[] = {&row.wall, &row.cpu, &row.extraction};
    for (const bool thresholdOnly : {false, true}) {
        for (const ComparisonVerdict verdict :
             {ComparisonVerdict::Slower, ComparisonVerdict::Faster}) {
            for (const MeasureComparison* measure : measures) {
                if (measure->verdict == verdict && measure->thresholdOnly == thresholdOnly) {
                    row.verdict = verdict;
                    row.thresholdOnly = thresholdOnly;
                    return;
                }
            }
        }
    }
    bool known = false;
    bool onlyByThreshold = true;
    for (const MeasureComparison* measure : measures) {
        if (measure->verdict == ComparisonVerdict::Unknown)
            continue;
        known = true;
        onlyByThreshold = onlyByThreshold && measure->thresholdOnly;
    }
    row.verdict = known ? ComparisonVerdict::NoChange : ComparisonVerdict::Unknown;
    row.thresholdOnly = known && onlyByThreshold;
}

RowComparison CompareRow(const RecordRow& before, const RecordRow& after, double threshold) {
    RowComparison row;
    const RowResult& b = before.result;
    const RowResult& a = after.result;
    const CountedSeconds sb = SecondsOf(b);
    const CountedSeconds sa = SecondsOf(a);
    row.wall = CompareMeasure(sb.wall, sa.wall, threshold);
    row.cpu = CompareMeasure(sb.cpu, sa.cpu, threshold);
    // The archiver's own extraction where both rows have it: it has a run for every counted
    // compression. libarchive's reading, with one value a side, only where one lacks it.
    const std::optional<SampleStats> ownBefore = OwnExtractionOf(b);
    const std::optional<SampleStats> ownAfter = OwnExtractionOf(a);
    const std::optional<SampleStats> readBefore = ReadingOf(b);
    const std::optional<SampleStats> readAfter = ReadingOf(a);
    if (ownBefore && ownAfter) {
        row.extractionSource = ExtractionSource::Own;
        row.extraction = CompareMeasure(ownBefore, ownAfter, threshold);
    } else if (readBefore && readAfter) {
        row.extractionSource = ExtractionSource::Reading;
        row.extraction = CompareMeasure(readBefore, readAfter, threshold);
    }
    row.sizeBefore = b.sizeBytes;
    row.sizeAfter = a.sizeBytes;
    row.sizeChanged = row.sizeBefore != row.sizeAfter;
    JudgeRow(row);
    return row;
}

} // namespace

bool RunComparison::AnySlower() const {
    return std::any_of(rows.begin(), rows.end(), [](const RowComparison& row) {
        return row.verdict == ComparisonVerdict::Slower && !row.thresholdOnly;
    });
}

RunComparison CompareRuns(const RunRecord& before, const RunRecord& after, double threshold) {
    RunComparison comparison;
    comparison.before = before;
    comparison.after = after;
    comparison.threshold = threshold;
    QMap<QStringList, QList<int>> waiting; // after's rows by key, in the order they ran
    for (int i = 0; i < after.rows.size(); ++i)
        waiting[MatchKey(after.rows[i])] << i;
    QList<bool> matched(after.rows.size(), false);
    for (int i = 0; i < before.rows.size(); ++i) {
        QList<int>& candidates = waiting[MatchKey(before.rows[i])];
        if (candidates.isEmpty()) {
            comparison.onlyBefore << i;
            continue;
        }
        const int j = candidates.takeFirst();
        matched[j] = true;
        RowComparison row = CompareRow(before.rows[i], after.rows[j], threshold);
        row.before = i;
        row.after = j;
        comparison.rows << row;
    }
    for (int j = 0; j < after.rows.size(); ++j)
        if (!matched[j])
            comparison.onlyAfter << j;
    return comparison;
}

std::optional<double> ThresholdOfText(const QString& text) {
    QString number = text.trimmed();
    const bool percent = number.endsWith(u'%');
    if (percent)
        number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok) / (percent ? 100 : 1);
    if (!ok || !std::isfinite(value) || value < 0 || value >= 1)
        return std::nullopt;
    return value;
}
