// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/measure_settings.h"
#include "platform/folder_census.h"
#include "platform/process_runner.h"
#include "platform/program_folder.h"
#include "report/run_record.h"
#include "run/row_result.h"
#include "settings/ini.h"
#include "settings/window_placement.h"
#include "table/csvdbs.h"

#include <QMainWindow>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class GridView;
class Prompts;
class QLabel;
class QMenu;
class QProgressBar;
class QScreen;
class QTimer;
class QToolButton;
class ResultsModel;
class RunThread;
class SettingsModel;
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
    QString launcherPath; // our launcher; empty: the one installed beside the program
    // The time limit of one archiver when the user has stored none in the INI.
    int waitLimitMs = platform::kArchiverWaitLimitMs;
};

// The program's one window: the settings grid over the command table, the results grid, the
// menus, the status bar; a folder dropped on it starts a run.
class Form1 : public QMainWindow, public PlacementWindow {
    Q_OBJECT
public:
    explicit Form1(Form1Options options = {});
    ~Form1() override;

    CSVDBS& Table() { return m_table; }
    QString ProgramFolder() const { return m_programFolder; }
    QString IniPath() const { return m_iniPath; }
    QString StatusText() const;
    bool IsRunning() const { return m_run != nullptr; }
    // The client area: everything under the menu bar, the status bar's strip included.
    QSize ClientSize() const;
    // The time limit of one archiver program, in seconds, for the next run.
    int TimeLimitSeconds() const;
    // How the next run measures each row.
    const MeasureSettings& Measure() const { return m_measure; }

    // The folders named on the command line, asked about as a drop is, once the window shows;
    // nothing when there are none.
    void OpenArguments(const QList<QUrl>& urls);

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
    void createGrids(QWidget* client);
    void createMenus();
    void createCompressMenu();
    void createSettingsMenu();
    void createResultsMenu();
    void addMenuEntries(QMenu* menu, const QList<MenuEntry>& entries);
    void createStatusBar();
    void setDesignedSize();
    void ApplyDpi();
    void FollowScreen(QScreen* screen);

    // Start-up and shutdown.
    void locateProgramFolder();
    void readSettings();
    void setCaption();
    void loadCommandTable();
    void FillSettingsGrid();
    void LayoutControls();

    // Settings grid editing.
    void OnSettingsGridMouseUp(Qt::MouseButton button, QPointF position, int row);
    void ToggleSelect(int row);

    // Menus.
    void OpenMenuEntry(const MenuEntry& entry);
    void AskTimeLimit();
    void AskMeasureSettings();
    void SaveResults();
    void OpenResults();
    void ShowRecord(const RunRecord& record);
    QString InputLabelText(const platform::FolderCensus& census, const MeasurePlan& measure);

    // Results grid.
    void ResetResultsGrid();
    void OnResultsHeaderClicked(int column);
    void FlushResults();
    void WidenResultColumns(int firstRow);

    // The drop and the run; a folder named on the command line or chosen takes the same path.
    void ChooseFolder();
    void HandleDrop(const QList<QUrl>& urls);
    bool RefuseWhileBusy();
    bool RefuseDrop(const QList<QUrl>& urls, QString& folderPath);
    void StartRun(const QString& folderPath);
    void OnInputMeasured(const platform::FolderCensus& census);
    void OnRowStarted();
    void OnRowFinished(const RowResult& result);
    void OnRunRecorded(const RunRecord& record);
    void OnRunFinished();
    void FinishRun(bool showBox);
    void StopRun();
    void StopRunForClose();

    void Say(const QString& text, const QString& title = QString());
    void SetStatusText(const QString& text);

    Form1Options m_options;
    platform::ProgramFolder m_folder;
    QString m_programFolder;
    QString m_folderError; // why the configuration folder has no table, if it has none
    QString m_iniPath;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts = nullptr;
    ini m_ini;
    CSVDBS m_table;
    bool m_tableLoaded = false;
    bool m_saving = false;
    bool m_confirming = false;
    std::unique_ptr<platform::ArchiverLibraries> m_libraries;

    GridView* m_results = nullptr;  // MSHFlexGrid1
    GridView* m_settings = nullptr; // MSHFlexGrid2
    ResultsModel* m_resultsModel = nullptr;
    SettingsModel* m_settingsModel = nullptr;
    std::array<QLabel*, 2> m_lbl{};
    QLabel* m_statusText = nullptr;
    QLabel* m_inputText = nullptr;
    QProgressBar* m_progress = nullptr;
    QToolButton* m_stopButton = nullptr;

    std::unique_ptr<RunThread> m_run;
    bool m_stopRequested = false;
    // Finished rows and the progress wait here for the next frame, so a run of many fast rows
    // updates the view once a frame, not once a row.
    QList<RowResult> m_pendingRows;
    int m_progressValue = 0;
    int m_progressMaximum = 1;
    QTimer* m_frameTimer = nullptr;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_storedTimeLimitSec = 0; // 0: none stored, the options' limit holds
    MeasureSettings m_measure;
    MeasureSettings m_runMeasure;      // of the run in progress
    std::optional<RunRecord> m_record; // the last run's, or the one opened
    QString m_resultsFolder;           // where results were last saved or opened
    QString m_lastFolder;              // the last folder asked about
    int m_runsStarted = 0;
    bool m_followingScreens = false;
    QMetaObject::Connection m_dpiChanges; // of the screen the window is on
};
