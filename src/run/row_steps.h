// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/compress_job.h"
#include "run/row_result.h"

// Moves a finished program row's archive beside the folder, never over anything; on failure the
// archive stays where it was made and the result says so. sourceWasThere: whether the unsuffixed
// move source existed before the row ran (then it is the user's file, not the archive).
void MoveArchive(const CompressJob& job, RowResult& result, bool sourceWasThere);

// Where the unsuffixed or suffixed move takes the archive from, as an absolute path.
QString MoveSource(const CompressJob& job);
