// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/folder_census.h"
#include "report/record_builder.h"
#include "report/run_record.h"
#include "run/command_table.h"
#include "run/compress_job.h"
#include "run/row_result.h"
#include "run/run_driver.h"

#include <QList>
#include <QObject>

namespace platform {
class ArchiverLibraries;
class CancelToken;
} // namespace platform

// The run on the worker thread: it lives there and reports only through its signals, so the
// window's thread receives each report as a queued call.
class RunWorker : public QObject, private RunObserver {
    Q_OBJECT
public:
    // verify: each row's archive is read back and compared with the folder as it was before the
    // first row.
    RunWorker(CompressJob job, QList<CommandRow> rows, platform::ArchiverLibraries& libraries,
              platform::CancelToken& cancel, RunOptions options, bool verify);

public slots:
    void run();

signals:
    void inputMeasured(const platform::FolderCensus& census);
    void rowStarted(int ordinal, int rowCount, const QString& commandLine);
    void rowFinished(const RowResult& result);
    // The whole run as it is saved, just before finished.
    void recorded(const RunRecord& record);
    void finished(int executedRows);

private:
    void InputMeasured(const platform::FolderCensus& census) override;
    void RowStarted(int ordinal, int rowCount, const QString& commandLine) override;
    void RowFinished(const RowResult& result) override;

    CompressJob m_job;
    QList<CommandRow> m_rows;
    platform::ArchiverLibraries& m_libraries;
    platform::CancelToken& m_cancel;
    RunOptions m_options;
    bool m_verify = false;
    RecordBuilder m_record;
};
