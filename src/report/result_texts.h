#pragma once

#include "row_result.h"

#include "folder_census.h"

#include <QString>

#include <optional>

// The texts every front end shows for a run's numbers.

// The short word for a failure; empty for Ok.
QString FailureWord(RowResult::Status status);
// "OK", or the failure word.
QString StatusText(RowResult::Status status);

// The archive's length in decimal, or the failure's word when there is no archive.
QString SizeText(const RowResult& result);
// Whole seconds of the median run, rounded: a command under half a second shows "0".
QString TimeText(const RowResult& result);

// Empty for an unknown value.
QString PercentText(std::optional<double> percent);          // "12.3%"
QString SecondsText(std::optional<double> seconds);          // "0.123"
QString SpeedText(std::optional<double> megabytesPerSecond); // "45.6"
QString MegabytesText(std::optional<double> megabytes);      // "12.3"

// A byte count for people: "56.7 MB", "812 B".
QString BytesText(qint64 bytes);
// "入力: 1,234 ファイル, 56.7 MB"
QString InputSummaryText(const platform::FolderCensus& census);
// What could not be read, one entry a line (at most a few, then how many more); empty when all was.
QString UnreadableText(const platform::FolderCensus& census);
