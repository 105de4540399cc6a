// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QByteArray>

// The run as one page that needs nothing but itself (see HtmlPage): the heading's facts (date,
// version, machine, input, runs), the chart of archive size against compression time with the
// Pareto front, the picks for the smallest archive, the fastest row and a transfer at
// kDefaultTransferMBps as text, and the table of every row's figures and checks that the
// Markdown export has, sortable. Rows that failed are pale red, rows whose archive differs from
// the folder tinted.
QByteArray RunReportHtml(const RunRecord& record);
