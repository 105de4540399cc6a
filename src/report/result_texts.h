// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/sample_stats.h"
#include "run/row_result.h"

#include "platform/folder_census.h"

#include <QString>

#include <optional>

// The texts every front end shows for a run's numbers.

// The short word for a failure; empty for Ok.
QString FailureWord(RowResult::Status status);
// "OK", or the failure word.
QString StatusText(RowResult::Status status);
// The same for a row's own extraction.
QString UnpackStatusText(UnpackResult::Status status);

// The archive's length in decimal, or the failure's word when there is no archive.
QString SizeText(const RowResult& result);
// Whole seconds of the median run, rounded: a command under half a second shows "0".
QString TimeText(const RowResult& result);

// A sweep's values as the results show them: "level=19 threads=4"; empty for none.
QString ParametersText(const SweepValues& values);

// Empty for an unknown value.
QString PercentText(std::optional<double> percent);          // "12.3%"
QString SecondsText(std::optional<double> seconds);          // "0.123"
QString SpeedText(std::optional<double> megabytesPerSecond); // "45.6"
QString ParallelismText(std::optional<double> parallelism);  // "11.6"
QString MegabytesText(std::optional<double> megabytes);      // "12.3"

// A measure's spread over a row's counted runs, for a tooltip: the median ± the standard
// deviation, the mean, the extremes and the count, then any run far from the others. Values are
// multiplied by scale and shown with the decimals and the unit given. Empty for fewer than two
// runs.
QString SpreadText(const std::optional<SampleStats>& stats, double scale, int decimals,
                   const QString& unit);

// The check of a row's archive in one word: 一致, 不一致, 未対応, エラー; empty when not checked.
QString VerificationWord(Verification::Result result);
// What the check found: why it could not be made, or the differences a line each ("書庫にない:
// docs/a.txt"), at most maxDifferences of them (-1: all that were kept) and how many more there
// are, and a note when names were compared normalised; empty for a match (but for that note) or
// no check.
QString VerificationDetailText(const Verification& verification, int maxDifferences = -1);

// Digits grouped by thousands with ",", whatever the user's locale: "1,234,567".
QString GroupedText(qint64 value);
// A byte count for people: "56.7 MB", "812 B".
QString BytesText(qint64 bytes);
// "入力: 1,234 ファイル, 56.7 MB"
QString InputSummaryText(const platform::FolderCensus& census);
// The input label's tooltip: what could not be read, one entry a line (at most a few, then how
// many more), and that sparse files count at their apparent size, with the disk they take; empty
// when all was read and nothing is sparse.
QString UnreadableText(const platform::FolderCensus& census);
