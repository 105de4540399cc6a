// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/svg_chart.h"

#include "report/html_page.h"

#include <algorithm>
#include <cmath>

namespace {

// Lays out the frame of an SVG chart: axes with round ticks, the mapping from values to
// coordinates, and the opening markup with grid, labels and titles. An axis is built first, by
// LinearSvgAxis, LogSvgAxis or TimeSvgAxis, and SvgPlot holds one for each direction. X and Y pass
// a value through the axis's Fraction and stretch the result over the plot area that these
// constants define, so marks placed through them line up with the grid.
constexpr double kWidth = 760, kHeight = 420;
constexpr double kLeft = 72, kRight = 24, kTop = 20, kBottom = 56;
constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;

const QLatin1String kGridColour("#e3e7ec");
const QLatin1String kTextColour("#5b6470");

// About a fifth of the span, as 1, 2, 2.5 or 5 times a power of ten.
double NiceStep(double span) {
    // The span must be above 0 for the logarithm. A span of 105 gives a rough step of 21 and a
    // power of 10, and 2.5 is the first mantissa to reach it: the step is 25.
    const double rough = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double mantissa : {1.0, 2.0, 2.5, 5.0})
        if (mantissa * power >= rough)
            return mantissa * power;
    // Reached when the rough step is over 5 times the power: 70 becomes 100.
    return 10 * power;
}

// As few decimals as show the value exactly (up to six): "0.25", "2", "0.001".
QString TickText(double value) {
    for (int decimals = 0; decimals < 6; ++decimals) {
        const double scaled = value * std::pow(10.0, decimals);
        // The tolerance absorbs binary rounding, so a tick computed as 0.30000000000000004 still
        // reads "0.3".
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, std::abs(scaled)))
            return QString::number(value, 'f', decimals);
    }
    return QString::number(value, 'f', 6);
}

} // namespace

// 0 at the low end and 1 at the high end, without clamping: a value off the axis lands outside the
// plot. A log axis needs values above 0.
double SvgAxis::Fraction(double value) const {
    if (log)
        return (std::log10(value) - std::log10(low)) / (std::log10(high) - std::log10(low));
    return (value - low) / (high - low);
}

SvgAxis LinearSvgAxis(double max) {
    SvgAxis axis;
    // 5% of headroom keeps the largest value off the edge. A maximum of 100 makes 105, a step of
    // 25 and five steps, so the axis ends at 125.
    const double room = max * 1.05;
    const double step = room > 0 ? NiceStep(room) : 1;
    // Taking off 1e-9 stops a rounding error from adding a step when the room is a whole number of
    // steps.
    const int steps = std::max(1, int(std::ceil(room / step - 1e-9)));
    axis.high = steps * step;
    for (int i = 0; i <= steps; ++i)
        axis.ticks << i * step;
    return axis;
}

SvgAxis LogSvgAxis(double min, double max) {
    SvgAxis axis;
    axis.log = true;
    const int first = int(std::floor(std::log10(min)));
    // Spans at least one decade, or Fraction would divide by 0: with min and max both 10, the axis
    // runs from 10 to 100.
    const int last = std::max(first + 1, int(std::ceil(std::log10(max))));
    axis.low = std::pow(10.0, first);
    axis.high = std::pow(10.0, last);
    for (int power = first; power <= last; ++power)
        axis.ticks << std::pow(10.0, power);
    return axis;
}

SvgAxis TimeSvgAxis(double shortest, double longest) {
    // The test for 0 comes first, since neither the quotient nor a log axis can take a shortest
    // time of 0.
    const bool log = shortest > 0 && longest / shortest > kSvgLogSpan;
    return log ? LogSvgAxis(shortest, longest) : LinearSvgAxis(longest);
}

SvgSizeUnit SvgSizeUnitFor(double largest) {
    if (largest >= 1e9)
        return {1e9, "GB"};
    if (largest >= 1e6)
        return {1e6, "MB"};
    if (largest >= 1e3)
        return {1e3, "kB"};
    return {1, "bytes"};
}

QString SvgNumber(double coordinate) {
    // QString::number ignores the user's locale, so the decimal separator is the point that SVG
    // requires.
    return QString::number(coordinate, 'f', 1);
}

double SvgTextWidth(const QString& text) {
    double width = 0;
    // An estimate without font metrics, wider from the CJK blocks on. It counts UTF-16 units, so a
    // character outside the BMP adds 22.
    for (const QChar c : text)
        width += c.unicode() < 0x2E80 ? 6.2 : 11.0;
    return width;
}

SvgPlot::SvgPlot(const SvgAxis& x, const SvgAxis& y) : m_x(x), m_y(y) {}

QRectF SvgPlot::Area() const {
    return QRectF(kLeft, kTop, kPlotWidth, kPlotHeight);
}

double SvgPlot::X(double value) const {
    return kLeft + m_x.Fraction(value) * kPlotWidth;
}

double SvgPlot::Y(double value) const {
    // SVG's y grows downwards, so the fraction is taken off the bottom edge at 364: a half lands
    // at 192.
    return kTop + kPlotHeight - m_y.Fraction(value) * kPlotHeight;
}

QStringList SvgPlot::Start(const QString& description, const QString& xTitle,
                           const QString& yTitle) const {
    const auto at = SvgNumber;
    // The texts go in through one arg() call with several strings, which replaces all places at
    // once, so a "%1" inside the description is not filled in again.
    QStringList lines{
        QStringLiteral("<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 "
                       "%1 %2\" width=\"%1\" height=\"%2\" role=\"img\" aria-label=\"%3\">")
            .arg(at(kWidth), at(kHeight), HtmlEscaped(description)),
        QStringLiteral("<g stroke=\"%1\" stroke-width=\"1\">").arg(kGridColour),
    };
    for (double tick : m_x.ticks)
        lines << QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"/>")
                     .arg(at(X(tick)), at(kTop), at(kTop + kPlotHeight));
    for (double tick : m_y.ticks)
        lines << QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"/>")
                     .arg(at(kLeft), at(Y(tick)), at(kLeft + kPlotWidth));
    lines << QStringLiteral("</g>")
          << QStringLiteral("<g fill=\"%1\" font-size=\"11\">").arg(kTextColour);
    for (double tick : m_x.ticks)
        lines << QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
                     .arg(at(X(tick)), at(kTop + kPlotHeight + 16), TickText(tick));
    // The labels end 6 units left of the axis; the 4 added to y lowers the baseline so the digits
    // sit centred on their grid line.
    for (double tick : m_y.ticks)
        lines << QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>")
                     .arg(at(kLeft - 6), at(Y(tick) + 4), TickText(tick));
    lines << QStringLiteral("</g>") << QStringLiteral("<g fill=\"#1d2125\" font-size=\"12\">")
          << QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
                 .arg(at(kLeft + kPlotWidth / 2), at(kHeight - 14), HtmlEscaped(xTitle))
          << QStringLiteral("<text x=\"16\" y=\"%1\" text-anchor=\"middle\" "
                            "transform=\"rotate(-90 16 %1)\">%2</text>")
                 .arg(at(kTop + kPlotHeight / 2), HtmlEscaped(yTitle))
          << QStringLiteral("</g>")
          << QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" "
                            "stroke=\"#aab2bc\"/>")
                 .arg(at(kLeft), at(kTop), at(kPlotWidth), at(kPlotHeight));
    // The svg element is still open here, so the caller appends its marks and then the closing
    // tag.
    return lines;
}
