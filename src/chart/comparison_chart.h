// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/comparison_plot.h"

#include <QChartView>

class QChart;

// Two runs on one chart of archive size against wall time (logarithmic, so a change of a tenth is
// as long at any time): each matched row a line from its point in the run before (a ring) to its
// point in the run after (a dot, labelled with its format), red where it got slower beyond the
// noise, green where faster, grey otherwise. Rows without a size or a time on both sides are left
// out.
class ComparisonChart : public QChartView, public ComparisonPlot {
    Q_OBJECT
public:
    explicit ComparisonChart(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void Show(const RunComparison& comparison) override;
    QChart* Chart() const { return m_chart; }

private:
    QChart* m_chart; // the view's own
};
