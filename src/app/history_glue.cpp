// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the runs' history: each finished run stored off the window's thread, what could
// not be stored told in the status bar, 結果 → 履歴…, and 結果 → 前回の実行と比較.
#include "app/form1.h"

#include "app/busy_cursor.h"
#include "app/comparison_view.h"
#include "app/history_queue.h"
#include "app/results_files.h"
#include "app/run_presenter.h"
#include "app/run_settings.h"
#include "common/prompts.h"
#include "history/history.h"

#include <QAction>
#include <QLabel>

void Form1::createHistory() {
    m_history = new HistoryQueue(m_folder, this);
    // After the grid has the record; storing it never holds the window up.
    connect(m_run, &RunPresenter::recorded, this, &Form1::StoreInHistory);
    connect(m_history, &HistoryQueue::failed, this, &Form1::OnHistoryFailed);
    connect(m_history, &HistoryQueue::stored, this, [this] {
        if (m_historyDialog && m_historyDialog->isVisible())
            m_historyDialog->Refresh();
    });
    connect(m_files, &ResultsFiles::changed, this, &Form1::OnResultsChanged);
    connect(m_history, &HistoryQueue::previousFound, this, [this](quint64 ticket, qint64 id) {
        if (ticket != m_previousTicket)
            return;
        m_previousId = id;
        if (m_compareWithPrevious)
            m_compareWithPrevious->setEnabled(id >= 0);
    });
}

void Form1::StoreInHistory(const RunRecord& record) {
    m_history->Store(record, m_settings->History());
}

void Form1::WaitForHistory() {
    m_history->WaitForDone();
}

// In the status bar, not in a box: the run's own end is the news, and nothing of it is lost.
void Form1::OnHistoryFailed(const HistoryFailure& failure) {
    const QString text =
        tr("⚠ この実行は履歴に保存できませんでした。結果はこのウィンドウに残っています。");
    const QString why = HistoryFailureText(failure);
    // The run's end resets the status text: the note comes after it.
    if (IsRunning() || m_runEnding)
        m_pendingHistoryNote = std::pair{text, why};
    else
        ShowHistoryNote(text, why);
}

void Form1::ShowHistoryNote(const QString& text, const QString& why) {
    m_statusText->setText(text + u' ' + QString(why).replace(u'\n', u' '));
    m_statusText->setToolTip(text + WhyText(why));
}

// Other results: whether the history has a run of their folder before them is asked anew.
void Form1::OnResultsChanged() {
    ++m_previousTicket;
    m_previousId = -1;
    if (m_compareWithPrevious)
        m_compareWithPrevious->setEnabled(false);
    if (const std::optional<RunRecord>& current = m_files->Current())
        m_history->FindPrevious(*current, m_settings->History(), m_previousTicket);
}

void Form1::CompareWithPrevious() {
    const std::optional<RunRecord>& current = m_files->Current();
    if (!current || m_previousId < 0)
        return;
    History history(HistoryLocation::Chosen(m_settings->History().database, m_folder));
    std::optional<RunRecord> previous;
    {
        BusyCursor busy;
        previous = history.Load(m_previousId);
    }
    if (!previous) {
        Say(tr("履歴から前回の実行を読めませんでした。") + WhyText(history.errorString()));
        return;
    }
    ComparisonView::Open(this, *previous, *current, m_prompts, m_options.chartModulePath);
}

void Form1::OpenHistory() {
    const HistoryLocation location =
        HistoryLocation::Chosen(m_settings->History().database, m_folder);
    // A dialog for the history the settings name now. The menu is no part of the old one, so it
    // can go at once.
    delete m_historyDialog.data();
    m_historyDialog = new HistoryDialog(
        location, *m_prompts,
        [this](const RunRecord& record) {
            if (IsRunning()) {
                Say(tr("実行中は履歴の結果を開けません。終わってから開いてください。"));
                return false;
            }
            m_files->Show(record);
            return true;
        },
        this, m_options.chartModulePath);
    m_historyDialog->show();
    m_historyDialog->Refresh();
}
