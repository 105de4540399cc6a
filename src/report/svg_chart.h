// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// What the pages' SVG charts share: one frame of a fixed size with the plot inside it, axes with
// their ticks, the grid and the titles, and the measures of a label's text. The run's chart and
// the comparison's chart are drawn on it, so both read alike.

// An axis's range and its ticks; on a logarithmic one, the ticks are the decades.
struct SvgAxis {
    double low = 0;
    double high = 1;
    bool log = false;
    QList<double> ticks;

    // 0 at low, 1 at high.
    double Fraction(double value) const;
};

// From 0, a little past max, so that no point sits on the frame.
SvgAxis LinearSvgAxis(double max);
// The decades from the one at or below min to the one at or above max, at least one.
SvgAxis LogSvgAxis(double min, double max);
// Past this ratio of the largest value to the smallest, a linear axis crowds the small ones
// against its start.
inline constexpr double kSvgLogSpan = 100;
// Logarithmic when the values (all above 0) span more than kSvgLogSpan, else linear from 0.
SvgAxis TimeSvgAxis(double shortest, double longest);

// The unit of the largest archive's bytes, as BytesText counts: 1 kB = 1,000 bytes.
struct SvgSizeUnit {
    double bytes;
    const char* name; // "GB", "MB", "kB", "bytes"
};
SvgSizeUnit SvgSizeUnitFor(double largest);

// A coordinate as the markup writes it: one decimal.
QString SvgNumber(double coordinate);

// About as wide as the text is drawn at 11 pixels: Latin letters some 6, CJK 11.
double SvgTextWidth(const QString& text);
// A label's line: 13 pixels, the baseline 10 below its top.
inline constexpr double kSvgLabelHeight = 13;
inline constexpr double kSvgLabelAscent = 10;

// The chart's frame, 760 by 420, and the plot's place in it; values map to pixels by the axes.
class SvgPlot {
public:
    SvgPlot(const SvgAxis& x, const SvgAxis& y);

    QRectF Area() const;
    double X(double value) const;
    double Y(double value) const;

    // The <svg> element's start, described by its aria-label (escaped here), then the grid, the
    // ticks' numbers, the axes' titles (escaped) and the frame. The caller closes it with
    // </svg>.
    QStringList Start(const QString& description, const QString& xTitle,
                      const QString& yTitle) const;

private:
    SvgAxis m_x;
    SvgAxis m_y;
};
