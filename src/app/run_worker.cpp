// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_worker.h"

#include "verify/verify_step.h"

#include "platform/cancel_token.h"

#include <QString>

namespace {

QString KalventoVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(KALVENTO_VERSION_MAJOR)
        .arg(KALVENTO_VERSION_MINOR)
        .arg(KALVENTO_VERSION_PATCH);
}

} // namespace

RunWorker::RunWorker(CompressJob job, QList<CommandRow> rows,
                     platform::ArchiverLibraries& libraries, platform::CancelToken& cancel,
                     RunOptions options, bool verify)
    : m_job(std::move(job)), m_rows(std::move(rows)), m_libraries(libraries), m_cancel(cancel),
      m_options(std::move(options)), m_verify(verify),
      m_record(KalventoVersion(), m_job.FolderName, m_options, m_rows) {}

void RunWorker::run() {
    RunOptions options = m_options;
    if (m_verify)
        VerifyStep::InstallOn(options, m_job.FolderPath, &m_cancel);
    RunContext context{*this, m_libraries, &m_cancel, options};
    m_record.Start();
    const int executed = RunAllCommands(m_job, m_rows, context);
    // A stopped run is not kept waiting for the package queries.
    if (!m_cancel.IsCancelled())
        m_record.AddVersions();
    emit recorded(m_record.Record());
    emit finished(executed);
}

void RunWorker::InputMeasured(const platform::FolderCensus& census) {
    m_record.SetInput(census);
    emit inputMeasured(census);
}

void RunWorker::RowStarted(int ordinal, int rowCount, const QString& commandLine) {
    emit rowStarted(ordinal, rowCount, commandLine);
}

void RunWorker::RowFinished(const RowResult& result) {
    m_record.AddRow(result);
    emit rowFinished(result);
}
