// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_entry.h"
#include "history/history_failure.h"
#include "history/history_location.h"
#include "report/run_record.h"

#include <QList>
#include <QString>

#include <optional>

// The runs remembered: stored, listed, read back, removed. Each call opens its own connection on
// the calling thread and closes it before it returns, so any thread may use a History, and two
// programs may store at once (SQLite in WAL mode, each writer waiting its turn for up to
// HistoryConnection::kBusyTimeoutMs; a server its own way). A call that cannot do its work
// changes nothing and says why in failure().
class History {
public:
    explicit History(HistoryLocation location) : m_location(std::move(location)) {}

    const HistoryLocation& location() const { return m_location; }

    // Each record as a run of its own, all of them in one transaction or none; host tags them
    // with the machine that stored them (empty when not known, as for saved files). Their numbers
    // go to *ids, in order.
    bool Store(const QList<RunRecord>& records, const QString& host, QList<qint64>* ids = nullptr);
    // Newest first (by the run's date, then by its number).
    std::optional<QList<HistoryEntry>> List(const HistoryFilter& filter = {});
    std::optional<RunRecord> Load(qint64 id);
    // The number of the newest run stored of the record's folder (by its path, else by its name)
    // dated before the record; -1 when there is none, the record has no date, or the history
    // cannot be read (failure() says so).
    qint64 PreviousOf(const RunRecord& record);
    // All of them or none: a number no run has removes nothing (UnknownRun).
    bool Remove(const QList<qint64>& ids);
    // Removes all runs but the newest count; how many were removed.
    std::optional<int> KeepNewest(int count);

    const HistoryFailure& failure() const { return m_failure; }
    QString errorString() const { return HistoryFailureText(m_failure); }

private:
    HistoryLocation m_location;
    HistoryFailure m_failure;
};
