// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_schema.h"

#include "history/history_connection.h"

#include <QSqlQuery>
#include <QVariant>

#include <array>

namespace {

// Version 1: a run, its rows, and what each row holds, as a saved record holds them. side is 0
// for the row's compression, 1 for its own extraction (unpack); place is the row's place in the
// run, from 0. Unknown numbers are -1, as in the record (a date not known: the smallest one).
const char kVersion1[] = R"(
CREATE TABLE schema_version (
    version INTEGER NOT NULL
);
CREATE TABLE runs (
    id {id},
    kalvento_version TEXT,
    date_ms BIGINT NOT NULL,
    utc_offset_s INTEGER NOT NULL,
    folder_name TEXT,
    folder_path TEXT,
    files BIGINT NOT NULL,
    bytes BIGINT NOT NULL,
    sparse_files BIGINT NOT NULL,
    allocated_bytes BIGINT NOT NULL,
    repeats INTEGER NOT NULL,
    warmup INTEGER NOT NULL,
    interleave INTEGER NOT NULL,
    cache TEXT NOT NULL,
    cpu_model TEXT,
    cores INTEGER NOT NULL,
    memory_bytes BIGINT NOT NULL,
    kernel TEXT,
    distribution TEXT,
    cpu_governor TEXT,
    host TEXT,
    cancelled INTEGER NOT NULL,
    row_count INTEGER NOT NULL,
    smallest_format TEXT,
    smallest_settings TEXT,
    smallest_bytes BIGINT,
    fastest_format TEXT,
    fastest_settings TEXT,
    fastest_seconds DOUBLE PRECISION
);
CREATE TABLE run_rows (
    run_id BIGINT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
    place INTEGER NOT NULL,
    ordinal INTEGER NOT NULL,
    table_row INTEGER NOT NULL,
    cell_record INTEGER NOT NULL,
    ext TEXT,
    library INTEGER NOT NULL,
    command TEXT,
    shown_path TEXT,
    archive_path TEXT,
    status TEXT NOT NULL,
    detail TEXT,
    size_bytes BIGINT NOT NULL,
    wall_ns BIGINT NOT NULL,
    user_cpu_us BIGINT NOT NULL,
    sys_cpu_us BIGINT NOT NULL,
    peak_rss_kb BIGINT NOT NULL,
    exit_code INTEGER NOT NULL,
    term_signal INTEGER NOT NULL,
    descendants_ended INTEGER NOT NULL,
    archiver_version TEXT,
    cell_select INTEGER NOT NULL,
    cell_ext TEXT,
    cell_option TEXT,
    cell_doc TEXT,
    cell_to TEXT,
    cell_move INTEGER NOT NULL,
    cell_exe TEXT,
    cell_from TEXT,
    cell_sweep TEXT,
    cell_unpack TEXT,
    PRIMARY KEY (run_id, place)
);
CREATE TABLE parameters (
    run_id BIGINT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
    place INTEGER NOT NULL,
    position INTEGER NOT NULL,
    name TEXT,
    value TEXT,
    PRIMARY KEY (run_id, place, position)
);
CREATE TABLE argv_words (
    run_id BIGINT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
    place INTEGER NOT NULL,
    side INTEGER NOT NULL,
    position INTEGER NOT NULL,
    word TEXT,
    PRIMARY KEY (run_id, place, side, position)
);
CREATE TABLE samples (
    run_id BIGINT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
    place INTEGER NOT NULL,
    side INTEGER NOT NULL,
    position INTEGER NOT NULL,
    warmup INTEGER NOT NULL,
    wall_ns BIGINT NOT NULL,
    user_cpu_us BIGINT NOT NULL,
    sys_cpu_us BIGINT NOT NULL,
    peak_rss_kb BIGINT NOT NULL,
    size_bytes BIGINT NOT NULL,
    PRIMARY KEY (run_id, place, side, position)
);
CREATE TABLE unpacks (
    run_id BIGINT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
    place INTEGER NOT NULL,
    command TEXT,
    status TEXT NOT NULL,
    detail TEXT,
    exit_code INTEGER NOT NULL,
    term_signal INTEGER NOT NULL,
    wall_ns BIGINT NOT NULL,
    user_cpu_us BIGINT NOT NULL,
    sys_cpu_us BIGINT NOT NULL,
    peak_rss_kb BIGINT NOT NULL,
    PRIMARY KEY (run_id, place)
);
CREATE TABLE checks (
    run_id BIGINT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
    place INTEGER NOT NULL,
    side INTEGER NOT NULL,
    result TEXT,
    difference_count INTEGER NOT NULL,
    reason TEXT,
    names_normalised INTEGER NOT NULL,
    extract_ns BIGINT NOT NULL,
    extract_cpu_us BIGINT NOT NULL,
    extracted_bytes BIGINT NOT NULL,
    PRIMARY KEY (run_id, place, side)
);
CREATE TABLE differences (
    run_id BIGINT NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
    place INTEGER NOT NULL,
    side INTEGER NOT NULL,
    position INTEGER NOT NULL,
    kind TEXT NOT NULL,
    path TEXT,
    archive_name TEXT,
    PRIMARY KEY (run_id, place, side, position)
);
)";

// Version 2: the list comes newest first, and a format filter finds its runs through their rows.
const char kVersion2[] = R"(
CREATE INDEX runs_by_date ON runs (date_ms, id);
CREATE INDEX run_rows_by_ext ON run_rows (ext, run_id);
)";

// Version 3: whether a row's archive was removed once measured, and the compressor its program ran
// (compressor_known 0: none; its path and version may still be empty).
const char kVersion3[] = R"(
ALTER TABLE run_rows ADD COLUMN archive_removed INTEGER NOT NULL DEFAULT 0;
ALTER TABLE run_rows ADD COLUMN compressor_known INTEGER NOT NULL DEFAULT 0;
ALTER TABLE run_rows ADD COLUMN compressor_name TEXT;
ALTER TABLE run_rows ADD COLUMN compressor_path TEXT;
ALTER TABLE run_rows ADD COLUMN compressor_version TEXT;
)";

// The step to version n stands at index n - 1. The size is kLatest, so a new step needs kLatest
// raised along with it: one script too many does not compile, and one too few leaves a null
// pointer at the end. Steps already in use by databases stay as they are, because Migrate runs
// only those above the stored version.
constexpr std::array<const char*, HistorySchema::kLatest> kSteps{kVersion1, kVersion2, kVersion3};

// The runs' numbers: never given twice, also after the newest run is removed.
const char kSqliteId[] = "INTEGER PRIMARY KEY AUTOINCREMENT";
// BY DEFAULT still lets an insert bring its own id, which ALWAYS would refuse.
const char kPostgresqlId[] = "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";

// Any number will do, as long as every Kalvento takes the same: two first starts against one
// empty server make the tables once.
constexpr qint64 kMigrationLock = 0x4b616c76656e74;

} // namespace

// Cuts a step's script into single statements, since the SQLite driver runs one statement per
// call. The cut is made at every semicolon, so a script cannot have one inside a string, a comment
// or a trigger body. Version 2, for example, gives its two CREATE INDEX statements, and the line
// break after the last semicolon is dropped as blank.
QStringList HistorySchema::Statements(int version, bool postgresql) {
    // Keeps the index into kSteps within its bounds.
    if (version < 1 || version > kLatest)
        return {};
    QString script = QString::fromUtf8(kSteps[version - 1]);
    // Only version 1 holds {id}; in the other scripts nothing is replaced.
    script.replace(QStringLiteral("{id}"), QLatin1String(postgresql ? kPostgresqlId : kSqliteId));
    QStringList statements;
    for (const QString& statement : script.split(u';'))
        if (!statement.trimmed().isEmpty())
            statements << statement.trimmed();
    return statements;
}

// Has to match the CREATE TABLE statements in the steps. Versions 2 and 3 add only indexes and
// columns, so all these names come from version 1.
QStringList HistorySchema::TableNames() {
    return {QStringLiteral("schema_version"), QStringLiteral("runs"),
            QStringLiteral("run_rows"),       QStringLiteral("parameters"),
            QStringLiteral("argv_words"),     QStringLiteral("samples"),
            QStringLiteral("unpacks"),        QStringLiteral("checks"),
            QStringLiteral("differences")};
}

// Looks for the table before reading from it, because a SELECT on a missing table is an error, and
// on PostgreSQL an error inside Migrate's transaction would make every later statement fail as
// well. An empty result means that the reading failed, which callers must keep apart from 0.
std::optional<int> HistorySchema::VersionOf(HistoryConnection& connection) {
    QStringList tables;
    if (!connection.Tables(&tables))
        return std::nullopt;
    if (!tables.contains(QStringLiteral("schema_version")))
        return 0;
    QSqlQuery query = connection.Query();
    if (!connection.Prepare(query, QStringLiteral("SELECT MAX(version) FROM schema_version")) ||
        !connection.Run(query))
        return std::nullopt;
    // MAX over an empty table still returns one row; its NULL turns into 0 here.
    return query.next() ? query.value(0).toInt() : 0;
}

// Reads the version twice. The first reading, outside a transaction, lets a database that is up to
// date go without any lock. The second, under the lock, decides which steps run.
bool HistorySchema::Migrate(HistoryConnection& connection, int version) {
    std::optional<int> current = VersionOf(connection);
    if (!current)
        return false;
    // Compared with kLatest, not with the version asked for: tables at 3 are accepted when 2 is
    // asked for, and they stay at 3, as no step leads back.
    if (*current > kLatest)
        return connection.Fail(HistoryFailure::Kind::Newer, QString::number(*current));
    if (*current >= version)
        return true;
    if (!connection.Begin())
        return false;
    // Once Begin has succeeded, each early return must end the transaction, or the lock would stay
    // held.
    const auto fail = [&connection] {
        connection.Rollback();
        return false;
    };
    // A PostgreSQL transaction does not keep a second one from starting, so this lock makes the
    // others wait here. It belongs to the transaction and goes with its commit or rollback, so
    // nothing unlocks it. SQLite needs none, as Begin already takes the write lock.
    if (connection.isPostgreSQL() &&
        !connection.Run(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kMigrationLock)))
        return fail();
    // Another Kalvento may have made them while this one waited for the lock.
    current = VersionOf(connection);
    if (!current)
        return fail();
    // A newer Kalvento may have been the one that held the lock. The rollback comes first, so that
    // Newer is the failure recorded last.
    if (*current > kLatest) {
        connection.Rollback();
        return connection.Fail(HistoryFailure::Kind::Newer, QString::number(*current));
    }
    // From 1 to 3 this runs steps 2 and 3; from nothing, all three. If another program reached 3
    // during the wait, it starts at 4 and runs none. Both databases can undo table changes, so a
    // failure in step 3 takes step 2 back as well.
    for (int step = *current + 1; step <= version; ++step)
        for (const QString& statement : Statements(step, connection.isPostgreSQL()))
            if (!connection.Run(statement))
                return fail();
    // False when another program did the work during the wait; the commit then only ends the
    // transaction.
    if (*current < version) {
        // The table keeps a single row. At 0, step 1 has just made it empty, so a row is inserted;
        // later the same row is updated, which is why the UPDATE needs no WHERE. Going from
        // nothing to 3 stores just 3, not each version passed.
        const QString keep = *current == 0
                                 ? QStringLiteral("INSERT INTO schema_version VALUES (%1)")
                                 : QStringLiteral("UPDATE schema_version SET version = %1");
        if (!connection.Run(keep.arg(version)))
            return fail();
    }
    // A commit can fail too, for instance as busy on SQLite, which leaves the transaction open;
    // fail() then rolls it back.
    return connection.Commit() || fail();
}
