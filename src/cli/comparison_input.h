// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QString>

#include <optional>

// The run one argument of `kalvento-cli compare` names: a results file saved as JSON, its path
// absolute or from the current folder. Empty, the reason in *error (one line), for a file that
// is missing, cannot be read or is not Kalvento's results. Other ways to name a run go here.
std::optional<RunRecord> LoadRunForComparison(const QString& argument, QString* error);
