// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/comparison_svg.h"

#include "report/comparison_lines.h"
#include "report/html_page.h"
#include "report/label_placement.h"
#include "report/result_texts.h"
#include "report/row_measures.h"
#include "report/svg_chart.h"
#include "report/trade_off.h"

#include <QCoreApplication>
#include <QLineF>
#include <QStringList>

#include <algorithm>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ComparisonExport)
};

// The figure's caption in the HTML report names these as red, green and grey, so a change of hue
// has to be made there as well.
const QLatin1String kSlowerColour("#c62828");
const QLatin1String kFasterColour("#2e7d32");
const QLatin1String kSameColour("#6b7480");
// The ring is larger than the dot so that both remain visible when a row did not move: with its
// stroke of 1.5 the ring's inner edge is at 5.25, outside the dot's 4.5.
constexpr double kRingRadius = 6;
constexpr double kDotRadius = 4.5;
constexpr double kHeadLength = 7;
constexpr double kHeadHalfWidth = 3.5;

// A run's point of a row: where it is, and what it stands for.
struct Mark {
    double seconds = 0;
    qint64 bytes = 0;
    QString title;
};

// A row as the chart draws it: its before ring and after dot, either of which may be missing.
struct Drawn {
    // At least one of the two has to be set for a row in the list, because the label falls back on
    // the ring without a check when there is no dot.
    std::optional<Mark> before;
    std::optional<Mark> after;
    QString name;
    QLatin1String colour = kSameColour;
    bool changed = false; // beyond the noise: its label is placed first
};

// Goes by the wall time alone, since that is the chart's horizontal axis; a verdict by the
// threshold alone stays grey, as in the table's tint.
QLatin1String ColourOf(const MeasureComparison& wall) {
    if (wall.thresholdOnly)
        return kSameColour;
    switch (wall.verdict) {
    case ComparisonVerdict::Slower:
        return kSlowerColour;
    case ComparisonVerdict::Faster:
        return kFasterColour;
    default:
        return kSameColour;
    }
}

// The title is plain text and is escaped only when the circle is written, so what is added to it
// later must not be escaped either.
QString MarkTitle(const QString& name, const QString& side, double seconds, qint64 bytes) {
    return Texts::tr("%1（%2）: %3 バイト, %4 秒")
        .arg(name, side, GroupedText(bytes), SecondsText(seconds));
}

// A mark needs both coordinates: without a time or without an archive (a negative size) it has no
// place on the chart.
std::optional<Mark> MarkOf(const QString& name, const QString& side, std::optional<double> seconds,
                           qint64 bytes) {
    if (!seconds || bytes < 0)
        return std::nullopt;
    return Mark{*seconds, bytes, MarkTitle(name, side, *seconds, bytes)};
}

QList<Drawn> RowsToDraw(const RunComparison& comparison) {
    QList<Drawn> rows;
    for (const RowComparison& row : comparison.rows) {
        Drawn drawn;
        // The earlier run's row names both marks, so the ring, the dot and the label of a matched
        // row agree.
        drawn.name = ComparedRowName(comparison, comparison.before.rows[row.before]);
        drawn.before = MarkOf(drawn.name, Texts::tr("前"), row.wall.before, row.sizeBefore);
        drawn.after = MarkOf(drawn.name, Texts::tr("後"), row.wall.after, row.sizeAfter);
        // The ratio and verdict are added to the dot's title only; the ring tells just what the
        // earlier run measured.
        if (drawn.after && row.wall.ratio)
            drawn.after->title += Texts::tr("; 実時間 後/前 %1").arg(MeasureCellText(row.wall));
        drawn.colour = ColourOf(row.wall);
        drawn.changed = drawn.colour != kSameColour;
        // A matched row with neither mark is dropped here, which keeps empty entries out of the
        // axes and the labels.
        if (drawn.before || drawn.after)
            rows << drawn;
    }
    // A row of one run alone, at its run's medians, as the run's own chart has it.
    for (const bool isBefore : {true, false}) {
        const RunRecord& record = isBefore ? comparison.before : comparison.after;
        for (int place : isBefore ? comparison.onlyBefore : comparison.onlyAfter) {
            const RowResult& result = record.rows[place].result;
            // Measured against its own run's input size, as the two runs may have had different
            // inputs. A row that gives no point is passed over.
            const std::optional<TradeOffPoint> point =
                TradeOffPointOf(result, MeasureRow(result, record.input.bytes));
            if (!point)
                continue;
            // Keeps the defaults for colour and change: with nothing to compare, the mark is grey
            // and its label waits behind those of the changed rows.
            Drawn drawn;
            drawn.name = ComparedRowName(comparison, record.rows[place]);
            const std::optional<Mark> mark = MarkOf(
                drawn.name, isBefore ? Texts::tr("前にだけある行") : Texts::tr("後にだけある行"),
                point->compressSeconds, point->sizeBytes);
            (isBefore ? drawn.before : drawn.after) = mark;
            rows << drawn;
        }
    }
    return rows;
}

// The line from the ring's edge to the dot's, its head ending at the dot; nothing where the two
// marks touch, a line without a head where there is no room for one.
QStringList ArrowSvg(const QPointF& from, const QPointF& to, QLatin1String colour) {
    const QLineF line(from, to);
    const double length = line.length();
    // Up to 12.5 (6 + 4.5 + 2) there is no arrow. The return also keeps the division below from a
    // length of zero, when both marks are at the same point.
    if (length <= kRingRadius + kDotRadius + 2)
        return {};
    const QPointF unit = (to - from) / length;
    const QPointF start = from + unit * kRingRadius;
    const QPointF tip = to - unit * (kDotRadius + 1);
    // A head needs more than 20.5 (6 + 4.5 + 7 + 3), which leaves over 2 for the line itself. At a
    // length of 30 the line runs from 6 to 17.5 and the head from there to 24.5; at 15 there is
    // only a line from 6 to 9.5.
    const bool head = length > kRingRadius + kDotRadius + kHeadLength + 3;
    // The line stops at the head's base, or its width would show beside the pointed tip.
    const QPointF end = head ? tip - unit * kHeadLength : tip;
    QStringList lines{QStringLiteral("<line class=\"arrow\" x1=\"%1\" y1=\"%2\" x2=\"%3\" "
                                     "y2=\"%4\" stroke=\"%5\" stroke-width=\"1.5\"/>")
                          .arg(SvgNumber(start.x()), SvgNumber(start.y()), SvgNumber(end.x()),
                               SvgNumber(end.y()), colour)};
    if (head) {
        // The direction turned by a right angle. For an arrow pointing right, (1, 0), it is (0,
        // 3.5), so the base's corners lie 3.5 to either side of the line.
        const QPointF across(-unit.y() * kHeadHalfWidth, unit.x() * kHeadHalfWidth);
        const QPointF left = end + across, right = end - across;
        lines << QStringLiteral("<polygon points=\"%1,%2 %3,%4 %5,%6\" fill=\"%7\"/>")
                     .arg(SvgNumber(tip.x()), SvgNumber(tip.y()), SvgNumber(left.x()),
                          SvgNumber(left.y()), SvgNumber(right.x()), SvgNumber(right.y()), colour);
    }
    return lines;
}

} // namespace

QString ComparisonSvg(const RunComparison& comparison) {
    const QList<Drawn> rows = RowsToDraw(comparison);
    // Has to come before the axes: min_element and max_element are dereferenced below and need at
    // least one time. The caller takes the empty string as nothing to draw.
    if (rows.isEmpty())
        return QString();
    QList<double> times;
    double largest = 0;
    // The marks of both runs go into the same extremes, so that before and after share one scale
    // and an arrow's direction means something.
    for (const Drawn& row : rows)
        for (const std::optional<Mark>& mark : {row.before, row.after})
            if (mark) {
                times << mark->seconds;
                largest = std::max(largest, double(mark->bytes));
            }
    const SvgAxis x = TimeSvgAxis(*std::min_element(times.begin(), times.end()),
                                  *std::max_element(times.begin(), times.end()));
    // One unit, chosen by the largest archive, serves the axis, its title and every point;
    // dividing by another anywhere would shift the marks against the scale.
    const SvgSizeUnit unit = SvgSizeUnitFor(largest);
    const SvgPlot plot(x, LinearSvgAxis(largest / unit.bytes));
    const auto at = [&](const Mark& mark) {
        return QPointF(plot.X(mark.seconds), plot.Y(mark.bytes / unit.bytes));
    };
    const QString xTitle =
        x.log ? Texts::tr("実時間（秒）") + Texts::tr("・対数目盛") : Texts::tr("実時間（秒）");
    const QString yTitle = Texts::tr("書庫の大きさ（%1）").arg(QLatin1String(unit.name));
    // Start opens the svg element, which the last line of this function closes.
    QStringList lines =
        plot.Start(Texts::tr("前と後の実行の、実時間に対する書庫の大きさ"), xTitle, yTitle);

    // SVG paints in document order: the arrows come first, then all rings, then all dots, so no
    // arrow or ring covers a dot.
    for (const Drawn& row : rows)
        if (row.before && row.after)
            lines += ArrowSvg(at(*row.before), at(*row.after), row.colour);
    for (const Drawn& row : rows) {
        if (!row.before)
            continue;
        const QPointF p = at(*row.before);
        // The ring is grey whatever the verdict; the row's colour is carried by its dot and arrow.
        lines << QStringLiteral("<circle class=\"before\" cx=\"%1\" cy=\"%2\" r=\"%3\" "
                                "fill=\"none\" stroke=\"%4\" stroke-width=\"1.5\"><title>%5"
                                "</title></circle>")
                     .arg(SvgNumber(p.x()), SvgNumber(p.y()), SvgNumber(kRingRadius), kSameColour,
                          HtmlEscaped(row.before->title));
    }
    for (const Drawn& row : rows) {
        if (!row.after)
            continue;
        const QPointF p = at(*row.after);
        lines << QStringLiteral("<circle class=\"after\" cx=\"%1\" cy=\"%2\" r=\"%3\" "
                                "fill=\"%4\"><title>%5</title></circle>")
                     .arg(SvgNumber(p.x()), SvgNumber(p.y()), SvgNumber(kDotRadius), row.colour,
                          HtmlEscaped(row.after->title));
    }

    // A label a row, by its dot, else its ring; the rows that changed first, where marks crowd.
    QList<qsizetype> labelled;
    // Two passes keep the rows' own order within each group: with only rows 1 and 3 of 0 to 3
    // changed, the order is 1, 3, 0, 2. The list holds indices, as the boxes must be led back to
    // their rows later.
    for (const bool changed : {true, false})
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].changed == changed)
                labelled << i;
    QList<LabelToPlace> toPlace;
    QList<QRectF> otherMarkers;
    for (qsizetype i : labelled) {
        const Drawn& row = rows[i];
        const bool byDot = row.after.has_value();
        const QPointF p = at(byDot ? *row.after : *row.before);
        double radius = byDot ? kDotRadius : kRingRadius;
        if (byDot && row.before) {
            // A ring that the dot sits in is part of the dot's marker, else one to keep clear of.
            const QPointF ring = at(*row.before);
            const double apart = QLineF(p, ring).length();
            // Ring and dot touch up to a distance of 10.5. The radius is then widened from the
            // dot's centre to take in the whole ring: 4 apart gives 4 + 6 = 10. A ring further off
            // becomes a 12 by 12 square that labels have to avoid.
            if (apart <= kRingRadius + kDotRadius)
                radius = apart + kRingRadius;
            else
                otherMarkers << QRectF(ring.x() - kRingRadius, ring.y() - kRingRadius,
                                       2 * kRingRadius, 2 * kRingRadius);
        }
        // The width is measured without a font size being passed, so it has to suit the size set
        // on the group of labels below.
        toPlace << LabelToPlace{p, radius, QSizeF(SvgTextWidth(row.name), kSvgLabelHeight)};
    }
    const QList<std::optional<QRectF>> boxes = PlaceLabels(toPlace, plot.Area(), otherMarkers);
    lines << QStringLiteral("<g font-size=\"11\" fill=\"#1d2125\">");
    // The boxes come in the order of toPlace, hence the way back through labelled. A label that
    // found no room is left out, and the row's name is still in its marks' titles. SVG sets text
    // by its baseline, so the ascent is added to the box's top.
    for (qsizetype n = 0; n < boxes.size(); ++n)
        if (const std::optional<QRectF>& box = boxes[n])
            lines << QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>")
                         .arg(SvgNumber(box->left()), SvgNumber(box->top() + kSvgLabelAscent),
                              HtmlEscaped(rows[labelled[n]].name));
    lines << QStringLiteral("</g>") << QStringLiteral("</svg>");
    return lines.join(u'\n');
}
