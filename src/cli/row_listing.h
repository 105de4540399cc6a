// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"

#include <QList>
#include <QString>

namespace platform {
class ArchiverLibraries;
}

// Every row of the table as text, one a line under a header: its place, whether it is selected,
// its format, whether what it runs is found (looked up as the run looks it up) and what that is:
// the program's path, the name that was not found, or the library. A malformed row says it is
// not run.
QString RowListing(const QList<CommandRow>& rows, const QString& folderPath,
                   const QString& folderName, const QString& programFolder,
                   platform::ArchiverLibraries& libraries);
