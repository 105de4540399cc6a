// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QObject>
#include <QString>

#include <optional>

class Prompts;
class ResultsPane;
class QWidget;
class RunPresenter;

// The results as files: the last run (or the one opened) saved as JSON, CSV, Markdown or an HTML
// report, and a
// saved JSON shown in the results grid again.
class ResultsFiles : public QObject {
    Q_OBJECT
public:
    ResultsFiles(Prompts& prompts, ResultsPane& results, const RunPresenter& run, QObject* parent);

    // A run of the folder starts: until results are saved or opened elsewhere, the dialogs start
    // beside it.
    void StartBeside(const QString& folderPath);
    // The record of the run that just ended, what 結果を保存… saves.
    void Keep(const RunRecord& record);
    // The grid was cleared: there is nothing to save.
    void Forget();
    // The run the grid shows: the last one's, or the one opened; empty while there is none.
    const std::optional<RunRecord>& Current() const { return m_record; }

    void Save();
    void Open();
    // Two saved runs asked for, one after the other, and compared in a window of owner's, its chart
    // from the chart module at chartModule (empty: the program's own).
    void Compare(QWidget* owner, const QString& chartModule = QString());
    // A saved JSON read back into its record; empty, with the reason in *why, for a file that
    // cannot be read or is not Kalvento's results.
    static std::optional<RunRecord> ReadSaved(const QString& path, QString* why);
    // A saved run in the results grid, as it looked when it ended.
    void Show(const RunRecord& record);

signals:
    // Current() is another run, or none.
    void changed();

private:
    void Say(const QString& text);
    // The saved run at path; empty, the user told why, when it cannot be read.
    std::optional<RunRecord> Read(const QString& path);
    void NoteTheClock(const RunRecord& record);

    Prompts& m_prompts;
    ResultsPane& m_results;
    const RunPresenter& m_run;
    std::optional<RunRecord> m_record; // the last run's, or the one opened
    QString m_folder;                  // where results were last saved or opened
};
