// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QDialog>
#include <QString>

class ComparisonModel;
class ComparisonPlot;
class Prompts;
class QDoubleSpinBox;
class QLabel;
class QTableView;

// Two runs compared in a window of their own: the runs named at the top, the threshold to change,
// a sortable table of the matched rows (changes beyond the noise tinted, the intervals in the
// tooltips) and of the rows only one run has, a note on what the marks mean, the chart of both
// runs' points joined before to after, and the comparison saved as JSON, CSV, Markdown or text.
class ComparisonView : public QDialog {
    Q_OBJECT
public:
    // The chart comes from the chart module at chartModule (empty: the program's own); without
    // it the view has none.
    ComparisonView(const RunRecord& before, const RunRecord& after, Prompts* prompts,
                   QWidget* parent = nullptr, const QString& chartModule = QString());

    // A new view of the two runs, shown; it goes when it is closed. All a caller that has two
    // records (saved files, the history) needs.
    static ComparisonView* Open(QWidget* parent, const RunRecord& before, const RunRecord& after,
                                Prompts* prompts, const QString& chartModule = QString());

    ComparisonModel* Model() const { return m_model; }
    ComparisonPlot* Plot() const { return m_plot; }

private:
    void createControls();
    void Recompare();
    void Save();

    RunRecord m_before;
    RunRecord m_after;
    Prompts* m_prompts;
    ComparisonModel* m_model = nullptr;
    QString m_chartModule;
    ComparisonPlot* m_plot = nullptr;
    QTableView* m_table = nullptr;
    QDoubleSpinBox* m_threshold = nullptr;
    QLabel* m_notes = nullptr;
    QString m_folder; // where the comparison was last saved
};
