// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/command_table.h"

// Reads cells of the command table and builds a row from them. Words are tried before numbers, so
// "2" and "-1" are true, "0.0" is false, and an empty cell gives no value, which MakeCommandRow
// takes as false.
std::optional<bool> ToTruthValue(const QString& cell) {
    const QString text = cell.trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    if (isNumber)
        return number != 0.0;
    return std::nullopt;
}

// Case counts here, unlike in ToTruthValue: "Zip" is not a keyword and is treated as a program.
bool IsLibraryKeyword(const QString& exe) {
    return exe == QLatin1String("Unlha") || exe == QLatin1String("zip") ||
           exe == QLatin1String("cab");
}

CommandRow MakeCommandRow(int record, const QString& selectCell, const QString& ext,
                          const QString& option, const QString& doc, const QString& to,
                          const QString& moveCell, const QString& exe, const QString& from) {
    CommandRow row;
    row.record = record;
    row.select = ToTruthValue(selectCell).value_or(false);
    row.ext = ext;
    row.option = option;
    row.doc = doc;
    row.to = to;
    // to and exe must be in place before move is worked out, because runsInLibrary reads both.
    row.exe = exe;
    row.from = from;
    // Only a program row with an output template makes an archive inside the folder to move.
    row.move = ToTruthValue(moveCell).value_or(false) && !to.isEmpty() && !row.runsInLibrary();
    return row;
}
