// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/trade_off_svg.h"

#include "report/html_page.h"
#include "report/label_placement.h"
#include "report/result_texts.h"
#include "report/svg_chart.h"

#include <QCoreApplication>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <algorithm>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(report)
};

const QLatin1String kPointColour("#2f6db5");
const QLatin1String kDiffersColour("#c62828");
const QLatin1String kFrontColour("#2e7d32");

// log has to be the flag of the axis actually drawn, so that the title and the scale agree.
QString TimeTitle(TradeOffTime time, bool log) {
    QString title = time == TradeOffTime::Compress  ? Texts::tr("圧縮時間（秒）")
                    : time == TradeOffTime::Extract ? Texts::tr("展開時間（秒）")
                                                    : Texts::tr("圧縮＋展開時間（秒）");
    return log ? title + Texts::tr("・対数目盛") : title;
}

QString Name(const TradeOffPoint& point) {
    return point.settings.isEmpty() ? point.format : point.format + u' ' + point.settings;
}

} // namespace

// Works in two passes: the first collects the points that have the time and the ranges for the
// axes, the second writes the markup. SVG paints later elements over earlier ones, so the order of
// the steps is the stacking: grid, front line and rings, dots, labels.
QString TradeOffSvg(const QList<TradeOffPoint>& points, TradeOffTime time) {
    QList<int> drawn;
    double shortest = 0, longest = 0, largest = 0;
    for (int i = 0; i < points.size(); ++i) {
        const std::optional<double> t = TimeOf(points[i], time);
        if (!t)
            continue;
        // The start value 0 is no real time, so the first drawn point replaces it; this works
        // because the point is appended to drawn only below.
        shortest = drawn.isEmpty() ? *t : std::min(shortest, *t);
        longest = std::max(longest, *t);
        // Taken from drawn points alone, so a large archive without this time does not stretch the
        // axis.
        largest = std::max(largest, double(points[i].sizeBytes));
        drawn << i;
    }
    if (drawn.isEmpty())
        return QString();
    const SvgAxis x = TimeSvgAxis(shortest, longest);
    const SvgSizeUnit unit = SvgSizeUnitFor(largest);
    // The axis counts in the unit, and yOf divides by the same one: with MB, 2,500,000 bytes sit
    // at 2.5.
    const SvgPlot plot(x, LinearSvgAxis(largest / unit.bytes));
    // Dereferenced without a check, so i must come from drawn or front, which hold only points
    // that have the time.
    const auto xOf = [&](int i) { return plot.X(*TimeOf(points[i], time)); };
    const auto yOf = [&](int i) { return plot.Y(points[i].sizeBytes / unit.bytes); };
    const QString xTitle = TimeTitle(time, x.log);
    const QString yTitle = Texts::tr("書庫の大きさ（%1）").arg(QLatin1String(unit.name));

    QStringList lines =
        plot.Start(Texts::tr("%2に対する%1").arg(yTitle, xTitle.left(1).toLower() + xTitle.mid(1)),
                   xTitle, yTitle);

    // Comes ordered by time, so the line runs from left to right without crossing back. A front of
    // one point has no line to show, but its ring still marks it.
    const QList<int> front = ParetoFront(points, time);
    if (!front.isEmpty()) {
        QStringList corners;
        for (int i : front)
            corners << SvgNumber(xOf(i)) + u',' + SvgNumber(yOf(i));
        lines << QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"%2\" "
                                "stroke-width=\"1.5\"/>")
                     .arg(corners.join(u' '), kFrontColour);
        for (int i : front)
            lines << QStringLiteral("<circle class=\"front\" cx=\"%1\" cy=\"%2\" r=\"7.5\" "
                                    "fill=\"none\" stroke=\"%3\" stroke-width=\"1.5\"/>")
                         .arg(SvgNumber(xOf(i)), SvgNumber(yOf(i)), kFrontColour);
    }
    for (int i : drawn) {
        const TradeOffPoint& point = points[i];
        QString title =
            Texts::tr("%1: %2 バイト, %3 秒")
                .arg(Name(point), GroupedText(point.sizeBytes), SecondsText(TimeOf(point, time)));
        // Added before the title is escaped as a whole below.
        if (point.differs)
            title += Texts::tr("（書庫がフォルダと一致しません）");
        lines << QStringLiteral("<circle class=\"point\" cx=\"%1\" cy=\"%2\" r=\"4.5\" "
                                "fill=\"%3\"><title>%4</title></circle>")
                     .arg(SvgNumber(xOf(i)), SvgNumber(yOf(i)),
                          point.differs ? kDiffersColour : kPointColour, HtmlEscaped(title));
    }
    // The front's labels are placed first: where points crowd, the others give way.
    QList<int> labelled = front;
    for (int i : drawn)
        if (!front.contains(i))
            labelled << i;
    QList<LabelToPlace> toPlace;
    // The radius given matches what was drawn: 7.5 for a ringed point, 4.5 for a bare dot.
    for (int i : labelled)
        toPlace << LabelToPlace{QPointF(xOf(i), yOf(i)), front.contains(i) ? 7.5 : 4.5,
                                QSizeF(SvgTextWidth(Name(points[i])), kSvgLabelHeight)};
    // Box n belongs to labelled[n], so neither list may be reordered or filtered on its own. An
    // empty box writes no text; the point's hover title still names it.
    const QList<std::optional<QRectF>> boxes = PlaceLabels(toPlace, plot.Area());
    lines << QStringLiteral("<g font-size=\"11\" fill=\"#1d2125\">");
    for (qsizetype n = 0; n < boxes.size(); ++n)
        if (const std::optional<QRectF>& box = boxes[n])
            lines << QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>")
                         .arg(SvgNumber(box->left()), SvgNumber(box->top() + kSvgLabelAscent),
                              HtmlEscaped(Name(points[labelled[n]])));
    // Closes the label group and the element that plot.Start opened.
    lines << QStringLiteral("</g>") << QStringLiteral("</svg>");
    return lines.join(u'\n');
}
