#include "run_worker.h"

RunWorker::RunWorker(CompressJob job, QList<CommandRow> rows,
                     platform::ArchiverLibraries& libraries, platform::CancelToken& cancel,
                     RunOptions options)
    : m_job(std::move(job)), m_rows(std::move(rows)), m_libraries(libraries), m_cancel(cancel),
      m_options(std::move(options)) {}

void RunWorker::run() {
    RunContext context{*this, m_libraries, &m_cancel, m_options};
    const int executed = RunAllCommands(m_job, m_rows, context);
    emit finished(executed);
}

void RunWorker::InputMeasured(const platform::FolderCensus& census) {
    emit inputMeasured(census);
}

void RunWorker::RowStarted(int ordinal, int rowCount, const QString& commandLine) {
    emit rowStarted(ordinal, rowCount, commandLine);
}

void RunWorker::RowFinished(const RowResult& result) {
    emit rowFinished(result);
}
