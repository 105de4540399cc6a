// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_thread.h"

#include "app/run_worker.h"

// Owns one run's thread and the worker living on it, and re-emits the worker's reports. Start sets
// off the worker's run through the thread's started signal. The quit at the end is connected
// directly because a queued one would need this object's own thread, which Join keeps blocked
// while it waits.
RunThread::RunThread(RunRequest request, platform::ArchiverLibraries& libraries, QObject* parent)
    : QObject(parent) {
    m_thread.setObjectName(QStringLiteral("KalventoRun"));
    m_worker = std::make_unique<RunWorker>(std::move(request), libraries, m_cancel);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_worker.get(), &RunWorker::run);
    connect(m_worker.get(), &RunWorker::inputMeasured, this, &RunThread::inputMeasured);
    connect(m_worker.get(), &RunWorker::planned, this, &RunThread::planned);
    connect(m_worker.get(), &RunWorker::leftBehind, this, &RunThread::leftBehind);
    connect(m_worker.get(), &RunWorker::rowStarted, this, &RunThread::rowStarted);
    connect(m_worker.get(), &RunWorker::rowFinished, this, &RunThread::rowFinished);
    connect(m_worker.get(), &RunWorker::recorded, this, &RunThread::recorded);
    connect(m_worker.get(), &RunWorker::finished, this, &RunThread::finished);
    // The run is the thread's only work: it ends with it.
    connect(m_worker.get(), &RunWorker::finished, &m_thread, &QThread::quit, Qt::DirectConnection);
}

RunThread::~RunThread() {
    m_thread.quit();
    // Only after this wait may the members go: the worker uses m_cancel until its run returns.
    m_thread.wait();
}

void RunThread::Start() {
    m_thread.start();
}

std::optional<RunRecord> RunThread::Join() {
    m_thread.wait();
    // Read after the wait, so the worker is no longer writing it; the caller gets a copy that
    // outlives the worker.
    return m_worker->Record();
}
