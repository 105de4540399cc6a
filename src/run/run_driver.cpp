#include "run_driver.h"

#include "command_line.h"
#include "invocation.h"
#include "output_naming.h"

#include "cancel_token.h"

#include <algorithm>

namespace {

bool Cancelled(const RunContext& context) {
    return context.cancel && context.cancel->IsCancelled();
}

// Picks the row's names, assembles its command and runs it on its route.
RowResult RunRow(CompressJob& job, const CommandRow& row, int ordinal, int rowCount,
                 RunContext& context, RunResources& resources) {
    job.Ext = row.ext;
    if (!row.to.isEmpty()) {
        ExpandOutputBase(job, row);
        job.Suffixed = false;
        if (row.move)
            PickNameForMove(job, row);
        else
            PickFreeName(job, row);
        job.Exe = row.exe;
    } else {
        job.ArchivePath = job.MovedPath;
        job.OutputBase.clear();
    }
    const ArchiverCommand command =
        BuildCommand(row, job.ArchivePath, job.FolderPath, job.FolderName);
    job.CommandLine = command.shown;
    context.observer.RowStarted(ordinal, rowCount, job.CommandLine);

    RowResult result;
    if (!row.problem.isEmpty()) {
        result.status = RowResult::Status::BadRow;
        result.detail = row.problem;
        result.shownPath = row.move ? job.MovedPath : job.ArchivePath;
    } else if (row.runsInLibrary()) {
        result = RunArchiverDll(job, command, context);
    } else {
        result = RunArchiverProgram(job, row, command, context, resources);
    }
    result.ordinal = ordinal;
    result.ext = row.ext;
    result.library = row.runsInLibrary();
    if (result.library)
        result.argv = command.words;
    result.commandLine = command.shown;
    return result;
}

} // namespace

int RunAllCommands(CompressJob& job, const QList<CommandRow>& rows, RunContext& context) {
    context.observer.InputMeasured(platform::TakeFolderCensus(job.FolderPath));
    const int rowCount = static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const CommandRow& row) { return row.select; }));
    // One launcher for the whole run: each program row costs a fork and an exec, no more.
    RunResources resources(context.options.launcherPath);
    int executed = 0;
    for (const CommandRow& row : rows) {
        if (Cancelled(context))
            break;
        job.MovedPath = job.FolderPath + u'.' + row.ext;
        if (!row.select)
            continue;
        ++executed;
        RowResult result = RunRow(job, row, executed, rowCount, context, resources);
        if (context.options.afterRow)
            context.options.afterRow(result, job);
        context.observer.RowFinished(result);
        if (result.status == RowResult::Status::Cancelled)
            break;
    }
    return executed;
}
