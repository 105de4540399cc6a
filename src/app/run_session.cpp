// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_session.h"

#include "app/run_worker.h"

// Runs a job on a separate thread by moving a worker object there and passing the worker's signals
// on as its own. Start only starts the thread; its started signal then calls the worker's run over
// there. When the worker reports finished, the thread's event loop is told to quit.
RunSession::RunSession(CompressJob job, QList<CommandRow> rows,
                       platform::ArchiverLibraries& libraries, RunOptions options, bool verify,
                       QObject* parent)
    : QObject(parent) {
    m_thread.setObjectName(QStringLiteral("KalventoRun"));
    m_worker = std::make_unique<RunWorker>(std::move(job), std::move(rows), libraries, m_cancel,
                                           std::move(options), verify);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_worker.get(), &RunWorker::run);
    connect(m_worker.get(), &RunWorker::inputMeasured, this, &RunSession::inputMeasured);
    connect(m_worker.get(), &RunWorker::rowStarted, this, &RunSession::rowStarted);
    connect(m_worker.get(), &RunWorker::rowFinished, this, &RunSession::rowFinished);
    connect(m_worker.get(), &RunWorker::recorded, this, &RunSession::recorded);
    connect(m_worker.get(), &RunWorker::finished, this, &RunSession::finished);
    // The run is the thread's only work: it ends with it.
    connect(m_worker.get(), &RunWorker::finished, &m_thread, &QThread::quit, Qt::DirectConnection);
}

RunSession::~RunSession() {
    m_thread.quit();
    // The worker and the cancel token are destroyed after this body, so the thread must have ended
    // by then.
    m_thread.wait();
}

void RunSession::Start() {
    m_thread.start();
}
