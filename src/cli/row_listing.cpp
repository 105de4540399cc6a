// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/row_listing.h"
#include "cli/cli_texts.h"
#include "common/terminal_width.h"

#include "report/result_texts.h"
#include "run/program_lookup.h"

#include <QStringList>

#include <algorithm>

// Builds the listing in one pass over the table after the column widths are fixed. Each row is
// expanded through its sweeps, and the first row of that expansion stands for it when the program
// is looked up and a malformed sweep is reported. The selected rows are counted along the way for
// the closing line. Nothing is run here.
QString RowListing(const QList<CommandRow>& rows, const QList<SweepParameter>& sweeps,
                   const MeasurePlan& plan, const QString& folderPath, const QString& folderName,
                   const QString& programFolder, platform::ArchiverLibraries& libraries) {
    const QString recordTitle = CliTexts::tr("row");
    const QString selectTitle = CliTexts::tr("select");
    const QString extTitle = CliTexts::tr("ext");
    const QString foundTitle = CliTexts::tr("found");
    const QString yes = CliTexts::tr("yes");
    const QString no = CliTexts::tr("no");
    int extWidth = TerminalWidth(extTitle);
    for (const CommandRow& row : rows)
        extWidth = std::max(extWidth, TerminalWidth(row.ext));
    // At least 3 wide, and wide enough for the number of rows: 1200 rows need 4.
    const int recordWidth =
        std::max<int>({3, TerminalWidth(recordTitle), int(QString::number(rows.size()).size())});
    const int selectWidth =
        std::max({TerminalWidth(selectTitle), TerminalWidth(yes), TerminalWidth(no)});
    const int foundWidth =
        std::max({TerminalWidth(foundTitle), TerminalWidth(yes), TerminalWidth(no)});
    // Header and rows both go through this one function, so their columns stay in line. The
    // program comes last and unpadded, as paths can be of any length.
    const auto line = [&](const QString& record, const QString& selected, const QString& ext,
                          const QString& found, const QString& program) {
        return PaddedLeft(record, recordWidth) + QStringLiteral("  ") +
               PaddedRight(selected, selectWidth) + QStringLiteral("  ") +
               PaddedRight(ext, extWidth) + QStringLiteral("  ") + PaddedRight(found, foundWidth) +
               QStringLiteral("  ") + program + u'\n';
    };

    QString text = line(recordTitle, selectTitle, extTitle, foundTitle, CliTexts::tr("program"));
    // One object serves the lookups of all rows, so it is made before the loop.
    ProgramLookups lookups(folderPath, folderName, programFolder, libraries);
    const int cpus = OnlineCpus();
    qint64 selectedRows = 0;
    qint64 rowsToRun = 0;
    for (const CommandRow& row : rows) {
        // The row as it runs: a sweep's rows, or the row itself.
        const QList<CommandRow> expanded = ExpandSweeps({row}, sweeps, cpus);
        // Relies on the expansion giving at least one row, also for a row without a sweep or with
        // a malformed one.
        const CommandRow& first = expanded.first();
        const ProgramLookup lookup = lookups.Of(first);
        QString program = lookup.library ? CliTexts::tr("library %1").arg(lookup.name)
                          : lookup.found ? lookup.path
                                         : lookup.name;
        if (program.isEmpty())
            program = QStringLiteral("-");
        // The table row's own problem is told first; a sweep's problem is told only when the row
        // itself is well formed.
        if (!row.problem.isEmpty())
            program += CliTexts::tr("  (malformed row: its value count differs from the "
                                    "header's; not run)");
        else if (!first.problem.isEmpty())
            program += CliTexts::tr("  (malformed sweep: %1; not run)").arg(first.problem);
        text += line(QString::number(row.record), row.select ? yes : no,
                     row.ext.isEmpty() ? QStringLiteral("-") : row.ext, lookup.found ? yes : no,
                     program);
        if (first.swept && first.problem.isEmpty()) {
            QStringList values;
            for (const CommandRow& one : expanded)
                values << ParametersText(one.parameters);
            // The indent and the two spaces put "sweep:" under the select column. The values are
            // filled in last, so a percent sign in them is not taken for a place to fill.
            text += QString(recordWidth, u' ') + CliTexts::tr("  sweep: %1 rows: %2\n")
                                                     .arg(expanded.size())
                                                     .arg(values.join(QStringLiteral(", ")));
        }
        // A selected row with a sweep of 3 and one without count as 2 table rows and 4 rows to
        // run.
        if (row.select) {
            ++selectedRows;
            rowsToRun += expanded.size();
        }
    }
    text += CliTexts::tr("selected: %1 table rows, %2 rows to run, %3 runs (%4 each)\n")
                .arg(selectedRows)
                .arg(rowsToRun)
                .arg(plan.TotalRuns(rowsToRun))
                .arg(plan.RunsPerRow());
    return text;
}
