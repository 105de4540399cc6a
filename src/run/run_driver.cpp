// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/run_driver.h"

#include "run/archive_removal.h"
#include "run/command_line.h"
#include "run/invocation.h"
#include "run/output_naming.h"
#include "run/repeat_plan.h"
#include "run/unpack_step.h"

#include "platform/cancel_token.h"
#include "platform/page_cache.h"

#include <algorithm>

namespace {

// A run without a token can never be cancelled: the null pointer reads as "not cancelled".
bool Cancelled(const RunContext& context) {
    return context.cancel && context.cancel->IsCancelled();
}

// Picks the row's names (once per row), assembles its command.
ArchiverCommand NameRow(CompressJob& job, const CommandRow& row, RunResources& resources) {
    // Ext is set before any name is picked, and the command is built last, because BuildCommand
    // takes the path that the branches below leave in ArchivePath.
    job.Ext = row.ext;
    if (!row.to.isEmpty()) {
        ExpandOutputBase(job, row);
        job.Suffixed = false;
        // The picker works on the run's one set of listings, hints and reservations, so every row
        // picks against the state the rows before it left.
        NamePicking picking{resources.folderNames, resources.numberHints, resources.reservations};
        if (row.move)
            PickNameForMove(job, row, picking);
        else
            PickFreeName(job, row, picking);
        job.Exe = row.exe;
    } else {
        // A row with an empty "to" cell picks no name: its archive is expected at MovedPath, which
        // the job must already hold here.
        job.ArchivePath = job.MovedPath;
        job.OutputBase.clear();
    }
    const ArchiverCommand command =
        BuildCommand(row, job.ArchivePath, job.FolderPath, job.FolderName);
    job.CommandLine = command.shown;
    return command;
}

// One run of the row's command on its route.
RowResult RunOnce(PlannedRow& planned, RunContext& context, RunResources& resources) {
    const CommandRow& row = *planned.row;
    RowResult result;
    // Tested before the route, so a row with a problem starts neither a library call nor a program
    // and only carries its text.
    if (!row.problem.isEmpty()) {
        result.status = RowResult::Status::BadRow;
        result.detail = row.problem;
        result.shownPath = row.move ? planned.job.MovedPath : planned.job.ArchivePath;
    } else if (row.runsInLibrary()) {
        result = RunArchiverDll(planned.job, planned.command, context);
    } else {
        result = RunArchiverProgram(planned.job, row, planned.command, context, resources);
    }
    // The branches above may assign result as a whole, so the row's identity is filled in after
    // them; set earlier, it would be lost.
    result.ordinal = planned.ordinal;
    result.tableRow = row.record;
    result.ext = row.ext;
    result.parameters = row.parameters;
    result.library = row.runsInLibrary();
    if (result.library)
        result.argv = planned.command.words;
    result.commandLine = planned.command.shown;
    return result;
}

void TakeSample(PlannedRow& planned, RunContext& context, RunResources& resources, int rowCount) {
    // Only the first sample picks names and builds the command. Later samples reuse both, so the
    // previous archive has to go before the command writes to the same path again.
    if (planned.samplesTaken > 0)
        RemovePreviousArchive(planned);
    else
        planned.command = NameRow(planned.job, *planned.row, resources);
    // A cold cache is needed for each sample, since the run before it has just read the folder;
    // the warm cache is filled once, in RunAllCommands.
    if (context.options.plan.cache == CacheState::Cold)
        platform::DropFolderFromPageCache(planned.job.FolderPath);
    const int sample = planned.samplesTaken + 1;
    context.observer.SampleStarted(planned.ordinal, sample, planned.samplesWanted);
    context.observer.RowStarted(planned.ordinal, rowCount, planned.command.shown);
    RowResult result = RunOnce(planned, context, resources);
    // Samples count from 1: with 1 warm-up and 4 runs wanted, sample 1 is the warm-up and 2 to 4
    // count.
    const bool warmup = sample <= planned.warmups;
    AddSample(planned, std::move(result), warmup);
    planned.archiveLeft = planned.result.archiveMade
                              ? platform::IdentityOf(planned.result.archivePath)
                              : platform::FileIdentity();
    // The archiver's own extraction follows each counted compression that made an archive; the
    // first one is compared with the folder.
    const bool extracted = planned.unpack.has_value();
    // UnpackOnce creates planned.unpack, so !extracted asks for the comparison just once, and a
    // failed extraction kept there stops the later ones.
    if (!warmup && !planned.result.failed() && !planned.row->unpack.isEmpty() &&
        !planned.result.archivePath.isEmpty() && !(extracted && planned.unpack->failed()) &&
        !Cancelled(context))
        UnpackOnce(planned, !extracted, context, resources);
}

// The order matters: the result is finished before afterRow adds to it, the archive outlives
// afterRow, and the observer hears last.
void Report(PlannedRow& planned, RunContext& context) {
    FinishRow(planned);
    if (context.options.afterRow)
        context.options.afterRow(planned.result, planned.job);
    // Measured, extracted and checked: nothing needs the archive any more.
    if (context.options.removeArchives)
        RemoveMeasuredArchive(planned.result, planned.archiveLeft);
    context.observer.RowFinished(planned.result);
    planned.reported = true;
}

} // namespace

int RunAllCommands(const CompressJob& job, const QList<CommandRow>& rows, RunContext& context) {
    context.observer.InputMeasured(platform::TakeFolderCensus(job.FolderPath));
    if (const QStringList left = LeftBehindUnpackFolders(job.FolderPath, job.FolderName);
        !left.isEmpty())
        context.observer.LeftBehind(left);
    QList<PlannedRow> plan = PlanRows(job, rows, context.options);
    // Warm-ups are in the sum: three rows of 1 warm-up and 2 repeats announce 9 runs.
    qint64 runCount = 0;
    for (const PlannedRow& planned : plan)
        runCount += planned.samplesWanted;
    context.observer.Planned(int(plan.size()), runCount);
    if (context.options.plan.cache == CacheState::Warm)
        platform::ReadFolderIntoPageCache(job.FolderPath);
    // One launcher for the whole run: each program row costs a fork and an exec, no more.
    RunResources resources(context.options.launcherPath);
    resources.reservations.SetKeptFolder(job.FolderPath);
    const int rowCount = int(plan.size());
    // Rows are reported in the table's order: a row whose runs are done waits for those above it.
    qsizetype nextReport = 0;
    // Takes one sample, then reports every finished row at the head of the plan. If row 2 fails in
    // the first round while row 1 still has runs to do, row 2 is held until row 1 is done, then
    // both go out.
    const auto runRow = [&](PlannedRow& planned) {
        TakeSample(planned, context, resources, rowCount);
        while (nextReport < plan.size() && plan[nextReport].Done())
            Report(plan[nextReport++], context);
    };
    if (context.options.plan.interleave) {
        // Each pass gives every unfinished row one sample: two rows of three runs go A1 B1 A2 B2
        // A3 B3. A pass that finds nothing to run leaves any false and ends the loop.
        for (bool any = true; any && !Cancelled(context);) {
            any = false;
            for (PlannedRow& planned : plan) {
                // The cancel is asked again for each row, so a stop takes effect between two
                // samples and not only after a full pass.
                if (planned.Done() || Cancelled(context))
                    continue;
                any = true;
                runRow(planned);
            }
        }
    } else {
        for (PlannedRow& planned : plan)
            while (!planned.Done() && !Cancelled(context))
                runRow(planned);
    }
    // A stop leaves rows half sampled: what they measured is still reported, in order.
    for (PlannedRow& planned : plan)
        if (!planned.reported && planned.samplesTaken > 0)
            Report(planned, context);
    // Rows a cancel kept from their first sample are not counted.
    return int(std::count_if(plan.begin(), plan.end(),
                             [](const PlannedRow& planned) { return planned.samplesTaken > 0; }));
}
