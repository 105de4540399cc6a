// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace platform {
class ProgramFolder;
}

// kalvento-cli's commands on the runs stored, named by the first argument:
//   history [--folder F] [--ext E] [--format text|csv|json|markdown] [--keep N]
//   show ID [--format ...]
//   delete ID...
//   import FILE...
// each with [--history-db PATH|URL]. A folder of one of these names is given as ./history.
// arguments: the program's name first.
bool IsHistoryCommand(const QStringList& arguments);

// Returns the exit status: 0, 1 when the history could not be read or written, 2 for bad usage
// (an unknown option, a run number no run has, a file that is not saved results), with a
// one-line message on stderr.
int RunHistoryCommand(const QStringList& arguments, const platform::ProgramFolder& folder);
