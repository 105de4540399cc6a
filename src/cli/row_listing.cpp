// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/row_listing.h"

#include "run/program_lookup.h"

#include <QStringList>

#include <algorithm>

QString RowListing(const QList<CommandRow>& rows, const QString& folderPath,
                   const QString& folderName, const QString& programFolder,
                   platform::ArchiverLibraries& libraries) {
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
    for (const CommandRow& row : rows) {
        const ProgramLookup lookup = lookups.Of(row);
        QString program = lookup.library ? QStringLiteral("library %1").arg(lookup.name)
                          : lookup.found ? lookup.path
                                         : lookup.name;
        if (program.isEmpty())
            program = QStringLiteral("-");
        if (!row.problem.isEmpty())
            program += QStringLiteral("  (malformed row: its value count differs from the "
                                      "header's; not run)");
        text += line(QString::number(row.record),
                     row.select ? QStringLiteral("yes") : QStringLiteral("no"),
                     row.ext.isEmpty() ? QStringLiteral("-") : row.ext,
                     lookup.found ? QStringLiteral("yes") : QStringLiteral("no"), program);
    }
    return text;
}
