// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/comparison_plot.h"

#include <QChartView>

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QVariantList>

class QChart;

// Two runs on one chart of archive size against wall time (logarithmic, so a change of a tenth is
// as long at any time): each matched row a line from its point in the run before (a ring) to its
// point in the run after (a dot, labelled with its format), red where it got slower beyond the
// noise, green where faster, grey otherwise; a head at the dot's end shows the way wherever the
// line is long enough to carry one. Rows without a size or a time on both sides are left out.
class ComparisonChart : public QChartView, public ComparisonPlot {
    Q_OBJECT
    // The heads as drawn, in scene coordinates: the tip first.
    Q_PROPERTY(QVariantList arrowHeads READ ArrowHeadList)
public:
    explicit ComparisonChart(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void Show(const RunComparison& comparison) override;
    QChart* Chart() const { return m_chart; }
    // Where the chart stands now: each line's head as a triangle, its tip just short of the dot.
    QList<QPolygonF> ArrowHeads() const;

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    struct Head {
        QPolygonF shape;
        QColor colour;
    };
    QList<Head> Heads() const;
    QVariantList ArrowHeadList() const;

    QChart* m_chart; // the view's own
};
