// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/run_reader.h"

#include "history/history_connection.h"
#include "report/result_export.h"

#include <QSqlQuery>
#include <QVariant>

#include <functional>
#include <limits>

// Rebuilds one stored run as a RunRecord, with one SELECT for each table of the history. Each
// reader goes through Each, which binds the run's number and hands the answer's rows to a lambda
// that fills the shared record. ReadRun comes first and tells an unknown number from a failed
// statement, then ReadRows lays down the list that the later tables point into by place.
// ReadUnpacks must follow at once, since words, samples, checks and differences of side 1 need the
// extraction it creates. The first failure ends the chain and the half-filled record is dropped.
std::optional<RunRecord> RunReader::Read(qint64 id) {
    RunRecord record;
    // The rows and their extractions first: the rest belongs to them.
    if (!ReadRun(id, record) || !ReadRows(id, record) || !ReadUnpacks(id, record) ||
        !ReadParameters(id, record) || !ReadWords(id, record) || !ReadSamples(id, record) ||
        !ReadChecks(id, record) || !ReadDifferences(id, record))
        return std::nullopt;
    return record;
}

namespace {

// Runs a statement of the run's number and hands each row of its answer over.
bool Each(HistoryConnection& connection, const QString& statement, qint64 id,
          const std::function<bool(const QSqlQuery&)>& take) {
    QSqlQuery query = connection.Query();
    if (!connection.Prepare(query, statement))
        return false;
    // The statements passed here hold a single ?, the run's number, so position 0 is the one value
    // to bind.
    query.bindValue(0, id);
    if (!connection.Run(query))
        return false;
    // A lambda returns false for a row that does not fit what was read before it, such as a place
    // beyond the last row. The read then fails as a whole instead of leaving that row out. An
    // answer without rows is no failure here: most tables may have nothing for a run.
    while (query.next())
        if (!take(query))
            return connection.Fail(HistoryFailure::Kind::Failed,
                                   QStringLiteral("a row of run %1 is out of place").arg(id));
    return true;
}

// The row at place, when there is one.
RecordRow* RowAt(RunRecord& record, const QVariant& place) {
    // With three rows read, places 0 to 2 give a row, while -1 and 3 give nullptr. The pointer
    // leads into the list's own storage, so it holds only while the list does not grow; callers
    // use it for one row of an answer, after ReadRows has finished.
    const int at = place.toInt();
    return at >= 0 && at < record.rows.size() ? &record.rows[at] : nullptr;
}

} // namespace

bool RunReader::ReadRun(qint64 id, RunRecord& record) {
    // Each also succeeds when the answer is empty, so this flag is what shows that a run with the
    // number exists.
    bool found = false;
    const bool read = Each(
        m_connection,
        QStringLiteral("SELECT kalvento_version, date_ms, utc_offset_s, folder_name, folder_path, "
                       "files, bytes, sparse_files, allocated_bytes, repeats, warmup, interleave, "
                       "cache, cpu_model, cores, memory_bytes, kernel, distribution, "
                       "cpu_governor, cancelled FROM runs WHERE id = ?"),
        id, [&](const QSqlQuery& q) {
            found = true;
            // Columns are taken by their position in the SELECT above: a column added in its
            // middle shifts the indexes of those after it.
            record.kalventoVersion = q.value(0).toString();
            const qint64 ms = q.value(1).toLongLong();
            // The lowest qint64 is what RunWriter stores for a run without a valid date; the
            // record's date then stays unset. Other values are rebuilt with the stored offset, so
            // 32400 gives the time as a clock at UTC+9 showed it.
            if (ms != std::numeric_limits<qint64>::min())
                record.date =
                    QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, q.value(2).toInt());
            record.folderName = q.value(3).toString();
            record.folderPath = q.value(4).toString();
            record.input.files = q.value(5).toLongLong();
            record.input.bytes = q.value(6).toLongLong();
            record.input.sparseFiles = q.value(7).toLongLong();
            record.input.allocatedBytes = q.value(8).toLongLong();
            record.plan.repeats = q.value(9).toInt();
            record.plan.warmup = q.value(10).toInt();
            record.plan.interleave = q.value(11).toInt() != 0;
            // A cache name that CacheOfName does not know is read as AsItIs, so it does not make
            // the run unreadable.
            record.plan.cache = CacheOfName(q.value(12).toString()).value_or(CacheState::AsItIs);
            MachineRecord& machine = record.machine;
            machine.cpuModel = q.value(13).toString();
            machine.cores = q.value(14).toInt();
            machine.memoryBytes = q.value(15).toLongLong();
            machine.kernel = q.value(16).toString();
            machine.distribution = q.value(17).toString();
            machine.cpuGovernor = q.value(18).toString();
            record.cancelled = q.value(19).toInt() != 0;
            return true;
        });
    // UnknownRun is reported only after the statement itself worked; a failed one keeps the
    // failure that Each left on the connection.
    if (read && !found)
        return m_connection.Fail(HistoryFailure::Kind::UnknownRun, QString::number(id));
    return read;
}

// Fills record.rows in the order of place, one RecordRow for each row of run_rows, joining the
// result and the cells it came from. Parameters, words, samples, checks and the extraction are
// left to the readers that run afterwards.
bool RunReader::ReadRows(qint64 id, RunRecord& record) {
    return Each(m_connection,
                QStringLiteral(
                    "SELECT place, ordinal, table_row, cell_record, ext, library, command, "
                    "shown_path, archive_path, status, detail, size_bytes, wall_ns, "
                    "user_cpu_us, sys_cpu_us, peak_rss_kb, exit_code, term_signal, "
                    "descendants_ended, archiver_version, cell_select, cell_ext, cell_option, "
                    "cell_doc, cell_to, cell_move, cell_exe, cell_from, cell_sweep, cell_unpack, "
                    "archive_removed, compressor_known, compressor_name, compressor_path, "
                    "compressor_version FROM run_rows WHERE run_id = ? ORDER BY place"),
                id, [&](const QSqlQuery& q) {
                    // Places must count up from 0 without gap or repeat, because the other tables
                    // name a row by its place and RowAt uses that as the list index. Places 0, 2
                    // fail at the second row: 2 is compared with a size of 1. Places 0, 0 fail
                    // there too.
                    if (q.value(0).toInt() != record.rows.size())
                        return false;
                    RecordRow row;
                    RowResult& r = row.result;
                    r.ordinal = q.value(1).toInt();
                    r.tableRow = q.value(2).toInt();
                    r.ext = q.value(4).toString();
                    r.library = q.value(5).toInt() != 0;
                    r.commandLine = q.value(6).toString();
                    r.shownPath = q.value(7).toString();
                    r.archivePath = q.value(8).toString();
                    // An unknown status name becomes BadRow, and the row stays in the list, so the
                    // places after it still match.
                    r.status =
                        StatusOfName(q.value(9).toString()).value_or(RowResult::Status::BadRow);
                    r.detail = q.value(10).toString();
                    r.sizeBytes = q.value(11).toLongLong();
                    r.wallNs = q.value(12).toLongLong();
                    r.userCpuUs = q.value(13).toLongLong();
                    r.sysCpuUs = q.value(14).toLongLong();
                    r.peakRssKb = q.value(15).toLongLong();
                    r.exitCode = q.value(16).toInt();
                    r.termSignal = q.value(17).toInt();
                    r.descendantsEnded = q.value(18).toInt();
                    row.archiverVersion = q.value(19).toString();
                    CommandRow& cells = row.cells;
                    // cell_record is column 3 of the SELECT, among the result's columns, while the
                    // other cells start at column 20; the index skipped above is this one.
                    cells.record = q.value(3).toInt();
                    cells.select = q.value(20).toInt() != 0;
                    cells.ext = q.value(21).toString();
                    cells.option = q.value(22).toString();
                    cells.doc = q.value(23).toString();
                    cells.to = q.value(24).toString();
                    cells.move = q.value(25).toInt() != 0;
                    cells.exe = q.value(26).toString();
                    cells.from = q.value(27).toString();
                    cells.sweep = q.value(28).toString();
                    cells.unpack = q.value(29).toString();
                    r.archiveRemoved = q.value(30).toInt() != 0;
                    // The flag tells a row without a compressor from one whose compressor has
                    // empty texts. Without it, both would read back as three empty strings.
                    if (q.value(31).toInt() != 0)
                        row.compressor = ProgramRecord{
                            q.value(32).toString(), q.value(33).toString(), q.value(34).toString()};
                    record.rows << row;
                    return true;
                });
}

// Adds each row's name and value pairs in their stored order: position is sorted by but not
// selected, since appending in that order is enough.
bool RunReader::ReadParameters(qint64 id, RunRecord& record) {
    const bool read =
        Each(m_connection,
             QStringLiteral("SELECT place, name, value FROM parameters WHERE "
                            "run_id = ? ORDER BY place, position"),
             id, [&](const QSqlQuery& q) {
                 RecordRow* row = RowAt(record, q.value(0));
                 if (!row)
                     return false;
                 row->result.parameters.append({q.value(1).toString(), q.value(2).toString()});
                 return true;
             });
    // The row's cells ran with the values, as a saved file's rows read back.
    for (RecordRow& row : record.rows) {
        // Only the result's values have a table, so the cells get a copy, and swept follows from
        // there being at least one value. The loop must come after the whole answer is read. It
        // also runs after a failed read, which does no harm because Read then discards the record.
        row.cells.parameters = row.result.parameters;
        row.cells.swept = !row.result.parameters.isEmpty();
    }
    return read;
}

// Puts the argument words back one by one, side 0 into the row's own command and any other side
// into its extraction's. The sort by position matters, as the words are simply appended.
bool RunReader::ReadWords(qint64 id, RunRecord& record) {
    return Each(m_connection,
                QStringLiteral("SELECT place, side, word FROM argv_words WHERE run_id = ? "
                               "ORDER BY place, side, position"),
                id, [&](const QSqlQuery& q) {
                    RecordRow* row = RowAt(record, q.value(0));
                    if (!row)
                        return false;
                    if (q.value(1).toInt() == 0) {
                        row->result.argv << q.value(2).toString();
                        return true;
                    }
                    // Words of an extraction need the object that ReadUnpacks made from the
                    // unpacks table; without it they have nowhere to go, and the read fails.
                    if (!row->result.unpack)
                        return false;
                    row->result.unpack->argv << q.value(2).toString();
                    return true;
                });
}

// Restores the single measurements of both sides, warm-up ones included, in the order they were
// stored.
bool RunReader::ReadSamples(qint64 id, RunRecord& record) {
    return Each(m_connection,
                QStringLiteral("SELECT place, side, warmup, wall_ns, user_cpu_us, sys_cpu_us, "
                               "peak_rss_kb, size_bytes FROM samples WHERE run_id = ? "
                               "ORDER BY place, side, position"),
                id, [&](const QSqlQuery& q) {
                    RecordRow* row = RowAt(record, q.value(0));
                    const int side = q.value(1).toInt();
                    // Both conditions are checked before a sample is built, so the choice of list
                    // below can dereference the row and, for a side other than 0, its extraction.
                    if (!row || (side != 0 && !row->result.unpack))
                        return false;
                    RowSample sample;
                    sample.warmup = q.value(2).toInt() != 0;
                    sample.wallNs = q.value(3).toLongLong();
                    sample.userCpuUs = q.value(4).toLongLong();
                    sample.sysCpuUs = q.value(5).toLongLong();
                    sample.peakRssKb = q.value(6).toLongLong();
                    sample.sizeBytes = q.value(7).toLongLong();
                    (side == 0 ? row->result.samples : row->result.unpack->samples) << sample;
                    return true;
                });
}

// Gives an extraction to those rows that have one in the unpacks table; the others keep an empty
// optional, which is how a row without extraction is told apart.
bool RunReader::ReadUnpacks(qint64 id, RunRecord& record) {
    return Each(m_connection,
                QStringLiteral("SELECT place, command, status, detail, exit_code, term_signal, "
                               "wall_ns, user_cpu_us, sys_cpu_us, peak_rss_kb FROM unpacks WHERE "
                               "run_id = ? ORDER BY place"),
                id, [&](const QSqlQuery& q) {
                    RecordRow* row = RowAt(record, q.value(0));
                    if (!row)
                        return false;
                    // emplace starts a new UnpackResult and would throw away words, samples or a
                    // check already put there, a second reason for this to run before their
                    // readers.
                    UnpackResult& unpack = row->result.unpack.emplace();
                    unpack.commandLine = q.value(1).toString();
                    // An unknown status name is read as ExitFailed, so it is not taken for a
                    // success.
                    unpack.status = UnpackStatusOfName(q.value(2).toString())
                                        .value_or(UnpackResult::Status::ExitFailed);
                    unpack.detail = q.value(3).toString();
                    unpack.exitCode = q.value(4).toInt();
                    unpack.termSignal = q.value(5).toInt();
                    unpack.wallNs = q.value(6).toLongLong();
                    unpack.userCpuUs = q.value(7).toLongLong();
                    unpack.sysCpuUs = q.value(8).toLongLong();
                    unpack.peakRssKb = q.value(9).toLongLong();
                    return true;
                });
}

namespace {

// The check of a row's side: its compression's, or its own extraction's.
Verification* CheckOf(RecordRow* row, int side) {
    // A null row is accepted so that callers can pass RowAt's answer straight in and test one
    // pointer for both a bad place and a missing extraction.
    if (!row)
        return nullptr;
    if (side == 0)
        return &row->result.verification;
    return row->result.unpack ? &row->result.unpack->verification : nullptr;
}

} // namespace

// Fills the fields of a check that already exists inside the row or its extraction, which is why
// it creates nothing. The list of differences is untouched here and comes from its own table.
bool RunReader::ReadChecks(qint64 id, RunRecord& record) {
    return Each(m_connection,
                QStringLiteral("SELECT place, side, result, difference_count, reason, "
                               "names_normalised, extract_ns, extract_cpu_us, extracted_bytes "
                               "FROM checks WHERE run_id = ? ORDER BY place, side"),
                id, [&](const QSqlQuery& q) {
                    Verification* check = CheckOf(RowAt(record, q.value(0)), q.value(1).toInt());
                    if (!check)
                        return false;
                    // RunWriter stores NULL for a result whose name is empty, and that arrives
                    // here as an empty string. A name that VerificationOfName gives no value for
                    // counts as NotChecked.
                    check->result = VerificationOfName(q.value(2).toString())
                                        .value_or(Verification::Result::NotChecked);
                    // The count has its own column and is taken as stored, not worked out from the
                    // differences read later.
                    check->differenceCount = q.value(3).toInt();
                    check->reason = q.value(4).toString();
                    check->namesNormalised = q.value(5).toInt() != 0;
                    check->extractNs = q.value(6).toLongLong();
                    check->extractCpuUs = q.value(7).toLongLong();
                    check->extractedBytes = q.value(8).toLongLong();
                    return true;
                });
}

// Appends each difference to the check of its row and side, in stored order.
bool RunReader::ReadDifferences(qint64 id, RunRecord& record) {
    return Each(
        m_connection,
        QStringLiteral("SELECT place, side, kind, path, archive_name FROM differences "
                       "WHERE run_id = ? ORDER BY place, side, position"),
        id, [&](const QSqlQuery& q) {
            Verification* check = CheckOf(RowAt(record, q.value(0)), q.value(1).toInt());
            const std::optional<Verification::Kind> kind =
                DifferenceKindOfName(q.value(2).toString());
            // An unknown kind fails the read, unlike an unknown status or result, which has a
            // fallback: no kind here stands in for it.
            if (!check || !kind)
                return false;
            check->differences.append({*kind, q.value(3).toString(), q.value(4).toString()});
            return true;
        });
}
