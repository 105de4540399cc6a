// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

enum class ExportFormat { Csv, Json, Markdown };

// By the file's extension: .csv, .json, .md or .markdown, in any letter case.
std::optional<ExportFormat> ExportFormatOfPath(const QString& path);
// By name: "csv", "json" or "markdown", in any letter case.
std::optional<ExportFormat> ExportFormatOfName(const QString& name);

// The record as a file of the format:
// - Json: the whole record, UTF-8, indented; RecordReader reads it back.
// - Csv: a header line and a line per row of the main figures, numbers unformatted, quoted as
//   RFC 4180, CR LF line ends.
// - Markdown: a heading with the date, the machine and the input, then a table of the main
//   figures as people read them.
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
// "2026-12-22T16:20:56+09:00": the offset always written, "+00:00" for UTC too.
QString DateText(const QDateTime& date);
// A number as CSV and JSON carry it: unformatted, as short as it reads back exactly.
QString ShortestNumber(double value);
// RFC 4180: a field with a comma, a quote or a line end goes in quotes, its quotes doubled.
QString CsvField(const QString& text);
// A text as one Markdown table cell: backslashes and pipes escaped, line ends as <br>.
QString MarkdownCell(const QString& text);
// In English: "AMD EPYC 7763, 8 cores, 16.8 GB memory, ...", "unknown" when nothing was read.
QString MachineText(const MachineRecord& machine);
// "photos, 1,234 files, 56.7 MB"
QString InputText(const RunRecord& record);
// "3 counted, 1 warm-up, rows taking turns, cold page cache"
QString RunsText(const RunRecord& record);
// A sweep's values, name -> value as text; {} for a row without a sweep.
QJsonObject ParametersJson(const SweepValues& values);
// The saved record's top level but its rows and schema: version, date, machine, input, options.
QJsonObject RecordSummaryJson(const RunRecord& record);

// The version of the saved results' layout that ExportRecord writes and RecordReader reads.
inline constexpr int kRecordSchema = 1;
