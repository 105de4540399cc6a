// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_comparison.h"

#include <QString>

// The texts the window shows for a comparison of two runs (Japanese; English through the
// translation). The exports' English is comparison_export's.

// 遅くなった, 速くなった, 変化なし, 不明; "（しきい値のみ）" after a verdict without an interval.
QString ComparisonVerdictText(ComparisonVerdict verdict, bool thresholdOnly);

// The ratio after / before as a cell shows it, "1.102", with "*" after one judged by the
// threshold alone; empty when it is not known.
QString RatioCellText(const MeasureComparison& measure);

// A measure's figures for a tooltip, a line each: the ratio, the interval and the confidence it
// reaches (or why there is none), the estimate, the medians and the runs, and the verdict with
// what it rests on. threshold: the comparison's, a fraction.
QString MeasureComparisonText(const MeasureComparison& measure, double threshold);

// Where an extraction's times came from: the archiver's own extraction, or libarchive's reading.
QString ExtractionSourceText(ExtractionSource source);

// "220,708 → 220,900 バイト（+192）", or that the size stayed; -1 is no archive.
QString SizeComparisonText(qint64 before, qint64 after);
