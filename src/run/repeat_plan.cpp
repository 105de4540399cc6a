// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/repeat_plan.h"

#include "run/row_detail.h"
#include "run/run_driver.h"

#include "platform/file_ops.h"

#include <QCoreApplication>
#include <QFile>

// Decides how often each selected row runs, gathers a sample from each run and turns them into one
// reported result. PlanRows fixes the names and counts up front; AddSample then takes each run's
// result, and FinishRow is for after the last one, when all samples are in. Between runs
// RemovePreviousArchive relies on the result AddSample stored, so it must come before the next run
// replaces it.
QList<PlannedRow> PlanRows(const CompressJob& job, const QList<CommandRow>& rows,
                           const RunOptions& options) {
    QList<PlannedRow> plan;
    const MeasurePlan measure = options.plan.Bounded();
    const int warmups = measure.warmup;
    const int wanted = measure.RunsPerRow();
    for (const CommandRow& row : rows) {
        if (!row.select)
            continue;
        PlannedRow planned;
        planned.row = &row;
        // Counts selected rows only: with the first and third of three selected, they get 1 and 2.
        planned.ordinal = int(plan.size()) + 1;
        planned.job = job;
        planned.job.MovedPath = job.FolderPath + u'.' + row.ext;
        planned.warmups = warmups;
        planned.samplesWanted = row.problem.isEmpty() ? wanted : 1;
        // An archiver asked to make a file that is already there adds to it: its second run
        // would measure an update, not a compression.
        if (wanted > 1 && row.to.isEmpty() && platform::PathExists(planned.job.MovedPath)) {
            planned.notRepeated = true;
            planned.samplesWanted = 1;
            // With a single run left, a warm-up would be the only sample and nothing would count.
            planned.warmups = 0;
        }
        plan << planned;
    }
    return plan;
}

void RemovePreviousArchive(PlannedRow& planned) {
    if (!planned.result.archivePath.isEmpty())
        QFile::remove(planned.result.archivePath);
}

void AddSample(PlannedRow& planned, RowResult result, bool warmup) {
    // Taken first, because the last line moves the result away.
    RowSample sample = result.sample();
    sample.warmup = warmup;
    // Compares counted runs only: a warm-up of 900 bytes followed by 1000 and 1000 is no change,
    // while 1000 and 1004 set the flag, which later samples do not clear.
    for (const RowSample& earlier : planned.samples)
        if (!earlier.warmup && !warmup && earlier.sizeBytes != sample.sizeBytes)
            planned.sizeChanged = true;
    planned.samples << sample;
    // Warm-ups count here too, and Done() compares this number with samplesWanted.
    ++planned.samplesTaken;
    planned.stopped = result.failed();
    planned.result = std::move(result);
}

namespace {

QString SizesText(const QList<RowSample>& samples) {
    QStringList sizes;
    for (const RowSample& sample : samples)
        if (!sample.warmup)
            sizes << QString::number(sample.sizeBytes);
    return sizes.join(QStringLiteral(", "));
}

} // namespace

// Samples and extraction are attached whatever the status, but only an Ok result can be changed to
// SizeChanged or NotRepeated, so a failed last run keeps its own reason. Of the two, only
// SizeChanged counts as failed.
void FinishRow(PlannedRow& planned) {
    RowResult& result = planned.result;
    result.samples = planned.samples;
    result.unpack = planned.unpack;
    if (result.status != RowResult::Status::Ok)
        return;
    if (planned.sizeChanged) {
        result.status = RowResult::Status::SizeChanged;
        AddDetail(result,
                  QCoreApplication::translate("run", "繰り返すたびに書庫のサイズが違いました: %1")
                      .arg(SizesText(planned.samples)));
    } else if (planned.notRepeated) {
        result.status = RowResult::Status::NotRepeated;
        AddDetail(result,
                  QCoreApplication::translate(
                      "run", "書庫 %1 が実行前からあったため、繰り返さずに一度だけ実行しました")
                      .arg(planned.job.MovedPath));
    }
}
