#include "run_driver.h"

#include "command_line.h"
#include "command_table.h"
#include "invocation.h"
#include "output_naming.h"

#include "cancel_token.h"
#include "csvdbs.h"

#include <QTemporaryDir>

namespace {

bool Cancelled(const RunContext& context) {
    return context.cancel && context.cancel->IsCancelled();
}

// Picks the row's names, assembles its command and runs it on its route.
void RunRow(CompressJob& job, const CommandRow& row, int ordinal, int selectedCount,
            RunContext& context) {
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
    job.Outcome = RowOutcome();
    context.observer.RowStarted(ordinal, selectedCount, job);
    if (row.runsInLibrary())
        RunArchiverDll(job, row, command, context);
    else
        RunArchiverProgram(job, row, command, context);
}

} // namespace

int RunAllCommands(CompressJob& job, RunContext& context) {
    // The archivers' output goes to a folder of the run's own, never into the dropped folder.
    QTemporaryDir logs;
    RunContext runContext = context;
    if (runContext.options.logFolder.isEmpty() && logs.isValid())
        runContext.options.logFolder = logs.path();

    CSVDBS& table = context.table;
    const int selectedCount = CountSelectedRows(table);
    table.FirstRecord();
    const int rowCount = table.RecordCount();
    int executed = 0;
    for (int i = 0; i < rowCount && !Cancelled(context); ++i) {
        const CommandRow row = ReadCommandRow(table);
        job.MovedPath = job.FolderPath + u'.' + row.ext;
        if (row.select) {
            ++executed;
            RunRow(job, row, executed, selectedCount, runContext);
            if (job.Outcome.status == RowOutcome::Status::Cancelled)
                break;
        }
        table.NextRecord();
    }
    return executed;
}
