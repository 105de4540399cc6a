// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_run.h"
#include "cli/cli_texts.h"

#include "cli/progress_line.h"
#include "common/terminal_width.h"
#include "platform/file_ops.h"
#include "report/clock_check.h"
#include "report/result_texts.h"
#include "session/run_session.h"

#include <algorithm>

namespace {

int LongestFormat(const QList<CommandRow>& rows) {
    int width = 0;
    for (const CommandRow& row : rows)
        width = std::max(width, TerminalWidth(row.ext));
    return width;
}

// The longest text of the sweeps' values among the rows as they run; 0 without sweeps.
int LongestSettings(const QList<CommandRow>& rows) {
    int width = 0;
    for (const CommandRow& row : rows)
        if (row.swept)
            width = std::max({width, 1, TerminalWidth(ParametersText(row.parameters))});
    return width;
}

} // namespace

CliRun::CliRun(RunRequest request, std::FILE* tableStream, ProgressLine& progress)
    : m_request(std::move(request)), m_folderName(platform::ListedName(m_request.folderPath)),
      m_rows(ExpandSweeps(m_request.rows, m_request.sweeps, OnlineCpus())),
      m_tableStream(tableStream), m_progress(progress),
      m_table(LongestFormat(m_rows), LongestSettings(m_rows),
              std::any_of(m_rows.begin(), m_rows.end(),
                          [](const CommandRow& row) { return !row.unpack.isEmpty(); })) {}

void CliRun::Run(platform::ArchiverLibraries& libraries, platform::CancelToken& cancel) {
    m_record = RunSession(m_request, *this, libraries, cancel);
    m_progress.Clear();
    if (ClockMayHaveMoved(m_record))
        Show(CliTexts::tr("note: the processor's frequency governor is %1 and some rows' times "
                          "spread by more than %2%: the clock may have moved\n")
                 .arg(m_record.machine.cpuGovernor)
                 .arg(kHighSpread * 100));
}

bool CliRun::AnyFailed() const {
    return std::any_of(m_record.rows.begin(), m_record.rows.end(),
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
    m_sample = sample;
    m_samples = samples;
}

void CliRun::RowStarted(int ordinal, int rowCount, const QString& commandLine) {
    (void)commandLine;
    m_progress.RunStarted(ordinal, rowCount, m_sample, m_samples, m_rows.value(ordinal - 1).ext);
}

void CliRun::RowFinished(const RowResult& result) {
    const qint64 inputBytes = m_input.readable ? m_input.bytes : -1;
    Show(m_table.RowLine(result, inputBytes));
}
