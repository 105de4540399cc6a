// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_comparison.h"

#include <QString>
#include <QStringList>

// The words a comparison's exports share, text, Markdown and HTML alike, in the language of the
// program that writes them (Japanese in the sources, English through the translation).

// "photos, 248 files, 711.0 kB; 2026-12-22T09:30:00+09:00; Kalvento 1.1; 10 回計測, ..."
QString ComparedRunLine(const RunRecord& record);
// That the two runs' machines differ, with both; empty when they are alike.
QString ComparedMachinesLine(const RunComparison& comparison);
// The threshold and how the intervals are made.
QString ComparisonMethodLine(const RunComparison& comparison);

// What follows the table: the rows only in one run (ComparisonOnlyRowNotes), what the marks mean
// and the count of each verdict (ComparisonMarkNotes).
QStringList ComparisonNotes(const RunComparison& comparison);
QStringList ComparisonOnlyRowNotes(const RunComparison& comparison);
QStringList ComparisonMarkNotes(const RunComparison& comparison);

// A row of one run by its format and its sweep's values: "zip (-r -9)", "tar.zst level=19".
QString ComparedRowName(const RunComparison& comparison, const RecordRow& row);

// Whether a row of either run has a sweep's values: the tables have a settings column then.
bool ComparisonHasSweep(const RunComparison& comparison);

// The tables' columns and their titles.
enum class ComparisonColumn { Format, Settings, Size, Wall, Cpu, Unpack, Verdict, Status };
QString ComparisonColumnTitle(ComparisonColumn column);

// The tables' cells:
// 変化なし, 速くなった, 遅くなった, with "*" after one judged by the threshold alone; "-" unknown.
QString ComparisonVerdictWord(ComparisonVerdict verdict, bool thresholdOnly);
// "1.102 [1.085, 1.121] 遅くなった", "1.300 遅くなった*" without an interval, "-" when not
// measured; reading: the extraction is libarchive's reading back, said after the interval.
QString MeasureCellText(const MeasureComparison& measure, bool reading = false);
// The same without its verdict: "1.102 [1.085, 1.121]"; "-" when not measured.
QString RatioIntervalText(const MeasureComparison& measure, bool reading = false);
// "3000", or "3000 -> 3001 (+1)" when it changed; "-" for no archive.
QString SizeCellText(const RowComparison& row);
// "ok", or "ok -> exit_failed" when it changed.
QString StatusCellText(const RowResult& before, const RowResult& after);
