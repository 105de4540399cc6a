// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_connection.h"

#include "history/history_schema.h"
#include "platform/file_ops.h"
#include "platform/program_folder.h"

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <unistd.h>

namespace {

const QString kSqliteDriver = QStringLiteral("QSQLITE");
const QString kPostgresqlDriver = QStringLiteral("QPSQL");

// SQLite's primary result codes, as Qt's driver reports them.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

QString NewConnectionName() {
    static QAtomicInteger<quint64> count;
    return QStringLiteral("kalvento-history-%1").arg(count.fetchAndAddRelaxed(1));
}

bool Writable(const QString& path) {
    return access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// The driver's words in one line: libpq's span several.
QString OneLine(QString text) {
    return text.replace(u'\n', u' ').simplified();
}

} // namespace

HistoryConnection::HistoryConnection(const HistoryLocation& location)
    : m_location(location), m_name(NewConnectionName()) {}

HistoryConnection::~HistoryConnection() {
    if (m_inTransaction)
        Rollback();
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

bool HistoryConnection::Fail(HistoryFailure::Kind kind, const QString& detail) {
    m_failure = {kind, m_location.shown(), detail};
    return false;
}

bool HistoryConnection::Fail(const QSqlError& error) {
    const QString words =
        OneLine(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    if (isPostgreSQL())
        return Fail(error.type() == QSqlError::ConnectionError ? HistoryFailure::Kind::NotConnected
                                                               : HistoryFailure::Kind::Failed,
                    words);
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case kSqliteBusy:
    case kSqliteLocked:
        return Fail(HistoryFailure::Kind::Busy, words);
    case kSqliteReadOnly:
        return Fail(HistoryFailure::Kind::ReadOnly, words);
    case kSqliteCorrupt:
    case kSqliteNotADatabase:
        return Fail(HistoryFailure::Kind::NotADatabase, words);
    default:
        return Fail(HistoryFailure::Kind::Failed, words);
    }
}

bool HistoryConnection::Open(Mode mode) {
    return Open(mode, HistorySchema::kLatest);
}

bool HistoryConnection::Open(Mode mode, int schemaVersion) {
    m_failure = {};
    m_empty = false;
    m_readOnly = false;
    if (!m_location.isValid()) {
        m_failure = m_location.failure();
        return false;
    }
    const bool opened = isPostgreSQL() ? OpenServer() : OpenFile(mode);
    if (!opened || m_empty)
        return opened;
    if (!CheckOwner(mode))
        return false;
    if (m_empty)
        return true;
    if (m_readOnly) {
        const std::optional<int> version = HistorySchema::VersionOf(*this);
        if (!version)
            return false;
        if (*version > HistorySchema::kLatest)
            return Fail(HistoryFailure::Kind::Newer, QString::number(*version));
        // A layout this Kalvento would bring up to date, but may not: it reads as it is.
        return *version == HistorySchema::kLatest || Fail(HistoryFailure::Kind::ReadOnly);
    }
    return HistorySchema::Migrate(*this, schemaVersion);
}

bool HistoryConnection::OpenFile(Mode mode) {
    const QString path = m_location.path();
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const bool exists = platform::PathExists(path);
    if (!exists && mode == Mode::Read) {
        m_empty = true; // nothing stored yet, and nothing is made for a look
        return true;
    }
    if (!platform::PathExists(folder) &&
        !(m_location.makesFolder() && platform::MakeUserFolders(folder)))
        return Fail(HistoryFailure::Kind::NoFolder);
    // Written through its journal beside it: the folder too must take new files.
    const bool writable = (!exists || Writable(path)) && Writable(folder);
    if (!writable && mode == Mode::Write)
        return Fail(HistoryFailure::Kind::ReadOnly);
    if (!QSqlDatabase::isDriverAvailable(kSqliteDriver))
        return Fail(HistoryFailure::Kind::NoDriver, kSqliteDriver);
    m_db = QSqlDatabase::addDatabase(kSqliteDriver, m_name);
    m_db.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
    m_readOnly = !writable;
    if (m_readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    // Reading a history in WAL mode takes its shared-memory index beside it; where that cannot
    // be made (a folder this user may not write) the file is read as one nobody writes, which it
    // is, but for its owner: at worst such a reading fails, and the file is never touched.
    if (m_readOnly && !Writable(folder) && !platform::PathExists(path + QStringLiteral("-shm"))) {
        options += QStringLiteral(";QSQLITE_OPEN_URI");
        m_db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                             QStringLiteral("?immutable=1"));
    }
    m_db.setConnectOptions(options);
    if (!m_db.open())
        return Fail(m_db.lastError());
    return true;
}

bool HistoryConnection::OpenServer() {
    if (!QSqlDatabase::isDriverAvailable(kPostgresqlDriver))
        return Fail(HistoryFailure::Kind::NoDriver, kPostgresqlDriver);
    m_db = QSqlDatabase::addDatabase(kPostgresqlDriver, m_name);
    // What the URL leaves out, libpq takes from its environment; the password always.
    if (!m_location.host().isEmpty())
        m_db.setHostName(m_location.host());
    if (m_location.port() >= 0)
        m_db.setPort(m_location.port());
    if (!m_location.user().isEmpty())
        m_db.setUserName(m_location.user());
    if (!m_location.database().isEmpty())
        m_db.setDatabaseName(m_location.database());
    QString options = QStringLiteral("connect_timeout=%1;application_name='kalvento'")
                          .arg(kConnectTimeoutSeconds);
    if (!m_location.options().isEmpty())
        options += u';' + m_location.options();
    m_db.setConnectOptions(options);
    if (!m_db.open())
        return Fail(HistoryFailure::Kind::NotConnected, OneLine(m_db.lastError().databaseText()));
    return true;
}

// Our tables, none at all, or another program's: those are never touched. SQLite's journal
// mode is set only on a file that is ours, since setting it writes into the file.
bool HistoryConnection::CheckOwner(Mode mode) {
    QStringList tables;
    if (!Tables(&tables))
        return false;
    const bool ours = tables.contains(QStringLiteral("schema_version"));
    if (!ours) {
        const QStringList names = HistorySchema::TableNames();
        const bool foreign =
            isPostgreSQL() ? std::any_of(tables.begin(), tables.end(),
                                         [&names](const QString& t) { return names.contains(t); })
                           : !tables.isEmpty();
        if (foreign)
            return Fail(HistoryFailure::Kind::Foreign);
        if (mode == Mode::Read) {
            m_empty = true;
            return true;
        }
    }
    if (isPostgreSQL())
        return true;
    if (!m_readOnly && !UseWal())
        return false;
    // In WAL mode NORMAL syncs at checkpoints, not at each commit: a store costs a few ms, not
    // a disk flush; the file stays whole, and only a power cut may take back the newest runs.
    return Run(QStringLiteral("PRAGMA foreign_keys = ON")) &&
           Run(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

// Readers and a writer at once, which the file keeps from then on. Going over takes the file for
// a moment, and SQLite answers busy at once, without waiting, while another connection reads it:
// as when two programs make a new history together. So the change is tried again for the while
// any lock is waited for.
bool HistoryConnection::UseWal() {
    const auto journalMode = [this](const QString& statement, QString* mode) {
        QSqlQuery query = Query();
        if (!Prepare(query, statement) || !Run(query))
            return false;
        *mode = query.next() ? query.value(0).toString().toLower() : QString();
        return true;
    };
    QString mode;
    if (!journalMode(QStringLiteral("PRAGMA journal_mode"), &mode))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (mode != QLatin1String("wal")) {
        if (journalMode(QStringLiteral("PRAGMA journal_mode = WAL"), &mode))
            continue;
        if (m_failure.kind != HistoryFailure::Kind::Busy || waited.elapsed() > kBusyTimeoutMs)
            return false;
        m_failure = {};
        QThread::msleep(10);
    }
    return true;
}

bool HistoryConnection::Tables(QStringList* names) {
    QSqlQuery query = Query();
    const QString statement =
        isPostgreSQL()
            ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                             "table_schema = current_schema()")
            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                             "LIKE 'sqlite_%'");
    if (!Prepare(query, statement) || !Run(query))
        return false;
    names->clear();
    while (query.next())
        *names << query.value(0).toString();
    return true;
}

QSqlQuery HistoryConnection::Query() const {
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    return query;
}

bool HistoryConnection::Prepare(QSqlQuery& query, const QString& statement) {
    return query.prepare(statement) || Fail(query.lastError());
}

bool HistoryConnection::Run(QSqlQuery& query) {
    return query.exec() || Fail(query.lastError());
}

bool HistoryConnection::Run(const QString& statement) {
    QSqlQuery query = Query();
    return query.exec(statement) || Fail(query.lastError());
}

bool HistoryConnection::Begin() {
    if (!Run(isPostgreSQL() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    m_inTransaction = true;
    return true;
}

bool HistoryConnection::Commit() {
    if (!Run(QStringLiteral("COMMIT")))
        return false;
    m_inTransaction = false;
    return true;
}

void HistoryConnection::Rollback() {
    const HistoryFailure kept = m_failure;
    QSqlQuery query = Query();
    query.exec(QStringLiteral("ROLLBACK"));
    m_inTransaction = false;
    m_failure = kept;
}
