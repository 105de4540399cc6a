// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_worker.h"

#include "session/run_session.h"

// Turns a session's observer calls into Qt signals. run stays inside RunSession for the whole run,
// and the overrides below pass on what is reported to them. The record is sent only after that
// call has returned.
RunWorker::RunWorker(RunRequest request, platform::ArchiverLibraries& libraries,
                     platform::CancelToken& cancel)
    : m_request(std::move(request)), m_libraries(libraries), m_cancel(cancel) {}

void RunWorker::run() {
    const RunRecord record = RunSession(m_request, *this, m_libraries, m_cancel);
    // Stored before the signals, so that it can still be fetched after a join when the queued
    // reports are dropped.
    m_record = record;
    emit recorded(record);
    emit finished(int(record.rows.size()));
}

void RunWorker::InputMeasured(const platform::FolderCensus& census) {
    emit inputMeasured(census);
}

void RunWorker::Planned(int rowCount, qint64 runCount) {
    emit planned(rowCount, runCount);
}

void RunWorker::LeftBehind(const QStringList& folders) {
    emit leftBehind(folders);
}

void RunWorker::RowStarted(int ordinal, int rowCount, const QString& commandLine) {
    emit rowStarted(ordinal, rowCount, commandLine);
}

void RunWorker::RowFinished(const RowResult& result) {
    emit rowFinished(result);
}
