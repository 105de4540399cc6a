// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"

#include "app/app_icon.h"
#include "app/folder_intake.h"
#include "app/grid_view.h"
#include "app/qt_prompts.h"
#include "app/results_columns.h"
#include "app/results_files.h"
#include "app/results_pane.h"
#include "app/results_row_actions.h"
#include "app/run_presenter.h"
#include "app/run_settings.h"
#include "app/screen_follower.h"
#include "app/settings_grid.h"
#include "app/twips.h"
#include "app/yield_hook.h"
#include "platform/archiver_library.h"
#include "platform/install_layout.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

#ifndef KALVENTO_VERSION_MAJOR
#error "KALVENTO_VERSION_MAJOR and KALVENTO_VERSION_MINOR come from the project's version"
#endif

namespace {

const char* const kGridFontFamily = "ＭＳ Ｐゴシック";
constexpr int kGridFontPoints = 9;
// Our stand-in for the grids' font, from Debian's fonts-noto-cjk.
const char* const kInstalledJapaneseFont = "Noto Sans CJK JP";

// The client area the window was designed for, in twips.
constexpr double kDesignedClientWidth = 8715;
constexpr double kDesignedClientHeight = 8400;
// The strip the layout leaves under the results grid; the status bar fills it exactly, and grows
// past it where its text, the progress bar or 中止 need more at the screen's DPI.
constexpr double kStatusBarTwips = 300;
// Where the grids begin, right of their labels.
constexpr double kGridsLeftTwips = 1000;
// QStatusBar keeps 3 pixels above its items and 2 below.
constexpr int kStatusBarSpacing = 5;

QFont GridFont() {
    QFont::insertSubstitution(QString::fromUtf8(kGridFontFamily),
                              QString::fromUtf8(kInstalledJapaneseFont));
    QFont font(QString::fromUtf8(kGridFontFamily), kGridFontPoints, QFont::Normal);
    return font;
}

} // namespace

Form1::Form1(Form1Options options) : m_options(std::move(options)) {
    locateProgramFolder();
    if (!m_options.opener)
        m_options.opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    if (!m_options.prompts)
        m_ownPrompts = std::make_unique<QtPrompts>(this);
    m_prompts = m_options.prompts ? m_options.prompts : m_ownPrompts.get();
    m_libraries = std::make_unique<platform::ArchiverLibraries>(m_folder.path());
    m_settings = std::make_unique<RunSettings>(m_iniPath, m_options.waitLimitMs, *m_prompts, this);
    InstallWindowYieldHook();

    createControls();
    createMenus();
    setDesignedSize();
    readSettings();
}

// Before anything is read: an installed program's first start copies the default table into the
// user's configuration folder here.
void Form1::locateProgramFolder() {
    if (!m_options.programFolder.isEmpty()) {
        m_folder = platform::ProgramFolder::At(m_options.programFolder);
    } else {
        const QString executableFolder = m_options.executableFolder.isEmpty()
                                             ? platform::ExecutableFolder()
                                             : m_options.executableFolder;
        m_folder = platform::ProgramFolder::Choose(executableFolder, platform::UserConfigFolder());
    }
    m_folder.ProvideTable(); // its failure is said with the table's
    m_iniPath = m_options.iniPath.isEmpty()
                    ? WinPosIniPath(m_folder.path(),
                                    QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                    : m_options.iniPath;
}

Form1::~Form1() {
    // The worker reports to this window: it must be gone first.
    m_run->StopForClose();
}

void Form1::createControls() {
    setObjectName(QStringLiteral("Form1"));
    setAcceptDrops(true);
    setFont(GridFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    client->installEventFilter(this);
    menuBar()->installEventFilter(this);
    m_screens = new ScreenFollower(this);
    connect(m_screens, &ScreenFollower::dpiChanged, this, &Form1::ApplyDpi);

    auto* input = new QLabel(statusBar());
    input->setObjectName(QStringLiteral("InputText"));
    m_results = new ResultsPane(client, input, this);
    m_columns = new ResultsColumns(*m_results, m_iniPath, *m_prompts, this);
    m_settingsGrid = new SettingsGrid(
        client, m_table, *m_prompts, [this] { return IsRunning() || m_intake->IsAsking(); }, this);
    const QStringList captions = {tr("設定欄"), tr("結果欄")};
    const std::array<QWidget*, 2> grids = {m_settingsGrid->View(), m_results->View()};
    for (int i = 0; i < 2; ++i) {
        m_lbl[i] = new QLabel(captions[i], client);
        m_lbl[i]->setObjectName(QStringLiteral("lbl%1").arg(i));
        m_lbl[i]->setAccessibleName(captions[i]);
        // Each grid is named by its label, also for screen readers.
        m_lbl[i]->setBuddy(grids[i]);
        grids[i]->setAccessibleName(captions[i]);
    }
    createStatusBar(input);
    setFocusOrder();

    m_files = new ResultsFiles(*m_prompts, *m_results, *m_run, this);
    connect(m_run, &RunPresenter::recorded, m_files, &ResultsFiles::Keep);
    createHistory();
    // The run's end is told with the status bar still saying it runs; the history's note waits
    // until the bar is back to its idle text, which would cover it.
    connect(m_run, &RunPresenter::finished, this, [this](bool stopped) {
        m_runEnding = true;
        Say(stopped ? tr("圧縮を中止しました。") : tr("全圧縮完了"));
    });
    connect(m_run, &RunPresenter::settled, this, [this] {
        m_runEnding = false;
        if (const auto note = std::exchange(m_pendingHistoryNote, std::nullopt))
            ShowHistoryNote(note->first, note->second);
    });
    m_rowActions = new ResultsRowActions(
        *m_results, m_options.opener, [this] { return IsRunning() || m_intake->IsAsking(); }, this,
        this);
    connect(m_rowActions, &ResultsRowActions::rerunRequested, this, &Form1::StartRun);
    m_intake = new FolderIntake(
        *m_prompts, [this] { return IsRunning(); },
        [this] { return m_settingsGrid->NothingToRun(); }, this);
    connect(m_intake, &FolderIntake::answered, this, &Form1::OnFolderAnswered);
}

// The status text, then the run's progress and its 中止 button, then what the input holds.
void Form1::createStatusBar(QLabel* input) {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);

    auto* status = new QLabel(bar);
    status->setObjectName(QStringLiteral("StatusText"));
    m_statusText = status;
    // The window may shrink below the text's width; the text is cut then.
    status->setMinimumWidth(1);
    bar->addWidget(status, 1);
    bar->setAccessibleName(tr("ステータスバー"));

    auto* progress = new QProgressBar(bar);
    progress->setObjectName(QStringLiteral("RunProgress"));
    progress->setFormat(QStringLiteral("%v / %m"));
    progress->setAccessibleName(tr("進み具合"));
    progress->hide();
    bar->addPermanentWidget(progress);

    auto* stop = new QToolButton(bar);
    stop->setObjectName(QStringLiteral("StopButton"));
    stop->setText(tr("中止"));
    stop->setAccessibleName(tr("中止"));
    stop->setToolTip(tr("実行中の圧縮を中止します (Esc)"));
    stop->setAutoRaise(true);
    // The key works wherever the window has the focus, and only while the button is enabled.
    stop->setShortcut(QKeySequence(Qt::Key_Escape));
    stop->setEnabled(false);
    bar->addPermanentWidget(stop);

    bar->addPermanentWidget(input);
    bar->installEventFilter(this);
    m_run = new RunPresenter(*m_libraries, *m_results, status, progress, stop, this);
}

// Tab goes from the settings grid to the results grid, then to 中止 while a run can be stopped;
// the window starts in the settings grid.
void Form1::setFocusOrder() {
    auto* stop = statusBar()->findChild<QToolButton*>(QStringLiteral("StopButton"));
    setTabOrder(m_settingsGrid->View(), m_results->View());
    setTabOrder(m_results->View(), stop);
    m_settingsGrid->View()->setFocus(Qt::OtherFocusReason);
}

// The program's icon, for every window of the application, is drawn once the window is on the
// screen: the timer runs when the event loop next does, which is after the first show has mapped
// the window (a yield of the table store while the window is built would run it before).
void Form1::DrawIconOnceShown() {
    if (std::exchange(m_iconAsked, true))
        return;
    QTimer::singleShot(0, this, [] {
        if (QGuiApplication::windowIcon().isNull())
            QGuiApplication::setWindowIcon(KalventoIcon());
    });
}

void Form1::setDesignedSize() {
    ApplyDpi();
    const int width = qRound(twips::ToPixels(kDesignedClientWidth, twips::DpiX(this)));
    const int height = qRound(twips::ToPixels(kDesignedClientHeight, twips::DpiY(this)));
    resize(width, height + menuBar()->sizeHint().height());
}

// The designed width was made for five result columns: the window may be wider, as far as the
// results grid's columns and the screen's available area go. A stored placement replaces it.
void Form1::fitFirstSizeToColumns() {
    const QRect available = screen()->availableGeometry();
    const int wanted = qRound(twips::ToPixels(kGridsLeftTwips, twips::DpiX(this))) +
                       m_results->View()->FullWidth();
    const int widest = std::max(width(), available.width());
    resize(std::clamp(wanted, width(), widest), std::min(height(), available.height()));
}

// Start-up, in the order the window has always done it: placement, caption, folder, table, grid.
void Form1::readSettings() {
    m_ini.setPath(QStringLiteral("././Kalvento.ini"));
    // The columns shown before the placement: a first start's width follows them.
    m_columns->Read();
    fitFirstSizeToColumns();
    RestoreWindowPlacement(*this, m_iniPath);
    setWindowTitle(QStringLiteral("Kalvento Ver%1.%2")
                       .arg(KALVENTO_VERSION_MAJOR)
                       .arg(KALVENTO_VERSION_MINOR));
    QDir::setCurrent(m_folder.path());
    m_settingsGrid->Load(m_folder.errorString());
    m_settingsGrid->Fill();
    m_settings->Read();
}

// What the layout gives in twips, at the logical DPI of the screen the window is on now: the
// labels and the status bar's strip, then the grids.
void Form1::ApplyDpi() {
    const double dpiX = twips::DpiX(this);
    const double dpiY = twips::DpiY(this);
    for (QLabel* label : m_lbl)
        label->resize(qRound(twips::ToPixels(615, dpiX)), qRound(twips::ToPixels(255, dpiY)));
    // As high as the strip the layout leaves for it, or as its items need (the progress bar too,
    // hidden until a run, so the strip does not jump), so it covers nothing of the results grid.
    const QList<QWidget*> items =
        statusBar()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    int height = qRound(twips::ToPixels(kStatusBarTwips, dpiY));
    for (const QWidget* item : items)
        height = std::max(height, item->sizeHint().height() + kStatusBarSpacing);
    statusBar()->setFixedHeight(height);
    for (QWidget* item : items)
        item->setMaximumHeight(height - kStatusBarSpacing);
    LayoutControls();
}

QSize Form1::ClientSize() const {
    const QMenuBar* bar = menuBar();
    const int top = bar->isVisibleTo(this) ? bar->geometry().bottom() + 1 : 0;
    return QSize(width(), std::max(0, height() - top));
}

// The grids share the client area's width right of the labels and its height above the status
// bar (300 twips, or what the bar grew to); where the area is too small for the fixed offsets the
// sizes stop at zero.
void Form1::LayoutControls() {
    const double dpiX = twips::DpiX(this);
    const double dpiY = twips::DpiY(this);
    const QSize client = ClientSize();
    const double w = twips::FromPixels(client.width(), dpiX);
    const double h = twips::FromPixels(client.height(), dpiY);
    // Edges are rounded, not sizes, so the results grid ends exactly where the status bar begins.
    const auto place = [&](QWidget* widget, double left, double top, double width, double height) {
        const int x = qRound(twips::ToPixels(left, dpiX));
        const int y = qRound(twips::ToPixels(top, dpiY));
        const int right = qRound(twips::ToPixels(left + std::max(0.0, width), dpiX));
        const int bottom = qRound(twips::ToPixels(top + std::max(0.0, height), dpiY));
        widget->setGeometry(x, y, std::max(0, right - x), std::max(0, bottom - y));
    };
    // The bar's own height is set before the main window gives it its place.
    const double strip = twips::FromPixels(statusBar()->minimumHeight(), dpiY);
    place(m_results->View(), kGridsLeftTwips, h / 2, w - kGridsLeftTwips, h / 2 - strip);
    place(m_settingsGrid->View(), kGridsLeftTwips, 0, w - kGridsLeftTwips, h / 2);
    m_lbl[0]->move(qRound(twips::ToPixels(400, dpiX)), 0);
    m_lbl[1]->move(qRound(twips::ToPixels(400, dpiX)), qRound(twips::ToPixels(h / 2, dpiY)));
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // The menu bar may wrap, or grow with a screen's DPI, and the status bar grow: the client area
    // changes with them. The main window resizes its central widget before the menu bar, so the
    // menu bar's own resize is watched too.
    if (event->type() == QEvent::Resize &&
        (watched == centralWidget() || watched == statusBar() || watched == menuBar()))
        LayoutControls();
    return QMainWindow::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event) {
    m_run->StopForClose();
    SaveWindowPlacement(*this, m_iniPath);
    event->accept();
}

QString Form1::StatusText() const {
    return m_run->StatusText();
}

bool Form1::IsRunning() const {
    return m_run->IsRunning();
}

int Form1::TimeLimitSeconds() const {
    return m_settings->TimeLimitSeconds();
}

const MeasureSettings& Form1::Measure() const {
    return m_settings->Measure();
}

void Form1::Say(const QString& text) {
    m_prompts->MessageBox(text, QString(), Prompts::Buttons::Ok, Prompts::Icon::None);
}
