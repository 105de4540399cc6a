// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_comparison.h"

#include <QString>

// The comparison's chart as an <svg> element for a page: the archive's size against the wall
// time, each matched row's before point a ring and its after point a dot, joined by an arrow from
// before to after (red where the wall time got slower beyond the noise, green where faster, grey
// otherwise, a verdict by the threshold alone included), the rows of one run alone as their
// run's mark in grey. Each row is labelled once, by its after point where it has one, the
// changed rows' labels placed first; every mark's figures are in its title, which browsers show
// on hover. The time axis is logarithmic when the times span more than a hundredfold. Every text
// is escaped. Empty when no row has a size and a time.
QString ComparisonSvg(const RunComparison& comparison);
