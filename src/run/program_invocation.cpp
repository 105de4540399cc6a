// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/invocation.h"

#include "run/output_naming.h"
#include "run/process_status.h"
#include "run/row_detail.h"
#include "run/row_paths.h"
#include "run/row_steps.h"
#include "run/run_driver.h"

#include "platform/cancel_token.h"
#include "platform/file_ops.h"
#include "platform/name_reservations.h"
#include "platform/process_runner.h"
#include "platform/steady_clock.h"

#include <QCoreApplication>

#include <ctime>

namespace {

using Status = RowResult::Status;
using End = platform::ProcessResult::End;

// A process that ended well leaves the status alone, so a fresh result stays Ok. StatusOfEnd is
// asked only otherwise, which is why it can turn Exited straight into ExitFailed.
void TakeProcessResult(RowResult& result, const platform::ProcessResult& process, int waitLimitMs) {
    TakeFigures(result, process);
    result.descendantsEnded = process.descendantsEnded;
    if (!EndedWell(process)) {
        result.status = StatusOfEnd<Status>(process.end);
        AddDetail(result, EndDetail(process, waitLimitMs));
    }
}

// Starts the row's program through the run's launcher, the dropped folder as its working
// directory, and waits for it.
void StartAndWait(RowResult& result, const CompressJob& job, const ArchiverCommand& command,
                  RunContext& context, RunResources& resources) {
    const QString name = command.words.value(0);
    const QString program = FindProgramOnce(name, context, resources);
    // Set before the lookup, so a row whose program is missing still shows the words it asked for;
    // once found, the path replaces the first word.
    result.argv = command.words;
    if (program.isEmpty()) {
        result.status = Status::StartFailed;
        AddDetail(result,
                  QCoreApplication::translate("run", "プログラムが見つかりません: %1").arg(name));
        return;
    }
    result.argv[0] = program;
    platform::ProcessRequest request;
    request.program = program;
    // The program's own word is dropped: the words prog, a, b give the arguments a, b.
    request.arguments = command.words.mid(1);
    request.workingDirectory = job.FolderPath;
    request.waitLimitMs = context.options.waitLimitMs;
    const platform::ProcessResult process = resources.launcher.Run(request, context.cancel);
    TakeProcessResult(result, process, request.waitLimitMs);
    // A tail that fills the limit counts as cut, since its first line may have lost its start.
    AddDetail(result, LastOutputLines(process.outputTail,
                                      process.outputTail.size() >= platform::kOutputTailBytes));
    if (process.descendantsEnded > 0)
        AddDetail(result,
                  QCoreApplication::translate("run", "残っていたプロセス %1 個を終了しました")
                      .arg(process.descendantsEnded));
}

// A row whose command names its archive itself cannot be given another name: while another run
// holds that name, the row waits for it, up to its time limit, and runs nothing if it stays held.
bool HoldOwnName(const QString& path, RunContext& context, RunResources& resources,
                 RowResult& result) {
    // 50 ms between tries, so the wait can pass its limit by about one pause.
    constexpr qint64 kPollNs = 50'000'000;
    // Widened before multiplying: 3000 ms is 3,000,000,000 ns, more than a 32-bit int holds.
    const qint64 deadline = platform::SteadyNowNs() + qint64(context.options.waitLimitMs) * 1000000;
    for (;;) {
        // Tried before the cancel and deadline checks, so a free name is taken at once even with a
        // limit of 0.
        if (resources.reservations.Reserve({path}) == platform::NameReservations::Outcome::Reserved)
            return true;
        if (context.cancel && context.cancel->IsCancelled()) {
            result.status = Status::Cancelled;
            AddDetail(result, QCoreApplication::translate("run", "中止しました"));
            return false;
        }
        if (platform::SteadyNowNs() >= deadline) {
            result.status = Status::NameHeld;
            AddDetail(result, QCoreApplication::translate(
                                  "run", "書庫 %1 は同時に動いている別の実行が使っているため、"
                                         "%2 ミリ秒待って実行しませんでした")
                                  .arg(path)
                                  .arg(context.options.waitLimitMs));
            return false;
        }
        const timespec pause{0, long(kPollNs)};
        // A signal may cut the pause short; the loop then just tries again sooner.
        nanosleep(&pause, nullptr);
    }
}

} // namespace

// Gives one line for the way the process ended, or an empty string for exit code 0, which
// AddDetail drops. The limit is passed in because the time-out text quotes it.
QString EndDetail(const platform::ProcessResult& process, int waitLimitMs) {
    switch (process.end) {
    case End::Exited:
        return process.exitCode == 0
                   ? QString()
                   : QCoreApplication::translate("run", "終了コード %1").arg(process.exitCode);
    case End::Signalled:
        return QCoreApplication::translate("run", "シグナル %1 で終了しました")
            .arg(process.termSignal);
    case End::TimedOut:
        return QCoreApplication::translate("run", "%1 ミリ秒で打ち切りました").arg(waitLimitMs);
    case End::Cancelled:
        return QCoreApplication::translate("run", "中止しました");
    case End::StartFailed:
        return QCoreApplication::translate("run", "起動できませんでした: %1").arg(process.error);
    case End::LauncherFailed:
        return process.error;
    }
    return QString();
}

// Keeps each found path under its word in the run's resources. A miss leaves an empty entry, which
// looks like a new one, so the next row with that word searches again.
QString FindProgramOnce(const QString& name, const RunContext& context, RunResources& resources) {
    QString& known = resources.programs[name];
    if (known.isEmpty())
        known = platform::FindProgram(name, context.options.programFolder);
    return known;
}

// Runs one row in a fixed order: hold the name, record what is there, run, then remove or measure
// the archive, move it, and report what else appeared. Later steps compare against the record, so
// it must be taken before the program starts.
RowResult RunArchiverProgram(CompressJob& job, const CommandRow& row,
                             const ArchiverCommand& command, RunContext& context,
                             RunResources& resources) {
    RowResult result;
    if (row.to.isEmpty() &&
        !HoldOwnName(ResolveInFolder(job, job.ArchivePath), context, resources, result)) {
        result.shownPath = job.MovedPath;
        return result;
    }
    // Recorded only after the name is held: an archive another run finished during the wait then
    // counts as already there, not as this row's to remove.
    const RowPaths paths = RecordRowPaths(job, row, resources.folderNames);

    StartAndWait(result, job, command, context, resources);

    // A row ended before its time, or by a crash, leaves a half-made archive.
    const bool cutShort = result.status == Status::TimedOut || result.status == Status::Cancelled ||
                          result.status == Status::LauncherFailed ||
                          result.status == Status::Crashed;
    // ExitFailed and StartFailed are not among these, so a file at the archive's path is kept and
    // measured even though the row failed.
    if (cutShort) {
        RemovePartialArchive(paths, result);
    } else {
        // A negative length means there is no file, and archivePath then stays empty; a file of 0
        // bytes still counts as an archive.
        result.sizeBytes = platform::FileLength(paths.archive);
        if (result.sizeBytes >= 0)
            result.archivePath = paths.archive;
    }
    // Both checks apply only to a row that is still Ok, so an earlier failure keeps its own
    // status.
    if (result.status == Status::Ok && result.sizeBytes < 0) {
        result.status = Status::NoArchive;
        AddDetail(result, QCoreApplication::translate("run", "書庫が作成されませんでした: %1")
                              .arg(paths.archive));
    } else if (result.status == Status::Ok && paths.archiveWasThere &&
               platform::IdentityOf(paths.archive) == paths.archiveBefore) {
        // The file is the one that was there before the row, as it was: the row made nothing.
        result.status = Status::NoArchive;
        AddDetail(result, QCoreApplication::translate(
                              "run", "書庫 %1 は実行前からあり、このコマンドでは変わりませんでした")
                              .arg(paths.archive));
        // Path and size are cleared together, so the result does not claim the older file and the
        // shown path below falls to MovedPath for a moving row.
        result.archivePath.clear();
        result.sizeBytes = -1;
    }
    // Only a finished archive is moved; one of a failed row stays where it was made.
    if (row.move && result.status == Status::Ok)
        MoveArchive(job, result, paths.moveSourceWasThere);
    else
        result.shownPath = !row.move               ? job.ArchivePath
                           : result.sizeBytes >= 0 ? paths.archive
                                                   : job.MovedPath;
    // Judged by the place the archive was made, even after a move. An archive that was there
    // before gives false although the command changed it.
    result.archiveMade = !result.archivePath.isEmpty() && !paths.archiveWasThere;
    NameNewEntries(paths, job, result, resources.folderNames);
    // Has to follow the move: while the archive is still inside the folder, the listing has one
    // name more than before and the time would not be put back.
    KeepFolderTime(paths, job, resources.folderNames);
    return result;
}
