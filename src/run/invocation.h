#pragma once

#include "command_line.h"
#include "command_table.h"
#include "compress_job.h"

struct RunContext;

// Runs one row's command and measures it: fills SizeText, TimeText and Outcome, moves a program
// row's archive beside the folder when the row asks for it, then reports the result row.
void RunArchiverDll(CompressJob& job, const CommandRow& row, const ArchiverCommand& command,
                    RunContext& context);
void RunArchiverProgram(CompressJob& job, const CommandRow& row, const ArchiverCommand& command,
                        RunContext& context);
