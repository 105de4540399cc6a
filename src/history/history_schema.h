// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class HistoryConnection;

// The history's tables, as steps of SQL: each step a script that takes the tables from the
// version before it to its own, applied in order, all the missing ones in one transaction, and
// the version reached kept in schema_version. The same scripts serve SQLite and PostgreSQL; where
// their types differ, a step names the difference ({id}: the runs' own numbering).
class HistorySchema {
public:
    static constexpr int kLatest = 3;

    // The statements of the step to version (1 to kLatest), for the driver.
    static QStringList Statements(int version, bool postgresql);
    // The tables a history of ours has (schema_version among them).
    static QStringList TableNames();

    // The version the database's tables are at; 0 for none yet, empty when it cannot be read.
    static std::optional<int> VersionOf(HistoryConnection& connection);
    // Brings the tables to version (made from nothing when there are none); false, with the
    // connection's failure, when a step fails (nothing of it stays) or the tables are newer.
    static bool Migrate(HistoryConnection& connection, int version = kLatest);
};
