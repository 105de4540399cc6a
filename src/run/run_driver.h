// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"
#include "run/compress_job.h"
#include "run/measure_plan.h"
#include "run/row_result.h"

#include "platform/folder_census.h"
#include "platform/process_runner.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class ArchiverLibraries;
class CancelToken;
} // namespace platform

// What a front end (the window, or a command line) learns of a run. The calls come from the thread
// that runs RunAllCommands; a window forwards them to its own thread.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // The dropped folder as counted before the first row.
    virtual void InputMeasured(const platform::FolderCensus& census) { (void)census; }
    // Before the first row: the rows that will run and all their runs, warm-ups included.
    virtual void Planned(int rowCount, qint64 runCount) { (void)rowCount, (void)runCount; }
    // A row's command about to run: ordinal counts the run's rows from 1, of rowCount; sample
    // counts its runs from 1, of samples (warm-ups included).
    virtual void RowStarted(int ordinal, int rowCount, const QString& commandLine) = 0;
    virtual void SampleStarted(int ordinal, int sample, int samples) {
        (void)ordinal, (void)sample, (void)samples;
    }
    // One executed row, also a failed one.
    virtual void RowFinished(const RowResult& result) = 0;
    // Before the first row: folders an earlier run, ended before it could remove them, left
    // beside the dropped folder from its rows' extractions. They are not touched.
    virtual void LeftBehind(const QStringList& folders) { (void)folders; }
};

struct RunOptions {
    QString programFolder; // where bare program names and the libraries are looked up first
    QString launcherPath;  // our launcher; empty: platform::DefaultLauncherPath()
    int waitLimitMs = platform::kArchiverWaitLimitMs;
    void* window = nullptr; // handed to the archiver libraries
    MeasurePlan plan;       // taken within its bounds
    // Each row's archive goes once the row is reported, after afterRow has checked it, when the
    // row succeeded and nothing found it wrong (see RemoveMeasuredArchive).
    bool removeArchives = false;
    // Runs on the run's thread after a row's size is read and before it is reported; a front end
    // sets it to add what it checks of the archive. The run itself knows nothing of it.
    std::function<void(RowResult& result, const CompressJob& job)> afterRow;
    // Compares a folder a row's unpack command extracted into with the dropped folder, before the
    // folder goes; unset: not compared.
    std::function<Verification(const QString& tree)> checkTree;
};

struct RunContext {
    RunObserver& observer;
    platform::ArchiverLibraries& libraries;
    platform::CancelToken* cancel = nullptr;
    RunOptions options;
};

// Runs the rows whose select is true, in the list's order, against job.FolderPath (whose bare
// name is job.FolderName), one after the other, all program rows through one launcher; each row
// warmup + repeats times, the rows taking turns unless interleave is off. A row's names are
// picked once; before each further run the previous run's archive goes. Every executed row is
// reported through the observer once its runs are done, also a failed one; a failed run ends its
// row's repeats; a cancel ends the run, and rows that ran at least once are still reported.
// Returns the number of executed rows. The process's current directory is not changed.
int RunAllCommands(const CompressJob& job, const QList<CommandRow>& rows, RunContext& context);
