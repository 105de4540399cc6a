// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"

#include <QString>

namespace platform {
class ArchiverLibraries;
}

// What a row would run, found before any run the way the run finds it: a program row's program
// (the first word of its command, placeholders expanded) by platform::FindProgram from the program
// folder; a library row's library and its entry.
struct ProgramLookup {
    bool library = false; // name is the library's keyword
    QString name;         // the program as its command names it, or the keyword
    QString path;         // program rows: the absolute path found; empty when not found
    bool found = false;
    QString error; // library rows: why the library cannot be used
};

ProgramLookup LookUpProgram(const CommandRow& row, const QString& folderPath,
                            const QString& folderName, const QString& programFolder,
                            platform::ArchiverLibraries& libraries);
