// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_entry.h"
#include "history/history_location.h"
#include "report/run_record.h"

#include <QDialog>
#include <QList>

#include <functional>

class Prompts;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// 結果 → 履歴…: the runs stored, newest first (date, folder, machine, rows, the smallest archive
// and the fastest row), filtered by folder and format; one opened into the results grid and
// chart, runs deleted once the user confirms, saved JSON files imported, and two compared in the
// window's comparison view. Each of these reads or writes the history at once and says what
// failed.
class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    // open shows a record in the window, false when it cannot now (a run in progress); the
    // comparison's chart comes from the chart module at chartModule (empty: the program's own).
    HistoryDialog(HistoryLocation location, Prompts& prompts,
                  std::function<bool(const RunRecord&)> open, QWidget* parent,
                  QString chartModule = QString());

    // The list again, as the history holds it now, under the filters as they are.
    void Refresh();
    const QList<HistoryEntry>& Entries() const { return m_entries; }

private:
    void CreateControls();
    void UpdateButtons();
    QList<int> SelectedPlaces() const;
    std::optional<RunRecord> Load(const HistoryEntry& entry);
    void OpenSelected();
    void DeleteSelected();
    void Import();
    void CompareSelected();
    void Say(const QString& text);

    HistoryLocation m_location;
    Prompts& m_prompts;
    std::function<bool(const RunRecord&)> m_open;
    QString m_chartModule;
    QList<HistoryEntry> m_entries; // as the list shows them

    QLineEdit* m_folder = nullptr;
    QLineEdit* m_format = nullptr;
    QTableView* m_list = nullptr;
    QStandardItemModel* m_model = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_compareButton = nullptr;
    QString m_importFolder; // where the last import was read from
};
