// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"

#include "app/app_icon.h"
#include "app/grid_view.h"
#include "app/qt_prompts.h"
#include "app/results_model.h"
#include "app/run_thread.h"
#include "app/settings_model.h"
#include "app/status_texts.h"
#include "app/time_limit.h"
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
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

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
// The strip the layout leaves under the results grid; the status bar fills it exactly.
constexpr double kStatusBarTwips = 300;
// QStatusBar keeps 3 pixels above its items and 2 below.
constexpr int kStatusBarSpacing = 5;
// Rows reach the view at most once a frame.
constexpr int kFrameMs = 16;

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
    m_libraries = std::make_unique<platform::ArchiverLibraries>(m_programFolder);
    InstallWindowYieldHook();

    createControls();
    createMenus();
    createStatusBar();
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
    if (!m_folder.ProvideTable())
        m_folderError = m_folder.errorString();
    m_programFolder = m_folder.path();
    m_iniPath = m_options.iniPath.isEmpty()
                    ? WinPosIniPath(m_programFolder,
                                    QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                    : m_options.iniPath;
}

Form1::~Form1() {
    // The worker reads the table and reports to this window: it must be gone first.
    StopRunForClose();
}

void Form1::createControls() {
    setObjectName(QStringLiteral("Form1"));
    // The application's icon where main() has set it, drawn once; a window made without it (the
    // tests) draws its own.
    const QIcon applicationIcon = QGuiApplication::windowIcon();
    setWindowIcon(applicationIcon.isNull() ? KalventoIcon() : applicationIcon);
    setAcceptDrops(true);
    setFont(GridFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    client->installEventFilter(this);
    menuBar()->installEventFilter(this);

    createGrids(client);
    const QStringList captions = {tr("設定欄"), tr("結果欄")};
    for (int i = 0; i < 2; ++i) {
        m_lbl[i] = new QLabel(captions[i], client);
        m_lbl[i]->setObjectName(QStringLiteral("lbl%1").arg(i));
    }

    m_frameTimer = new QTimer(this);
    m_frameTimer->setSingleShot(true);
    m_frameTimer->setInterval(kFrameMs);
    connect(m_frameTimer, &QTimer::timeout, this, &Form1::FlushResults);
}

void Form1::createGrids(QWidget* client) {
    m_resultsModel = new ResultsModel(this);
    m_results = new GridView(client);
    m_results->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_results->setModel(m_resultsModel);
    m_results->horizontalHeader()->setSectionsClickable(true);
    connect(m_results->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &Form1::OnResultsHeaderClicked);
    ResetResultsGrid();

    m_settingsModel = new SettingsModel(this);
    m_settings = new GridView(client);
    m_settings->setObjectName(QStringLiteral("MSHFlexGrid2"));
    m_settings->setModel(m_settingsModel);
    // Its header only names the columns: a click on it neither sorts nor toggles.
    m_settings->horizontalHeader()->setSectionsClickable(false);
    connect(m_settings, &GridView::MouseUp, this, &Form1::OnSettingsGridMouseUp);
}

void Form1::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);

    m_statusText = new QLabel(IdleStatusText(), bar);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    // The window may shrink below the text's width; the text is cut then.
    m_statusText->setMinimumWidth(1);
    bar->addWidget(m_statusText, 1);

    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("RunProgress"));
    m_progress->setFormat(QStringLiteral("%v / %m"));
    m_progress->hide();
    bar->addPermanentWidget(m_progress);

    m_stopButton = new QToolButton(bar);
    m_stopButton->setObjectName(QStringLiteral("StopButton"));
    m_stopButton->setText(tr("中止"));
    m_stopButton->setToolTip(tr("実行中の圧縮を中止します (Esc)"));
    m_stopButton->setAutoRaise(true);
    // The key works wherever the window has the focus, and only while the button is enabled.
    m_stopButton->setShortcut(QKeySequence(Qt::Key_Escape));
    m_stopButton->setEnabled(false);
    connect(m_stopButton, &QToolButton::clicked, this, &Form1::StopRun);
    bar->addPermanentWidget(m_stopButton);

    m_inputText = new QLabel(bar);
    m_inputText->setObjectName(QStringLiteral("InputText"));
    bar->addPermanentWidget(m_inputText);
    bar->installEventFilter(this);
}

void Form1::setDesignedSize() {
    ApplyDpi();
    const int width = qRound(twips::ToPixels(kDesignedClientWidth, twips::DpiX(this)));
    const int height = qRound(twips::ToPixels(kDesignedClientHeight, twips::DpiY(this)));
    resize(width, height + menuBar()->sizeHint().height());
}

// Start-up, in the order the window has always done it: placement, caption, folder, table, grid.
void Form1::readSettings() {
    m_ini.setPath(QStringLiteral("././Kalvento.ini"));
    RestoreWindowPlacement(*this, m_iniPath);
    setCaption();
    QDir::setCurrent(m_programFolder);
    loadCommandTable();
    FillSettingsGrid();
    m_storedTimeLimitSec = time_limit::Read(m_iniPath).value_or(0);
    m_measure = MeasureSettings::Read(m_iniPath);
}

void Form1::setCaption() {
    setWindowTitle(QStringLiteral("Kalvento Ver%1.%2")
                       .arg(KALVENTO_VERSION_MAJOR)
                       .arg(KALVENTO_VERSION_MINOR));
}

void Form1::loadCommandTable() {
    m_table.setPrompts(m_prompts);
    m_table.setFileName(QStringLiteral("KalventoCommandLines.csv"));
    m_tableLoaded = m_table.LoadFile();
    if (!m_tableLoaded)
        Say(tr("KalventoCommandLines.csvの読み込み失敗") +
                WhyText(m_folderError.isEmpty() ? m_table.errorString() : m_folderError),
            tr("エラー"));
}

// What the layout gives in twips, at the logical DPI of the screen the window is on now: the
// labels and the status bar's strip, then the grids.
void Form1::ApplyDpi() {
    const double dpiX = twips::DpiX(this);
    const double dpiY = twips::DpiY(this);
    for (QLabel* label : m_lbl)
        label->resize(qRound(twips::ToPixels(615, dpiX)), qRound(twips::ToPixels(255, dpiY)));
    // As high as the strip the layout leaves for it, so it covers nothing of the results grid.
    const int height = qRound(twips::ToPixels(kStatusBarTwips, dpiY));
    statusBar()->setFixedHeight(height);
    const int itemHeight = std::max(1, height - kStatusBarSpacing);
    for (QWidget* item : {static_cast<QWidget*>(m_statusText), static_cast<QWidget*>(m_progress),
                          static_cast<QWidget*>(m_stopButton), static_cast<QWidget*>(m_inputText)})
        item->setMaximumHeight(itemHeight);
    LayoutControls();
}

QSize Form1::ClientSize() const {
    const QMenuBar* bar = menuBar();
    const int top = bar->isVisibleTo(this) ? bar->geometry().bottom() + 1 : 0;
    return QSize(width(), std::max(0, height() - top));
}

// The grids share the client area's width right of the labels and its height above the status
// bar; where the area is too small for the fixed offsets the sizes stop at zero.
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
    place(m_results, 1000, h / 2, w - 1000, h / 2 - 300);
    place(m_settings, 1000, 0, w - 1000, h / 2);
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
    StopRunForClose();
    SaveWindowPlacement(*this, m_iniPath);
    event->accept();
}

int Form1::TimeLimitSeconds() const {
    if (m_storedTimeLimitSec > 0)
        return m_storedTimeLimitSec;
    return std::max(1, (m_options.waitLimitMs + 999) / 1000);
}

QString Form1::StatusText() const {
    return m_statusText->text();
}

void Form1::SetStatusText(const QString& text) {
    m_statusText->setText(text);
}

void Form1::Say(const QString& text, const QString& title) {
    m_prompts->MessageBox(text, title, Prompts::Buttons::Ok, Prompts::Icon::None);
}
