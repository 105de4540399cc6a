// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/row_listing.h"

#include "report/result_texts.h"
#include "run/program_lookup.h"

#include <QStringList>

#include <algorithm>

QString RowListing(const QList<CommandRow>& rows, const QList<SweepParameter>& sweeps,
                   const MeasurePlan& plan, const QString& folderPath, const QString& folderName,
                   const QString& programFolder, platform::ArchiverLibraries& libraries) {
    int extWidth = QStringLiteral("ext").size();
    for (const CommandRow& row : rows)
        extWidth = std::max<int>(extWidth, row.ext.size());
    const int recordWidth = std::max<int>(3, QString::number(rows.size()).size());
    const auto line = [&](const QString& record, const QString& selected, const QString& ext,
                          const QString& found, const QString& program) {
        return record.rightJustified(recordWidth) + QStringLiteral("  ") +
               selected.leftJustified(6) + QStringLiteral("  ") + ext.leftJustified(extWidth) +
               QStringLiteral("  ") + found.leftJustified(5) + QStringLiteral("  ") + program +
               u'\n';
    };

    QString text = line(QStringLiteral("row"), QStringLiteral("select"), QStringLiteral("ext"),
                        QStringLiteral("found"), QStringLiteral("program"));
    ProgramLookups lookups(folderPath, folderName, programFolder, libraries);
    const int cpus = OnlineCpus();
    qint64 selectedRows = 0;
    qint64 rowsToRun = 0;
    for (const CommandRow& row : rows) {
        // The row as it runs: a sweep's rows, or the row itself.
        const QList<CommandRow> expanded = ExpandSweeps({row}, sweeps, cpus);
        const CommandRow& first = expanded.first();
        const ProgramLookup lookup = lookups.Of(first);
        QString program = lookup.library ? QStringLiteral("library %1").arg(lookup.name)
                          : lookup.found ? lookup.path
                                         : lookup.name;
        if (program.isEmpty())
            program = QStringLiteral("-");
        if (!row.problem.isEmpty())
            program += QStringLiteral("  (malformed row: its value count differs from the "
                                      "header's; not run)");
        else if (!first.problem.isEmpty())
            program += QStringLiteral("  (malformed sweep: %1; not run)").arg(first.problem);
        text += line(QString::number(row.record),
                     row.select ? QStringLiteral("yes") : QStringLiteral("no"),
                     row.ext.isEmpty() ? QStringLiteral("-") : row.ext,
                     lookup.found ? QStringLiteral("yes") : QStringLiteral("no"), program);
        if (first.swept && first.problem.isEmpty()) {
            QStringList values;
            for (const CommandRow& one : expanded)
                values << ParametersText(one.parameters);
            text += QString(recordWidth, u' ') + QStringLiteral("  sweep: %1 rows: %2\n")
                                                     .arg(expanded.size())
                                                     .arg(values.join(QStringLiteral(", ")));
        }
        if (row.select) {
            ++selectedRows;
            rowsToRun += expanded.size();
        }
    }
    text += QStringLiteral("selected: %1 table rows, %2 rows to run, %3 runs (%4 each)\n")
                .arg(selectedRows)
                .arg(rowsToRun)
                .arg(plan.TotalRuns(rowsToRun))
                .arg(plan.RunsPerRow());
    return text;
}
