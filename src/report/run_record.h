// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"
#include "run/row_result.h"
#include "run/run_driver.h"

#include "platform/folder_census.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The machine a run was measured on, as far as it could be read; unknown values stay empty or -1.
struct MachineRecord {
    QString cpuModel;
    int cores = -1;          // logical processors online
    qint64 memoryBytes = -1; // physical memory
    QString kernel;          // "Linux 6.1.0-18-amd64"
    QString distribution;    // PRETTY_NAME of os-release: "Debian GNU/Linux 12 (bookworm)"
    QString cpuGovernor;     // the first processor's frequency governor: "performance", "powersave"
};

// One executed row: the table's cells it came from, what it yielded, and the archiver's version
// (the owning Debian package's, empty when it cannot be told).
struct RecordRow {
    CommandRow cells;
    RowResult result;
    QString archiverVersion;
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
