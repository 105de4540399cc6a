// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_failure.h"
#include "history/history_settings.h"
#include "platform/program_folder.h"
#include "report/run_record.h"

#include <QObject>
#include <QThreadPool>

// What the window asks of the history without waiting for it: each finished run stored, and the
// run before the results shown looked up, on a thread of its own, one after the other, so that
// the window never waits for a database (a lock waited for, a server slow to answer). What it
// could not store it tells through failed(); the run stays in the window either way. Going, it
// waits for what it was given: no run is lost when the window closes.
class HistoryQueue : public QObject {
    Q_OBJECT
public:
    HistoryQueue(platform::ProgramFolder folder, QObject* parent);
    ~HistoryQueue() override;

    // Nothing when the settings turn storing off.
    void Store(const RunRecord& record, const HistorySettings& settings);
    // The run stored before the record of its folder, in the history the settings name (whether
    // or not they store); answered by previousFound with the ticket given.
    void FindPrevious(const RunRecord& record, const HistorySettings& settings, quint64 ticket);
    // Until what was given so far is done.
    void WaitForDone();

signals:
    void stored();
    void failed(const HistoryFailure& failure);
    // id: the earlier run's number; -1 when there is none or the history cannot be read.
    void previousFound(quint64 ticket, qint64 id);

private:
    // Runs work on the queue's thread and hands what it gives back to the window's thread,
    // dropped if the queue is gone by then.
    template <typename Work, typename Answer> void Queue(Work work, Answer answer);

    platform::ProgramFolder m_folder;
    QThreadPool m_pool;
};
