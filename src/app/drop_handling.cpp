// SPDX-License-Identifier: GPL-3.0-or-later
// A folder dropped on the window: confirm, reset the results, run every selected command.
#include "app/form1.h"

#include "app/results_model.h"
#include "app/run_session.h"
#include "app/status_texts.h"
#include "common/prompts.h"
#include "platform/file_ops.h"
#include "platform/posix_helpers.h"
#include "report/result_texts.h"
#include "rows/command_rows.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// A path whose bytes are not UTF-8 cannot pass through a QString to the archivers unchanged.
bool HasUtf8Path(const QUrl& url) {
    return platform::IsNativeUtf8(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

bool CarriesLocalPath(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

} // namespace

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
        this, [this, urls] { HandleDrop(urls); }, Qt::QueuedConnection);
}

void Form1::OpenArguments(const QList<QUrl>& urls) {
    if (urls.isEmpty())
        return;
    QMetaObject::invokeMethod(
        this, [this, urls] { HandleDrop(urls); }, Qt::QueuedConnection);
}

// The dialog starts beside the last folder asked about, so that its neighbours are at hand.
void Form1::ChooseFolder() {
    if (RefuseWhileBusy())
        return;
    const QString start =
        m_lastFolder.isEmpty() ? QDir::homePath() : QFileInfo(m_lastFolder).absolutePath();
    const QString folder = m_prompts->FolderDialog(tr("圧縮するフォルダを選択"), start);
    if (folder.isEmpty())
        return;
    HandleDrop({QUrl::fromLocalFile(folder)});
}

void Form1::HandleDrop(const QList<QUrl>& urls) {
    QString folderPath;
    if (RefuseDrop(urls, folderPath))
        return;
    m_lastFolder = folderPath;
    const QString folderName = platform::ListedName(folderPath);
    m_confirming = true;
    const Prompts::Answer answer = m_prompts->MessageBox(
        folderPath, tr("圧縮しますか？"), Prompts::Buttons::OkCancel, Prompts::Icon::None);
    m_confirming = false;
    ResetResultsGrid();
    if (answer != Prompts::Answer::Ok)
        return;
    StartRun(folderPath, folderName);
}

// A second run must not start inside the first.
bool Form1::RefuseWhileBusy() {
    if (!IsRunning() && !m_confirming)
        return false;
    Say(tr("圧縮中です。終わってからドラッグしてください。"));
    return true;
}

// Only one existing folder, not the root, is run.
bool Form1::RefuseDrop(const QList<QUrl>& urls, QString& folderPath) {
    if (RefuseWhileBusy())
        return true;
    // Taking one of several would leave the user to guess which folder ran.
    if (urls.size() > 1) {
        Say(tr("フォルダは1つだけドロップしてください（%1個ドロップされました）").arg(urls.size()));
        return true;
    }
    if (urls.isEmpty() || !urls.first().isLocalFile() || urls.first().toLocalFile().isEmpty()) {
        Say(tr("フォルダのパスがありません。単一フォルダをドラッグしてください。"));
        return true;
    }
    if (!HasUtf8Path(urls.first())) {
        Say(tr("フォルダの名前が UTF-8 "
               "ではないため圧縮できません。名前を変えてからドラッグしてください。"));
        return true;
    }
    folderPath = QDir::cleanPath(urls.first().toLocalFile());
    if (!QFileInfo(folderPath).isDir()) {
        Say(tr("フォルダではありません。単一フォルダをドラッグしてください。"));
        return true;
    }
    if (platform::IsRootFolder(folderPath)) {
        Say(tr("ルートフォルダは圧縮できません。"));
        return true;
    }
    return false;
}

void Form1::StartRun(const QString& folderPath, const QString& folderName) {
    CompressJob job;
    job.FolderPath = folderPath;
    job.FolderName = folderName;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    SetStatusText(RunningStatusText());
    // Read on this thread, once: the worker never sees the table store.
    m_confirming = true;
    QList<CommandRow> rows = ReadSelectedRows(m_table);
    m_confirming = false;
    m_stopRequested = false;
    m_progressValue = 0;
    // The bar counts runs: each row runs warm-ups and repeats, also when the rows take turns.
    m_runMeasure = m_measure;
    if (m_resultsFolder.isEmpty())
        m_resultsFolder = QFileInfo(folderPath).absolutePath();
    m_runsStarted = 0;
    m_progressMaximum = std::max(1, int(rows.size()) * m_runMeasure.RunsPerRow());
    m_progress->setRange(0, m_progressMaximum);
    m_progress->setValue(0);
    m_progress->show();
    m_stopButton->setEnabled(true);

    RunOptions options = m_options.runOptions;
    options.programFolder = m_programFolder;
    if (m_storedTimeLimitSec > 0)
        options.waitLimitMs = m_storedTimeLimitSec * 1000;
    m_runMeasure.ApplyTo(options);
    m_run = std::make_unique<RunSession>(std::move(job), std::move(rows), *m_libraries, options,
                                         m_runMeasure.verify);
    connect(m_run.get(), &RunSession::inputMeasured, this, &Form1::OnInputMeasured);
    connect(m_run.get(), &RunSession::rowStarted, this, [this] { OnRowStarted(); });
    connect(m_run.get(), &RunSession::rowFinished, this, &Form1::OnRowFinished);
    connect(m_run.get(), &RunSession::recorded, this, &Form1::OnRunRecorded);
    connect(m_run.get(), &RunSession::finished, this, &Form1::OnRunFinished);
    m_run->Start();
}

void Form1::OnInputMeasured(const platform::FolderCensus& census) {
    m_inputText->setText(InputLabelText(census, m_runMeasure));
    m_inputText->setToolTip(UnreadableText(census));
    m_resultsModel->SetInputBytes(census.readable ? census.bytes : -1);
}

// The bar counts the runs started, of the maximum set when the run began.
void Form1::OnRowStarted() {
    m_progressValue = ++m_runsStarted;
    if (!m_frameTimer->isActive())
        m_frameTimer->start();
}

void Form1::OnRowFinished(const RowResult& result) {
    m_pendingRows.append(result);
    if (!m_frameTimer->isActive())
        m_frameTimer->start();
}

void Form1::OnRunFinished() {
    if (!m_run)
        return;
    // The session is the sender of this call: it goes once the call has returned.
    m_run.release()->deleteLater();
    FinishRun(true);
}

void Form1::FinishRun(bool showBox) {
    m_frameTimer->stop();
    FlushResults();
    m_progress->hide();
    m_stopButton->setEnabled(false);
    QApplication::restoreOverrideCursor();
    if (showBox)
        Say(m_stopRequested ? tr("圧縮を中止しました。") : tr("全圧縮完了"));
    SetStatusText(IdleStatusText());
}

// The 中止 button and Esc: the running archiver and what it started are ended, the rows not yet
// run are not run; the run then ends as usual.
void Form1::StopRun() {
    if (!m_run || m_stopRequested)
        return;
    m_stopRequested = true;
    m_stopButton->setEnabled(false);
    m_run->Cancel();
}

// Closing during a run ends the running archiver and waits for the worker; what it still
// reports is dropped with the session.
void Form1::StopRunForClose() {
    if (!m_run)
        return;
    m_run->Cancel();
    m_run.reset();
    FinishRun(false);
}
