// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>

class CSVDBS;
class GridView;
class Prompts;
class QLabel;
class QWidget;
class SettingsModel;

// The settings grid (MSHFlexGrid2): four columns of the command table, and a left click on a row
// (or Space or Enter on the current row) that toggles its selection and writes the whole table
// back at once.
class SettingsGrid : public QObject {
    Q_OBJECT
public:
    // busy: while it answers true (a run, a question being asked), clicks change nothing.
    SettingsGrid(QWidget* client, CSVDBS& table, Prompts& prompts, std::function<bool()> busy,
                 QObject* parent);

    GridView* View() const { return m_view; }

    // Loads the program folder's table; a failure is said, with folderError when the folder
    // could not provide one, and leaves the grid empty and the file never written.
    bool Load(const QString& folderError);
    // The grid again from the table.
    void Fill();
    // Why a run started now would run nothing (the table could not be read, or no row of it is
    // selected); empty when there is something to run.
    QString NothingToRun() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnMouseUp(Qt::MouseButton button, QPointF position, int row);
    // The click's and the keys' one rule: when a toggle may happen, and on which rows.
    void ToggleIfAllowed(int row);
    void Toggle(int row);

    CSVDBS& m_table;
    Prompts& m_prompts;
    std::function<bool()> m_busy;
    GridView* m_view = nullptr;
    SettingsModel* m_model = nullptr;
    // Over the empty grid after a failed load: why it is empty.
    QLabel* m_emptyNote = nullptr;
    QString m_loadProblem;
    bool m_loaded = false;
    bool m_saving = false;
};
