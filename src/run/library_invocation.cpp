#include "invocation.h"

#include "outcome_text.h"
#include "output_naming.h"
#include "row_steps.h"
#include "run_driver.h"
#include "thread_usage.h"

#include "archiver_library.h"
#include "file_ops.h"

#include <QElapsedTimer>

void RunArchiverDll(CompressJob& job, const CommandRow& row, const ArchiverCommand& command,
                    RunContext& context) {
    Q_UNUSED(row);
    job.Outcome = RowOutcome();
    RowOutcome& outcome = job.Outcome;
    const QString archive = ResolveInFolder(job, job.ArchivePath);

    // The timed span holds the call and the size read; the library is handed the line shown.
    const ThreadCpuTimes cpuBefore = CurrentThreadCpuTimes();
    QElapsedTimer clock; // monotonic
    clock.start();
    const platform::LibraryCallResult call =
        context.libraries.Call(job.Exe, command.shown, job.FolderPath, context.options.window);
    outcome.sizeBytes = platform::FileLength(archive);
    outcome.wallMs = clock.elapsed();
    const ThreadCpuTimes cpuAfter = CurrentThreadCpuTimes();
    outcome.userCpuUs = cpuAfter.userUs - cpuBefore.userUs;
    outcome.sysCpuUs = cpuAfter.sysUs - cpuBefore.sysUs;
    outcome.exitCode = call.returnCode;

    if (!call.called) {
        outcome.status = RowOutcome::Status::LibraryFailed;
        AddDetail(outcome, QStringLiteral("ライブラリを読み込めませんでした: %1").arg(call.error));
    } else if (call.returnCode != 0) {
        outcome.status = RowOutcome::Status::ExitFailed;
        AddDetail(outcome, QStringLiteral("戻り値 %1").arg(call.returnCode));
    } else if (outcome.sizeBytes < 0) {
        outcome.status = RowOutcome::Status::NoArchive;
        AddDetail(outcome, QStringLiteral("書庫が作成されませんでした: %1").arg(archive));
    }
    outcome.shownPath = job.ArchivePath;
    FinishRow(job, context);
}
