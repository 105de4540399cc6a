// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/folder_census.h"
#include "report/run_record.h"
#include "run/row_result.h"
#include "session/run_request.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;
class ResultsPane;
class RunThread;

namespace platform {
class ArchiverLibraries;
}

// The run as the window shows it: its thread, the status bar's text, progress bar and 中止
// button, and the results reaching the grid at most once a frame. It tells the window when a run
// has ended; the window says so.
class RunPresenter : public QObject {
    Q_OBJECT
public:
    RunPresenter(platform::ArchiverLibraries& libraries, ResultsPane& results, QLabel* status,
                 QProgressBar* progress, QToolButton* stop, QObject* parent);
    ~RunPresenter() override;

    bool IsRunning() const { return m_thread != nullptr; }
    QString StatusText() const;
    // Starts the request's run on a thread of its own; nothing while one is running.
    void Start(RunRequest request);
    // The 中止 button and Esc: the running archiver and what it started are ended, the rows not
    // yet run are not run; the run then ends as usual.
    void Stop();
    // Closing during a run ends the running archiver and waits for the worker; what it still
    // reports is dropped and nothing is said, but its record is handed on, for the history.
    void StopForClose();

signals:
    // The whole run as it is saved, before finished; once for every run, a closed one too.
    void recorded(const RunRecord& record);
    // The run is over: all its rows are in the grid. stopped: by Stop().
    void finished(bool stopped);
    // After finished, once the status bar is back to its idle text.
    void settled();

private:
    void SetStatus(const QString& text);
    void OnInputMeasured(const platform::FolderCensus& census);
    void OnPlanned(qint64 runCount);
    void OnRowStarted();
    void OnRowFinished(const RowResult& result);
    void OnThreadFinished();
    void Finish(bool announce);
    void Flush();

    platform::ArchiverLibraries& m_libraries;
    ResultsPane& m_results;
    QLabel* m_status;
    QProgressBar* m_progress;
    QToolButton* m_stop;
    std::unique_ptr<RunThread> m_thread;
    MeasurePlan m_plan; // of the run in progress
    bool m_stopRequested = false;
    bool m_recorded = false; // the run's record has been handed on
    // Finished rows and the progress wait here for the next frame, so a run of many fast rows
    // updates the view once a frame, not once a row.
    QList<RowResult> m_pendingRows;
    int m_runsStarted = 0;
    int m_runsPlanned = 1;
    QTimer* m_frameTimer = nullptr;
};
