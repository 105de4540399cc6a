// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/sample_stats.h"

#include <QList>

// The median as the report takes it (the mean of the middle two of an even count); 0 for none.
template <typename Number> double Median(const QList<Number>& values) {
    QList<double> numbers;
    numbers.reserve(values.size());
    for (const Number value : values)
        numbers.append(double(value));
    const std::optional<SampleStats> stats = Stats(numbers);
    return stats ? stats->median : 0.0;
}
