// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/folder_census.h"
#include "report/run_record.h"
#include "run/row_result.h"
#include "run/run_driver.h"
#include "session/run_request.h"

#include <QObject>

#include <optional>

namespace platform {
class ArchiverLibraries;
class CancelToken;
} // namespace platform

// The session on the worker thread: it lives there and reports only through its signals, so the
// window's thread receives each report as a queued call.
class RunWorker : public QObject, private RunObserver {
    Q_OBJECT
public:
    RunWorker(RunRequest request, platform::ArchiverLibraries& libraries,
              platform::CancelToken& cancel);

    // The run's record once run() has returned (the thread joined), else empty.
    const std::optional<RunRecord>& Record() const { return m_record; }

public slots:
    void run();

signals:
    void inputMeasured(const platform::FolderCensus& census);
    void planned(int rowCount, qint64 runCount);
    void leftBehind(const QStringList& folders);
    void rowStarted(int ordinal, int rowCount, const QString& commandLine);
    void rowFinished(const RowResult& result);
    // The whole run as it is saved, just before finished.
    void recorded(const RunRecord& record);
    void finished(int executedRows);

private:
    void InputMeasured(const platform::FolderCensus& census) override;
    void Planned(int rowCount, qint64 runCount) override;
    void LeftBehind(const QStringList& folders) override;
    void RowStarted(int ordinal, int rowCount, const QString& commandLine) override;
    void RowFinished(const RowResult& result) override;

    RunRequest m_request;
    platform::ArchiverLibraries& m_libraries;
    platform::CancelToken& m_cancel;
    std::optional<RunRecord> m_record;
};
