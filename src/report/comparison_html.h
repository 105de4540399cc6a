// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_comparison.h"

#include <QByteArray>

// A comparison as one page that needs nothing but itself (see HtmlPage): the two runs' facts side
// by side (date, version, machine, input, runs) with a note when the machines differ, the
// threshold and the method, the chart of both runs' points with an arrow from before to after
// (ComparisonSvg), the sortable table of every matched row (sizes before and after and their
// difference, the ratio after / before of the wall time, the CPU time and the extraction with its
// interval and verdict, the row's verdict and status; rows slower beyond the noise tinted red,
// faster green), the rows only in one run, and the notes the text ends with.
QByteArray ComparisonReportHtml(const RunComparison& comparison);
