// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/folder_intake.h"

#include "app/drop_refusal.h"
#include "common/prompts.h"

#include <QDir>
#include <QFileInfo>

FolderIntake::FolderIntake(Prompts& prompts, std::function<bool()> running,
                           std::function<QString()> nothingToRun, QObject* parent)
    : QObject(parent), m_prompts(prompts), m_running(std::move(running)),
      m_nothingToRun(std::move(nothingToRun)) {}

void FolderIntake::Say(const QString& text) {
    m_prompts.MessageBox(text, QString(), Prompts::Buttons::Ok, Prompts::Icon::None);
}

// Gives the reason itself, so callers just return on true. An unanswered question is refused with
// the same message as a run.
bool FolderIntake::RefuseNow() {
    if (m_running() || m_asking) {
        Say(tr("圧縮中です。終わってからドラッグしてください。"));
        return true;
    }
    // Without a callback, nothing stands in the way of a run.
    const QString nothing = m_nothingToRun ? m_nothingToRun() : QString();
    if (nothing.isEmpty())
        return false;
    Say(nothing);
    return true;
}

void FolderIntake::Take(const QList<QUrl>& urls) {
    if (RefuseNow())
        return;
    QString folderPath;
    if (const QString refusal = DropRefusal(urls, &folderPath); !refusal.isEmpty()) {
        Say(refusal);
        return;
    }
    // Kept before the answer, so a cancelled folder also sets where the next dialog starts.
    m_lastFolder = folderPath;
    // Set before the question, so a drop handled while it is open ends in RefuseNow.
    m_asking = true;
    const Prompts::Answer answer = m_prompts.MessageBox(
        folderPath, tr("圧縮しますか？"), Prompts::Buttons::OkCancel, Prompts::Icon::None);
    emit answered(answer == Prompts::Answer::Ok, folderPath);
    m_asking = false;
}

void FolderIntake::Choose() {
    if (RefuseNow())
        return;
    // After /home/a/photos the dialog starts in /home/a.
    const QString start =
        m_lastFolder.isEmpty() ? QDir::homePath() : QFileInfo(m_lastFolder).absolutePath();
    const QString folder = m_prompts.FolderDialog(tr("圧縮するフォルダを選択"), start);
    if (folder.isEmpty())
        return;
    // Take checks RefuseNow again, since a run may have started while the dialog was open.
    Take({QUrl::fromLocalFile(folder)});
}
