// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results_row_actions.h"

#include "app/grid_view.h"
#include "app/results_model.h"
#include "app/results_pane.h"
#include "app/row_details_dialog.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>

// Lets the user act on one row of the results grid: read its details, copy it or its command line,
// open its archive's folder, or run it again. The constructor wires one shared menu, row
// activation and Ctrl+C to row-numbered methods, which check the row against the model before
// using it. For the menu, MenuFor stores the row in m_menuRow and the actions read it back when
// triggered. A rerun is built from m_source, the request behind the shown rows, and leaves here as
// the rerunRequested signal; once the grid is cleared, m_source is empty and no rerun can be
// built.
ResultsRowActions::ResultsRowActions(ResultsPane& results, std::function<void(const QUrl&)> opener,
                                     std::function<bool()> busy, QWidget* dialogParent,
                                     QObject* parent)
    : QObject(parent), m_results(results), m_opener(std::move(opener)), m_busy(std::move(busy)),
      m_dialogParent(dialogParent) {
    GridView* view = m_results.View();
    connect(&m_results, &ResultsPane::cleared, this, [this] { m_source.reset(); });

    m_menu = new QMenu(view);
    m_menu->setObjectName(QStringLiteral("ResultsRowMenu"));
    m_details = m_menu->addAction(tr("詳細(&D)…"), this, [this] { ShowDetails(m_menuRow); });
    m_details->setObjectName(QStringLiteral("mnRowDetails"));
    m_menu->addSeparator();
    m_copyRow = m_menu->addAction(tr("行をコピー(&C)"), this, [this] { CopyRow(m_menuRow); });
    m_copyRow->setObjectName(QStringLiteral("mnCopyRow"));
    m_copyCommand = m_menu->addAction(tr("コマンドラインをコピー(&L)"), this,
                                      [this] { CopyCommand(m_menuRow); });
    m_copyCommand->setObjectName(QStringLiteral("mnCopyCommand"));
    m_openFolder =
        m_menu->addAction(tr("書庫のフォルダを開く(&F)"), this, [this] { OpenFolder(m_menuRow); });
    m_openFolder->setObjectName(QStringLiteral("mnOpenArchiveFolder"));
    m_menu->addSeparator();
    m_rerun =
        m_menu->addAction(tr("この行だけもう一度実行(&R)"), this, [this] { Rerun(m_menuRow); });
    m_rerun->setObjectName(QStringLiteral("mnRerunRow"));

    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &ResultsRowActions::OnContextMenu);
    // Enter and a double click read the row whole.
    connect(view, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { ShowDetails(index.row()); });
    // Ctrl+C in the grid copies the current row, as the menu's item does.
    auto* copy = new QAction(view);
    copy->setShortcut(QKeySequence::Copy);
    // Limits the shortcut to when the grid itself has the focus, so Ctrl+C in other widgets keeps
    // its own meaning.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { CopyRow(CurrentRow()); });
    view->addAction(copy);
}

// Without a current cell the index is invalid and its row is -1, which the callers turn away.
int ResultsRowActions::CurrentRow() const {
    return m_results.View()->currentIndex().row();
}

// Finds the source row whose record equals the result's tableRow and narrows a copy of the request
// to it; empty when there is no source or no match. With a sweep of level over 1 and 19, a result
// that ran at level 19 gives a request whose level holds just 19.
std::optional<RunRequest> ResultsRowActions::RerunRequest(const RowResult& result) const {
    if (!m_source)
        return std::nullopt;
    for (const CommandRow& row : m_source->rows) {
        if (row.record != result.tableRow)
            continue;
        // A copy, so m_source keeps its full rows and sweeps for the next rerun.
        RunRequest request = *m_source;
        request.rows = {row};
        // A sweep's row runs again with the values it ran with, whatever else its sweep holds.
        for (const auto& [name, value] : result.parameters) {
            auto given = std::find_if(request.sweeps.begin(), request.sweeps.end(),
                                      [&](const SweepParameter& p) { return p.name == name; });
            // A parameter the request does not sweep is added as a sweep of one value.
            if (given != request.sweeps.end())
                given->values = {value};
            else
                request.sweeps.append({name, {value}});
        }
        return request;
    }
    return std::nullopt;
}

QMenu* ResultsRowActions::MenuFor(int row) {
    m_menuRow = row;
    const bool valid = row >= 0 && row < m_results.Model()->Rows();
    // This has to come before the narrower checks below, because it would switch their actions on
    // again.
    for (QAction* action : m_menu->actions())
        action->setEnabled(valid);
    if (valid) {
        const RowResult& result = m_results.Model()->Result(row);
        m_copyCommand->setEnabled(!result.commandLine.isEmpty());
        // The folder has to exist, not the archive, so the item still works after the archive was
        // deleted.
        m_openFolder->setEnabled(!result.archivePath.isEmpty() &&
                                 QFileInfo(result.archivePath).absoluteDir().exists());
        m_rerun->setEnabled(!m_busy() && RerunRequest(result).has_value());
    }
    return m_menu;
}

void ResultsRowActions::OnContextMenu(QPoint position) {
    GridView* view = m_results.View();
    const QModelIndex at = view->indexAt(position);
    // From the keyboard (the menu key) the menu is the current row's.
    const int row = at.isValid() ? at.row() : CurrentRow();
    if (row < 0)
        return;
    // Moves the current cell to the clicked one, so Ctrl+C afterwards copies the row the menu was
    // for.
    if (at.isValid())
        view->setCurrentIndex(at);
    // The position is in viewport coordinates, as indexAt expects. popup returns at once, so the
    // row is checked again when an action fires.
    MenuFor(row)->popup(view->viewport()->mapToGlobal(position));
}

void ResultsRowActions::ShowDetails(int row) {
    if (row < 0 || row >= m_results.Model()->Rows())
        return;
    auto* dialog = new RowDetailsDialog(m_results.Model()->Result(row), m_dialogParent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open returns without waiting, so the dialog lives on the heap and deletes itself when
    // closed.
    dialog->open();
}

void ResultsRowActions::CopyRow(int row) const {
    if (row < 0 || row >= m_results.Model()->Rows())
        return;
    QStringList cells;
    // Goes through the model's columns, not the view's, so hidden ones are copied too and an empty
    // text still keeps its place between tabs.
    for (int c = 0; c < ResultsModel::ColumnCount; ++c)
        cells << m_results.Model()->Text(row, c);
    QGuiApplication::clipboard()->setText(cells.join(u'\t'));
}

void ResultsRowActions::CopyCommand(int row) const {
    if (row < 0 || row >= m_results.Model()->Rows())
        return;
    QGuiApplication::clipboard()->setText(m_results.Model()->Result(row).commandLine);
}

void ResultsRowActions::OpenFolder(int row) const {
    if (row < 0 || row >= m_results.Model()->Rows())
        return;
    const QString path = m_results.Model()->Result(row).archivePath;
    if (!path.isEmpty())
        m_opener(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void ResultsRowActions::Rerun(int row) {
    // Asks m_busy again, since a run may have started while the menu was open.
    if (row < 0 || row >= m_results.Model()->Rows() || m_busy())
        return;
    if (std::optional<RunRequest> request = RerunRequest(m_results.Model()->Result(row)))
        emit rerunRequested(*request);
}
