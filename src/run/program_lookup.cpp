// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/program_lookup.h"

#include "run/command_line.h"

#include "platform/archiver_library.h"
#include "platform/process_runner.h"

ProgramLookups::ProgramLookups(QString folderPath, QString folderName, QString programFolder,
                               platform::ArchiverLibraries& libraries)
    : m_folderPath(std::move(folderPath)), m_folderName(std::move(folderName)),
      m_programFolder(std::move(programFolder)), m_libraries(libraries) {}

ProgramLookup ProgramLookups::Of(const CommandRow& row) {
    if (row.runsInLibrary()) {
        auto known = m_libraryOf.constFind(row.exe);
        if (known == m_libraryOf.constEnd()) {
            ProgramLookup lookup;
            lookup.library = true;
            lookup.name = row.exe;
            lookup.found = m_libraries.Find(row.exe, &lookup.error);
            known = m_libraryOf.insert(row.exe, lookup);
        }
        return *known;
    }
    const QString name = ProgramWord(row);
    auto known = m_programs.constFind(name);
    if (known == m_programs.constEnd()) {
        ProgramLookup lookup;
        lookup.name = name;
        lookup.path = platform::FindProgram(name, m_programFolder);
        lookup.found = !lookup.path.isEmpty();
        known = m_programs.insert(name, lookup);
    }
    return *known;
}

// The first word of the row's command. When the exe cell has words, the first of them, whatever
// the other cells hold: so a row is split into words only when its exe cell is new. The word does
// not depend on the archive's name, which only a run picks.
QString ProgramLookups::ProgramWord(const CommandRow& row) {
    // A sweep's values may name the program: the word is then one of the exe cell and its values.
    QString key = row.exe;
    if (row.swept && row.exe.contains(u'{'))
        for (const auto& [name, value] : row.parameters)
            key += QChar(0) + name + QChar(1) + value;
    const auto known = m_wordOfExe.constFind(key);
    if (known != m_wordOfExe.constEnd())
        return *known;
    CommandRow exeOnly;
    exeOnly.exe = row.exe;
    exeOnly.swept = row.swept;
    exeOnly.parameters = row.parameters;
    const QString word =
        BuildCommand(exeOnly, QString(), m_folderPath, m_folderName).words.value(0);
    if (!word.isEmpty()) {
        m_wordOfExe.insert(key, word);
        return word;
    }
    return BuildCommand(row, QString(), m_folderPath, m_folderName).words.value(0);
}

ProgramLookup LookUpProgram(const CommandRow& row, const QString& folderPath,
                            const QString& folderName, const QString& programFolder,
                            platform::ArchiverLibraries& libraries) {
    return ProgramLookups(folderPath, folderName, programFolder, libraries).Of(row);
}
