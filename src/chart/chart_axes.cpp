// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chart_axes.h"

#include <QLogValueAxis>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

// Chooses the unit for sizes and builds the value and logarithmic axes. A caller divides its byte
// counts by the unit and passes the results to ValueAxisOver(), with SizeUnitName() supplying the
// title's unit. The unit changes at ten of the next one, so 9,999 stays in bytes and 10,000 reads
// as 10 kB. The axes are returned without a parent, for the caller to add to a chart.
double SizeUnitFor(qint64 largest) {
    if (largest < 10'000)
        return 1;
    if (largest < 10'000'000)
        return 1e3;
    if (largest < 10'000'000'000)
        return 1e6;
    return 1e9;
}

QString SizeUnitName(double bytes) {
    if (bytes >= 1e9)
        return QStringLiteral("GB");
    if (bytes >= 1e6)
        return QStringLiteral("MB");
    if (bytes >= 1e3)
        return QStringLiteral("kB");
    return QString();
}

QValueAxis* ValueAxisOver(const QList<double>& values, const QString& title, bool fromZero) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    const double most = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
    const double least = values.isEmpty() ? 0 : *std::min_element(values.begin(), values.end());
    double low = 0;
    if (!fromZero && least > 0) {
        const double span = most - least;
        // Values 100 and 200 start at 90; values all at 100 start at 95.
        low = std::max(0.0, least - (span > 0 ? span * 0.1 : most * 0.05));
    }
    // For 90 to 200 the top is 200 + 110 * 0.12 = 213.2. With nothing above 0 the range is 0 to 1,
    // never empty.
    axis->setRange(low, most > 0 ? most + (most - low) * 0.12 : 1);
    axis->applyNiceNumbers();
    axis->setLabelFormat(QStringLiteral("%g"));
    return axis;
}

QLogValueAxis* LogAxisOver(const QList<double>& values, const QString& title) {
    auto* axis = new QLogValueAxis;
    axis->setTitleText(title);
    axis->setBase(10);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setMinorTickCount(8);
    double least = kLeastLogSeconds * 10, most = 1;
    if (!values.isEmpty()) {
        least = std::max(kLeastLogSeconds, *std::min_element(values.begin(), values.end()));
        most = std::max(kLeastLogSeconds, *std::max_element(values.begin(), values.end()));
    }
    // Whole decades around the points, with room for the labels.
    const double low = std::pow(10.0, std::floor(std::log10(least)));
    double high = std::pow(10.0, std::ceil(std::log10(most)));
    // Values all at exactly 1 give 1 for both ends, so the axis is widened to 1 to 10.
    if (high <= low * 1.0001)
        high = low * 10;
    // A hair wider, so the end decades keep their labels.
    axis->setRange(low * 0.999, high * 1.001);
    return axis;
}
