// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_comparison.h"

class QWidget;

// The chart the comparison window shows, made by the chart module: both runs' points, each matched
// row's joined from before to after. It belongs to the widget it is (a child of the window).
class ComparisonPlot {
public:
    virtual ~ComparisonPlot() = default;

    virtual QWidget* Widget() = 0;
    // Draws the comparison anew.
    virtual void Show(const RunComparison& comparison) = 0;
};
