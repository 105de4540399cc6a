// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/command_rows.h"

#include "table/csvdbs.h"

#include <QCoreApplication>

#include <QStringList>
#include <algorithm>

// Turns the stored command table into rows a run can execute, then picks those to run.
// ReadCommandRows looks its columns up by name for each record, hands the cells to MakeCommandRow
// and marks a row whose value count differs from the header's. SelectRows takes such a list and
// keeps the selected rows, narrowed to the requested formats. It answers with rows or with a
// problem, not with both.
QList<CommandRow> ReadCommandRows(const CSVDBS& table) {
    // The order is tied to the cell indexes below: the first eight go to MakeCommandRow, then
    // cells[8] is the sweep and cells[9] the unpack text.
    static const QStringList names = {column::Select, column::Ext,   column::Option, column::Doc,
                                      column::To,     column::Move,  column::Exe,    column::From,
                                      column::Sweep,  column::Unpack};
    const QStringList fields = table.GetFieldList();

    QList<CommandRow> rows;
    const int records = table.RecordCount();
    // Records count from 1, and the same number is passed on to MakeCommandRow.
    for (int r = 1; r <= records; ++r) {
        QStringList cells;
        // A column the header lacks reads as nothing (GetField would answer "False").
        for (const QString& name : names)
            cells.append(table.FindField(name, r).value_or(CellValue(QString())).toText());
        CommandRow row = MakeCommandRow(r, cells[0], cells[1], cells[2], cells[3], cells[4],
                                        cells[5], cells[6], cells[7]);
        row.sweep = cells[8];
        row.unpack = cells[9];
        // A value that held the separator shifted every cell after it: such a row is not run.
        const int cellCount = table.CellCount(r);
        // Too few values count as well as too many: under a header of 10 columns, records of 9 and
        // of 11 both get a problem.
        if (cellCount != fields.size())
            row.problem =
                table.HoldsLineFeed(r)
                    ? QCoreApplication::translate(
                          "CommandRows",
                          "この行には値が %1 個あり、見出しの %2 列と合いません（行末が CR LF の"
                          "ファイルに、LF だけで終わる行が足されていませんか。その行は前の行に"
                          "続けて読まれます）。実行しません。")
                          .arg(cellCount)
                          .arg(fields.size())
                    : QCoreApplication::translate(
                          "CommandRows", "この行には値が %1 個あり、見出しの %2 列と合いません"
                                         "（値にカンマが含まれていませんか）。実行しません。")
                          .arg(cellCount)
                          .arg(fields.size());
        rows.append(row);
    }
    return rows;
}

RowSelection SelectRows(const QList<CommandRow>& rows, const QStringList& formats) {
    RowSelection selection;
    for (const CommandRow& row : rows)
        if (row.select && (formats.isEmpty() || formats.contains(row.ext)))
            selection.rows << row;
    for (const QString& format : formats) {
        // Looks only at rows already selected, with an exact, case-sensitive match.
        const bool any = std::any_of(selection.rows.begin(), selection.rows.end(),
                                     [&](const CommandRow& row) { return row.ext == format; });
        if (!any) {
            // One format without a row empties the whole selection, so the formats that did match
            // are not run alone.
            selection.rows.clear();
            selection.problem = RowSelection::Problem::FormatWithoutRow;
            selection.format = format;
            return selection;
        }
    }
    // Reached empty only when no formats were asked for, since each one asked for has matched a
    // row by now.
    if (selection.rows.isEmpty())
        selection.problem = RowSelection::Problem::NothingSelected;
    return selection;
}
