// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QString>

// The note after a run's table when its times may say more of the clock than of the archivers
// (a frequency governor other than performance, and rows whose times spread); empty otherwise.
QString ClockNote(const RunRecord& record);

// A run that is over (stored in the history, or saved) as kalvento-cli prints a run: the input
// line, the table's header, a line per row and the notes that apply.
QString RecordText(const RunRecord& record);
