// SPDX-License-Identifier: GPL-3.0-or-later
// The module's entries, the only names it exports.
#include "chart/chart_entry.h"

#include "chart/comparison_chart.h"
#include "chart/trade_off_chart.h"

#include <type_traits>

#ifndef KALVENTO_VERSION
#error "KALVENTO_VERSION comes from the project's version"
#endif

extern "C" {

Q_DECL_EXPORT QWidget* KalventoOpenChart(QWidget* owner, TradeOffSource* source, Prompts* prompts) {
    return TradeOffChart::Open(owner, source, prompts);
}

Q_DECL_EXPORT ComparisonPlot* KalventoComparisonPlot(QWidget* parent) {
    return new ComparisonChart(parent);
}

Q_DECL_EXPORT const char* KalventoChartVersion() {
    return KALVENTO_VERSION;
}
}

// The entries must keep the types the loader calls them by.
static_assert(std::is_same_v<decltype(&KalventoOpenChart), OpenChartEntry>);
static_assert(std::is_same_v<decltype(&KalventoComparisonPlot), ComparisonPlotEntry>);
static_assert(std::is_same_v<decltype(&KalventoChartVersion), ChartVersionEntry>);
