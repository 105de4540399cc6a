// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"

#include <QHash>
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

// The lookups of many rows against one folder: each distinct program word and library keyword is
// looked up once, as a table of thousands of rows names a few programs (a lookup walks PATH, a
// library's tries the loader).
class ProgramLookups {
public:
    ProgramLookups(QString folderPath, QString folderName, QString programFolder,
                   platform::ArchiverLibraries& libraries);

    ProgramLookup Of(const CommandRow& row);

private:
    QString ProgramWord(const CommandRow& row);

    QString m_folderPath;
    QString m_folderName;
    QString m_programFolder;
    platform::ArchiverLibraries& m_libraries;
    QHash<QString, QString> m_wordOfExe;       // exe cell -> its first word, when it has one
    QHash<QString, ProgramLookup> m_programs;  // by the program's word
    QHash<QString, ProgramLookup> m_libraryOf; // by the keyword
};

ProgramLookup LookUpProgram(const CommandRow& row, const QString& folderPath,
                            const QString& folderName, const QString& programFolder,
                            platform::ArchiverLibraries& libraries);
