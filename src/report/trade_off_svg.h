// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/trade_off.h"

#include <QList>
#include <QString>

// The chart of a run as an <svg> element for a page, drawn here so that the report needs neither
// a widget nor a picture file: the archive's size against the time, a point per row labelled with
// its format and settings (its figures in its title, which browsers show on hover), the Pareto
// front as a line through its points, ringed, and the points whose archive differs from the
// folder in red. The time axis is logarithmic when the times span more than a hundredfold.
// Every text is escaped. Empty when no point has the time.
QString TradeOffSvg(const QList<TradeOffPoint>& points, TradeOffTime time = TradeOffTime::Compress);
