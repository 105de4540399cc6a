#pragma once

#include <QString>

#include <optional>

class CSVDBS;
class CellValue;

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
} // namespace column

// A cell read as a truth value: "True"/"False" in any letter case, or a number (zero is false).
// Anything else (an empty cell included) is no truth value.
std::optional<bool> ToTruthValue(const CellValue& value);

// The archiver library keywords, compared exactly: "Unlha", "zip", "cab".
bool IsLibraryKeyword(const QString& exe);

// One row of the command table, read from the table's current record. select and move are false
// when the cell is no truth value; move is also false where it has no meaning (an empty to, or a
// library row).
struct CommandRow {
    bool select = false;
    QString ext;
    QString option;
    QString doc;
    QString to;
    bool move = false;
    QString exe;
    QString from;

    bool runsInLibrary() const { return !to.isEmpty() && IsLibraryKeyword(exe); }
};

CommandRow ReadCommandRow(const CSVDBS& table);

// How many rows of the table have select true; the cursor is left where it was.
int CountSelectedRows(const CSVDBS& table);
