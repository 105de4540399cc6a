// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/program_lookup.h"

#include "run/command_line.h"

#include "platform/archiver_library.h"
#include "platform/process_runner.h"

ProgramLookup LookUpProgram(const CommandRow& row, const QString& folderPath,
                            const QString& folderName, const QString& programFolder,
                            platform::ArchiverLibraries& libraries) {
    ProgramLookup lookup;
    if (row.runsInLibrary()) {
        lookup.library = true;
        lookup.name = row.exe;
        lookup.found = libraries.Find(row.exe, &lookup.error);
        return lookup;
    }
    // The program's word does not depend on the archive's name, which only a run picks.
    lookup.name = BuildCommand(row, QString(), folderPath, folderName).words.value(0);
    lookup.path = platform::FindProgram(lookup.name, programFolder);
    lookup.found = !lookup.path.isEmpty();
    return lookup;
}
