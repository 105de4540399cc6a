// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli_options.h"
#include "cli/result_table.h"
#include "report/run_record.h"
#include "run/run_driver.h"
#include "session/run_request.h"

#include <QString>

#include <cstdio>

class ProgressLine;

namespace platform {
class ArchiverLibraries;
class CancelToken;
} // namespace platform

// One run of the command line: the session on this thread, each result line printed as its row
// finishes, and the record of the whole run for the exports.
class CliRun : private RunObserver {
public:
    // tableStream: where the result lines go as rows finish; nullptr for none.
    CliRun(RunRequest request, std::FILE* tableStream, ProgressLine& progress);

    void Run(platform::ArchiverLibraries& libraries, platform::CancelToken& cancel);

    // After Run: every reported row; with the archivers' versions unless the run was stopped.
    const RunRecord& record() const { return m_record; }
    // The text result: the input, the header and a line per reported row.
    QString TableText() const { return m_tableText; }
    bool AnyFailed() const;
    // Some of the table's lines did not reach their stream.
    bool TableWriteFailed() const { return m_tableWriteFailed; }

private:
    void InputMeasured(const platform::FolderCensus& census) override;
    void Planned(int rowCount, qint64 runCount) override;
    void LeftBehind(const QStringList& folders) override;
    void SampleStarted(int ordinal, int sample, int samples) override;
    void RowStarted(int ordinal, int rowCount, const QString& commandLine) override;
    void RowFinished(const RowResult& result) override;

    void Show(const QString& text);

    RunRequest m_request;
    QString m_folderName;
    QList<CommandRow> m_rows; // as they run: the sweeps' rows each
    std::FILE* m_tableStream;
    bool m_tableWriteFailed = false;
    ProgressLine& m_progress;
    ResultTable m_table;
    RunRecord m_record;
    platform::FolderCensus m_input;
    QString m_tableText;
    int m_sample = 1;
    int m_samples = 1;
};
