// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/folder_census.h"
#include "run/measure_plan.h"
#include "run/row_result.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class GridView;
class QLabel;
class QWidget;
class ResultsModel;

// The results grid (MSHFlexGrid1) and what it shows: the rows of a run or of a saved record, the
// input they were made of (the status bar's input label), sorting by a number's header (which
// shows the order), the columns shown.
class ResultsPane : public QObject {
    Q_OBJECT
public:
    // The grid goes into client; input is the label that describes the rows' input.
    ResultsPane(QWidget* client, QLabel* input, QObject* parent);

    GridView* View() const { return m_view; }
    ResultsModel* Model() const { return m_model; }

    // The header and no rows, nothing said of the input, the rows in the order they come.
    void Reset();
    // While locked (a run in progress) a click on a header does not sort.
    void SetLocked(bool locked) { m_locked = locked; }
    void ShowInput(const QString& text, const QString& toolTip);
    // A warning about the figures, after what the input label says.
    void AddInputNote(const QString& note);
    // The input's bytes, which ratio and speed are made of; -1 when not known.
    void SetInputBytes(qint64 bytes);
    // Rows added at the end, the columns widened to show them.
    void Append(const QList<RowResult>& rows);
    // A column hidden in the grid only (what is saved or copied keeps it); shown again as wide
    // as its header and its texts.
    void SetColumnShown(int column, bool shown);
    bool IsColumnShown(int column) const { return !m_hidden.contains(column); }

    // What the input label says of a run: the folder's contents and how each row was measured.
    static QString InputText(const platform::FolderCensus& census, const MeasurePlan& plan);

signals:
    // Reset() emptied the grid: what its rows were made of is gone.
    void cleared();

private:
    void OnHeaderClicked(int column);
    void ShowSortIndicator();
    void WidenColumns(int firstRow);
    void FitColumn(int column);
    int WidestText(int column, int firstRow) const;

    GridView* m_view = nullptr;
    ResultsModel* m_model = nullptr;
    QLabel* m_input = nullptr;
    QSet<int> m_hidden;
    bool m_locked = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
