// The menu bar: archiver pages, ranking sites and the program's documents.
#include "form1.h"

#include "link_table.h"
#include "prompts.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>

void Form1::createMenus() {
    for (const MenuEntry& top : MenuTree()) {
        QMenu* menu = menuBar()->addMenu(top.caption);
        menu->setObjectName(top.name);
        menu->menuAction()->setObjectName(top.name);
        addMenuEntries(menu, top.children);
    }
}

void Form1::addMenuEntries(QMenu* menu, const QList<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        if (!entry.children.isEmpty()) {
            QMenu* sub = menu->addMenu(entry.caption);
            sub->setObjectName(entry.name);
            sub->menuAction()->setObjectName(entry.name);
            addMenuEntries(sub, entry.children);
            continue;
        }
        QAction* action = menu->addAction(entry.caption);
        action->setObjectName(entry.name);
        connect(action, &QAction::triggered, this, [this, entry] { OpenMenuEntry(entry); });
    }
}

// The hint first; then each target in order. A target whose address nobody knows yet gets a
// word instead of silence.
void Form1::OpenMenuEntry(const MenuEntry& entry) {
    if (!entry.hint.isEmpty())
        Say(entry.hint);
    bool missingAddress = false;
    for (const LinkTarget& target : entry.targets) {
        if (target.kind == LinkTarget::Kind::Document) {
            m_options.opener(QUrl::fromLocalFile(QDir(m_programFolder).filePath(target.name)));
            continue;
        }
        const QString address = LinkAddress(target.name);
        if (address.isEmpty())
            missingAddress = true;
        else
            m_options.opener(QUrl(address));
    }
    if (missingAddress)
        Say(QStringLiteral("この項目のアドレスは設定されていません。"));
}
