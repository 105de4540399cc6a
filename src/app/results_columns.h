// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class Prompts;
class QMenu;
class ResultsPane;

// Which columns of the results grid show: the header's context menu (also 結果 → 表示する列)
// lists every column with a check mark; 形式 always shows, so a row is always told by its format.
// The choice is kept in the INI, [Columns] Hidden, by the columns' keys, so it holds whatever the
// language; saved and copied results keep every column.
class ResultsColumns : public QObject {
    Q_OBJECT
public:
    ResultsColumns(ResultsPane& results, QString iniPath, Prompts& prompts, QObject* parent);

    QMenu* Menu() const { return m_menu; }
    // The columns kept hidden, hidden; keys nobody knows are passed over.
    void Read();
    // Shows or hides a column and keeps the choice at once; 形式 stays shown.
    void SetShown(int column, bool shown);

private:
    void Refresh();

    ResultsPane& m_results;
    QString m_iniPath;
    Prompts& m_prompts;
    QMenu* m_menu = nullptr;
};
