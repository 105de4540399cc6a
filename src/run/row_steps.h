#pragma once

#include "command_table.h"
#include "compress_job.h"

struct RunContext;

// Steps shared by the two invocation routes.

// Moves a finished program row's archive beside the folder, never over anything; on failure the
// archive stays where it was made and the outcome says so. sourceWasThere: whether the unsuffixed
// move source existed before the row ran (then it is the user's file, not the archive).
void MoveArchive(CompressJob& job, bool sourceWasThere);

// Where the unsuffixed or suffixed move takes the archive from, as an absolute path.
QString MoveSource(const CompressJob& job);

// Fills the size and time texts, reports the result row and advances ResultRow.
void FinishRow(CompressJob& job, RunContext& context);
