// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_failure.h"
#include "history/history_settings.h"
#include "report/run_record.h"

namespace platform {
class ProgramFolder;
}

// Stores a finished run in the history the settings choose, tagged with this machine's name,
// unless they turn storing off. Both front ends call it once the run's results are shown and
// written, off the window's own thread, so that it never holds the results up; a run that was
// stopped is stored as well, marked so. The failure, if any, is for the front end to tell as a
// warning: the results stand as they are.
HistoryFailure StoreRun(const RunRecord& record, const HistorySettings& settings,
                        const platform::ProgramFolder& folder);
