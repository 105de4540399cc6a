// A folder dropped on the window: confirm, reset the results, run every selected command.
#include "form1.h"

#include "flex_grid.h"
#include "prompts.h"
#include "run_session.h"
#include "status_texts.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressBar>

namespace {

// The name under which the parent folder lists the entry, letter case as stored.
QString ListedName(const QString& folderPath) {
    const QFileInfo info(folderPath);
    const QString name = info.fileName();
    const QStringList listed =
        info.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (listed.contains(name))
        return name;
    for (const QString& entry : listed)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

} // namespace

// Every drag is taken, so that whatever is dropped gets an answer.
void Form1::dragEnterEvent(QDragEnterEvent* event) {
    event->acceptProposedAction();
}

void Form1::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    // The questions are asked after the drop has returned, so the drag source is not kept waiting.
    QMetaObject::invokeMethod(
        this, [this, urls] { HandleDrop(urls); }, Qt::QueuedConnection);
}

void Form1::HandleDrop(const QList<QUrl>& urls) {
    QString folderPath;
    if (RefuseDrop(urls, folderPath))
        return;
    const QString folderName = ListedName(folderPath);
    m_confirming = true;
    const Prompts::Answer answer =
        m_prompts->MessageBox(folderPath, QStringLiteral("圧縮しますか？"),
                              Prompts::Buttons::OkCancel, Prompts::Icon::None);
    m_confirming = false;
    ResetResultsGrid();
    if (answer != Prompts::Answer::Ok)
        return;
    StartRun(folderPath, folderName);
}

// A second run must not start inside the first; only one existing folder, not the root, is run.
bool Form1::RefuseDrop(const QList<QUrl>& urls, QString& folderPath) {
    if (IsRunning() || m_confirming) {
        Say(QStringLiteral("圧縮中です。終わってからドラッグしてください。"));
        return true;
    }
    if (urls.isEmpty() || !urls.first().isLocalFile() || urls.first().toLocalFile().isEmpty()) {
        Say(QStringLiteral("フォルダのパスがありません。単一フォルダをドラッグしてください。"));
        return true;
    }
    folderPath = QDir::cleanPath(urls.first().toLocalFile());
    if (!QFileInfo(folderPath).isDir()) {
        Say(QStringLiteral("フォルダではありません。単一フォルダをドラッグしてください。"));
        return true;
    }
    if (QFileInfo(folderPath).isRoot()) {
        Say(QStringLiteral("ルートフォルダは圧縮できません。"));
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
    m_resultRow = 1;
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->show();
    RunOptions options = m_options.runOptions;
    options.programFolder = m_programFolder;
    m_run = std::make_unique<RunSession>(*this, ++m_runGeneration, m_table, *m_libraries, options,
                                         std::move(job));
}

void Form1::OnRowStarted(int generation, int ordinal, int selectedCount) {
    if (generation != m_runGeneration)
        return;
    m_progress->setRange(0, std::max(1, selectedCount));
    m_progress->setValue(ordinal);
}

void Form1::OnRunFinished(int generation) {
    if (generation != m_runGeneration || !m_run)
        return;
    m_run.reset();
    FinishRun(true);
}

void Form1::FinishRun(bool showCompletion) {
    m_results->RemoveItem(m_resultRow);
    m_progress->hide();
    QApplication::restoreOverrideCursor();
    if (showCompletion)
        Say(QStringLiteral("全圧縮完了"));
    SetStatusText(IdleStatusText());
}

// Closing during a run ends the running archiver and waits for the worker; what it still
// reports is dropped with the window.
void Form1::StopRunForClose() {
    if (!m_run)
        return;
    m_run->Cancel();
    m_run.reset();
    ++m_runGeneration;
    FinishRun(false);
}
