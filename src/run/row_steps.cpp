#include "row_steps.h"

#include "outcome_text.h"
#include "output_naming.h"
#include "run_driver.h"

#include "file_ops.h"

#include <QDir>

QString MoveSource(const CompressJob& job) {
    if (job.Suffixed)
        return ResolveInFolder(job, job.ArchivePath);
    return QDir(job.FolderPath).filePath(job.FolderName + u'.' + job.Ext);
}

namespace {

void RefuseMove(RowOutcome& outcome, const QString& reason, const QString& archive) {
    if (!outcome.failed())
        outcome.status = RowOutcome::Status::MoveFailed;
    AddDetail(
        outcome,
        QStringLiteral("移動できませんでした（%1）。書庫は %2 にあります。").arg(reason, archive));
    outcome.shownPath = archive;
}

} // namespace

void MoveArchive(CompressJob& job, bool sourceWasThere) {
    RowOutcome& outcome = job.Outcome;
    const QString archive = ResolveInFolder(job, job.ArchivePath);
    outcome.shownPath = job.MovedPath;
    if (outcome.sizeBytes < 0)
        return; // nothing was made, nothing to move
    const QString source = MoveSource(job);
    if (source != archive && sourceWasThere) {
        RefuseMove(outcome, QStringLiteral("移動元 %1 は実行前からありました").arg(source),
                   archive);
        return;
    }
    QString error;
    const platform::MoveResult moved = platform::MoveNoReplace(source, job.MovedPath, &error);
    if (moved == platform::MoveResult::Moved)
        return;
    if (moved == platform::MoveResult::DestinationExists)
        error = QStringLiteral("移動先 %1 が既にあります").arg(job.MovedPath);
    else if (moved == platform::MoveResult::SourceMissing)
        error = QStringLiteral("移動元 %1 がありません").arg(source);
    RefuseMove(outcome, error, platform::PathExists(source) ? source : archive);
}

void FinishRow(CompressJob& job, RunContext& context) {
    job.SizeText = SizeTextFor(job.Outcome);
    job.TimeText = TimeTextFromMs(job.Outcome.wallMs);
    context.observer.AddResultRow(job);
    job.ResultRow += 1;
}
