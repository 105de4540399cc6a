// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/trade_off_svg.h"

#include "report/html_page.h"
#include "report/label_placement.h"
#include "report/result_texts.h"

#include <QCoreApplication>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(report)
};

constexpr double kWidth = 760, kHeight = 420;
constexpr double kLeft = 72, kRight = 24, kTop = 20, kBottom = 56;
constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;
// Past this ratio of the longest time to the shortest, a linear axis crowds the fast rows
// against the left edge.
constexpr double kLogSpan = 100;

const QLatin1String kPointColour("#2f6db5");
const QLatin1String kDiffersColour("#c62828");
const QLatin1String kFrontColour("#2e7d32");
const QLatin1String kGridColour("#e3e7ec");
const QLatin1String kTextColour("#5b6470");

struct Axis {
    double low = 0;
    double high = 1;
    bool log = false;
    QList<double> ticks;

    // 0 at low, 1 at high.
    double Fraction(double value) const {
        if (log)
            return (std::log10(value) - std::log10(low)) / (std::log10(high) - std::log10(low));
        return (value - low) / (high - low);
    }
};

// About a fifth of the span, as 1, 2, 2.5 or 5 times a power of ten.
double NiceStep(double span) {
    const double rough = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double mantissa : {1.0, 2.0, 2.5, 5.0})
        if (mantissa * power >= rough)
            return mantissa * power;
    return 10 * power;
}

// From 0, a little past max, so that no point sits on the frame.
Axis LinearAxis(double max) {
    Axis axis;
    const double room = max * 1.05;
    const double step = room > 0 ? NiceStep(room) : 1;
    const int steps = std::max(1, int(std::ceil(room / step - 1e-9)));
    axis.high = steps * step;
    for (int i = 0; i <= steps; ++i)
        axis.ticks << i * step;
    return axis;
}

Axis LogAxis(double min, double max) {
    Axis axis;
    axis.log = true;
    const int first = int(std::floor(std::log10(min)));
    const int last = std::max(first + 1, int(std::ceil(std::log10(max))));
    axis.low = std::pow(10.0, first);
    axis.high = std::pow(10.0, last);
    for (int power = first; power <= last; ++power)
        axis.ticks << std::pow(10.0, power);
    return axis;
}

// As few decimals as show the value exactly (up to six): "0.25", "2", "0.001".
QString TickText(double value) {
    for (int decimals = 0; decimals < 6; ++decimals) {
        const double scaled = value * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, std::abs(scaled)))
            return QString::number(value, 'f', decimals);
    }
    return QString::number(value, 'f', 6);
}

QString At(double coordinate) {
    return QString::number(coordinate, 'f', 1);
}

struct SizeUnit {
    double bytes;
    const char* name;
};

// The unit of the largest archive, as BytesText counts: 1 kB = 1,000 bytes.
SizeUnit UnitFor(double largest) {
    if (largest >= 1e9)
        return {1e9, "GB"};
    if (largest >= 1e6)
        return {1e6, "MB"};
    if (largest >= 1e3)
        return {1e3, "kB"};
    return {1, "bytes"};
}

QString TimeTitle(TradeOffTime time, bool log) {
    QString title = time == TradeOffTime::Compress  ? Texts::tr("圧縮時間（秒）")
                    : time == TradeOffTime::Extract ? Texts::tr("展開時間（秒）")
                                                    : Texts::tr("圧縮＋展開時間（秒）");
    return log ? title + Texts::tr("・対数目盛") : title;
}

QString Name(const TradeOffPoint& point) {
    return point.settings.isEmpty() ? point.format : point.format + u' ' + point.settings;
}

// The grid, the ticks' numbers and the axes' titles.
QStringList AxesSvg(const Axis& x, const Axis& y, const QString& xTitle, const QString& yTitle) {
    QStringList lines{QStringLiteral("<g stroke=\"%1\" stroke-width=\"1\">").arg(kGridColour)};
    for (double tick : x.ticks) {
        const QString at = At(kLeft + x.Fraction(tick) * kPlotWidth);
        lines << QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"/>")
                     .arg(at, At(kTop), At(kTop + kPlotHeight));
    }
    for (double tick : y.ticks) {
        const QString at = At(kTop + kPlotHeight - y.Fraction(tick) * kPlotHeight);
        lines << QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"/>")
                     .arg(At(kLeft), at, At(kLeft + kPlotWidth));
    }
    lines << QStringLiteral("</g>")
          << QStringLiteral("<g fill=\"%1\" font-size=\"11\">").arg(kTextColour);
    for (double tick : x.ticks)
        lines << QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
                     .arg(At(kLeft + x.Fraction(tick) * kPlotWidth), At(kTop + kPlotHeight + 16),
                          TickText(tick));
    for (double tick : y.ticks)
        lines << QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>")
                     .arg(At(kLeft - 6),
                          At(kTop + kPlotHeight - y.Fraction(tick) * kPlotHeight + 4),
                          TickText(tick));
    lines << QStringLiteral("</g>") << QStringLiteral("<g fill=\"#1d2125\" font-size=\"12\">")
          << QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
                 .arg(At(kLeft + kPlotWidth / 2), At(kHeight - 14), HtmlEscaped(xTitle))
          << QStringLiteral("<text x=\"16\" y=\"%1\" text-anchor=\"middle\" "
                            "transform=\"rotate(-90 16 %1)\">%2</text>")
                 .arg(At(kTop + kPlotHeight / 2), HtmlEscaped(yTitle))
          << QStringLiteral("</g>");
    return lines;
}

// About as wide as the text is drawn at 11 pixels: Latin letters some 6, CJK 11.
double TextWidth(const QString& text) {
    double width = 0;
    for (const QChar c : text)
        width += c.unicode() < 0x2E80 ? 6.2 : 11.0;
    return width;
}

// A label's line: 13 pixels, the baseline 10 below its top.
constexpr double kLabelHeight = 13;
constexpr double kLabelAscent = 10;

} // namespace

QString TradeOffSvg(const QList<TradeOffPoint>& points, TradeOffTime time) {
    QList<int> drawn;
    double shortest = 0, longest = 0, largest = 0;
    for (int i = 0; i < points.size(); ++i) {
        const std::optional<double> t = TimeOf(points[i], time);
        if (!t)
            continue;
        shortest = drawn.isEmpty() ? *t : std::min(shortest, *t);
        longest = std::max(longest, *t);
        largest = std::max(largest, double(points[i].sizeBytes));
        drawn << i;
    }
    if (drawn.isEmpty())
        return QString();
    const bool log = shortest > 0 && longest / shortest > kLogSpan;
    const Axis x = log ? LogAxis(shortest, longest) : LinearAxis(longest);
    const SizeUnit unit = UnitFor(largest);
    const Axis y = LinearAxis(largest / unit.bytes);
    const auto xOf = [&](int i) {
        return kLeft + x.Fraction(*TimeOf(points[i], time)) * kPlotWidth;
    };
    const auto yOf = [&](int i) {
        return kTop + kPlotHeight - y.Fraction(points[i].sizeBytes / unit.bytes) * kPlotHeight;
    };
    const QString xTitle = TimeTitle(time, log);
    const QString yTitle = Texts::tr("書庫の大きさ（%1）").arg(QLatin1String(unit.name));

    QStringList lines{
        QStringLiteral("<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 "
                       "%1 %2\" width=\"%1\" height=\"%2\" role=\"img\" aria-label=\"%3\">")
            .arg(At(kWidth), At(kHeight),
                 HtmlEscaped(Texts::tr("%2に対する%1")
                                 .arg(yTitle, xTitle.left(1).toLower() + xTitle.mid(1)))),
    };
    lines += AxesSvg(x, y, xTitle, yTitle);
    lines << QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" "
                            "stroke=\"#aab2bc\"/>")
                 .arg(At(kLeft), At(kTop), At(kPlotWidth), At(kPlotHeight));

    const QList<int> front = ParetoFront(points, time);
    if (!front.isEmpty()) {
        QStringList corners;
        for (int i : front)
            corners << At(xOf(i)) + u',' + At(yOf(i));
        lines << QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"%2\" "
                                "stroke-width=\"1.5\"/>")
                     .arg(corners.join(u' '), kFrontColour);
        for (int i : front)
            lines << QStringLiteral("<circle class=\"front\" cx=\"%1\" cy=\"%2\" r=\"7.5\" "
                                    "fill=\"none\" stroke=\"%3\" stroke-width=\"1.5\"/>")
                         .arg(At(xOf(i)), At(yOf(i)), kFrontColour);
    }
    for (int i : drawn) {
        const TradeOffPoint& point = points[i];
        QString title =
            Texts::tr("%1: %2 バイト, %3 秒")
                .arg(Name(point), GroupedText(point.sizeBytes), SecondsText(TimeOf(point, time)));
        if (point.differs)
            title += Texts::tr("（書庫がフォルダと一致しません）");
        lines << QStringLiteral("<circle class=\"point\" cx=\"%1\" cy=\"%2\" r=\"4.5\" "
                                "fill=\"%3\"><title>%4</title></circle>")
                     .arg(At(xOf(i)), At(yOf(i)), point.differs ? kDiffersColour : kPointColour,
                          HtmlEscaped(title));
    }
    // The front's labels are placed first: where points crowd, the others give way.
    QList<int> labelled = front;
    for (int i : drawn)
        if (!front.contains(i))
            labelled << i;
    QList<LabelToPlace> toPlace;
    for (int i : labelled)
        toPlace << LabelToPlace{QPointF(xOf(i), yOf(i)), front.contains(i) ? 7.5 : 4.5,
                                QSizeF(TextWidth(Name(points[i])), kLabelHeight)};
    const QList<std::optional<QRectF>> boxes =
        PlaceLabels(toPlace, QRectF(kLeft, kTop, kPlotWidth, kPlotHeight));
    lines << QStringLiteral("<g font-size=\"11\" fill=\"#1d2125\">");
    for (qsizetype n = 0; n < boxes.size(); ++n)
        if (const std::optional<QRectF>& box = boxes[n])
            lines << QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>")
                         .arg(At(box->left()), At(box->top() + kLabelAscent),
                              HtmlEscaped(Name(points[labelled[n]])));
    lines << QStringLiteral("</g>") << QStringLiteral("</svg>");
    return lines.join(u'\n');
}
