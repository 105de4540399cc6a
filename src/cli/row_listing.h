// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"
#include "run/measure_plan.h"
#include "run/sweep.h"

#include <QList>
#include <QString>

namespace platform {
class ArchiverLibraries;
}

// Every row of the table as text, one a line under a header: its place, whether it is selected,
// its format, whether what it runs is found (looked up as the run looks it up) and what that is:
// the program's path, the name that was not found, or the library. A malformed row says it is
// not run; a row with a sweep (its own, or given by sweeps) has a line with the values it runs
// with. A last line counts the rows and the runs the selected ones make under the plan. Without a
// folder (folderPath empty) Directory and Archive in a program's name stand for nothing.
QString RowListing(const QList<CommandRow>& rows, const QList<SweepParameter>& sweeps,
                   const MeasurePlan& plan, const QString& folderPath, const QString& folderName,
                   const QString& programFolder, platform::ArchiverLibraries& libraries);
