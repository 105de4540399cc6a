// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/record_text.h"

#include "cli/cli_texts.h"
#include "cli/result_table.h"
#include "report/clock_check.h"

// Turns a whole run record into printable text in two passes: the first collects the rows' cells,
// from which the table takes its column widths, and the second prints the results in those widths.
// The clock note goes last, and is empty when it does not apply.
QString ClockNote(const RunRecord& record) {
    if (!ClockMayHaveMoved(record))
        return QString();
    return CliTexts::tr("note: the processor's frequency governor is %1 and some rows' times "
                        "spread by more than %2%: the clock may have moved\n")
        .arg(record.machine.cpuGovernor)
        .arg(kHighSpread * 100);
}

QString RecordText(const RunRecord& record) {
    QList<CommandRow> rows;
    for (const RecordRow& row : record.rows) {
        rows << row.cells;
        // Saved before the unpack cell was kept, a row's own extraction still tells of it.
        if (row.result.unpack && rows.last().unpack.isEmpty())
            rows.last().unpack = row.result.unpack->commandLine;
    }
    // Needs the unpack cells filled in above: they decide whether the table has unpack columns.
    const ResultTable table = ResultTable::For(rows);
    // -1 is what RowLine takes for a size not known.
    const qint64 inputBytes = record.input.readable ? record.input.bytes : -1;
    QString text =
        ResultTable::InputLine(record.folderName, record.input) + u'\n' + table.HeaderLine();
    for (const RecordRow& row : record.rows)
        text += table.RowLine(row.result, inputBytes);
    return text + ClockNote(record);
}
