#pragma once

#include "csvdbs.h"
#include "ini.h"
#include "run_driver.h"
#include "window_placement.h"

#include <QMainWindow>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>

class FlexGrid;
class Prompts;
class QLabel;
class QMenu;
class QProgressBar;
class RunSession;
struct MenuEntry;
namespace platform {
class ArchiverLibraries;
}

// Where the window finds its files and how it talks to the user; tests replace each of them.
struct Form1Options {
    QString programFolder;                   // empty: the executable's folder
    QString iniPath;                         // empty: the INI named after the executable
    Prompts* prompts = nullptr;              // empty: real dialogs
    std::function<void(const QUrl&)> opener; // empty: QDesktopServices::openUrl
    RunOptions runOptions;                   // programFolder is always the program folder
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
    QString StatusText() const;
    bool IsRunning() const { return m_run != nullptr; }
    // The client area: everything under the menu bar, the status bar's strip included.
    QSize ClientSize() const;

    WindowPlacementRecord GetPlacement() const override;
    void SetPlacement(const WindowPlacementRecord& placement) override;

    // Called by the run's observer, on this window's thread.
    void OnRowStarted(int generation, int ordinal, int selectedCount);
    void AddResultRow(int generation, const CompressJob& job);
    void OnRunFinished(int generation);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Building the window.
    void createControls();
    void createMenus();
    void addMenuEntries(QMenu* menu, const QList<MenuEntry>& entries);
    void createStatusBar();
    void setDesignedSize();

    // Start-up and shutdown.
    void readSettings();
    void setCaption();
    void loadCommandTable();
    void FillSettingsGrid();
    void LayoutControls();

    // Settings grid editing.
    void OnSettingsGridMouseUp(Qt::MouseButton button, QPointF position, int row);
    void ToggleSelect();

    // Menus.
    void OpenMenuEntry(const MenuEntry& entry);

    // Results grid.
    void ResetResultsGrid();
    void SetResultText(const QString& text);
    void OnResultsClicked();

    // The drop and the run.
    void HandleDrop(const QList<QUrl>& urls);
    bool RefuseDrop(const QList<QUrl>& urls, QString& folderPath);
    void StartRun(const QString& folderPath, const QString& folderName);
    void FinishRun(bool showCompletion);
    void StopRunForClose();

    void Say(const QString& text, const QString& title = QString());
    void SetStatusText(const QString& text);

    Form1Options m_options;
    QString m_programFolder;
    QString m_iniPath;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts = nullptr;
    ini m_ini;
    CSVDBS m_table;
    bool m_tableLoaded = false;
    bool m_saving = false;
    bool m_confirming = false;
    std::unique_ptr<platform::ArchiverLibraries> m_libraries;

    FlexGrid* m_results = nullptr;  // MSHFlexGrid1
    FlexGrid* m_settings = nullptr; // MSHFlexGrid2
    std::array<QLabel*, 2> m_lbl{};
    QLabel* m_statusText = nullptr;
    QProgressBar* m_progress = nullptr;

    std::unique_ptr<RunSession> m_run;
    int m_runGeneration = 0;
    int m_resultRow = 1;
};
