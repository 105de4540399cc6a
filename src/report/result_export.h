// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

enum class ExportFormat { Csv, Json, Markdown, Html };

// By the file's extension: .csv, .json, .md or .markdown, .html or .htm, in any letter case.
std::optional<ExportFormat> ExportFormatOfPath(const QString& path);
// By name: "csv", "json", "markdown" or "html", in any letter case.
std::optional<ExportFormat> ExportFormatOfName(const QString& name);

// The record as a file of the format:
// - Json: the whole record, UTF-8, indented; RecordReader reads it back.
// - Csv: a header line and a line per row of the main figures, numbers unformatted, quoted as
//   RFC 4180, CR LF line ends.
// - Markdown: a heading with the date, the machine and the input, then a table of the main
//   figures as people read them.
// - Html: a page that needs nothing but itself (see RunReportHtml in report/html_report.h): the
//   heading's facts, a chart of size against time with the Pareto front, the recommendations and
//   the Markdown's table, sortable.
QByteArray ExportRecord(const RunRecord& record, ExportFormat format);

// The status's name in saved and exported results: "ok", "start_failed", ...
QString StatusName(RowResult::Status status);
// The status of a name StatusName gives; empty for any other text.
std::optional<RowResult::Status> StatusOfName(const QString& name);

// The check of an archive in saved results: "match", "differs", "unsupported" or "error"; empty
// for NotChecked, which is written as null.
QString VerificationName(Verification::Result result);
std::optional<Verification::Result> VerificationOfName(const QString& name);
// A row's own extraction's status in saved results: "ok", "start_failed", "exit_failed",
// "crashed", "timed_out", "cancelled", "launcher_failed", "no_output", "wrote_outside",
// "no_folder".
QString UnpackStatusName(UnpackResult::Status status);
std::optional<UnpackResult::Status> UnpackStatusOfName(const QString& name);

// A difference's kind in saved results: "missing", "extra", "changed", "link_followed",
// "type_changed" or "name_changed".
QString DifferenceKindName(Verification::Kind kind);
std::optional<Verification::Kind> DifferenceKindOfName(const QString& name);

// The page cache's state in saved results: "as_is", "cold" or "warm".
QString CacheName(CacheState cache);
std::optional<CacheState> CacheOfName(const QString& name);

// The pieces the exports are made of, for the exports of other things (comparisons) to follow.
// A number as CSV and JSON carry it: unformatted, as short as it reads back exactly.
QString ShortestNumber(double value);
// RFC 4180: a field with a comma, a quote or a line end goes in quotes, its quotes doubled.
QString CsvField(const QString& text);
// A text as one Markdown table cell: backslashes and pipes escaped, line ends as <br>.
QString MarkdownCell(const QString& text);
// A sweep's values, name -> value as text; {} for a row without a sweep.
QJsonObject ParametersJson(const SweepValues& values);
// The saved record's top level but its rows and schema: version, date, machine, input, options.
QJsonObject RecordSummaryJson(const RunRecord& record);

// The version of the saved results' layout that ExportRecord writes and RecordReader reads.
inline constexpr int kRecordSchema = 1;
