// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/cancel_token.h"
#include "platform/folder_census.h"
#include "report/run_record.h"
#include "run/row_result.h"
#include "session/run_request.h"

#include <QObject>
#include <QThread>

#include <memory>
#include <optional>

class RunWorker;

namespace platform {
class ArchiverLibraries;
} // namespace platform

// One run on a thread of its own, so the window keeps painting. The worker's reports are
// re-emitted here, on the window's thread; whatever is still queued for a run is dropped with
// it, so nothing of a closed run reaches the window.
class RunThread : public QObject {
    Q_OBJECT
public:
    RunThread(RunRequest request, platform::ArchiverLibraries& libraries,
              QObject* parent = nullptr);
    ~RunThread() override; // waits for the thread

    void Start();
    // Ends the running archiver; the rows not yet run are not run.
    void Cancel() { m_cancel.Cancel(); }
    // Waits for the run to end; its record, which a closed run's reports no longer bring.
    std::optional<RunRecord> Join();

signals:
    void inputMeasured(const platform::FolderCensus& census);
    void planned(int rowCount, qint64 runCount);
    void leftBehind(const QStringList& folders);
    void rowStarted(int ordinal, int rowCount, const QString& commandLine);
    void rowFinished(const RowResult& result);
    void recorded(const RunRecord& record);
    void finished(int executedRows);

private:
    platform::CancelToken m_cancel;
    QThread m_thread;
    std::unique_ptr<RunWorker> m_worker;
};
