// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"

#include <QString>
#include <QStringList>

// A row's command, both as the argument vector that runs and as the line the results show.
struct ArchiverCommand {
    QStringList words; // program (as written in exe) first, then its arguments; library rows:
                       // the arguments only
    QString shown;     // the command line as the columns assemble it, placeholders expanded
};

// Builds the command of a row: exe, option and from are split into words (double quotes group
// words), placeholders are expanded inside each word, and archivePath goes in as one word.
// Library rows: option, archive path, from. Program rows with a to template: exe, option, archive
// path, from. Program rows without: exe, option, from. One space between the parts in shown, even
// where a part is empty. A library row's shown line is what the library gets: its words joined by
// one space, a word with a space or a double quote in double quotes (a quote inside as \").
ArchiverCommand BuildCommand(const CommandRow& row, const QString& archivePath,
                             const QString& folderPath, const QString& folderName);
