// SPDX-License-Identifier: GPL-3.0-or-later
// A folder dropped on the window, named on the command line or chosen: confirmed, the results
// reset, every selected command run.
#include "app/form1.h"

#include "app/drop_refusal.h"
#include "app/folder_intake.h"
#include "app/results_files.h"
#include "app/results_pane.h"
#include "app/results_row_actions.h"
#include "app/run_presenter.h"
#include "app/run_settings.h"
#include "session/command_rows.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

// Only a drag that carries a local path is taken; for anything else (a web address, plain text)
// the cursor shows the refusal at once and nothing is dropped.
void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (CarriesLocalPath(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Form1::dragMoveEvent(QDragMoveEvent* event) {
    if (CarriesLocalPath(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Form1::dropEvent(QDropEvent* event) {
    if (!CarriesLocalPath(event->mimeData())) {
        event->ignore();
        return;
    }
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    // The questions are asked after the drop has returned, so the drag source is not kept waiting.
    QMetaObject::invokeMethod(
        this, [this, urls] { m_intake->Take(urls); }, Qt::QueuedConnection);
}

void Form1::OpenArguments(const QList<QUrl>& urls) {
    if (urls.isEmpty())
        return;
    QMetaObject::invokeMethod(
        this, [this, urls] { m_intake->Take(urls); }, Qt::QueuedConnection);
}

// Whatever the answer, the results go (on OK as the run starts); the rows are read on this thread,
// once: the worker never sees the table store.
void Form1::OnFolderAnswered(bool ok, const QString& folderPath) {
    if (!ok) {
        m_results->Reset();
        m_files->Forget();
        return;
    }
    RunRequest request;
    request.folderPath = folderPath;
    request.rows = SelectRows(ReadCommandRows(m_table)).rows;
    request.plan = m_settings->Measure().plan;
    request.verify = m_settings->Measure().verify;
    request.removeArchives = m_settings->Measure().removeArchives;
    request.waitLimitMs = m_settings->TimeLimitSeconds() * 1000;
    request.programFolder = m_folder.path();
    request.launcherPath = m_options.launcherPath;
    StartRun(request);
}

void Form1::StartRun(const RunRequest& request) {
    if (IsRunning())
        return;
    m_results->Reset();
    m_files->Forget();
    m_rowActions->SetSource(request);
    m_files->StartBeside(request.folderPath);
    m_run->Start(request);
}
