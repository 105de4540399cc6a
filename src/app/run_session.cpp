#include "run_session.h"

#include "form1.h"

#include <QMetaObject>

void RunSession::Observer::RowStarted(int ordinal, int selectedCount, const CompressJob&) {
    Form1* form = m_form;
    const int generation = m_generation;
    QMetaObject::invokeMethod(
        form, [=] { form->OnRowStarted(generation, ordinal, selectedCount); },
        Qt::QueuedConnection);
}

void RunSession::Observer::AddResultRow(const CompressJob& job) {
    Form1* form = m_form;
    const int generation = m_generation;
    QMetaObject::invokeMethod(
        form, [=] { form->AddResultRow(generation, job); }, Qt::QueuedConnection);
}

void RunSession::Observer::Finished() {
    Form1* form = m_form;
    const int generation = m_generation;
    QMetaObject::invokeMethod(
        form, [=] { form->OnRunFinished(generation); }, Qt::QueuedConnection);
}

RunSession::RunSession(Form1& form, int generation, CSVDBS& table,
                       platform::ArchiverLibraries& libraries, RunOptions options, CompressJob job)
    : m_observer(form, generation), m_job(std::move(job)) {
    m_thread = std::thread([this, &table, &libraries, options] { Run(table, libraries, options); });
}

RunSession::~RunSession() {
    if (m_thread.joinable())
        m_thread.join();
}

void RunSession::Run(CSVDBS& table, platform::ArchiverLibraries& libraries, RunOptions options) {
    RunContext context{table, m_observer, libraries, &m_cancel, std::move(options)};
    RunAllCommands(m_job, context);
    m_observer.Finished();
}
