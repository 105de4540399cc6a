#pragma once

#include "compress_job.h"

#include <QString>

// The texts a result row shows for its measurements and failures.

// The short word the size column shows for a failed row that left no archive; empty for Ok.
QString FailureWord(RowOutcome::Status status);

// Whole seconds, rounded: a command under half a second shows "0".
QString TimeTextFromMs(qint64 wallMs);

// The archive's length in decimal, or the failure's word when there is no archive.
QString SizeTextFor(const RowOutcome& outcome);

// Adds a line to the outcome's detail.
void AddDetail(RowOutcome& outcome, const QString& line);
