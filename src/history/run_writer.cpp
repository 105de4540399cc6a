// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/run_writer.h"

#include "history/history_connection.h"
#include "history/history_entry.h"
#include "report/result_export.h"

#include <QVariant>

#include <limits>

namespace {

// A statement of the table's columns, a ? for each.
QString Insert(const QString& table, const QStringList& columns, const QString& tail = {}) {
    // For the table parameters with its five columns this gives INSERT INTO parameters (run_id,
    // place, position, name, value) VALUES (?, ?, ?, ?, ?). The marks are counted from the list,
    // so they match the columns; the values bound later must follow the same order.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // One arg call with all four texts replaces the markers in a single pass, so a % inside one
    // text is not taken for a marker.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), tail);
}

// Truth values are stored as the integers 1 and 0, which RunReader tests with != 0, so the tables
// need no boolean type that both databases share.
QVariant Flag(bool value) {
    return value ? 1 : 0;
}

// A pick's columns, NULL for none.
QVariantList PickValues(const std::optional<HistoryPick>& pick, bool size) {
    // Three values come back in either case, so the columns after them keep their positions. The
    // NULLs carry a type, text for format and settings and a number for the third, so the driver
    // is told what kind of column each one is for.
    if (!pick)
        return {QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<QString>()),
                size ? QVariant(QMetaType::fromType<qint64>())
                     : QVariant(QMetaType::fromType<double>())};
    // The third column is a size in bytes for the smallest pick and a time in seconds for the
    // fastest; the caller's flag must suit the columns it fills.
    return {pick->format, pick->settings,
            size ? QVariant(pick->sizeBytes) : QVariant(pick->seconds)};
}

} // namespace

// The queries are only tied to the connection here. No statement is prepared until the first
// Write, so constructing a writer cannot fail on a missing table.
RunWriter::RunWriter(HistoryConnection& connection)
    : m_connection(connection), m_run(connection.Query()), m_row(connection.Query()),
      m_parameter(connection.Query()), m_word(connection.Query()), m_sample(connection.Query()),
      m_unpack(connection.Query()), m_check(connection.Query()), m_difference(connection.Query()) {}

// Prepares all eight statements at the first Write and does nothing at later ones.
bool RunWriter::Prepare() {
    if (m_prepared)
        return true;
    // The chain stops at the first statement that fails and leaves m_prepared false, so a later
    // Write starts over from the first. The columns of each table stand in the order in which its
    // values are bound further down; change both together. RETURNING id hands back the new run's
    // number from the INSERT itself.
    m_prepared =
        m_connection.Prepare(m_run, Insert(QStringLiteral("runs"),
                                           {"kalvento_version",
                                            "date_ms",
                                            "utc_offset_s",
                                            "folder_name",
                                            "folder_path",
                                            "files",
                                            "bytes",
                                            "sparse_files",
                                            "allocated_bytes",
                                            "repeats",
                                            "warmup",
                                            "interleave",
                                            "cache",
                                            "cpu_model",
                                            "cores",
                                            "memory_bytes",
                                            "kernel",
                                            "distribution",
                                            "cpu_governor",
                                            "host",
                                            "cancelled",
                                            "row_count",
                                            "smallest_format",
                                            "smallest_settings",
                                            "smallest_bytes",
                                            "fastest_format",
                                            "fastest_settings",
                                            "fastest_seconds"},
                                           QStringLiteral(" RETURNING id"))) &&
        m_connection.Prepare(m_row, Insert(QStringLiteral("run_rows"),
                                           {"run_id",           "place",
                                            "ordinal",          "table_row",
                                            "cell_record",      "ext",
                                            "library",          "command",
                                            "shown_path",       "archive_path",
                                            "status",           "detail",
                                            "size_bytes",       "wall_ns",
                                            "user_cpu_us",      "sys_cpu_us",
                                            "peak_rss_kb",      "exit_code",
                                            "term_signal",      "descendants_ended",
                                            "archiver_version", "cell_select",
                                            "cell_ext",         "cell_option",
                                            "cell_doc",         "cell_to",
                                            "cell_move",        "cell_exe",
                                            "cell_from",        "cell_sweep",
                                            "cell_unpack",      "archive_removed",
                                            "compressor_known", "compressor_name",
                                            "compressor_path",  "compressor_version"})) &&
        m_connection.Prepare(m_parameter,
                             Insert(QStringLiteral("parameters"),
                                    {"run_id", "place", "position", "name", "value"})) &&
        m_connection.Prepare(m_word, Insert(QStringLiteral("argv_words"),
                                            {"run_id", "place", "side", "position", "word"})) &&
        m_connection.Prepare(m_sample,
                             Insert(QStringLiteral("samples"),
                                    {"run_id", "place", "side", "position", "warmup", "wall_ns",
                                     "user_cpu_us", "sys_cpu_us", "peak_rss_kb", "size_bytes"})) &&
        m_connection.Prepare(m_unpack, Insert(QStringLiteral("unpacks"),
                                              {"run_id", "place", "command", "status", "detail",
                                               "exit_code", "term_signal", "wall_ns", "user_cpu_us",
                                               "sys_cpu_us", "peak_rss_kb"})) &&
        m_connection.Prepare(
            m_check,
            Insert(QStringLiteral("checks"),
                   {"run_id", "place", "side", "result", "difference_count", "reason",
                    "names_normalised", "extract_ns", "extract_cpu_us", "extracted_bytes"})) &&
        m_connection.Prepare(m_difference, Insert(QStringLiteral("differences"),
                                                  {"run_id", "place", "side", "position", "kind",
                                                   "path", "archive_name"}));
    return m_prepared;
}

// Binds the values by position and runs the prepared statement. There must be as many values as
// marks; since each call binds them all again, nothing is left over from the previous row.
bool RunWriter::Run(QSqlQuery& query, const QVariantList& values) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        // PostgreSQL's text holds no NUL (an archiver's output may, in a row's detail): it is
        // kept as the replacement character, as bytes that are not UTF-8 are.
        if (m_connection.isPostgreSQL() && values[i].typeId() == QMetaType::QString &&
            values[i].toString().contains(QChar(0))) {
            // A text of a, NUL, b is stored as a, U+FFFD, b: its length stays the same. The change
            // is made on a copy, so the record keeps its NUL.
            query.bindValue(int(i),
                            values[i].toString().replace(QChar(0), QChar::ReplacementCharacter));
            continue;
        }
        query.bindValue(int(i), values[i]);
    }
    return m_connection.Run(query);
}

// Stores the run first to learn its number, then its rows under that number. When a later
// statement fails, the earlier inserts have already been made, so the caller has to roll its
// transaction back to leave no partial run.
std::optional<qint64> RunWriter::Write(const RunRecord& record, const QString& host) {
    if (!Prepare())
        return std::nullopt;
    // The entry supplies the row count and the smallest and fastest picks, which are stored beside
    // the run's own data. RunReader does not read them back.
    const HistoryEntry entry = EntryOf(record, host);
    const MachineRecord& machine = record.machine;
    // A missing date needs a mark of its own: 0 would be the first moment of 1970. The lowest
    // qint64 is used instead, with offset 0, and ReadRun looks for that same number.
    const bool dated = record.date.isValid();
    QVariantList values{
        record.kalventoVersion,
        dated ? record.date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(),
        dated ? record.date.offsetFromUtc() : 0,
        record.folderName,
        record.folderPath,
        record.input.files,
        record.input.bytes,
        record.input.sparseFiles,
        record.input.allocatedBytes,
        record.plan.repeats,
        record.plan.warmup,
        Flag(record.plan.interleave),
        CacheName(record.plan.cache),
        machine.cpuModel,
        machine.cores,
        machine.memoryBytes,
        machine.kernel,
        machine.distribution,
        machine.cpuGovernor,
        host,
        Flag(record.cancelled),
        entry.rows,
    };
    // These add the last six values, three for each pick, after the 22 above, making up the 28
    // columns of runs. The smallest must come before the fastest, as in the column list.
    values += PickValues(entry.smallest, true);
    values += PickValues(entry.fastest, false);
    if (!Run(m_run, values))
        return std::nullopt;
    // The INSERT worked but returned no row, so there is no number to store the rows under. The
    // comma calls Fail for its effect and then returns the empty optional.
    if (!m_run.next())
        return m_connection.Fail(HistoryFailure::Kind::Failed, QStringLiteral("no run number")),
               std::nullopt;
    const qint64 run = m_run.value(0).toLongLong();
    // The number is copied out before this, as finish gives up the result. It keeps the statement
    // prepared, so the next record can use it, and leaves no open result while the rows are
    // written.
    m_run.finish();
    // The place is the index in the list, so it runs 0, 1, 2 without gaps, which ReadRows insists
    // on. It is separate from the row's ordinal, which is stored as it is.
    for (int place = 0; place < record.rows.size(); ++place)
        if (!WriteRow(run, place, record.rows[place]))
            return std::nullopt;
    return run;
}

bool RunWriter::WriteRow(qint64 run, int place, const RecordRow& row) {
    const RowResult& r = row.result;
    const CommandRow& cells = row.cells;
    // The row goes in before anything that refers to it by run and place. The values follow the
    // columns in Prepare, where run_id comes first, so each index is one higher than in ReadRows,
    // whose SELECT leaves run_id out. A missing compressor is stored as flag 0 with three empty
    // texts.
    if (!Run(m_row, {run,
                     place,
                     r.ordinal,
                     r.tableRow,
                     cells.record,
                     r.ext,
                     Flag(r.library),
                     r.commandLine,
                     r.shownPath,
                     r.archivePath,
                     StatusName(r.status),
                     r.detail,
                     r.sizeBytes,
                     r.wallNs,
                     r.userCpuUs,
                     r.sysCpuUs,
                     r.peakRssKb,
                     r.exitCode,
                     r.termSignal,
                     r.descendantsEnded,
                     row.archiverVersion,
                     Flag(cells.select),
                     cells.ext,
                     cells.option,
                     cells.doc,
                     cells.to,
                     Flag(cells.move),
                     cells.exe,
                     cells.from,
                     cells.sweep,
                     cells.unpack,
                     Flag(r.archiveRemoved),
                     Flag(row.compressor.has_value()),
                     row.compressor ? row.compressor->name : QString(),
                     row.compressor ? row.compressor->path : QString(),
                     row.compressor ? row.compressor->packageVersion : QString()}))
        return false;
    // The values are taken from the result alone. The cells' own parameters and their swept mark
    // have no column, and ReadParameters derives both from these rows.
    for (int i = 0; i < r.parameters.size(); ++i)
        if (!Run(m_parameter, {run, place, i, r.parameters[i].first, r.parameters[i].second}))
            return false;
    // Side 0 marks what belongs to the row's compression; WriteUnpack uses side 1 for the same
    // tables, so one set of statements serves both.
    if (!WriteWords(run, place, 0, r.argv) || !WriteSamples(run, place, 0, r.samples) ||
        !WriteCheck(run, place, 0, r.verification))
        return false;
    // A row without extraction writes no unpacks row and counts as done; the absence is what
    // ReadUnpacks leaves empty.
    return !r.unpack || WriteUnpack(run, place, *r.unpack);
}

// Stores one row for each word, with its index as position, because a table keeps no order of its
// own. Words that hold spaces need no quoting this way. An empty list writes nothing and succeeds.
bool RunWriter::WriteWords(qint64 run, int place, int side, const QStringList& words) {
    for (int i = 0; i < words.size(); ++i)
        if (!Run(m_word, {run, place, side, i, words[i]}))
            return false;
    return true;
}

bool RunWriter::WriteSamples(qint64 run, int place, int side, const QList<RowSample>& samples) {
    for (int i = 0; i < samples.size(); ++i) {
        const RowSample& s = samples[i];
        // Warm-up runs share the numbering with the measured ones and differ only by the flag, so
        // their order among each other survives.
        if (!Run(m_sample, {run, place, side, i, Flag(s.warmup), s.wallNs, s.userCpuUs, s.sysCpuUs,
                            s.peakRssKb, s.sizeBytes}))
            return false;
    }
    return true;
}

// Writes one checks row for each side it is called for, even when nothing was checked, and then
// the differences that belong to it.
bool RunWriter::WriteCheck(qint64 run, int place, int side, const Verification& check) {
    const QString result = VerificationName(check.result);
    // A result without a name is stored as a typed NULL, not as an empty text. The difference
    // count is stored as the check holds it, not counted from the list below.
    if (!Run(m_check,
             {run, place, side,
              result.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(result),
              check.differenceCount, check.reason, Flag(check.namesNormalised), check.extractNs,
              check.extractCpuUs, check.extractedBytes}))
        return false;
    for (int i = 0; i < check.differences.size(); ++i) {
        const Verification::Difference& d = check.differences[i];
        if (!Run(m_difference,
                 {run, place, side, i, DifferenceKindName(d.kind), d.path, d.archiveName}))
            return false;
    }
    return true;
}

// Stores the extraction's own row and then its words, samples and check under side 1. The && chain
// keeps this order and stops at the first failure, which the connection then holds.
bool RunWriter::WriteUnpack(qint64 run, int place, const UnpackResult& unpack) {
    return Run(m_unpack, {run, place, unpack.commandLine, UnpackStatusName(unpack.status),
                          unpack.detail, unpack.exitCode, unpack.termSignal, unpack.wallNs,
                          unpack.userCpuUs, unpack.sysCpuUs, unpack.peakRssKb}) &&
           WriteWords(run, place, 1, unpack.argv) && WriteSamples(run, place, 1, unpack.samples) &&
           WriteCheck(run, place, 1, unpack.verification);
}
