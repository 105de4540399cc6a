#pragma once

#include "command_table.h"
#include "compress_job.h"
#include "row_result.h"

#include "folder_census.h"
#include "process_runner.h"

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
    // The row about to run: ordinal counts the run's rows from 1, of rowCount.
    virtual void RowStarted(int ordinal, int rowCount, const QString& commandLine) = 0;
    // One executed row, also a failed one.
    virtual void RowFinished(const RowResult& result) = 0;
};

struct RunOptions {
    QString programFolder; // where bare program names and the libraries are looked up first
    QString launcherPath;  // our launcher; empty: platform::DefaultLauncherPath()
    int waitLimitMs = platform::kArchiverWaitLimitMs;
    void* window = nullptr; // handed to the archiver libraries
    // Runs on the run's thread after a row's size is read and before it is reported; a front end
    // sets it to add what it checks of the archive. The run itself knows nothing of it.
    std::function<void(RowResult& result, const CompressJob& job)> afterRow;
};

struct RunContext {
    RunObserver& observer;
    platform::ArchiverLibraries& libraries;
    platform::CancelToken* cancel = nullptr;
    RunOptions options;
};

// Runs the rows whose select is true, in the list's order, against job.FolderPath (whose bare
// name is job.FolderName), one after the other, all program rows through one launcher. Every
// executed row is reported through the observer, also a failed one; a cancel ends the run after
// the row it stopped. Returns the number of executed rows. The process's current directory is not
// changed.
int RunAllCommands(CompressJob& job, const QList<CommandRow>& rows, RunContext& context);
