// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: archiver pages, ranking sites, the program's documents and the run's settings.
#include "app/form1.h"

#include "app/link_table.h"
#include "app/measure_dialog.h"
#include "app/time_limit.h"
#include "common/prompts.h"

#include <QMenu>
#include <QMenuBar>

void Form1::createMenus() {
    for (const MenuEntry& top : MenuTree()) {
        QMenu* menu = menuBar()->addMenu(top.Caption());
        menu->setObjectName(top.name);
        menu->menuAction()->setObjectName(top.name);
        addMenuEntries(menu, top.children);
    }
    createCompressMenu();
    createSettingsMenu();
    createResultsMenu();
}

// The way to a folder for those who cannot drag one.
void Form1::createCompressMenu() {
    QMenu* menu = menuBar()->addMenu(tr("圧縮"));
    menu->setObjectName(QStringLiteral("mnCompress"));
    menu->menuAction()->setObjectName(QStringLiteral("mnCompress"));
    QAction* choose = menu->addAction(tr("フォルダを選択して圧縮…"));
    choose->setObjectName(QStringLiteral("mnChooseFolder"));
    choose->setShortcut(QKeySequence::Open);
    connect(choose, &QAction::triggered, this, &Form1::ChooseFolder);
}

void Form1::createSettingsMenu() {
    QMenu* menu = menuBar()->addMenu(tr("設定"));
    menu->setObjectName(QStringLiteral("mnSettings"));
    menu->menuAction()->setObjectName(QStringLiteral("mnSettings"));
    QAction* limit = menu->addAction(tr("時間制限…"));
    limit->setObjectName(QStringLiteral("mnTimeLimit"));
    connect(limit, &QAction::triggered, this, &Form1::AskTimeLimit);
    QAction* measure = menu->addAction(tr("測定の設定…"));
    measure->setObjectName(QStringLiteral("mnMeasure"));
    connect(measure, &QAction::triggered, this, &Form1::AskMeasureSettings);
}

void Form1::addMenuEntries(QMenu* menu, const QList<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        if (!entry.children.isEmpty()) {
            QMenu* sub = menu->addMenu(entry.Caption());
            sub->setObjectName(entry.name);
            sub->menuAction()->setObjectName(entry.name);
            addMenuEntries(sub, entry.children);
            continue;
        }
        QAction* action = menu->addAction(entry.Caption());
        action->setObjectName(entry.name);
        connect(action, &QAction::triggered, this, [this, entry] { OpenMenuEntry(entry); });
    }
}

// The hint first; then each target in order. A target whose address nobody knows yet gets a
// word instead of silence.
void Form1::OpenMenuEntry(const MenuEntry& entry) {
    if (const QString hint = entry.Hint(); !hint.isEmpty())
        Say(hint);
    bool missingAddress = false;
    for (const LinkTarget& target : entry.targets) {
        if (target.kind == LinkTarget::Kind::Document) {
            m_options.opener(QUrl::fromLocalFile(m_folder.DocumentPath(target.name)));
            continue;
        }
        const QString address = LinkAddress(target.name);
        if (address.isEmpty())
            missingAddress = true;
        else
            m_options.opener(QUrl(address));
    }
    if (missingAddress)
        Say(tr("この項目のアドレスは設定されていません。"));
}

// The limit holds from the next run on; a run in progress keeps the one it started with.
void Form1::AskTimeLimit() {
    const QString answer =
        m_prompts->InputBox(tr("1つのコマンドを待つ時間の上限を秒で入力してください（1〜%1）。")
                                .arg(time_limit::MaxSeconds),
                            tr("時間制限"), QString::number(TimeLimitSeconds()));
    if (answer.trimmed().isEmpty())
        return;
    const std::optional<int> seconds = time_limit::Parse(answer);
    if (!seconds) {
        Say(tr("時間制限は1から%1までの整数（秒）で入力してください。")
                .arg(time_limit::MaxSeconds));
        return;
    }
    m_storedTimeLimitSec = *seconds;
    if (!time_limit::Write(m_iniPath, *seconds))
        Say(tr("時間制限を設定ファイルに保存できませんでした。終了するまではこの値で実行します。"));
}

// The settings hold from the next run on; they are kept in the INI at once.
void Form1::AskMeasureSettings() {
    MeasureDialog dialog(m_measure, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_measure = dialog.Settings();
    if (!m_measure.Write(m_iniPath))
        Say(tr("測定の設定を設定ファイルに保存できませんでした。終了するまではこの設定で実行します"
               "。"));
}
