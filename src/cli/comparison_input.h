// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_location.h"
#include "report/run_record.h"

#include <QString>

#include <optional>

// The run one argument of `kalvento-cli compare` names: a run number of the history (digits
// alone, as `kalvento-cli history` lists them; a file of such a name is given as ./12), else a
// results file saved as JSON, its path absolute or from the current folder. Empty, the reason in
// *error (one line), for a run the history does not have or cannot give, and for a file that is
// missing, cannot be read or is not Kalvento's results.
std::optional<RunRecord> LoadRunForComparison(const QString& argument,
                                              const HistoryLocation& history, QString* error);
