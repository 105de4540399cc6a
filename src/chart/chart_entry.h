// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entries of the chart module, found by these names when the window loads it the first time
// a chart is opened, the trade-off chart or a comparison's (the module brings Qt Charts and Qt Svg
// with it, which the window's first screen does without).

class ComparisonPlot;
class Prompts;
class QWidget;
class TradeOffSource;

extern "C" {
// The owner's one chart over source: made the first time, then shown and raised.
using OpenChartEntry = QWidget* (*)(QWidget* owner, TradeOffSource* source, Prompts* prompts);
// The chart of a comparison of two runs, a child of parent.
using ComparisonPlotEntry = ComparisonPlot* (*)(QWidget* parent);
// The version of Kalvento the module was built with; a module of another one is not used.
using ChartVersionEntry = const char* (*)();
}

inline constexpr char kOpenChartEntry[] = "KalventoOpenChart";
inline constexpr char kComparisonPlotEntry[] = "KalventoComparisonPlot";
inline constexpr char kChartVersionEntry[] = "KalventoChartVersion";
