// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/row_measures.h"
#include "report/run_record.h"
#include "report/trade_off.h"

#include <QList>

#include <optional>

// The point a row stands for among those weighed against each other: one that succeeded, with a
// size and a time; empty for any other row. Its row is left at -1, for the caller to name.
std::optional<TradeOffPoint> TradeOffPointOf(const RowResult& result, const RowMeasures& measures);

// The points of a record's rows, in the order the rows ran; each point's row is the row's place in
// record.rows.
QList<TradeOffPoint> TradeOffPointsOf(const RunRecord& record);
