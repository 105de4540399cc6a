// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The command table's column names.
namespace column {
inline const QString Select = QStringLiteral("select");
inline const QString Ext = QStringLiteral("ext");
inline const QString Option = QStringLiteral("option");
inline const QString Doc = QStringLiteral("Doc");
inline const QString To = QStringLiteral("to");
inline const QString Move = QStringLiteral("move");
inline const QString Exe = QStringLiteral("exe");
inline const QString From = QStringLiteral("from");
inline const QString Sweep = QStringLiteral("sweep");   // optional
inline const QString Unpack = QStringLiteral("unpack"); // optional
} // namespace column

// A cell's text read as a truth value: "True"/"False" in any letter case, or a number (zero is
// false). Anything else (an empty cell included) is no truth value.
std::optional<bool> ToTruthValue(const QString& text);

// The archiver library keywords, compared exactly: "Unlha", "zip", "cab".
bool IsLibraryKeyword(const QString& exe);

// One value of each of a sweep's parameters, in the sweep's order: ("level", "19"), ("threads",
// "4").
using SweepValues = QList<QPair<QString, QString>>;

// One row of the command table as the front end read it, cells trimmed. select and move are false
// when the cell is no truth value; move is also false where it has no meaning (an empty to, or a
// library row).
struct CommandRow {
    int record = 0; // the row's place in the table, from 1
    bool select = false;
    QString ext;
    QString option;
    QString doc;
    QString to;
    bool move = false;
    QString exe;
    QString from;
    QString sweep;  // the optional sweep cell: parameters and their values
    QString unpack; // the optional command that extracts the row's archive again
    // A row of a sweep: the values it runs with; {name} in exe, option, to and from stands for
    // them. Rows without a sweep keep their braces as written.
    bool swept = false;
    SweepValues parameters;
    // Why the row must not run (say, its line holds more cells than the header, so its cells
    // would be read shifted); empty for a sound row. Such a row gets a failure row instead.
    QString problem;

    bool runsInLibrary() const { return !to.isEmpty() && IsLibraryKeyword(exe); }
};

// The row of the given cells, as a front end reads it from its table. moveCell is read as a truth
// value and kept only where a move has a meaning.
CommandRow MakeCommandRow(int record, const QString& selectCell, const QString& ext,
                          const QString& option, const QString& doc, const QString& to,
                          const QString& moveCell, const QString& exe, const QString& from);
