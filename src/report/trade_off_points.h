// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"
#include "report/trade_off.h"

#include <QList>

// The points of a record's rows, in the order the rows ran; each point's row is the row's place in
// record.rows.
QList<TradeOffPoint> TradeOffPointsOf(const RunRecord& record);
