#include "invocation.h"

#include "outcome_text.h"
#include "output_naming.h"
#include "row_steps.h"
#include "run_driver.h"

#include "file_ops.h"
#include "process_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

using Status = RowOutcome::Status;
using End = platform::ProcessResult::End;

void TakeProcessResult(RowOutcome& outcome, const platform::ProcessResult& result,
                       int waitLimitMs) {
    outcome.wallMs = result.wallMs;
    outcome.userCpuUs = result.userCpuUs;
    outcome.sysCpuUs = result.sysCpuUs;
    outcome.peakRssKb = result.peakRssKb;
    outcome.exitCode = result.exitCode;
    outcome.termSignal = result.termSignal;
    switch (result.end) {
    case End::Exited:
        if (result.exitCode != 0) {
            outcome.status = Status::ExitFailed;
            AddDetail(outcome, QStringLiteral("終了コード %1").arg(result.exitCode));
        }
        break;
    case End::Signalled:
        outcome.status = Status::Crashed;
        AddDetail(outcome, QStringLiteral("シグナル %1 で終了しました").arg(result.termSignal));
        break;
    case End::TimedOut:
        outcome.status = Status::TimedOut;
        AddDetail(outcome, QStringLiteral("%1 ミリ秒で打ち切りました").arg(waitLimitMs));
        break;
    case End::Cancelled:
        outcome.status = Status::Cancelled;
        AddDetail(outcome, QStringLiteral("中止しました"));
        break;
    case End::StartFailed:
        outcome.status = Status::StartFailed;
        AddDetail(outcome, QStringLiteral("起動できませんでした: %1").arg(result.error));
        break;
    }
}

// Starts the row's program with the dropped folder as working directory and its output in a log
// outside that folder, and waits for it.
// Returns the log file, or the empty text when nothing was started.
QString StartAndWait(CompressJob& job, const ArchiverCommand& command, RunContext& context,
                     const QString& logFolder) {
    RowOutcome& outcome = job.Outcome;
    const QString name = command.words.value(0);
    const QString program = platform::FindProgram(name, context.options.programFolder);
    if (program.isEmpty()) {
        outcome.status = Status::StartFailed;
        AddDetail(outcome, QStringLiteral("プログラムが見つかりません: %1").arg(name));
        return QString();
    }
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = command.words.mid(1);
    request.workingDirectory = job.FolderPath;
    request.logFile = QDir(logFolder).filePath(QStringLiteral("row-%1.log").arg(job.ResultRow));
    request.launcherPath = context.options.launcherPath.isEmpty() ? platform::DefaultLauncherPath()
                                                                  : context.options.launcherPath;
    request.waitLimitMs = context.options.waitLimitMs;
    QFile::remove(request.logFile);
    TakeProcessResult(outcome, platform::RunProcess(request, context.cancel), request.waitLimitMs);
    return request.logFile;
}

// The caller's log folder, else one of this row's own that goes when the row is done.
QString LogFolder(const RunContext& context, std::optional<QTemporaryDir>& ownLogs) {
    if (!context.options.logFolder.isEmpty())
        return context.options.logFolder;
    ownLogs.emplace();
    return ownLogs->isValid() ? ownLogs->path() : QDir::tempPath();
}

} // namespace

void RunArchiverProgram(CompressJob& job, const CommandRow& row, const ArchiverCommand& command,
                        RunContext& context) {
    job.Outcome = RowOutcome();
    RowOutcome& outcome = job.Outcome;
    const QString archive = ResolveInFolder(job, job.ArchivePath);
    const bool archiveWasThere = platform::PathExists(archive);
    const bool sourceWasThere = row.move && platform::PathExists(MoveSource(job));

    std::optional<QTemporaryDir> ownLogs;
    const QString log = StartAndWait(job, command, context, LogFolder(context, ownLogs));

    // A row ended before its time leaves a partial archive; it was not there before, so it goes.
    const bool cutShort = outcome.status == Status::TimedOut || outcome.status == Status::Cancelled;
    if (cutShort && !archiveWasThere)
        QFile::remove(archive);
    outcome.sizeBytes = platform::FileLength(archive);
    if (outcome.status == Status::Ok && outcome.sizeBytes < 0) {
        outcome.status = Status::NoArchive;
        AddDetail(outcome, QStringLiteral("書庫が作成されませんでした: %1").arg(archive));
    }
    if (!log.isEmpty())
        AddDetail(outcome, platform::TailOfFile(log));
    if (row.move)
        MoveArchive(job, sourceWasThere);
    else
        outcome.shownPath = job.ArchivePath;
    FinishRow(job, context);
}
