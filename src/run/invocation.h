// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_line.h"
#include "run/command_table.h"
#include "run/compress_job.h"
#include "run/output_naming.h"
#include "run/row_result.h"

#include "platform/folder_names.h"
#include "platform/name_reservations.h"
#include "platform/process_runner.h"

#include <QHash>

struct RunContext;

// What the rows of one run share: one launcher for all program rows, the programs found so far
// (PATH does not change during a run, and a lookup costs more than the launch of `true`), and the
// names in and beside the folder, read again only when they changed, with what the name picks
// learnt of them.
struct RunResources {
    explicit RunResources(const QString& launcherPath) : launcher(launcherPath) {}
    platform::Launcher launcher;
    QHash<QString, QString> programs; // name as written -> absolute path
    platform::FolderNames folderNames;
    NumberHints numberHints;
    platform::NameReservations reservations; // released when the run ends
};

// Whether a program the launcher ran exited with 0.
inline bool EndedWell(const platform::ProcessResult& process) {
    return process.end == platform::ProcessResult::End::Exited && process.exitCode == 0;
}
// How it ended, in the words of a row's detail; empty for an exit with 0.
QString EndDetail(const platform::ProcessResult& process, int waitLimitMs);

// The program's own figures from the launcher's report, into a row's result or its extraction's.
template <typename Result>
void TakeFigures(Result& result, const platform::ProcessResult& process) {
    result.wallNs = process.wallNs;
    result.userCpuUs = process.userCpuUs;
    result.sysCpuUs = process.sysCpuUs;
    result.peakRssKb = process.peakRssKb;
    result.exitCode = process.end == platform::ProcessResult::End::Exited ? process.exitCode : -1;
    result.termSignal = process.termSignal;
}

// The absolute path of a program as a command names it, looked up once a run.
QString FindProgramOnce(const QString& name, const RunContext& context, RunResources& resources);

// Runs one row's command and measures it; a program row's archive is moved beside the folder when
// the row asks for it. What was measured and found comes back; the driver reports it.
RowResult RunArchiverDll(CompressJob& job, const ArchiverCommand& command, RunContext& context);
RowResult RunArchiverProgram(CompressJob& job, const CommandRow& row,
                             const ArchiverCommand& command, RunContext& context,
                             RunResources& resources);
