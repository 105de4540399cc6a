// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/run_session.h"

#include "platform/cancel_token.h"
#include "platform/file_ops.h"
#include "session/record_builder.h"
#include "verify/verify_step.h"

#ifndef KALVENTO_VERSION
#error "KALVENTO_VERSION comes from the project's version"
#endif

namespace {

// Hears the run for the record, then passes every report on to the front end.
class RecordingObserver : public RunObserver {
public:
    // Both are kept as references, so the builder and the front end's observer must outlive this
    // object.
    RecordingObserver(RecordBuilder& record, RunObserver& front)
        : m_record(record), m_front(front) {}

    void InputMeasured(const platform::FolderCensus& census) override {
        m_record.SetInput(census);
        m_front.InputMeasured(census);
    }
    // Planned, RowStarted, SampleStarted and LeftBehind pass straight through; nothing of them
    // enters the record.
    void Planned(int rowCount, qint64 runCount) override { m_front.Planned(rowCount, runCount); }
    void RowStarted(int ordinal, int rowCount, const QString& commandLine) override {
        m_front.RowStarted(ordinal, rowCount, commandLine);
    }
    void SampleStarted(int ordinal, int sample, int samples) override {
        m_front.SampleStarted(ordinal, sample, samples);
    }
    void LeftBehind(const QStringList& folders) override { m_front.LeftBehind(folders); }
    void RowFinished(const RowResult& result) override {
        m_record.AddRow(result);
        m_front.RowFinished(result);
    }

private:
    RecordBuilder& m_record;
    RunObserver& m_front;
};

// Copies the request's settings only; the verify step is installed on the result later, in
// RunSession.
RunOptions OptionsOf(const RunRequest& request) {
    RunOptions options;
    options.programFolder = request.programFolder;
    options.launcherPath = request.launcherPath;
    options.waitLimitMs = request.waitLimitMs;
    options.window = request.window;
    // The bounded plan is also the one RunSession gives the record, so the record tells what the
    // run used, not what was asked.
    options.plan = request.plan.Bounded();
    options.removeArchives = request.removeArchives;
    return options;
}

} // namespace

RunRecord RunSession(const RunRequest& request, RunObserver& observer,
                     platform::ArchiverLibraries& libraries, platform::CancelToken& cancel) {
    CompressJob job;
    job.FolderPath = request.folderPath;
    job.FolderName = platform::ListedName(request.folderPath);
    RunOptions options = OptionsOf(request);
    // Sweeps are expanded before the builder is made, because the builder and RunAllCommands must
    // get the same list. AddRow finds a result's cells by its ordinal among the selected rows:
    // ordinal 3 takes index 2. With the unexpanded list, results would be paired with the wrong
    // cells.
    const QList<CommandRow> rows = ExpandSweeps(request.rows, request.sweeps, OnlineCpus());
    RecordBuilder record(QStringLiteral(KALVENTO_VERSION), request.folderPath, job.FolderName,
                         options.plan, rows);
    // The folder is taken as it is before the first row: every archive is compared with that.
    if (request.verify)
        VerifyStep::InstallOn(options, request.folderPath, &cancel);
    RecordingObserver recording(record, observer);
    // Built after the verify step, if asked for, has been installed on the options.
    RunContext context{recording, libraries, &cancel, options};
    // Before the first row, so that the date is the run's start and not its end.
    record.Start();
    RunAllCommands(job, rows, context);
    // A stopped run is not kept waiting for the package queries.
    if (cancel.IsCancelled())
        record.MarkCancelled();
    else
        record.AddVersions();
    // Returned as a copy, since the builder that owns the record ends with this function.
    return record.Record();
}
