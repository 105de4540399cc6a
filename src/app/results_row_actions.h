// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/row_result.h"
#include "session/run_request.h"

#include <QObject>
#include <QPoint>
#include <QUrl>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;
class ResultsPane;

// What can be done with one result row: read it whole (Enter, a double click), copy it or its
// command line, open its archive's folder, and run its command again alone, with the run's folder
// and measuring settings. The menu opens on the row under the pointer (or the current row, from
// the keyboard).
class ResultsRowActions : public QObject {
    Q_OBJECT
public:
    // busy: while it answers true (a run, a question being asked), nothing is run again.
    ResultsRowActions(ResultsPane& results, std::function<void(const QUrl&)> opener,
                      std::function<bool()> busy, QWidget* dialogParent, QObject* parent);

    // The request whose rows the grid shows now: what a row is run again with. The grid's next
    // reset forgets it (a new run, a saved record shown).
    void SetSource(const RunRequest& request) { m_source = request; }
    // The request that runs one shown row again alone; nothing when the row did not come from
    // the source's rows.
    std::optional<RunRequest> RerunRequest(const RowResult& result) const;

    // The row's context menu, its actions set for it; the caller shows it.
    QMenu* MenuFor(int row);
    void ShowDetails(int row);
    void CopyRow(int row) const;
    void CopyCommand(int row) const;
    void OpenFolder(int row) const;
    void Rerun(int row);

signals:
    // A one-row run to start (see RerunRequest).
    void rerunRequested(const RunRequest& request);

private:
    void OnContextMenu(QPoint position);
    int CurrentRow() const;

    ResultsPane& m_results;
    std::function<void(const QUrl&)> m_opener;
    std::function<bool()> m_busy;
    QWidget* m_dialogParent;
    std::optional<RunRequest> m_source;
    QMenu* m_menu = nullptr;
    QAction* m_details = nullptr;
    QAction* m_copyRow = nullptr;
    QAction* m_copyCommand = nullptr;
    QAction* m_openFolder = nullptr;
    QAction* m_rerun = nullptr;
    int m_menuRow = -1;
};
