// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_queue.h"

#include "history/history.h"
#include "session/run_history.h"

// Runs history work on a pool of one thread and brings each answer back as a signal of this
// object. Store and FindPrevious both go through Queue, which takes a work function for the pool
// and an answer function for afterwards. With a single thread, a lookup asked for after a store
// starts once that store has ended.
HistoryQueue::HistoryQueue(platform::ProgramFolder folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)) {
    // One call at a time, in the order they were asked for.
    m_pool.setMaxThreadCount(1);
}

HistoryQueue::~HistoryQueue() {
    // Work still running posts its answer through this object, so the pool must be empty before
    // the members go.
    WaitForDone();
}

void HistoryQueue::WaitForDone() {
    // Waits for the work only: the answers are queued events and arrive when the event loop next
    // runs.
    m_pool.waitForDone();
}

template <typename Work, typename Answer> void HistoryQueue::Queue(Work work, Answer answer) {
    m_pool.start([this, work = std::move(work), answer = std::move(answer)] {
        auto result = work();
        QMetaObject::invokeMethod(
            this, [answer, result = std::move(result)] { answer(result); }, Qt::QueuedConnection);
    });
}

void HistoryQueue::Store(const RunRecord& record, const HistorySettings& settings) {
    if (!settings.enabled)
        return;
    // Record, settings and folder are copied into the work, as the references may be gone when the
    // pool reaches it.
    Queue([record, settings, folder = m_folder] { return StoreRun(record, settings, folder); },
          [this](const HistoryFailure& failure) {
              if (failure)
                  emit failed(failure);
              else
                  emit stored();
          });
}

void HistoryQueue::FindPrevious(const RunRecord& record, const HistorySettings& settings,
                                quint64 ticket) {
    Queue(
        [record, settings, folder = m_folder] {
            return History(HistoryLocation::Chosen(settings.database, folder)).PreviousOf(record);
        },
        [this, ticket](qint64 id) { emit previousFound(ticket, id); });
}
