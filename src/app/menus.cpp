// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: archiver pages, ranking sites, the program's documents, the folder to compress,
// the run's settings and the results.
#include "app/form1.h"

#include "app/chart_module.h"
#include "app/folder_intake.h"
#include "app/link_table.h"
#include "app/program_information.h"
#include "app/results_columns.h"
#include "app/results_files.h"
#include "app/results_model.h"
#include "app/results_pane.h"
#include "app/run_settings.h"
#include "common/prompts.h"

#include <QMenu>
#include <QMenuBar>

namespace {

QMenu* AddMenu(QMenuBar* bar, const QString& name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* AddAction(QMenu* menu, const QString& name, const QString& text, QObject* receiver,
                   const std::function<void()>& triggered) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, receiver, triggered);
    return action;
}

} // namespace

void Form1::createMenus() {
    menuBar()->setAccessibleName(tr("メニューバー"));
    for (const MenuEntry& top : MenuTree())
        addMenuEntries(AddMenu(menuBar(), top.name, top.Caption()), top.children);

    // The way to a folder for those who cannot drag one.
    QMenu* compress = AddMenu(menuBar(), QStringLiteral("mnCompress"), tr("圧縮(&C)"));
    AddAction(compress, QStringLiteral("mnChooseFolder"), tr("フォルダを選択して圧縮(&F)…"), this,
              [this] { m_intake->Choose(); })
        ->setShortcut(QKeySequence::Open);

    // The settings hold from the next run on; a run in progress keeps what it started with.
    QMenu* settings = AddMenu(menuBar(), QStringLiteral("mnSettings"), tr("設定(&S)"));
    AddAction(settings, QStringLiteral("mnTimeLimit"), tr("時間制限(&T)…"), this,
              [this] { m_settings->AskTimeLimit(); });
    AddAction(settings, QStringLiteral("mnMeasure"), tr("測定の設定(&M)…"), this,
              [this] { m_settings->AskMeasure(); });
    AddAction(settings, QStringLiteral("mnHistorySettings"), tr("履歴の設定(&H)…"), this, [this] {
        // Another history: the run before the results shown is looked for there.
        const QString was = m_settings->History().database;
        m_settings->AskHistory(m_folder);
        if (m_settings->History().database != was)
            OnResultsChanged();
    });

    QMenu* results = AddMenu(menuBar(), QStringLiteral("mnResults"), tr("結果(&R)"));
    // Ctrl+O is the folder chooser's: opening results takes Shift with it.
    AddAction(results, QStringLiteral("mnSaveResults"), tr("結果を保存(&S)…"), this, [this] {
        m_files->Save();
    })->setShortcut(QKeySequence::Save);
    AddAction(results, QStringLiteral("mnOpenResults"), tr("結果を開く(&O)…"), this, [this] {
        m_files->Open();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    AddAction(results, QStringLiteral("mnChart"), tr("グラフ(&G)…"), this, [this] {
        ChartModule::Open(m_options.chartModulePath, this, m_results->Model(), *m_prompts);
    });
    AddAction(results, QStringLiteral("mnCompareResults"), tr("比較(&C)…"), this,
              [this] { m_files->Compare(this, m_options.chartModulePath); });
    // Until the history is found to have a run of the results' folder before them.
    m_compareWithPrevious =
        AddAction(results, QStringLiteral("mnCompareWithPrevious"), tr("前回の実行と比較(&P)"),
                  this, [this] { CompareWithPrevious(); });
    m_compareWithPrevious->setEnabled(m_previousId >= 0);
    AddAction(results, QStringLiteral("mnHistory"), tr("履歴(&H)…"), this,
              [this] { OpenHistory(); });
    // The results header's context menu too, for those who cannot reach it with a mouse.
    results->addMenu(m_columns->Menu());

    QMenu* help = AddMenu(menuBar(), QStringLiteral("mnHelp"), tr("ヘルプ(&H)"));
    AddAction(help, QStringLiteral("mnAbout"), tr("Kalvento について(&A)…"), this, [this] {
        m_prompts->MessageBox(AboutText(), tr("Kalvento について"), Prompts::Buttons::Ok,
                              Prompts::Icon::Information);
    });

    // F10 opens the first menu, as elsewhere on the Linux desktop (Alt alone, or Alt and a
    // menu's letter, is Qt's own); Esc closes it, and a second Esc leaves the menu bar.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("MenuBarKey"));
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menuKey, &QAction::triggered, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
    addAction(menuKey);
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
        AddAction(menu, entry.name, entry.Caption(), this, [this, entry] { OpenMenuEntry(entry); });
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
