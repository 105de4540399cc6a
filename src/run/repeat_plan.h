// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_line.h"
#include "run/command_table.h"
#include "run/compress_job.h"
#include "run/row_result.h"

#include "platform/file_ops.h"

#include <QList>

struct RunOptions;

// One selected row through the runs of its command: its names, picked once, the samples taken so
// far and what will be reported.
struct PlannedRow {
    const CommandRow* row = nullptr;
    int ordinal = 0;
    CompressJob job; // this row's names
    ArchiverCommand command;
    int warmups = 0;
    int samplesWanted = 1;
    int samplesTaken = 0;
    bool stopped = false;     // a run failed: no more runs of this row
    bool notRepeated = false; // its archive name was taken before the run: it runs once
    bool sizeChanged = false;
    bool reported = false;
    QList<RowSample> samples;
    RowResult result;                   // the last run's
    platform::FileIdentity archiveLeft; // the archive the last run made, just after it
    std::optional<UnpackResult> unpack; // the row's own extractions, where it has an unpack cell

    bool Done() const { return stopped || samplesTaken >= samplesWanted; }
};

// The selected rows, in order, with how often each is to run.
QList<PlannedRow> PlanRows(const CompressJob& job, const QList<CommandRow>& rows,
                           const RunOptions& options);

// Before a further run: the previous run's archive goes. It is always this run's own: names are
// picked free, and a row whose self-named archive was there before the run never repeats.
void RemovePreviousArchive(PlannedRow& planned);

void AddSample(PlannedRow& planned, RowResult result, bool warmup);

// The row's result as reported: the last run's facts, every sample, and what the repeats showed.
void FinishRow(PlannedRow& planned);
