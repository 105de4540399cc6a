// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/invocation.h"

#include "run/output_naming.h"
#include "run/row_detail.h"
#include "run/run_driver.h"
#include "run/thread_usage.h"

#include "platform/archiver_library.h"
#include "platform/file_ops.h"

#include <QCoreApplication>

// Calls the archiver library inside this process and turns what came back into a row result.
// Thread CPU times are read on both sides of the call, and their differences become the row's CPU
// figures.
RowResult RunArchiverDll(CompressJob& job, const ArchiverCommand& command, RunContext& context) {
    RowResult result;
    const QString archive = ResolveInFolder(job, job.ArchivePath);
    // Must be looked up before the call: afterwards an archive that was already there looks the
    // same as a new one, and archiveMade below could not tell them apart.
    const bool archiveWasThere = platform::PathExists(archive);

    // The library runs on this thread: its CPU time is the thread's, its memory is ours and
    // cannot be told apart, so it stays unknown. The library is handed the line shown.
    const ThreadCpuTimes cpuBefore = CurrentThreadCpuTimes();
    const platform::LibraryCallResult call =
        context.libraries.Call(job.Exe, command.shown, job.FolderPath, context.options.window);
    const ThreadCpuTimes cpuAfter = CurrentThreadCpuTimes();
    result.sizeBytes = platform::FileLength(archive);
    result.wallNs = call.wallNs;
    if (call.called) {
        result.userCpuUs = cpuAfter.userUs - cpuBefore.userUs;
        result.sysCpuUs = cpuAfter.sysUs - cpuBefore.sysUs;
        result.exitCode = call.returnCode;
    }

    using Status = RowResult::Status;
    // The order matters: a call that never happened has no return code to judge, and a missing
    // archive is reported only when the library returned 0.
    if (!call.called) {
        result.status = Status::LibraryFailed;
        AddDetail(result, QCoreApplication::translate("run", "ライブラリを読み込めませんでした: %1")
                              .arg(call.error));
    } else if (call.returnCode != 0) {
        result.status = Status::ExitFailed;
        AddDetail(result, QCoreApplication::translate("run", "戻り値 %1").arg(call.returnCode));
    } else if (result.sizeBytes < 0) {
        result.status = Status::NoArchive;
        AddDetail(
            result,
            QCoreApplication::translate("run", "書庫が作成されませんでした: %1").arg(archive));
    }
    result.shownPath = job.ArchivePath;
    // This does not depend on the status: an archive left behind by a call with a nonzero return
    // code is still recorded.
    if (result.sizeBytes >= 0)
        result.archivePath = archive;
    result.archiveMade = !result.archivePath.isEmpty() && !archiveWasThere;
    return result;
}
