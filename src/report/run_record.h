// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"
#include "run/row_result.h"
#include "run/run_driver.h"

#include "platform/folder_census.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The machine a run was measured on, as far as it could be read; unknown values stay empty or -1.
struct MachineRecord {
    QString cpuModel;
    int cores = -1;          // logical processors online
    qint64 memoryBytes = -1; // physical memory
    QString kernel;          // "Linux 6.1.0-18-amd64"
    QString distribution;    // PRETTY_NAME of os-release: "Debian GNU/Linux 12 (bookworm)"
    QString cpuGovernor;     // the first processor's frequency governor: "performance", "powersave"
};

// The program a row ran, by its absolute path (archiver_version is its package's); empty for a
// library row and for a program that was never found.
inline QString RowProgramPath(const RowResult& result) {
    const QString program = result.argv.value(0);
    return !result.library && program.startsWith(u'/') ? program : QString();
}

// A program that the row's program ran in its turn: the compressor its tar runs (-J, -I "xz -9").
struct ProgramRecord {
    QString name;           // as the command names it: "xz"
    QString path;           // absolute, found through PATH as tar finds it; empty when not found
    QString packageVersion; // the owning Debian package's; empty when it cannot be told
};

// One executed row: the table's cells it came from, what it yielded, and the archiver's version
// (the owning Debian package's, empty when it cannot be told), and its compressor's.
struct RecordRow {
    CommandRow cells;
    RowResult result;
    QString archiverVersion;
    std::optional<ProgramRecord> compressor; // see CompressorProgram
};

// A whole run, as it is saved, exported, and opened again.
struct RunRecord {
    QString kalventoVersion; // "1.1"
    QDateTime date;          // when the run started, with its offset from UTC
    MachineRecord machine;
    QString folderName;           // the dropped folder's own name
    QString folderPath;           // its absolute path; empty in results saved before it was kept
    platform::FolderCensus input; // files and bytes are what the record keeps
    MeasurePlan plan;
    QList<RecordRow> rows;  // in the order the run reported them
    bool cancelled = false; // stopped (中止, a signal) before its rows all ran
};
