// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/result_export.h"
#include "report/run_comparison.h"

#include <QByteArray>
#include <QString>

// A comparison of two runs as files and as text, in the language of the program that writes them:
// - text: the two runs, the threshold and the method, an aligned table of the matched rows (each
//   measure's ratio after / before, its interval and verdict; sizes, a changed one as
//   "before -> after (+difference)"), the rows only in one run, and what the marks mean;
// - Csv: a header line and a line per row (matched, or only in one run: the match column says),
//   numbers unformatted, quoted as RFC 4180, CR LF line ends;
// - Json: {schema, threshold, confidence, method, slower, before, after, rows, only_before,
//   only_after}; before and after are the records' summaries (as the saved results' top level),
//   each row {cells, parameters, status, size, wall, cpu, unpack, verdict, threshold_only}, each
//   measure {before_s, after_s, before_runs, after_runs, ratio, estimate, low, high, confidence,
//   no_interval, verdict, threshold_only}, unpack with its source too; keys never change;
// - Markdown: a heading with the two runs and the threshold, then the table as the text has it;
// - Html: a page that needs nothing but itself (ComparisonReportHtml in report/comparison_html.h):
//   the runs' facts, a chart of both runs' points from before to after, the table, sortable.
QString ComparisonText(const RunComparison& comparison);
QByteArray ExportComparison(const RunComparison& comparison, ExportFormat format);

// The formats a comparison is exported in, by name ("csv", "json", "markdown", "html", in any
// letter case) or by a file's extension (.csv, .json, .md, .markdown, .html, .htm): the record's
// formats. Empty for any other (the text is ComparisonText's).
std::optional<ExportFormat> ComparisonFormatOfName(const QString& name);
std::optional<ExportFormat> ComparisonFormatOfPath(const QString& path);

// The verdict's name in the exports: "slower", "faster", "no_change" or "unknown".
QString VerdictName(ComparisonVerdict verdict);

// A row of the comparison as its tables name it: the format, and the option after it where another
// row of either run has the same format and sweep values ("zip (-r -9)").
QString ComparedFormatText(const RunComparison& comparison, const RecordRow& row);

// The version of the comparison's JSON layout.
inline constexpr int kComparisonSchema = 1;
