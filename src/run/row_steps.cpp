// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/row_steps.h"

#include "run/output_naming.h"
#include "run/row_detail.h"

#include "platform/file_ops.h"

#include <QCoreApplication>
#include <QDir>

// Moves a finished archive to the job's MovedPath and records in the result where it ended up.
// MoveSource picks the file: ArchivePath for a suffixed job, otherwise folder name plus extension,
// as photos.zip inside photos. MoveArchive needs to be told whether that source existed before the
// row, so the caller must check before running it.
QString MoveSource(const CompressJob& job) {
    if (job.Suffixed)
        return ResolveInFolder(job, job.ArchivePath);
    return QDir(job.FolderPath).filePath(job.FolderName + u'.' + job.Ext);
}

namespace {

// An earlier failure keeps its status, and archivePath is set only when an archive was measured.
void RefuseMove(RowResult& result, const QString& reason, const QString& archive) {
    if (!result.failed())
        result.status = RowResult::Status::MoveFailed;
    AddDetail(result, QCoreApplication::translate(
                          "run", "移動できませんでした（%1）。書庫は %2 にあります。")
                          .arg(reason, archive));
    result.shownPath = archive;
    if (result.sizeBytes >= 0)
        result.archivePath = archive;
}

} // namespace

void MoveArchive(const CompressJob& job, RowResult& result, bool sourceWasThere) {
    const QString archive = ResolveInFolder(job, job.ArchivePath);
    result.shownPath = job.MovedPath;
    if (result.sizeBytes < 0)
        return; // nothing was made, nothing to move
    const QString source = MoveSource(job);
    // A source other than the archive that was there beforehand is not this row's to move.
    if (source != archive && sourceWasThere) {
        RefuseMove(
            result,
            QCoreApplication::translate("run", "移動元 %1 は実行前からありました").arg(source),
            archive);
        return;
    }
    QString error;
    const platform::MoveResult moved = platform::MoveNoReplace(source, job.MovedPath, &error);
    if (moved == platform::MoveResult::Moved) {
        result.archivePath = job.MovedPath;
        return;
    }
    // These two outcomes get their own text; others keep the error the move gave.
    if (moved == platform::MoveResult::DestinationExists)
        error = QCoreApplication::translate("run", "移動先 %1 が既にあります").arg(job.MovedPath);
    else if (moved == platform::MoveResult::SourceMissing)
        error = QCoreApplication::translate("run", "移動元 %1 がありません").arg(source);
    // Names the source if it still exists, otherwise the path the command was given.
    RefuseMove(result, error, platform::PathExists(source) ? source : archive);
}
