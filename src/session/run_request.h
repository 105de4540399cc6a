// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/process_runner.h"
#include "run/command_table.h"
#include "run/measure_plan.h"
#include "run/sweep.h"

#include <QList>
#include <QString>

// One run as a front end asks for it: the folder, the rows, how each is measured and checked, and
// the limits. Everything a run needs; the session makes the rest.
struct RunRequest {
    QString folderPath;     // the folder to archive: absolute and clean
    QList<CommandRow> rows; // the rows to run, in their order (see SelectRows)
    MeasurePlan plan;
    // Values for the sweeps' parameters, given by the front end (kalvento-cli --sweep): in every
    // row whose cells hold {name}, they take the place of the row's own (see ExpandSweeps).
    QList<SweepParameter> sweeps;
    bool verify = true; // each archive read back and compared with the folder after its row
    // Each row's archive removed once it is measured and checked, unless the row failed or a
    // check found it wrong (see ArchiveMayGo); by default every archive stays.
    bool removeArchives = false;
    int waitLimitMs = platform::kArchiverWaitLimitMs; // one archiver's time limit

    QString programFolder;  // where bare program names and the libraries are looked up first
    QString launcherPath;   // our launcher; empty: the one installed beside the program
    void* window = nullptr; // handed to the archiver libraries
};
