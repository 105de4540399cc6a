// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/clock_check.h"

#include "report/sample_stats.h"

bool ClockMayHaveMoved(const RunRecord& record) {
    const QString& governor = record.machine.cpuGovernor;
    if (governor.isEmpty() || governor == QLatin1String("performance"))
        return false;
    for (const RecordRow& row : record.rows) {
        if (row.result.failed())
            continue;
        const std::optional<SampleStats> wall = StatsOf(row.result).wallSeconds;
        // The median is a divisor, so it must be above zero. A median of 2.0 s with a deviation of
        // 0.12 s gives 0.06, which is over the limit.
        if (wall && wall->count >= 2 && wall->median > 0 &&
            wall->stddev / wall->median > kHighSpread)
            return true;
    }
    return false;
}
