// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_run.h"

#include "cli/cli_texts.h"
#include "cli/progress_line.h"
#include "cli/record_text.h"
#include "platform/file_ops.h"
#include "session/run_session.h"

#include <algorithm>

// Runs one session and turns the calls it makes on this observer into a text table and a progress
// line. The header is shown once the input is measured, then a line as each row finishes; Show
// also keeps all of it for TableText. The initialisers rely on the members' declaration order:
// m_folderName and m_rows read m_request, as the argument has been moved from, and m_table reads
// m_rows.
CliRun::CliRun(RunRequest request, std::FILE* tableStream, ProgressLine& progress)
    : m_request(std::move(request)), m_folderName(platform::ListedName(m_request.folderPath)),
      m_rows(ExpandSweeps(m_request.rows, m_request.sweeps, OnlineCpus())),
      m_tableStream(tableStream), m_progress(progress), m_table(ResultTable::For(m_rows)) {}

void CliRun::Run(platform::ArchiverLibraries& libraries, platform::CancelToken& cancel) {
    m_record = RunSession(m_request, *this, libraries, cancel);
    m_progress.Clear();
    if (const QString note = ClockNote(m_record); !note.isEmpty())
        Show(note);
}

bool CliRun::AnyFailed() const {
    return std::any_of(m_record.rows.begin(), m_record.rows.end(),
                       [](const RecordRow& row) { return row.result.failed(); });
}

void CliRun::Show(const QString& text) {
    m_tableText += text;
    if (!m_tableStream)
        return;
    // The progress line is taken away before the text and drawn again after it, so that the two do
    // not mix. A failed write is remembered, and later lines are still tried.
    m_progress.Clear();
    const bool put = std::fputs(text.toUtf8().constData(), m_tableStream) >= 0;
    if (std::fflush(m_tableStream) != 0 || !put)
        m_tableWriteFailed = true;
    m_progress.Redraw();
}

void CliRun::InputMeasured(const platform::FolderCensus& census) {
    m_input = census;
    Show(ResultTable::InputLine(m_folderName, census) + u'\n' + m_table.HeaderLine());
}

void CliRun::Planned(int rowCount, qint64 runCount) {
    (void)rowCount;
    m_progress.SetTotalRuns(runCount);
}

void CliRun::LeftBehind(const QStringList& folders) {
    for (const QString& folder : folders)
        Show(CliTexts::tr("note: %1 was left by an earlier run that was stopped (not removed)\n")
                 .arg(folder));
}

void CliRun::SampleStarted(int ordinal, int sample, int samples) {
    (void)ordinal;
    // RowStarted is not told the sample, so it is kept here for the progress line.
    m_sample = sample;
    m_samples = samples;
}

void CliRun::RowStarted(int ordinal, int rowCount, const QString& commandLine) {
    (void)commandLine;
    m_progress.RunStarted(ordinal, rowCount, m_sample, m_samples, m_rows.value(ordinal - 1).ext);
}

void CliRun::RowFinished(const RowResult& result) {
    // -1 stands for a size that is not known.
    const qint64 inputBytes = m_input.readable ? m_input.bytes : -1;
    Show(m_table.RowLine(result, inputBytes));
}
