// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/history_dialog.h"
#include "app/measure_settings.h"
#include "platform/process_runner.h"
#include "platform/program_folder.h"
#include "session/run_request.h"
#include "settings/ini.h"
#include "settings/window_placement.h"
#include "table/csvdbs.h"

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class FolderIntake;
class HistoryQueue;
class QAction;
class Prompts;
class QLabel;
class QMenu;
class ResultsColumns;
class ResultsFiles;
class ResultsPane;
class ResultsRowActions;
class RunPresenter;
class RunSettings;
class ScreenFollower;
class SettingsGrid;
struct MenuEntry;
namespace platform {
class ArchiverLibraries;
}

// Where the window finds its files and how it talks to the user; tests replace each of them.
struct Form1Options {
    // The folder of the table and the INI; empty: platform::ProgramFolder's rule decides it from
    // executableFolder (empty: the running executable's folder) and the user's environment.
    QString programFolder;
    QString executableFolder;
    QString iniPath;                         // empty: the INI named after the executable
    Prompts* prompts = nullptr;              // empty: real dialogs
    std::function<void(const QUrl&)> opener; // empty: QDesktopServices::openUrl
    QString launcherPath;    // our launcher; empty: the one installed beside the program
    QString chartModulePath; // the chart's module; empty: the program's own (ChartModule)
    // The time limit of one archiver when the user has stored none in the INI.
    int waitLimitMs = platform::kArchiverWaitLimitMs;
};

// The program's one window: it builds and lays out the settings grid over the command table, the
// results grid, the menus and the status bar, and hands a folder dropped on it to a run.
class Form1 : public QMainWindow, public PlacementWindow {
    Q_OBJECT
public:
    explicit Form1(Form1Options options = {});
    ~Form1() override;

    CSVDBS& Table() { return m_table; }
    QString ProgramFolder() const { return m_folder.path(); }
    QString IniPath() const { return m_iniPath; }
    QString StatusText() const;
    bool IsRunning() const;
    // The client area: everything under the menu bar, the status bar's strip included.
    QSize ClientSize() const;
    // The time limit of one archiver program, in seconds, for the next run.
    int TimeLimitSeconds() const;
    // How the next run measures each row.
    const MeasureSettings& Measure() const;

    // The folders named on the command line, asked about as a drop is, once the window shows;
    // nothing when there are none.
    void OpenArguments(const QList<QUrl>& urls);

    // 結果 → 履歴…: the dialog, made anew for the history the settings name now, and filled.
    void OpenHistory();
    // Until what was handed to the history so far (runs to store, a run before to look up) is
    // done; its answers then wait in the event queue.
    void WaitForHistory();

    WindowPlacementRecord GetPlacement() const override;
    void SetPlacement(const WindowPlacementRecord& placement) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Building the window.
    void createControls();
    void createStatusBar(QLabel* input);
    void setFocusOrder();
    void createMenus();
    void addMenuEntries(QMenu* menu, const QList<MenuEntry>& entries);
    void setDesignedSize();
    void fitFirstSizeToColumns();
    void ApplyDpi();
    void LayoutControls();
    void DrawIconOnceShown();

    // Start-up, and what the window does with the user's answers.
    void locateProgramFolder();
    void readSettings();
    void OpenMenuEntry(const MenuEntry& entry);
    void OnFolderAnswered(bool ok, const QString& folderPath);
    // A run replaces the results shown: the dialogs start beside its folder.
    void StartRun(const RunRequest& request);
    void Say(const QString& text);
    // The runs' history: each finished run stored, what could not be stored told, and the run
    // before the results shown looked up for 前回の実行と比較.
    void createHistory();
    void StoreInHistory(const RunRecord& record);
    void OnHistoryFailed(const HistoryFailure& failure);
    void ShowHistoryNote(const QString& text, const QString& why);
    void OnResultsChanged();
    void CompareWithPrevious();

    Form1Options m_options;
    platform::ProgramFolder m_folder;
    QString m_iniPath;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts = nullptr;
    ini m_ini;
    CSVDBS m_table;
    std::unique_ptr<platform::ArchiverLibraries> m_libraries;
    std::unique_ptr<RunSettings> m_settings;

    std::array<QLabel*, 2> m_lbl{};
    SettingsGrid* m_settingsGrid = nullptr;
    ResultsPane* m_results = nullptr;
    ResultsColumns* m_columns = nullptr;
    RunPresenter* m_run = nullptr;
    ResultsFiles* m_files = nullptr;
    ResultsRowActions* m_rowActions = nullptr;
    FolderIntake* m_intake = nullptr;
    ScreenFollower* m_screens = nullptr;
    QLabel* m_statusText = nullptr;
    HistoryQueue* m_history = nullptr;
    QPointer<HistoryDialog> m_historyDialog;
    QAction* m_compareWithPrevious = nullptr;
    quint64 m_previousTicket = 0; // the results shown: a lookup for others is not theirs
    qint64 m_previousId = -1;     // the run before them in the history; -1: none (yet)
    // What the history could not store, while the run's end has not been shown yet.
    std::optional<std::pair<QString, QString>> m_pendingHistoryNote;
    bool m_runEnding = false; // between the run's end being told and the idle status text
    bool m_iconAsked = false;
};
