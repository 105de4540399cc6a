#pragma once

#include "compress_job.h"

#include "process_runner.h"

#include <QString>

class CSVDBS;
namespace platform {
class ArchiverLibraries;
class CancelToken;
} // namespace platform

// What a front end (the window, or a command line) learns of a run. The calls come from the thread
// that runs RunAllCommands; a window forwards them to its own thread.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // The row about to run: ordinal counts the selected rows from 1, of selectedCount.
    virtual void RowStarted(int ordinal, int selectedCount, const CompressJob& job) = 0;
    // One executed row: Ext, CommandLine, SizeText, TimeText and Outcome (shownPath, failure)
    // are filled; job.ResultRow is the row the result goes to.
    virtual void AddResultRow(const CompressJob& job) = 0;
};

struct RunOptions {
    QString programFolder; // where bare program names and the libraries are looked up first
    QString launcherPath;  // our launcher; empty: platform::DefaultLauncherPath()
    QString logFolder;     // where the archivers' output goes; empty: a temporary folder
    int waitLimitMs = platform::kArchiverWaitLimitMs;
    void* window = nullptr; // handed to the archiver libraries
};

struct RunContext {
    CSVDBS& table;
    RunObserver& observer;
    platform::ArchiverLibraries& libraries;
    platform::CancelToken* cancel = nullptr;
    RunOptions options;
};

// Runs every selected row of the command table, in file order, against job.FolderPath, one after
// the other. Every executed row gets its result through the observer, also a failed one. Returns
// the number of executed rows. The process's current directory is not changed.
int RunAllCommands(CompressJob& job, RunContext& context);
