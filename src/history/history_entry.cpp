// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_entry.h"

#include "report/trade_off_points.h"

namespace {

HistoryPick PickOf(const TradeOffPoint& point) {
    return {point.format, point.settings, point.sizeBytes, point.compressSeconds};
}

} // namespace

HistoryEntry EntryOf(const RunRecord& record, const QString& host) {
    HistoryEntry entry;
    entry.date = record.date;
    entry.folderName = record.folderName;
    entry.folderPath = record.folderPath;
    entry.host = host;
    entry.cpuModel = record.machine.cpuModel;
    // Every row of the record counts here, also the ones that cannot become a pick.
    entry.rows = int(record.rows.size());
    entry.cancelled = record.cancelled;
    const QList<TradeOffPoint> points = TradeOffPointsOf(record);
    const TradeOffPicks picks = Recommend(points, 0);
    // The picks are indexes into points. A negative one means there is no such row, and the
    // optional then stays empty instead of showing a pick of zero bytes.
    if (picks.smallest >= 0)
        entry.smallest = PickOf(points[picks.smallest]);
    if (picks.fastest >= 0)
        entry.fastest = PickOf(points[picks.fastest]);
    return entry;
}
