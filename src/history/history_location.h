// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_failure.h"

#include <QString>
#include <QStringList>

namespace platform {
class ProgramFolder;
}

// Where a history lives: an SQLite file, or a PostgreSQL database named by a URL,
// postgresql://[user@][host][:port][/database][?option=value&...] (postgres:// too). Qt's driver
// takes no URL, so the URL is taken apart into the connection's fields; what it leaves out,
// libpq takes from its environment (PGHOST, PGPORT, PGUSER, PGDATABASE), and the password always
// so (PGPASSWORD or ~/.pgpass): a URL with a password in it is refused.
class HistoryLocation {
public:
    enum class Kind { SQLite, PostgreSQL };

    static QString FileName() { return QStringLiteral("history.sqlite"); }
    // Where the runs go when no other database is chosen: history.sqlite in the program folder
    // when that is beside the executable (a build, an unpacked copy), else in the user's data
    // folder ($XDG_DATA_HOME/kalvento), which is made when the first run is stored.
    static HistoryLocation Default(const platform::ProgramFolder& folder);
    // A path (relative ones from baseFolder) or a URL; empty: Default(folder).
    static HistoryLocation Chosen(const QString& database, const platform::ProgramFolder& folder);

    // False, with failure(), for a URL that cannot be taken: another scheme, a password in it, a
    // port that is no number.
    bool Parse(const QString& text, const QString& baseFolder);
    const HistoryFailure& failure() const { return m_failure; }
    bool isValid() const { return !m_failure; }

    Kind kind() const { return m_kind; }
    // The file, for SQLite; whether its missing folders are made (the user's data folder).
    const QString& path() const { return m_path; }
    bool makesFolder() const { return m_makesFolder; }
    // The server's fields, for PostgreSQL; empty (port -1) where libpq decides.
    const QString& host() const { return m_host; }
    int port() const { return m_port; }
    const QString& user() const { return m_user; }
    const QString& database() const { return m_database; }
    // The URL's options as Qt's driver takes them: key='value';key='value'.
    const QString& options() const { return m_options; }

    // As messages name it: the path, or the URL as it was given.
    const QString& shown() const { return m_shown; }

private:
    bool Refuse(HistoryFailure::Kind kind, const QString& detail = {});
    bool ParseUrl(const QString& text);

    Kind m_kind = Kind::SQLite;
    QString m_path;
    bool m_makesFolder = false;
    QString m_host;
    int m_port = -1;
    QString m_user;
    QString m_database;
    QString m_options;
    QString m_shown;
    HistoryFailure m_failure;
};
