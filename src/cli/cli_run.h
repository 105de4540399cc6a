// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli_options.h"
#include "cli/result_table.h"
#include "report/record_builder.h"
#include "report/run_record.h"

#include "run/command_table.h"
#include "run/run_driver.h"

#include <QList>
#include <QString>

#include <cstdio>

class ProgressLine;

namespace platform {
class ArchiverLibraries;
class CancelToken;
} // namespace platform

// One run of the command line: the rows through RunAllCommands on this thread, each result line
// printed as its row finishes, and the record of the whole run for the exports.
class CliRun : private RunObserver {
public:
    // tableStream: where the result lines go as rows finish; nullptr for none.
    // rows: the rows to run, in their order.
    CliRun(const CliOptions& options, const QString& programFolder, QList<CommandRow> rows,
           QString folderName, std::FILE* tableStream, ProgressLine& progress);

    void Run(platform::ArchiverLibraries& libraries, platform::CancelToken& cancel);

    // After Run: every reported row; with the archivers' versions unless the run was stopped.
    const RunRecord& record() const { return m_record.Record(); }
    // The text result: the input, the header and a line per reported row.
    QString TableText() const { return m_tableText; }
    bool AnyFailed() const;
    // Some of the table's lines did not reach their stream.
    bool TableWriteFailed() const { return m_tableWriteFailed; }

private:
    void InputMeasured(const platform::FolderCensus& census) override;
    void SampleStarted(int ordinal, int sample, int samples) override;
    void RowStarted(int ordinal, int rowCount, const QString& commandLine) override;
    void RowFinished(const RowResult& result) override;

    void Show(const QString& text);

    const CliOptions& m_options;
    RunOptions m_runOptions;
    QList<CommandRow> m_rows;
    QString m_folderName;
    std::FILE* m_tableStream;
    bool m_tableWriteFailed = false;
    ProgressLine& m_progress;
    ResultTable m_table;
    RecordBuilder m_record;
    platform::FolderCensus m_input;
    QString m_tableText;
    int m_sample = 1;
    int m_samples = 1;
};
