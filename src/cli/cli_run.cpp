// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_run.h"

#include "cli/progress_line.h"

#include "verify/verify_step.h"

#include "platform/cancel_token.h"

#include <algorithm>

#ifndef KALVENTO_VERSION
#error "KALVENTO_VERSION comes from the project's version"
#endif

namespace {

int LongestFormat(const QList<CommandRow>& rows) {
    int width = 0;
    for (const CommandRow& row : rows)
        width = std::max<int>(width, row.ext.size());
    return width;
}

RunOptions RunOptionsOf(const CliOptions& options, const QString& programFolder) {
    RunOptions runOptions;
    runOptions.programFolder = programFolder;
    runOptions.waitLimitMs = options.waitLimitMs;
    runOptions.plan = options.plan;
    return runOptions;
}

} // namespace

CliRun::CliRun(const CliOptions& options, const QString& programFolder, QList<CommandRow> rows,
               QString folderName, std::FILE* tableStream, ProgressLine& progress)
    : m_options(options), m_runOptions(RunOptionsOf(options, programFolder)),
      m_rows(std::move(rows)), m_folderName(std::move(folderName)), m_tableStream(tableStream),
      m_progress(progress), m_table(LongestFormat(m_rows)),
      m_record(QStringLiteral(KALVENTO_VERSION), m_folderName, m_runOptions, m_rows) {}

void CliRun::Run(platform::ArchiverLibraries& libraries, platform::CancelToken& cancel) {
    RunOptions options = m_runOptions;
    if (m_options.verify)
        VerifyStep::InstallOn(options, m_options.folderPath, &cancel);
    RunContext context{*this, libraries, &cancel, options};
    CompressJob job;
    job.FolderPath = m_options.folderPath;
    job.FolderName = m_folderName;
    m_progress.SetTotalRuns(m_options.plan.TotalRuns(m_rows.size()));
    m_record.Start();
    RunAllCommands(job, m_rows, context);
    m_progress.Clear();
    // A stopped run is not kept waiting for the package queries.
    if (!cancel.IsCancelled())
        m_record.AddVersions();
}

bool CliRun::AnyFailed() const {
    const QList<RecordRow>& rows = m_record.Record().rows;
    return std::any_of(rows.begin(), rows.end(),
                       [](const RecordRow& row) { return row.result.failed(); });
}

void CliRun::Show(const QString& text) {
    m_tableText += text;
    if (!m_tableStream)
        return;
    m_progress.Clear();
    const bool put = std::fputs(text.toUtf8().constData(), m_tableStream) >= 0;
    if (std::fflush(m_tableStream) != 0 || !put)
        m_tableWriteFailed = true;
    m_progress.Redraw();
}

void CliRun::InputMeasured(const platform::FolderCensus& census) {
    m_input = census;
    m_record.SetInput(census);
    Show(ResultTable::InputLine(m_folderName, census) + u'\n' + m_table.HeaderLine());
}

void CliRun::SampleStarted(int ordinal, int sample, int samples) {
    (void)ordinal;
    m_sample = sample;
    m_samples = samples;
}

void CliRun::RowStarted(int ordinal, int rowCount, const QString& commandLine) {
    (void)commandLine;
    m_progress.RunStarted(ordinal, rowCount, m_sample, m_samples, m_rows.value(ordinal - 1).ext);
}

void CliRun::RowFinished(const RowResult& result) {
    m_record.AddRow(result);
    const qint64 inputBytes = m_input.readable ? m_input.bytes : -1;
    Show(m_table.RowLine(result, inputBytes));
}
