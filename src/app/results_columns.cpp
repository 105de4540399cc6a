// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results_columns.h"

#include "app/grid_view.h"
#include "app/results_model.h"
#include "app/results_pane.h"
#include "common/prompts.h"
#include "settings/window_placement.h"

#include <QHeaderView>
#include <QMenu>

namespace {

// The section and key are the names stored in users' INI files, so changing either one drops the
// columns they have hidden.
const QString kSection = QStringLiteral("Columns");
const QString kHidden = QStringLiteral("Hidden");

} // namespace

ResultsColumns::ResultsColumns(ResultsPane& results, QString iniPath, Prompts& prompts,
                               QObject* parent)
    : QObject(parent), m_results(results), m_iniPath(std::move(iniPath)), m_prompts(prompts) {
    GridView* view = m_results.View();
    // The view is the menu's parent and deletes it; m_menu only points to it.
    m_menu = new QMenu(tr("表示する列(&L)"), view);
    m_menu->setObjectName(QStringLiteral("mnColumns"));
    m_menu->menuAction()->setObjectName(QStringLiteral("mnColumns"));
    // Adds one action per column, in column order, so an action's position in the menu is its
    // column number. Refresh() finds them by that position, so no separator or other item may be
    // put between them. The texts are empty until Refresh() fills them.
    for (int c = 0; c < ResultsModel::ColumnCount; ++c) {
        QAction* action = m_menu->addAction(QString());
        action->setObjectName(QStringLiteral("mnColumn_") + ResultsModel::ColumnKey(c));
        action->setCheckable(true);
        action->setEnabled(c != ResultsModel::Format);
        // triggered comes from the user's choice and not from setChecked(), so Refresh() can set
        // the check marks without calling SetShown() again.
        connect(action, &QAction::triggered, this,
                [this, c](bool checked) { SetShown(c, checked); });
    }
    // The headers' texts follow the language the grid speaks when the menu opens.
    connect(m_menu, &QMenu::aboutToShow, this, &ResultsColumns::Refresh);
    // Fills in texts and marks now, so the menu is complete before it has been opened once.
    Refresh();

    QHeaderView* header = view->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position inside the header, while popup() wants one on the screen.
    connect(header, &QWidget::customContextMenuRequested, this,
            [this, header](QPoint position) { m_menu->popup(header->mapToGlobal(position)); });
}

void ResultsColumns::Read() {
    const QStringList keys =
        ReadIniString(m_iniPath, kSection, kHidden, QString()).split(u',', Qt::SkipEmptyParts);
    // An unknown key gives column -1 and the format column is the first, so the one comparison
    // drops both: "format,foo,cpu" hides only the CPU column. The grid is told directly, not
    // through SetShown(), so reading does not write the INI again.
    for (const QString& key : keys)
        if (const int column = ResultsModel::ColumnOfKey(key.trimmed());
            column > ResultsModel::Format)
            m_results.SetColumnShown(column, false);
    Refresh();
}

void ResultsColumns::SetShown(int column, bool shown) {
    // The click has already flipped the action's check mark, so even when nothing is to change
    // Refresh() must run to match it to the grid. The INI is left alone.
    if (column == ResultsModel::Format || m_results.IsColumnShown(column) == shown) {
        Refresh();
        return;
    }
    m_results.SetColumnShown(column, shown);
    Refresh();
    // The list is rebuilt from what the grid shows now, not edited, so unknown keys from the INI
    // disappear at the next change. With CPU and memory hidden it reads "cpu,memory".
    QStringList hidden;
    for (int c = 0; c < ResultsModel::ColumnCount; ++c)
        if (!m_results.IsColumnShown(c))
            hidden << ResultsModel::ColumnKey(c);
    // A failed write does not undo the change in the grid; the choice then lasts until the program
    // ends.
    if (!WriteIniString(m_iniPath, kSection, kHidden, hidden.join(u',')))
        m_prompts.MessageBox(tr("表示する列を設定ファイルに保存できませんでした。終了するまではこの"
                                "表示のままです。"),
                             QString(), Prompts::Buttons::Ok, Prompts::Icon::None);
}

// Each item has a key of its own, in the columns' order, as the headers have no letters to give.
void ResultsColumns::Refresh() {
    // Column 0 gets "1", column 8 "9" and column 9 "A". There are 35 characters; from a 36th
    // column on, mid() would give an empty string and the item would have no key.
    static const QString keys = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QList<QAction*> actions = m_menu->actions();
    for (int c = 0; c < ResultsModel::ColumnCount && c < actions.size(); ++c) {
        // The grid's headers may be padded with full-width spaces, which trimmed() removes for the
        // menu.
        const QString header =
            m_results.Model()->headerData(c, Qt::Horizontal).toString().trimmed();
        actions[c]->setText(tr("%1(&%2)").arg(header, keys.mid(c, 1)));
        actions[c]->setChecked(m_results.IsColumnShown(c));
    }
}
