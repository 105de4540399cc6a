#pragma once

#include "command_line.h"
#include "command_table.h"
#include "compress_job.h"
#include "row_result.h"

struct RunContext;
namespace platform {
class Launcher;
}

// Runs one row's command and measures it; a program row's archive is moved beside the folder when
// the row asks for it. What was measured and found comes back; the driver reports it.
RowResult RunArchiverDll(CompressJob& job, const ArchiverCommand& command, RunContext& context);
RowResult RunArchiverProgram(CompressJob& job, const CommandRow& row,
                             const ArchiverCommand& command, RunContext& context,
                             platform::Launcher& launcher);
