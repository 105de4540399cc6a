// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_failure.h"
#include "history/history_location.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class QSqlError;

// One connection to a history, for one piece of work on the calling thread (Qt's connections
// belong to the thread that opened them), closed when it goes. Before anything is written it
// makes sure the database is a history of ours: a file that is no SQLite database, another
// program's database or one of a newer layout is refused and left exactly as it was; an empty
// one gets our tables.
class HistoryConnection {
public:
    // How long a statement waits for another program's lock before it fails as busy.
    static constexpr int kBusyTimeoutMs = 2000;
    // How long a server may take to answer the connection.
    static constexpr int kConnectTimeoutSeconds = 5;

    enum class Mode {
        Write, // a missing file is made; the tables are made or brought up to date
        Read,  // a missing file is not made (see isMissing); a read-only file is read as it is
    };

    explicit HistoryConnection(const HistoryLocation& location);
    ~HistoryConnection();
    HistoryConnection(const HistoryConnection&) = delete;
    HistoryConnection& operator=(const HistoryConnection&) = delete;

    // schemaVersion: the layout to bring the tables to; the latest but in the migrations' tests.
    bool Open(Mode mode, int schemaVersion);
    bool Open(Mode mode);
    // Read: the file is not there, or the database has no tables yet; it holds no runs.
    bool isEmpty() const { return m_empty; }
    bool isPostgreSQL() const { return m_location.kind() == HistoryLocation::Kind::PostgreSQL; }

    QSqlQuery Query() const;
    // A query prepared once, for running again and again with other values.
    bool Prepare(QSqlQuery& query, const QString& statement);
    // Runs a prepared query with the values bound; false, with failure(), when it fails.
    bool Run(QSqlQuery& query);
    // A statement without values.
    bool Run(const QString& statement);
    // The transaction: on SQLite the write lock is taken at its start (waited for up to the busy
    // timeout), so that a second writer waits instead of failing halfway.
    bool Begin();
    bool Commit();
    void Rollback();

    // The tables of the database's own schema.
    bool Tables(QStringList* names);

    const HistoryFailure& failure() const { return m_failure; }
    bool Fail(HistoryFailure::Kind kind, const QString& detail = {});
    bool Fail(const QSqlError& error);

private:
    bool OpenFile(Mode mode);
    bool OpenServer();
    bool CheckOwner(Mode mode);
    bool UseWal();

    HistoryLocation m_location;
    QString m_name;
    QSqlDatabase m_db;
    bool m_empty = false;
    bool m_readOnly = false; // a file this user may not write, read as it is
    bool m_inTransaction = false;
    HistoryFailure m_failure;
};
