// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/trade_off_points.h"

#include "report/result_texts.h"

#include <algorithm>

std::optional<TradeOffPoint> TradeOffPointOf(const RowResult& result, const RowMeasures& measures) {
    if (result.failed() || !measures.sizeBytes || !measures.wallSeconds)
        return std::nullopt;
    TradeOffPoint point;
    point.format = result.ext;
    point.sizeBytes = *measures.sizeBytes;
    point.compressSeconds = *measures.wallSeconds;
    point.ratioPercent = measures.ratioPercent;
    point.ownExtraction = measures.unpackSeconds.has_value();
    point.extractSeconds = point.ownExtraction ? measures.unpackSeconds : measures.extractSeconds;
    point.differs = result.verification.result == Verification::Result::Differs;
    point.tableRow = result.tableRow;
    point.settings = ParametersText(result.parameters);
    return point;
}

QList<TradeOffPoint> TradeOffPointsOf(const RunRecord& record) {
    const qint64 inputBytes = record.input.readable ? record.input.bytes : -1;
    QList<TradeOffPoint> points;
    for (int i = 0; i < record.rows.size(); ++i) {
        const RowResult& result = record.rows[i].result;
        std::optional<TradeOffPoint> point =
            TradeOffPointOf(result, MeasureRow(result, inputBytes));
        if (!point)
            continue;
        point->row = i;
        points.append(*point);
    }
    std::stable_sort(
        points.begin(), points.end(), [&record](const TradeOffPoint& a, const TradeOffPoint& b) {
            return record.rows[a.row].result.ordinal < record.rows[b.row].result.ordinal;
        });
    return points;
}
