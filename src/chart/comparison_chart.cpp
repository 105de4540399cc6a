// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/comparison_chart.h"

#include "chart/chart_axes.h"
#include "report/comparison_export.h"
#include "report/comparison_texts.h"
#include "report/result_texts.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineF>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

// LegendName() tells the verdicts apart by comparing these colours, so the three must stay
// different.
const QColor kSlowerColour(200, 40, 40);
const QColor kFasterColour(30, 140, 60);
const QColor kSameColour(120, 120, 120);
constexpr double kAfterDot = 10;
constexpr double kBeforeRing = 9;
// An arrow's head, in pixels: its length and half its angle; a line shorter than the dot and a
// head carries none (the dot beside its ring shows the move).
constexpr double kHeadLength = 9;
constexpr double kHeadHalfAngle = 24;
// 10 + 2 * 9 = 28 pixels, measured between the centres of ring and dot.
constexpr double kShortestForHead = kAfterDot + 2 * kHeadLength;

// thresholdOnly comes before the verdict: such a row is grey even when its verdict is Slower or
// Faster.
QColor ColourOf(const RowComparison& row) {
    if (row.wall.thresholdOnly)
        return kSameColour;
    switch (row.wall.verdict) {
    case ComparisonVerdict::Slower:
        return kSlowerColour;
    case ComparisonVerdict::Faster:
        return kFasterColour;
    default:
        return kSameColour;
    }
}

// The legend's name for an after point of this colour: the wall time's verdict.
QString LegendName(const QColor& colour) {
    if (colour == kSlowerColour)
        return ComparisonChart::tr("後の実行（遅くなった）");
    if (colour == kFasterColour)
        return ComparisonChart::tr("後の実行（速くなった）");
    return ComparisonChart::tr("後の実行（ばらつきの範囲）");
}

} // namespace

// Made with its chart: a chart set later would leave the view's own first one behind.
ComparisonChart::ComparisonChart(QWidget* parent)
    : QChartView(new QChart, parent), m_chart(chart()) {
    setObjectName(QStringLiteral("comparisonChart"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(480, 280);
    m_chart->setTitle(tr("前から後へ: 書庫のサイズと実時間"));
    setAccessibleName(m_chart->title()); // a picture: screen readers get what it shows
    m_chart->legend()->setAlignment(Qt::AlignBottom);
}

// Rebuilds the chart from nothing, so it can be called again with another comparison. The axes
// need the unit and the ranges of all rows, so the rows are gathered first and the series are made
// in a second pass.
void ComparisonChart::Show(const RunComparison& comparison) {
    m_chart->removeAllSeries();
    // removeAllSeries() deletes the series, but removeAxis() hands the axis back to the caller,
    // who has to delete it.
    for (QAbstractAxis* axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    // The rows with both points.
    QList<const RowComparison*> shown;
    qint64 largest = 0;
    QList<double> times;
    for (const RowComparison& row : comparison.rows) {
        // A negative size counts as missing, like an absent time.
        if (!row.wall.before || !row.wall.after || row.sizeBefore < 0 || row.sizeAfter < 0)
            continue;
        // Points into comparison.rows, so the list must not outlive this call.
        shown << &row;
        largest = std::max({largest, row.sizeBefore, row.sizeAfter});
        times << std::max(*row.wall.before, kLeastLogSeconds)
              << std::max(*row.wall.after, kLeastLogSeconds);
    }
    // One unit serves both ends of every arrow: with a largest size of 25,000,000 bytes it is 1e6,
    // and that size is plotted as 25.
    const double unit = SizeUnitFor(largest);
    QList<double> sizes;
    for (const RowComparison* row : shown)
        sizes << double(row->sizeBefore) / unit << double(row->sizeAfter) / unit;
    // A margin either side, so no point sits on the axis: a decade's own point would.
    QList<double> span = times;
    // Times from 1 to 10 widen to 0.8 and 12.5, which makes the axis run from 0.1 to 100. Without
    // values there is no least or greatest to dereference.
    if (!times.isEmpty()) {
        span << *std::min_element(times.begin(), times.end()) / 1.25
             << *std::max_element(times.begin(), times.end()) * 1.25;
    }
    QAbstractAxis* xAxis = LogAxisOver(span, tr("実時間（秒）・対数目盛"));
    xAxis->setObjectName(QStringLiteral("timeAxis"));
    const QString unitName = SizeUnitName(unit);
    QAbstractAxis* yAxis = ValueAxisOver(
        sizes, tr("書庫のサイズ（%1）").arg(unitName.isEmpty() ? tr("バイト") : unitName));
    yAxis->setObjectName(QStringLiteral("sizeAxis"));
    // From here the chart owns both axes, until the next call takes them out again.
    m_chart->addAxis(xAxis, Qt::AlignBottom);
    m_chart->addAxis(yAxis, Qt::AlignLeft);

    // One series can hold all the rings because they look alike. Arrows and dots get a series per
    // row, since pen, colour and label format belong to the series.
    auto* rings = new QScatterSeries;
    rings->setObjectName(QStringLiteral("beforePoints"));
    rings->setName(tr("前の実行"));
    rings->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    rings->setMarkerSize(kBeforeRing);
    rings->setColor(Qt::transparent);
    rings->setBorderColor(kSameColour);
    m_chart->addSeries(rings);
    for (const RowComparison* row : shown) {
        // Raised to the same least time as the values the axis was made from; a time of 0 has no
        // place on a logarithmic axis.
        const QPointF from(std::max(*row->wall.before, kLeastLogSeconds),
                           double(row->sizeBefore) / unit);
        const QPointF to(std::max(*row->wall.after, kLeastLogSeconds),
                         double(row->sizeAfter) / unit);
        const QColor colour = ColourOf(*row);
        rings->append(from);
        auto* line = new QLineSeries;
        line->setObjectName(QStringLiteral("arrow"));
        // The row's index in comparison.before.rows, kept on both the arrow and its dot so that
        // either can be traced back to its record.
        line->setProperty("row", row->before);
        line->setPen(QPen(colour, 1.5));
        line->append(from);
        line->append(to);
        m_chart->addSeries(line);
        // The after end: a dot of the verdict's colour, labelled with the row.
        const RecordRow& record = comparison.before.rows[row->before];
        const QString settings = ParametersText(record.result.parameters);
        auto* dot = new QScatterSeries;
        dot->setObjectName(QStringLiteral("afterPoint"));
        dot->setProperty("row", row->before);
        dot->setName(LegendName(colour));
        dot->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        dot->setMarkerSize(kAfterDot);
        dot->setColor(colour);
        dot->setBorderColor(colour);
        dot->append(to);
        dot->setPointLabelsFormat(ComparedFormatText(comparison, record) +
                                  (settings.isEmpty() ? QString() : u' ' + settings));
        dot->setPointLabelsVisible(true);
        // Lets a label run past the plot area's edge instead of being cut off there.
        dot->setPointLabelsClipping(false);
        m_chart->addSeries(dot);
    }
    // attachAxis() works only when series and axis are both on the chart, so this waits until
    // everything is added.
    for (QAbstractSeries* series : m_chart->series()) {
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    // The legend names the before points and each colour of after point once, no arrow.
    QStringList named;
    // Each dot is a series with a marker of its own: three slower rows bring three markers of the
    // same name, and only the first stays visible.
    for (QLegendMarker* marker : m_chart->legend()->markers()) {
        const QAbstractSeries* series = marker->series();
        const bool first = !named.contains(series->name());
        marker->setVisible(series->objectName() != QLatin1String("arrow") && first);
        named << series->name();
    }
}

// Computes the heads from the arrow series and the chart's present layout. Nothing is cached, so
// heads drawn after a resize or a new Show() fit the lines.
QList<ComparisonChart::Head> ComparisonChart::Heads() const {
    QList<Head> heads;
    for (QAbstractSeries* series : m_chart->series()) {
        // The name is also what makes the cast below valid: Show() gives it to line series only.
        if (series->objectName() != QLatin1String("arrow"))
            continue;
        auto* line = static_cast<QLineSeries*>(series);
        if (line->count() != 2)
            continue;
        // mapToPosition() answers in the chart's coordinates; the foreground is painted in the
        // scene's.
        const QPointF from = m_chart->mapToScene(m_chart->mapToPosition(line->at(0), line));
        const QPointF to = m_chart->mapToScene(m_chart->mapToPosition(line->at(1), line));
        // Runs from the after point back towards the before point, so setting its length moves the
        // end that becomes the tip.
        QLineF back(to, from);
        if (back.length() < kShortestForHead)
            continue;
        // The dot's radius of 5 and one pixel more: the tip stops 6 pixels from the dot's centre
        // and is not hidden by it.
        back.setLength(kAfterDot / 2 + 1);
        const QPointF tip = back.p2();
        QLineF left(tip, from);
        // Both sides start at the tip and point back along the line, 9 pixels long; turning them
        // 24 degrees either way gives the head's two rear corners.
        left.setLength(kHeadLength);
        QLineF right = left;
        left.setAngle(left.angle() + kHeadHalfAngle);
        right.setAngle(right.angle() - kHeadHalfAngle);
        heads.append({QPolygonF{tip, left.p2(), right.p2()}, line->pen().color()});
    }
    return heads;
}

QList<QPolygonF> ComparisonChart::ArrowHeads() const {
    QList<QPolygonF> shapes;
    for (const Head& head : Heads())
        shapes << head.shape;
    return shapes;
}

QVariantList ComparisonChart::ArrowHeadList() const {
    QVariantList list;
    for (const QPolygonF& shape : ArrowHeads())
        list << QVariant::fromValue(shape);
    return list;
}

// Over the series, in their lines' colours: Qt Charts draws lines without heads.
void ComparisonChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    const QList<Head> heads = Heads();
    if (heads.isEmpty())
        return;
    // The view lends this painter, so pen, brush and render hint are put back afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Head& head : heads) {
        painter->setPen(QPen(head.colour, 1));
        painter->setBrush(head.colour);
        painter->drawPolygon(head.shape);
    }
    painter->restore();
}
