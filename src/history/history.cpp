// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history.h"

#include "history/history_connection.h"
#include "history/run_reader.h"
#include "history/run_writer.h"

#include <QDir>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

// Stores, lists, loads and deletes runs, each time through a HistoryConnection local to the call,
// so only the location and m_failure outlive it. A failure is copied out of the connection before
// returning, since it would go with it. Store and Remove do their work in one transaction, while
// KeepNewest needs only one statement. List turns rows into entries by column position, and
// PreviousOf searches what List returns.
std::optional<HistoryPick> PickAt(const QSqlQuery& query, int column) {
    if (query.value(column).isNull())
        return std::nullopt;
    HistoryPick pick;
    pick.format = query.value(column).toString();
    pick.settings = query.value(column + 1).toString();
    return pick;
}

// Columns are read by position, so this must stay in step with the SELECT in List: 0 to 8 for the
// run, 9 to 11 for smallest, 12 to 14 for fastest.
HistoryEntry EntryAt(const QSqlQuery& q) {
    HistoryEntry entry;
    entry.id = q.value(0).toLongLong();
    const qint64 ms = q.value(1).toLongLong();
    // The lowest qint64 marks a run without a date. Its entry gets none, so PreviousOf passes over
    // it, and newest-first order puts it last.
    if (ms != std::numeric_limits<qint64>::min())
        entry.date = QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, q.value(2).toInt());
    entry.folderName = q.value(3).toString();
    entry.folderPath = q.value(4).toString();
    entry.host = q.value(5).toString();
    entry.cpuModel = q.value(6).toString();
    entry.rows = q.value(7).toInt();
    entry.cancelled = q.value(8).toInt() != 0;
    entry.smallest = PickAt(q, 9);
    // PickAt fills only format and settings; the figure, two columns after the format, differs in
    // type between the two picks.
    if (entry.smallest)
        entry.smallest->sizeBytes = q.value(11).toLongLong();
    entry.fastest = PickAt(q, 12);
    if (entry.fastest)
        entry.fastest->seconds = q.value(14).toDouble();
    return entry;
}

} // namespace

bool History::Store(const QList<RunRecord>& records, const QString& host, QList<qint64>* ids) {
    HistoryConnection connection(m_location);
    m_failure = {};
    if (ids)
        ids->clear();
    if (!connection.Open(HistoryConnection::Mode::Write) || !connection.Begin()) {
        m_failure = connection.failure();
        return false;
    }
    RunWriter writer(connection);
    // Kept apart until the commit succeeds, so a failed call leaves *ids empty rather than holding
    // numbers that were rolled back.
    QList<qint64> stored;
    for (const RunRecord& record : records) {
        const std::optional<qint64> id = writer.Write(record, host);
        if (!id) {
            m_failure = connection.failure();
            connection.Rollback();
            return false;
        }
        stored << *id;
    }
    if (!connection.Commit()) {
        m_failure = connection.failure();
        connection.Rollback();
        return false;
    }
    if (ids)
        *ids = stored;
    return true;
}

std::optional<QList<HistoryEntry>> History::List(const HistoryFilter& filter) {
    HistoryConnection connection(m_location);
    m_failure = {};
    if (!connection.Open(HistoryConnection::Mode::Read)) {
        m_failure = connection.failure();
        return std::nullopt;
    }
    // Opening to read succeeds even when there is no file or no tables yet. That is an empty list,
    // not a failure, and there is nothing to query.
    if (connection.isEmpty())
        return QList<HistoryEntry>();
    QStringList conditions;
    QVariantList values;
    if (!filter.folder.isEmpty()) {
        // A slash makes it a path, compared whole after cleaning: "/data/a/" finds "/data/a".
        // Without one, "a" finds folders of that name under any parent.
        const bool path = filter.folder.contains(u'/');
        conditions << (path ? QStringLiteral("folder_path = ?")
                            : QStringLiteral("folder_name = ?"));
        values << (path ? QDir::cleanPath(filter.folder) : filter.folder);
    }
    if (!filter.ext.isEmpty()) {
        // EXISTS gives a run once, however many of its rows have this ext.
        conditions << QStringLiteral(
            "EXISTS (SELECT 1 FROM run_rows WHERE run_rows.ext = ? AND run_rows.run_id = runs.id)");
        values << filter.ext;
    }
    QString statement = QStringLiteral(
        "SELECT id, date_ms, utc_offset_s, folder_name, folder_path, host, cpu_model, row_count, "
        "cancelled, smallest_format, smallest_settings, smallest_bytes, fastest_format, "
        "fastest_settings, fastest_seconds FROM runs");
    if (!conditions.isEmpty())
        statement += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // PreviousOf stops at its first match because of this order, and KeepNewest repeats it to
    // choose what stays.
    statement += QStringLiteral(" ORDER BY date_ms DESC, id DESC");
    QSqlQuery query = connection.Query();
    if (!connection.Prepare(query, statement)) {
        m_failure = connection.failure();
        return std::nullopt;
    }
    // Values were added in step with the conditions: with both filters set, the folder is 0 and
    // the ext 1.
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    if (!connection.Run(query)) {
        m_failure = connection.failure();
        return std::nullopt;
    }
    QList<HistoryEntry> entries;
    while (query.next())
        entries << EntryAt(query);
    return entries;
}

// The date must be strictly earlier, so the record's own run, if already stored, is not its own
// predecessor.
qint64 History::PreviousOf(const RunRecord& record) {
    m_failure = {};
    if (!record.date.isValid())
        return -1;
    HistoryFilter filter;
    filter.folder = record.folderPath.isEmpty() ? record.folderName : record.folderPath;
    if (filter.folder.isEmpty())
        return -1;
    const std::optional<QList<HistoryEntry>> entries = List(filter);
    if (!entries)
        return -1;
    // Newest first: the first one older than the record.
    for (const HistoryEntry& entry : *entries)
        if (entry.date.isValid() && entry.date < record.date)
            return entry.id;
    return -1;
}

std::optional<RunRecord> History::Load(qint64 id) {
    HistoryConnection connection(m_location);
    m_failure = {};
    if (!connection.Open(HistoryConnection::Mode::Read)) {
        m_failure = connection.failure();
        return std::nullopt;
    }
    // Without tables no number can be known, so this answers before RunReader would query them.
    if (connection.isEmpty()) {
        m_failure = {HistoryFailure::Kind::UnknownRun, m_location.shown(), QString::number(id)};
        return std::nullopt;
    }
    RunReader reader(connection);
    std::optional<RunRecord> record = reader.Read(id);
    if (!record)
        m_failure = connection.failure();
    return record;
}

bool History::Remove(const QList<qint64>& ids) {
    HistoryConnection connection(m_location);
    m_failure = {};
    if (!connection.Open(HistoryConnection::Mode::Write) || !connection.Begin()) {
        m_failure = connection.failure();
        return false;
    }
    QSqlQuery query = connection.Query();
    if (!connection.Prepare(query, QStringLiteral("DELETE FROM runs WHERE id = ?"))) {
        m_failure = connection.failure();
        connection.Rollback();
        return false;
    }
    // A number given twice is one run.
    QList<qint64> unique = ids;
    // std::unique drops only neighbours, hence the sort: 7, 3, 7 becomes 3, 7. A second delete of
    // 7 would affect no row and undo the whole call.
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    for (qint64 id : unique) {
        query.bindValue(0, id);
        if (!connection.Run(query) || query.numRowsAffected() != 1) {
            // No row affected and no failure on the connection means the statement ran but found
            // no such run; otherwise the connection has the reason.
            m_failure = query.numRowsAffected() == 0 && !connection.failure()
                            ? HistoryFailure{HistoryFailure::Kind::UnknownRun, m_location.shown(),
                                             QString::number(id)}
                            : connection.failure();
            connection.Rollback();
            return false;
        }
    }
    if (!connection.Commit()) {
        m_failure = connection.failure();
        connection.Rollback();
        return false;
    }
    return true;
}

std::optional<int> History::KeepNewest(int count) {
    HistoryConnection connection(m_location);
    m_failure = {};
    if (!connection.Open(HistoryConnection::Mode::Write)) {
        m_failure = connection.failure();
        return std::nullopt;
    }
    QSqlQuery query = connection.Query();
    if (!connection.Prepare(query,
                            QStringLiteral("DELETE FROM runs WHERE id NOT IN (SELECT id FROM "
                                           "runs ORDER BY date_ms DESC, id DESC LIMIT ?)"))) {
        m_failure = connection.failure();
        return std::nullopt;
    }
    // A negative count becomes 0, which removes every run; SQLite would take a negative LIMIT as
    // no limit and keep them all.
    query.bindValue(0, std::max(0, count));
    if (!connection.Run(query)) {
        m_failure = connection.failure();
        return std::nullopt;
    }
    return query.numRowsAffected();
}
