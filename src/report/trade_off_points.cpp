// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/trade_off_points.h"

#include "report/row_measures.h"

#include <algorithm>

// Measures each row of a record, keeps those that yield a point and sorts them by ordinal. An
// unreadable input passes -1 as its size. The sort is stable, so rows of equal ordinal keep the
// record's order.
QList<TradeOffPoint> TradeOffPointsOf(const RunRecord& record) {
    const qint64 inputBytes = record.input.readable ? record.input.bytes : -1;
    QList<TradeOffPoint> points;
    for (int i = 0; i < record.rows.size(); ++i) {
        const RowResult& result = record.rows[i].result;
        std::optional<TradeOffPoint> point =
            TradeOffPointOf(result, MeasureRow(result, inputBytes));
        if (!point)
            continue;
        // Set before the sort, whose comparison finds each ordinal through it.
        point->row = i;
        points.append(*point);
    }
    std::stable_sort(
        points.begin(), points.end(), [&record](const TradeOffPoint& a, const TradeOffPoint& b) {
            return record.rows[a.row].result.ordinal < record.rows[b.row].result.ordinal;
        });
    return points;
}
