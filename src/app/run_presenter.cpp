// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_presenter.h"

#include "app/captioned_text.h"
#include "app/results_pane.h"
#include "app/run_thread.h"
#include "app/status_texts.h"
#include "report/result_texts.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Rows reach the view at most once a frame.
constexpr int kFrameMs = 16;

} // namespace

// The timer is single-shot: the first report in a frame starts it, and those that follow wait for
// the same Flush. The widgets and the results pane belong to the caller.
RunPresenter::RunPresenter(platform::ArchiverLibraries& libraries, ResultsPane& results,
                           QLabel* status, QProgressBar* progress, QToolButton* stop,
                           QObject* parent)
    : QObject(parent), m_libraries(libraries), m_results(results), m_status(status),
      m_progress(progress), m_stop(stop) {
    m_frameTimer = new QTimer(this);
    m_frameTimer->setSingleShot(true);
    m_frameTimer->setInterval(kFrameMs);
    connect(m_frameTimer, &QTimer::timeout, this, &RunPresenter::Flush);
    connect(m_stop, &QToolButton::clicked, this, &RunPresenter::Stop);
    SetStatus(IdleStatusText());
}

// Ends and joins a run still going. The widgets and the pane must still exist at this point,
// because Finish uses them.
RunPresenter::~RunPresenter() {
    StopForClose();
}

void RunPresenter::SetStatus(const QString& text) {
    ShowCaptionedText(m_status, tr("状態"), text);
}

QString RunPresenter::StatusText() const {
    return m_status->text();
}

void RunPresenter::Start(RunRequest request) {
    if (IsRunning())
        return;
    // Qt stacks override cursors, so this one needs exactly one restore, made in Finish.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    SetStatus(RunningStatusText());
    m_stopRequested = false;
    // Copied before the request is moved into the thread below; OnInputMeasured needs it later.
    m_plan = request.plan;
    m_runsStarted = 0;
    // The bar counts runs, warm-ups included, of the total the run plans.
    m_runsPlanned = 1;
    // A range of 0 to 0 would turn the bar into a busy indicator; with 1 it stands empty until
    // OnPlanned brings the total.
    m_progress->setRange(0, m_runsPlanned);
    m_progress->setValue(0);
    m_progress->show();
    m_stop->setEnabled(true);
    m_results.SetLocked(true);

    m_thread = std::make_unique<RunThread>(std::move(request), m_libraries);
    connect(m_thread.get(), &RunThread::inputMeasured, this, &RunPresenter::OnInputMeasured);
    connect(m_thread.get(), &RunThread::planned, this,
            [this](int, qint64 runCount) { OnPlanned(runCount); });
    connect(m_thread.get(), &RunThread::leftBehind, this, [this](const QStringList& folders) {
        m_results.AddInputNote(
            tr("前に止められた実行が残したフォルダがあります（消していません）: %1")
                .arg(folders.join(QStringLiteral(", "))));
    });
    connect(m_thread.get(), &RunThread::rowStarted, this, [this] { OnRowStarted(); });
    connect(m_thread.get(), &RunThread::rowFinished, this, &RunPresenter::OnRowFinished);
    m_recorded = false;
    connect(m_thread.get(), &RunThread::recorded, this, [this](const RunRecord& record) {
        if (!std::exchange(m_recorded, true))
            emit recorded(record);
    });
    connect(m_thread.get(), &RunThread::finished, this, &RunPresenter::OnThreadFinished);
    // Started last, so that no report can come before its connection is made.
    m_thread->Start();
}

void RunPresenter::OnInputMeasured(const platform::FolderCensus& census) {
    m_results.ShowInput(ResultsPane::InputText(census, m_plan), UnreadableText(census));
    // An unreadable folder is passed as -1, which keeps it apart from an empty one of 0 bytes.
    m_results.SetInputBytes(census.readable ? census.bytes : -1);
}

void RunPresenter::OnPlanned(qint64 runCount) {
    // Fits the count into the bar's int: 0 becomes 1, and 3000000000 becomes INT_MAX, 2147483647.
    m_runsPlanned = int(std::clamp<qint64>(runCount, 1, INT_MAX));
    // A timer already running is left alone; restarting it at each report would put the flush off
    // for as long as reports came faster than a frame.
    if (!m_frameTimer->isActive())
        m_frameTimer->start();
}

// The bar counts the runs started, of the total the run planned.
void RunPresenter::OnRowStarted() {
    ++m_runsStarted;
    if (!m_frameTimer->isActive())
        m_frameTimer->start();
}

void RunPresenter::OnRowFinished(const RowResult& result) {
    m_pendingRows.append(result);
    if (!m_frameTimer->isActive())
        m_frameTimer->start();
}

void RunPresenter::OnThreadFinished() {
    // No thread means the run has already been ended. A second Finish would restore a cursor that
    // was not set.
    if (!m_thread)
        return;
    // The thread's object is the sender of this call: it goes once the call has returned.
    m_thread.release()->deleteLater();
    // m_thread is empty by now, so IsRunning() already answers false in the slots of finished and
    // settled.
    Finish(true);
}

// The window says that the run ended while the status bar still says it runs.
void RunPresenter::Finish(bool announce) {
    // The last frame may be cut short, so what still waits is flushed by hand before finished is
    // emitted.
    m_frameTimer->stop();
    Flush();
    m_progress->hide();
    m_stop->setEnabled(false);
    m_results.SetLocked(false);
    QApplication::restoreOverrideCursor();
    if (announce)
        emit finished(m_stopRequested);
    SetStatus(IdleStatusText());
    if (announce)
        emit settled();
}

void RunPresenter::Flush() {
    m_progress->setRange(0, m_runsPlanned);
    // QProgressBar ignores a value outside its range, so the count is capped at the total.
    m_progress->setValue(std::min(m_runsStarted, m_runsPlanned));
    // The waiting list is emptied before Append runs, so no row is handed over twice.
    m_results.Append(std::exchange(m_pendingRows, {}));
}

void RunPresenter::Stop() {
    if (!m_thread || m_stopRequested)
        return;
    m_stopRequested = true;
    m_stop->setEnabled(false);
    // This only asks for the end; Finish comes later, through the thread's finished signal.
    m_thread->Cancel();
}

void RunPresenter::StopForClose() {
    if (!m_thread)
        return;
    m_thread->Cancel();
    // Blocks until the worker is done, hence the Cancel before it. The record is taken out here
    // because the reset below destroys the worker that holds it.
    const std::optional<RunRecord> record = m_thread->Join();
    m_thread.reset();
    Finish(false);
    // If the recorded signal got through before the close, the flag is already set and the record
    // is not sent twice.
    if (record && !std::exchange(m_recorded, true))
        emit recorded(*record);
}
