// SPDX-License-Identifier: GPL-3.0-or-later
// The main window over a program folder made by the test: start-up, the settings grid and its
// toggle, the layout, the placement, the menus and the table's file prompts.
#include "form1_fixture.h"

#include "app/link_table.h"
#include "settings/window_placement.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Drives the real main window over a throw-away program folder and checks what comes out in three
// places: the widgets, the recorded prompts and the files on disk. A test builds its own
// Form1Fixture, puts the table and INI values in place before the window is made, since the window
// reads them as it starts, then sends clicks or triggers menu actions. Scripted answers must be
// queued before the action that asks for them. Tests of what is kept destroy the first window and
// build a second over the same folder.
const QString kThreeRecords =
    QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                   "True,zip,-r -q,zip 標準,Directory,False,zip,.\n"
                   "false,7z,a -mx=9,7-Zip 最高圧縮,Directory,False,7z,.\n"
                   "True,tar.xz,-cJf,tar と xz,Directory,False,tar,.\n");

// The full-width space U+3000. Headings are padded with it, and as a column is made as wide as its
// heading, the number of repeats sets the column's width.
const QString kWide = QString(QChar(0x3000));

// The padding gives the columns their order of width: the third heading is 6 + 5 + 5 = 16
// characters long and the fourth 16 + 2 + 19 = 37, against 4 for the first.
QStringList SettingsHeaders() {
    return {QStringLiteral("圧縮実行"), QStringLiteral("拡張子"),
            kWide.repeated(6) + QStringLiteral("オプション") + kWide.repeated(5),
            kWide.repeated(16) + QStringLiteral("説明") + kWide.repeated(19)};
}

// The select cell of each record as the file on disk holds it.
QStringList SelectColumnOnDisk(const QByteArray& bytes) {
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList values;
    // Starts at 1 to pass over the header line. The cell is what stands before the first comma, so
    // "False,zip,-r,zip" gives "False" and a line that starts with a comma gives an empty string;
    // trimming also takes off a carriage return.
    for (int i = 1; i < lines.size(); ++i)
        values.append(lines[i].trimmed().section(QLatin1Char(','), 0, 0));
    return values;
}

// The result stays fractional, because some toggle rows differ by half a twip. With 1440 twips to
// the inch and 96 dots per inch, 300 twips are 20 pixels, 195 are 13 and 195.5 about 13.03.
double PixelsFromGridTop(QTableView* grid, double twipsValue) {
    return twips::ToPixels(twipsValue, twips::DpiY(grid));
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data first
// to get the rows for its namesake. The class has no fields: a window, its folder and its prompts
// live inside one test and end with it, so the tests do not hand state to one another.
class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsCaptionStatusAndEmptyResults();
    void settingsGridShowsTheTable();
    void settingsHeaderStaysWhenRowsScroll();
    void missingTableIsReportedOnceAndNeverWritten();
    void toggle_data();
    void toggle();
    void releaseJustBelowTheHeaderToggles();
    void toggleTwiceRewritesTheFileEachTime();
    void failedSaveRestoresTheCell();
    void tableThatWouldNotRoundTripIsShownNotSaved();
    void releaseBelowTheLastRowDoesNothing();
    void layout_data();
    void layout();
    void statusBarCoversNothing();
    void placementRoundTrip();
    void maximizedPlacementRoundTrip();
    void firstStartLeavesThePlaceToTheSystem();
    void placementOffEveryScreenComesBack();
    void menuOrderAndCaptions();
    void menuItem_data();
    void menuItem();
    void timeLimit_data();
    void timeLimit();
    void askForFile_data();
    void askForFile();
};

void TestForm1::startUpShowsCaptionStatusAndEmptyResults() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = f.open();
    QCOMPARE(form.windowTitle(), QStringLiteral("Kalvento Ver1.1"));
    QCOMPARE(form.StatusText(),
             QStringLiteral("単一フォルダをドラッグしてください。圧縮を開始します。"));
    QVERIFY(form.findChild<QStatusBar*>(QStringLiteral("StatusBar1")));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("lbl0"))->text(), QStringLiteral("設定欄"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("lbl1"))->text(), QStringLiteral("結果欄"));
    QTRY_VERIFY(!form.windowIcon().pixmap(32, 32).isNull());
    QCOMPARE(form.acceptDrops(), true);
    QVERIFY(f.prompts.shown.isEmpty());
    QCOMPARE(QDir::cleanPath(QDir::currentPath()), QDir::cleanPath(f.folder.path()));

    // The results grid starts empty under its header: the five given columns, then the others.
    QTableView* results = Grid(form, "MSHFlexGrid1");
    QCOMPARE(results->model()->rowCount(), 0);
    QCOMPARE(HeaderTexts(results),
             (QStringList{QStringLiteral("形式"),
                          kWide.repeated(12) + QStringLiteral("コマンド") + kWide.repeated(11),
                          QStringLiteral("サイズ(Byte)"),
                          QStringLiteral("時間(Sec)"),
                          kWide.repeated(4) + QStringLiteral("書庫名") + kWide.repeated(4),
                          QStringLiteral("設定"),
                          QStringLiteral("圧縮率"),
                          QStringLiteral("実時間(秒)"),
                          QStringLiteral("速度(MB/s)"),
                          QStringLiteral("CPU(秒)"),
                          QStringLiteral("並列度"),
                          QStringLiteral("最大メモリ(MB)"),
                          QStringLiteral("検証"),
                          QStringLiteral("展開(秒)"),
                          QStringLiteral("展開速度(MB/s)"),
                          QStringLiteral("解凍(秒)"),
                          QStringLiteral("解凍速度(MB/s)"),
                          QStringLiteral("解凍CPU(秒)"),
                          QStringLiteral("解凍メモリ(MB)"),
                          QStringLiteral("解凍検証"),
                          QStringLiteral("状態")}));
    QVERIFY(results->horizontalHeader()->isVisible());
    QVERIFY(!results->verticalHeader()->isVisible());
    QVERIFY(!form.findChild<QToolButton*>(QStringLiteral("StopButton"))->isEnabled());
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("InputText"))->text(), QString());
}

// Compares the grid with the table cell by cell, then measures its look. Of the eight fields in a
// record the grid shows the first four, and as they were read: record 2 keeps its lower-case
// "false", since a cell's spelling changes when a click toggles it and not when the table loads.
void TestForm1::settingsGridShowsTheTable() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = f.open();
    QTableView* grid = Grid(form, "MSHFlexGrid2");
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(HeaderTexts(grid), SettingsHeaders());
    QCOMPARE(RowTexts(grid, 0), (QStringList{"True", "zip", "-r -q", "zip 標準"}));
    QCOMPARE(RowTexts(grid, 1), (QStringList{"false", "7z", "a -mx=9", "7-Zip 最高圧縮"}));
    QCOMPARE(RowTexts(grid, 2), (QStringList{"True", "tar.xz", "-cJf", "tar と xz"}));
    QVERIFY(!grid->findChild<QLabel*>(QStringLiteral("SettingsGridNote"))->isVisible());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(grid->model()->index(r, c).data(Qt::TextAlignmentRole).toInt(),
                     int(Qt::AlignLeft | Qt::AlignTop));

    // Each column is as wide as its header text in the grid's font, spaces included.
    const QFontMetrics metrics(grid->font());
    const QStringList headers = SettingsHeaders();
    for (int c = 0; c < 4; ++c) {
        QVERIFY2(grid->columnWidth(c) >= metrics.horizontalAdvance(headers[c]),
                 qPrintable(QString::number(c)));
        QVERIFY(grid->columnWidth(c) <= metrics.horizontalAdvance(headers[c]) + 20);
    }
    QVERIFY(grid->columnWidth(3) > grid->columnWidth(2));
    QVERIFY(grid->columnWidth(2) > grid->columnWidth(0));
    // font() gives the family asked for, QFontInfo the one really found. The two differ here: the
    // grid asks for ＭＳ Ｐゴシック and the text is drawn in Noto Sans CJK JP, so the test needs that
    // font on the machine.
    QCOMPARE(grid->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(grid->font().pointSize(), 9);
    QCOMPARE(QFontInfo(grid->font()).family(), QStringLiteral("Noto Sans CJK JP"));
}

// The header is the view's own: scrolled down a long table, the column names stay in sight.
void TestForm1::settingsHeaderStaysWhenRowsScroll() {
    Form1Fixture f;
    QString table = QStringLiteral("select,ext,option,Doc,to,move,exe,from\n");
    for (int i = 0; i < 150; ++i)
        table += QStringLiteral("True,e%1,-o,row %1,Directory,False,tar,.\n").arg(i);
    f.writeTable(table);
    Form1& form = f.open();
    QTableView* grid = Grid(form, "MSHFlexGrid2");
    QCOMPARE(grid->model()->rowCount(), 150);
    grid->scrollTo(grid->model()->index(100, 0), QAbstractItemView::PositionAtTop);
    QCOMPARE(grid->rowAt(0), 100);
    QHeaderView* header = grid->horizontalHeader();
    QVERIFY(header->isVisible());
    QVERIFY(header->height() > 0);
    // The header sits above the rows, inside the grid, and the rows start below it.
    QVERIFY(header->geometry().top() >= 0 && header->geometry().top() <= grid->frameWidth());
    // QRect::bottom() is the last pixel inside the rectangle: a header that ends on pixel 20 is
    // followed by rows from pixel 21, with neither gap nor overlap.
    QCOMPARE(grid->viewport()->geometry().top(), header->geometry().bottom() + 1);
    QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("拡張子"));
}

// No table is written before the window opens, so loading fails. The test then clicks where a
// toggle might write a new file and checks that no file appears and that the one report is not
// repeated.
void TestForm1::missingTableIsReportedOnceAndNeverWritten() {
    Form1Fixture f;
    Form1& form = f.open();
    QCOMPARE(f.prompts.shown.size(), 1);
    // A reference into the recorded list, so it is used before the clicks below: another prompt
    // added to the list could move its elements.
    const ScriptedPrompts::Shown& box = f.prompts.shown.first();
    QCOMPARE(box.text, QStringLiteral(
                           "KalventoCommandLines.csvの読み込み失敗\nファイルを開けませんでした。"));
    QCOMPARE(box.title, QStringLiteral("エラー"));
    QCOMPARE(box.buttons, Prompts::Buttons::Ok);
    QCOMPARE(box.icon, Prompts::Icon::None);

    QTableView* grid = Grid(form, "MSHFlexGrid2");
    QCOMPARE(grid->model()->rowCount(), 0); // the header alone
    QCOMPARE(HeaderTexts(grid), SettingsHeaders());
    // The empty grid says why it is empty, and what to do.
    auto* note = grid->findChild<QLabel*>(QStringLiteral("SettingsGridNote"));
    QVERIFY(note && note->isVisible());
    QVERIFY(grid->viewport()->rect().contains(note->geometry()));
    QCOMPARE(note->text(), QStringLiteral("KalventoCommandLines.csvを読み込めなかったため、設定欄"
                                          "は空です。\nファイルを開けませんでした。\nファイルを"
                                          "直してから Kalvento を起動し直してください。"));
    ClickGridAt(grid, QPointF(20, PixelsFromGridTop(grid, 300)), Qt::LeftButton);
    ClickGridAt(grid, QPointF(20, grid->height() - 5), Qt::LeftButton);
    // Work still queued by the clicks must run before the absence of a file or of a second box
    // proves something.
    QCoreApplication::processEvents();
    QVERIFY(!QFile::exists(f.tablePath()));
    QCOMPARE(f.prompts.shown.size(), 1);
}

// Each case starts from record 2 holding the given select text, the others "True", and record 2
// the grid's current row.
void TestForm1::toggle_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("column");    // clicked column of record 2; -1: y instead
    QTest::addColumn<double>("yTwips"); // from the grid's top edge, when column is -1
    QTest::addColumn<QString>("after");

    const int left = Qt::LeftButton;
    // These rows fix how a cell's text is read as yes or no. False and zero count as no and become
    // True; True in either case, another number, an empty cell and a word such as yes count as yes
    // and become False. A click therefore leaves one of two spellings, whatever the cell held.
    QTest::newRow("True becomes False") << "True" << left << 0 << 0.0 << "False";
    QTest::newRow("False becomes True") << "False" << left << 0 << 0.0 << "True";
    QTest::newRow("true in lower case") << "true" << left << 0 << 0.0 << "False";
    QTest::newRow("zero") << "0" << left << 0 << 0.0 << "True";
    QTest::newRow("other number") << "5" << left << 0 << 0.0 << "False";
    QTest::newRow("empty cell") << "" << left << 0 << 0.0 << "False";
    QTest::newRow("other word") << "yes" << left << 0 << 0.0 << "False";
    QTest::newRow("click on column 2") << "True" << left << 2 << 0.0 << "False";
    QTest::newRow("click on column 3") << "False" << left << 3 << 0.0 << "True";
    // Where before and after are equal, toggle() also asks for an unchanged file, so these rows
    // show that the other buttons leave the saved table alone.
    QTest::newRow("right button") << "True" << int(Qt::RightButton) << 0 << 0.0 << "True";
    QTest::newRow("middle button") << "True" << int(Qt::MiddleButton) << 1 << 0.0 << "True";
    // The header names the columns; a release on it toggles nothing, not even the current row.
    QTest::newRow("header at 10 twips") << "True" << left << -1 << 10.0 << "True";
    QTest::newRow("header at 195 twips") << "True" << left << -1 << 195.0 << "True";
    QTest::newRow("header at 195.5 twips") << "True" << left << -1 << 195.5 << "True";
    QTest::newRow("header at 196 twips") << "False" << left << -1 << 196.0 << "False";
}

// Writes a table whose second record holds the text under test, opens the window, sends one click
// and compares the grid, then the table in memory, then the file. Records 1 and 3 stay True
// throughout, which catches a toggle that lands on a neighbour.
void TestForm1::toggle() {
    QFETCH(QString, before);
    QFETCH(int, button);
    QFETCH(int, column);
    QFETCH(double, yTwips);
    QFETCH(QString, after);

    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,zip,-r,zip,Directory,False,zip,.\n"
                                "%1,7z,a,7z,Directory,False,7z,.\n"
                                "True,tar.xz,-cJf,xz,Directory,False,tar,.\n")
                     .arg(before));
    const QByteArray original = f.tableBytes();
    Form1& form = f.open();
    QTableView* grid = Grid(form, "MSHFlexGrid2");
    grid->setCurrentIndex(grid->model()->index(1, 0));
    if (column >= 0) {
        ClickGridAt(grid, CellCentre(grid, 1, column), Qt::MouseButton(button));
    } else {
        const QPointF at(20, PixelsFromGridTop(grid, yTwips));
        // Guards the data row itself: if the header were shorter than the point, the click would
        // land on record 1 and the header would no longer be tested. At 96 dots per inch 196 twips
        // are about 13.07 pixels, rounded to 13 here.
        QVERIFY(grid->horizontalHeader()->geometry().contains(at.toPoint()));
        ClickGridAt(grid, at, Qt::LeftButton);
    }

    QCOMPARE(CellText(grid, 1, 0), after);
    QCOMPARE(CellText(grid, 0, 0), QStringLiteral("True"));
    QCOMPARE(CellText(grid, 2, 0), QStringLiteral("True"));
    if (after == before) {
        QCOMPARE(f.tableBytes(), original);
        return;
    }
    // Grid rows count from 0 and table records from 1, so row 1 of the grid is record 2 of the
    // table.
    QCOMPARE(f.form->Table().GetField(QStringLiteral("select"), 2).toText(), after);
    QCOMPARE(SelectColumnOnDisk(f.tableBytes()), (QStringList{"True", after, "True"}));
}

// Just under the header the first row counts: the 195 twips lie inside the header.
void TestForm1::releaseJustBelowTheHeaderToggles() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = f.open();
    QTableView* grid = Grid(form, "MSHFlexGrid2");
    const QRect header = grid->horizontalHeader()->geometry();
    QVERIFY(twips::FromPixels(header.bottom(), twips::DpiY(grid)) > 195);
    // bottom() is the header's last pixel, so adding 1.5 aims at the middle of the first pixel row
    // under it.
    ClickGridAt(grid, QPointF(20, header.bottom() + 1.5), Qt::LeftButton);
    QCOMPARE(CellText(grid, 0, 0), QStringLiteral("False"));
    // Record 2 is written back as "false", in lower case as it was read: saving rewrites the file
    // without respelling the cells that were not clicked.
    QCOMPARE(SelectColumnOnDisk(f.tableBytes()), (QStringList{"False", "false", "True"}));
}

// The second click works on the table and the file left by the first save, so it shows that a
// saved table can be toggled and saved again.
void TestForm1::toggleTwiceRewritesTheFileEachTime() {
    Form1Fixture f;
    f.writeTable(QStringLiteral("select , ext,option,Doc,to,move,exe,from\n"
                                "True,zip,  -r  ,zip,Directory,False,zip,.\n"));
    Form1& form = f.open();
    QTableView* grid = Grid(form, "MSHFlexGrid2");
    ClickGridAt(grid, CellCentre(grid, 0, 1), Qt::LeftButton);
    QCOMPARE(SelectColumnOnDisk(f.tableBytes()), QStringList{"False"});
    // The whole table is written: the header line and the trimmed cells too.
    const QString written = QString::fromUtf8(f.tableBytes());
    QVERIFY2(written.startsWith(QStringLiteral("select,ext,option")), qPrintable(written));
    QVERIFY(written.contains(QStringLiteral("False,zip,-r,zip")));
    ClickGridAt(grid, CellCentre(grid, 0, 1), Qt::LeftButton);
    QCOMPARE(CellText(grid, 0, 0), QStringLiteral("True"));
    QCOMPARE(SelectColumnOnDisk(f.tableBytes()), QStringList{"True"});
}

// A save that fails for real (the file size limit stops the write): the user is told, and the
// grid and the table in memory say again what the file holds.
void TestForm1::failedSaveRestoresTheCell() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    const QByteArray original = f.tableBytes();
    Form1& form = f.open();
    QTableView* grid = Grid(form, "MSHFlexGrid2");

    struct rlimit old {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, whose default action ends the process. Ignored, it lets
    // the write fail with an error that the window can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, in a copy that keeps the hard limit: an unprivileged process
    // may raise its soft limit again up to the hard one, but not a lowered hard limit.
    struct rlimit small = old;
    // The header line alone takes 39 bytes with its newline, so a limit of 16 stops the write
    // before the table is complete.
    small.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    ClickGridAt(grid, CellCentre(grid, 1, 1), Qt::LeftButton);
    // Limit and handler are put back before the checks, because a failing QCOMPARE returns at once
    // and would leave the rest of the program under the 16-byte limit. The limit goes first, so no
    // write meets it with the earlier signal action back in force.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(f.prompts.messageTexts(),
             QStringList{QStringLiteral(
                 "KalventoCommandLines.csvに保存できませんでした。選択は元のままです。\n"
                 "ファイルを最後まで書き込めなかったため、保存できませんでした。元のファイルはその"
                 "ままです。")});
    QCOMPARE(CellText(grid, 1, 0), QStringLiteral("false"));
    QCOMPARE(form.Table().GetField(QStringLiteral("select"), 2).toText(), QStringLiteral("false"));
    QCOMPARE(f.tableBytes(), original);

    // Once the file can be written, the same click toggles as usual.
    ClickGridAt(grid, CellCentre(grid, 1, 1), Qt::LeftButton);
    QCOMPARE(CellText(grid, 1, 0), QStringLiteral("True"));
    QCOMPARE(SelectColumnOnDisk(f.tableBytes()), (QStringList{"True", "True", "True"}));
}

void TestForm1::releaseBelowTheLastRowDoesNothing() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    const QByteArray original = f.tableBytes();
    Form1& form = f.open();
    QTableView* grid = Grid(form, "MSHFlexGrid2");
    const QRect last = grid->visualRect(grid->model()->index(2, 0));
    QVERIFY(last.bottom() + 10 < grid->viewport()->height());
    // visualRect speaks in viewport coordinates and the click in those of the grid, which also
    // count the header's height, so the point is mapped first.
    ClickGridAt(grid, QPointF(20, grid->viewport()->mapTo(grid, last.bottomLeft()).y() + 8),
                Qt::LeftButton);
    QCOMPARE(CellText(grid, 2, 0), QStringLiteral("True"));
    QCOMPARE(f.tableBytes(), original);
}

void TestForm1::layout_data() {
    QTest::addColumn<QSize>("client");
    QTest::newRow("designed") << QSize(581, 560);
    QTest::newRow("wide") << QSize(1000, 420);
    QTest::newRow("tall") << QSize(300, 900);
    // At 96 dots per inch, 30 pixels are 450 twips, less than the 1000 the grids keep free on the
    // left. Widths and heights would come out negative here and must end at 0.
    QTest::newRow("tiny") << QSize(30, 20);
}

// The grids start 1000 twips from the left and reach the right edge; the settings grid fills the
// upper half, the results grid runs from the middle to the status bar's strip (300 twips, or more
// where the bar's items need it).
void TestForm1::layout() {
    QFETCH(QSize, client);
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = f.open();
    // Without this the window's minimum size could hold back the resize to the tiny case.
    form.setMinimumSize(0, 0);
    // Height of what lies outside the client area, such as the menu bar, added so that the client
    // area gets the height named in the data row.
    const int chrome = form.height() - form.ClientSize().height();
    form.resize(client.width(), client.height() + chrome);
    QTRY_COMPARE(form.width(), client.width());
    const QSize actual = form.ClientSize();
    const double dx = twips::DpiX(&form);
    const double dy = twips::DpiY(&form);
    const double w = twips::FromPixels(actual.width(), dx);
    const double h = twips::FromPixels(actual.height(), dy);
    // Turns an expected length into pixels, with negative ones cut to 0. For the designed width at
    // 96 dots per inch, 581 pixels are 8715 twips; less 1000 leaves 7715, or 514 pixels, and the
    // left edge of 1000 twips rounds to 67, so that 67 + 514 = 581.
    const auto px = [](double twipsValue, double dpi) {
        return qRound(twips::ToPixels(std::max(0.0, twipsValue), dpi));
    };
    // One pixel of play, since the edge, the width and the half height are each rounded and the
    // window may round at another step.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };

    const QRect results = Grid(form, "MSHFlexGrid1")->geometry();
    const QRect settings = Grid(form, "MSHFlexGrid2")->geometry();
    const QWidget* lbl0 = form.findChild<QLabel*>(QStringLiteral("lbl0"));
    const QWidget* lbl1 = form.findChild<QLabel*>(QStringLiteral("lbl1"));
    QVERIFY2(near(results.x(), px(1000, dx)), qPrintable(QString::number(results.x())));
    QVERIFY2(near(results.y(), px(h / 2, dy)),
             qPrintable(QStringLiteral("%1 %2 %3").arg(results.y()).arg(actual.height()).arg(dy)));
    QVERIFY(near(results.width(), px(w - 1000, dx)));
    const double strip = twips::FromPixels(form.statusBar()->height(), dy);
    // A bar of 20 pixels is 300 twips at 96 dots per inch; 1e-9 absorbs the floating-point error
    // of the conversion.
    QVERIFY(strip >= 300 - 1e-9);
    // For the designed height of 560 pixels and a bar of 20, at 96 dots per inch: half is 4200
    // twips, less 300 leaves 3900, or 260 pixels, and 280 + 260 + 20 = 560.
    QVERIFY(near(results.height(), px(h / 2 - strip, dy)));
    QVERIFY(near(settings.x(), px(1000, dx)));
    QCOMPARE(settings.y(), 0);
    QVERIFY(near(settings.width(), px(w - 1000, dx)));
    QVERIFY(near(settings.height(), px(h / 2, dy)));
    QVERIFY(results.width() >= 0 && results.height() >= 0);
    QVERIFY(near(lbl0->x(), px(400, dx)));
    QCOMPARE(lbl0->y(), 0);
    QVERIFY(near(lbl1->x(), px(400, dx)));
    QVERIFY(near(lbl1->y(), px(h / 2, dy)));
    // The tiny row is kept apart because its sizes are cut to 0, so the grids' edges cannot meet
    // the window's. currentDataTag returns a C string; wrapping the name in a QByteArray compares
    // the text, not the pointers.
    if (QTest::currentDataTag() == QByteArray("tiny")) {
        QCOMPARE(results.width(), 0);
        QCOMPARE(results.height(), 0);
        QCOMPARE(settings.width(), 0);
    } else {
        QVERIFY(near(settings.x() + settings.width(), actual.width()));
        QVERIFY(near(results.y() + results.height(), actual.height() - form.statusBar()->height()));
    }
}

// The status bar fills the 300 twips under the results grid, or grows as far as its text, the
// progress bar and 中止 need and no further: the grid's last rows and its scrollbar are not hidden
// under it, and the bar's own items fit inside it whole.
void TestForm1::statusBarCoversNothing() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = f.open();
    QProgressBar* progress = form.findChild<QProgressBar*>(QStringLiteral("RunProgress"));
    progress->show(); // as during a run
    // 561 and 477 are odd, so half the height is 280.5 or 238.5 pixels, where rounding might push
    // the grid one pixel into the bar.
    for (const int height : {561, 600, 477}) {
        form.resize(640, height);
        QTRY_COMPARE(form.height(), height);
        QCoreApplication::processEvents();
        QStatusBar* bar = form.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        const QStringList problems = StatusStripProblems(*bar, twips::DpiY(&form));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QTableView* results = Grid(form, "MSHFlexGrid1");
        const QRect grid(results->mapTo(&form, QPoint(0, 0)), results->size());
        const QRect strip(bar->mapTo(&form, QPoint(0, 0)), bar->size());
        QVERIFY2(
            grid.bottom() < strip.top(),
            qPrintable(
                QStringLiteral("grid ends %1, bar starts %2").arg(grid.bottom()).arg(strip.top())));
        QCOMPARE(strip.bottom(), form.height() - 1);
        for (const char* name : {"StatusText", "InputText", "RunProgress", "StopButton"}) {
            QWidget* item = bar->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(item, name);
            QVERIFY2(bar->rect().contains(QRect(item->pos(), item->size())), name);
        }
    }
}

// Closing the window writes its place to the INI, and a window built later takes it from there.
// The inner scope keeps the reference to the first window from being used after the reset.
void TestForm1::placementRoundTrip() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    {
        Form1& form = f.open();
        form.setGeometry(110, 120, 640, 480);
        QTRY_COMPARE(form.geometry(), QRect(110, 120, 640, 480));
        form.close();
    }
    // Right and Bottom are exclusive edges: 110 + 640 = 750 and 120 + 480 = 600, one more than
    // QRect::right() and QRect::bottom() would give.
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "Left", ""), QStringLiteral("110"));
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "Top", ""), QStringLiteral("120"));
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "Right", ""), QStringLiteral("750"));
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "Bottom", ""), QStringLiteral("600"));
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "showCmd", ""), QStringLiteral("1"));
    // Nothing is written next to the test program.
    QVERIFY(!QFile::exists(
        WinPosIniPath(QCoreApplication::applicationDirPath(),
                      QFileInfo(QCoreApplication::applicationFilePath()).fileName())));

    f.form.reset();
    Form1 again(f.options());
    QCOMPARE(again.geometry(), QRect(110, 120, 640, 480));
    const WindowPlacementRecord placement = again.GetPlacement();
    QCOMPARE(placement.right, 750);
    QCOMPARE(placement.showCmd, 1);
}

void TestForm1::maximizedPlacementRoundTrip() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    {
        Form1& form = f.open();
        // This normal rectangle has to survive the maximizing: the INI gets Left 50 and Bottom 60
        // + 400 = 460 together with showCmd 3, and not the size of the maximized window.
        form.setGeometry(50, 60, 500, 400);
        QTRY_COMPARE(form.geometry(), QRect(50, 60, 500, 400));
        form.showMaximized();
        QTRY_VERIFY(form.isMaximized());
        form.close();
    }
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "showCmd", ""), QStringLiteral("3"));
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "Left", ""), QStringLiteral("50"));
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "Bottom", ""), QStringLiteral("460"));

    f.form.reset();
    Form1& again = f.open();
    QTRY_VERIFY(again.isMaximized());
    // Leaving the maximized state must lead back to the stored rectangle, which shows that it was
    // restored along with the state.
    again.showNormal();
    QTRY_COMPARE(again.geometry(), QRect(50, 60, 500, 400));
}

// Without a stored placement the window manager places the window; a stored one is applied.
void TestForm1::firstStartLeavesThePlaceToTheSystem() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    {
        Form1 first(f.options());
        // Qt sets WA_Moved once a widget is given an explicit position. Without it the window
        // manager is free to choose one.
        QVERIFY(!first.testAttribute(Qt::WA_Moved));
    }
    // Left and Top alone are enough for a placement to count as stored; Right and Bottom stay
    // unwritten, so the test checks the corner and not the size.
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Left", "70"));
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Top", "80"));
    Form1 placed(f.options());
    QVERIFY(placed.testAttribute(Qt::WA_Moved));
    QCOMPARE(placed.geometry().topLeft(), QPoint(70, 80));
}

// A placement saved on a monitor that is gone (far right and below): the window comes back into
// the bottom right corner of the screen there is, as large as it was.
void TestForm1::placementOffEveryScreenComesBack() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Left", "3000"));
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Top", "2000"));
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Right", "3400"));
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Bottom", "2300"));
    Form1& form = f.open();
    const QRect screen = form.screen()->availableGeometry();
    // Holds the test to its premise: on a screen that reached 3000 by 2000 the stored place would
    // be visible and nothing would have to move.
    QVERIFY(screen.right() < 3000 && screen.bottom() < 2000);
    // right() + 1 is the edge just past the screen: with 1280 pixels from 0, right() is 1279 and
    // the window starts at 1280 - 400 = 880. The size is the stored 3400 - 3000 = 400 by 2300 -
    // 2000 = 300.
    QTRY_COMPARE(form.geometry(),
                 QRect(screen.right() + 1 - 400, screen.bottom() + 1 - 300, 400, 300));
}

void TestForm1::menuOrderAndCaptions() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = f.open();
    QStringList seen;
    // A std::function, because the lambda calls itself and needs a name to do so. It goes depth
    // first, so a menu's title is followed by its whole contents before the next title.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            // A separator is an action too and would add a bare "=" to the list, so the comparison
            // also fixes that there are none.
            seen.append(action->objectName() + QLatin1Char('=') + action->text());
            if (action->menu())
                walk(action->menu()->actions());
        }
    };
    walk(form.menuBar()->actions());
    const QStringList expected = {
        "mnexe=Exe,Dllの入手(&E)",
        "mnAM=&ABCDEFGHIJKLM",
        "mnace=&ace",
        "mnbix=&bix",
        "mncompressia=co&mpressia",
        "mncab=&cab",
        "mncbt=cb&t",
        "mneri=&eri",
        "mnenc=e&nc",
        "mnentropy=entr&opy",
        "mngca=&gca",
        "mnNZ=&NOPQRSTUVWXYZ",
        "mnrk=r&k",
        "mnrar=&rar",
        "mnszip=&Szip",
        "mnsbc=s&bc",
        "mnuharc=&uharc",
        "mnufa=u&fa",
        "mnyz1=yz&1",
        "mnyz2=yz&2",
        "mnzzip=zz&ip",
        "mnzip=&zip",
        "mnNum=数字(&0)",
        "mn7z=7&z",
        "mn777=&777",
        "mnrank=ランキングサイトを開く(&K)",
        "mnact=&ACT",
        "mnConsolor=&Consolor",
        "mntestde=&Test de 8 formats de compression",
        "mnCCT=Com&pressors Comparison Test",
        "mnDoc=ドキュメントを開く(&D)",
        "mnReadme=&readme.txt",
        "mnKVCL=&KalventoCommandLines.csv",
        "mnCompress=圧縮(&C)",
        "mnChooseFolder=フォルダを選択して圧縮(&F)…",
        "mnSettings=設定(&S)",
        "mnTimeLimit=時間制限(&T)…",
        "mnMeasure=測定の設定(&M)…",
        "mnHistorySettings=履歴の設定(&H)…",
        "mnResults=結果(&R)",
        "mnSaveResults=結果を保存(&S)…",
        "mnOpenResults=結果を開く(&O)…",
        "mnChart=グラフ(&G)…",
        "mnCompareResults=比較(&C)…",
        "mnCompareWithPrevious=前回の実行と比較(&P)",
        "mnHistory=履歴(&H)…",
        "mnColumns=表示する列(&L)",
        "mnColumn_format=形式(&1)",
        "mnColumn_command=コマンド(&2)",
        "mnColumn_size=サイズ(Byte)(&3)",
        "mnColumn_time=時間(Sec)(&4)",
        "mnColumn_archive=書庫名(&5)",
        "mnColumn_settings=設定(&6)",
        "mnColumn_ratio=圧縮率(&7)",
        "mnColumn_wall=実時間(秒)(&8)",
        "mnColumn_speed=速度(MB/s)(&9)",
        "mnColumn_cpu=CPU(秒)(&A)",
        "mnColumn_parallelism=並列度(&B)",
        "mnColumn_memory=最大メモリ(MB)(&C)",
        "mnColumn_verify=検証(&D)",
        "mnColumn_extract=展開(秒)(&E)",
        "mnColumn_extract_speed=展開速度(MB/s)(&F)",
        "mnColumn_unpack=解凍(秒)(&G)",
        "mnColumn_unpack_speed=解凍速度(MB/s)(&H)",
        "mnColumn_unpack_cpu=解凍CPU(秒)(&I)",
        "mnColumn_unpack_memory=解凍メモリ(MB)(&J)",
        "mnColumn_unpack_verify=解凍検証(&K)",
        "mnColumn_status=状態(&L)",
        "mnHelp=ヘルプ(&H)",
        "mnAbout=Kalvento について(&A)…",
    };
    QCOMPARE(seen, expected);
    // Every title and item has its Alt+letter, none taken twice in one menu or in the bar.
    const QStringList mnemonics = MnemonicProblems(form.menuBar()->actions(), "menu bar");
    QVERIFY2(mnemonics.isEmpty(), qPrintable(mnemonics.join(u'\n')));

    // The About box: the version, the licence and the libraries with theirs.
    form.findChild<QAction*>(QStringLiteral("mnAbout"))->trigger();
    QCOMPARE(f.prompts.shown.size(), 1);
    QCOMPARE(f.prompts.shown.last().title, QStringLiteral("Kalvento について"));
    const QString about = f.prompts.shown.last().text;
    QVERIFY2(about.startsWith(QStringLiteral("Kalvento " KALVENTO_TEST_VERSION "\n")),
             qPrintable(about));
    for (const char* part :
         {"GPL-3.0-or-later", "Qt 6 Charts: GPL-3.0-only", "libarchive", "xxHash"})
        QVERIFY2(about.contains(QLatin1String(part)), part);
}

// targets: "web:<key of the link table>" or "doc:<file of the program folder>", in order.
void TestForm1::menuItem_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("targets");
    const auto row = [](const char* item, const char* hint, QStringList targets) {
        QTest::newRow(item) << QString::fromUtf8(item) << QString::fromUtf8(hint) << targets;
    };
    row("mnace", "ace.dllとwinace.exeの両方を同じディレクトリに入れてください。", {"web:ace"});
    row("mnbix", "", {"web:7z"});
    row("mncompressia",
        "旧型のCompressiaをダウンロードします。HPからリンクされているCompressiaはKalventoからは制御"
        "不可能です。",
        {"web:compressia", "web:compressia-compcl"});
    row("mncab",
        "cab32.dllを使います。同じディレクトリに入れる必要はありません。systemフォルダでもOKです。",
        {"web:archiver-dll"});
    row("mncbt", "", {"web:cbt"});
    row("mneri", "", {"web:eri"});
    row("mnenc", "", {"web:enc"});
    // A hint and no target: the box is the whole effect, and nothing may be opened.
    row("mnentropy", "現在は入手不可能です。今年の９月ごろに配布を開始するらしです。", {});
    row("mngca", "", {"web:gca"});
    row("mnrk", "", {"web:rk"});
    row("mnrar", "", {"web:rar"});
    row("mnszip",
        "この形式には対応していません。ディレクトリ情報とファイル情報を格納しません。Tarなどでアー"
        "カイブされたものを圧縮する前提のもののようです。",
        {"web:szip"});
    row("mnsbc", "バージョン番号がついているので、sbc.exeにリネームしてください。", {"web:sbc"});
    row("mnuharc", "", {"web:uharc"});
    row("mnufa", "", {"web:ufa"});
    row("mnyz1", "", {"web:yz1"});
    row("mnyz2", "対応しているのはa6です。", {"web:yz1"});
    row("mnzzip", "", {"web:zzip"});
    row("mnzip",
        "統合アーカイバのdllを使います。同じディレクトリに入れる必要はありません。systemフォルダで"
        "もOKです。",
        {"web:archiver-dll"});
    row("mn7z", "", {"web:7z"});
    row("mn777", "", {"web:ufa"});
    row("mnact", "", {"web:act"});
    row("mnConsolor", "", {"web:consolor"});
    row("mntestde", "", {"web:testde"});
    row("mnCCT", "", {"web:cct"});
    row("mnReadme", "", {"doc:readme.txt"});
    row("mnKVCL", "", {"doc:KalventoCommandLines.csv"});
}

// Builds from the data row what the item should do, the boxes in one list and the addresses in
// another, and compares both with what was recorded. The link table is asked here too, so the test
// holds whether or not an address is filled in.
void TestForm1::menuItem() {
    QFETCH(QString, item);
    QFETCH(QString, hint);
    QFETCH(QStringList, targets);
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = f.open();
    QAction* action = form.findChild<QAction*>(item);
    QVERIFY(action);
    action->trigger();

    QStringList expectedBoxes;
    if (!hint.isEmpty())
        expectedBoxes.append(hint);
    QList<QUrl> expectedOpens;
    // A flag, not a count: two targets without an address, as mncompressia could have, still give
    // one message.
    bool missing = false;
    for (const QString& target : targets) {
        const QString name = target.section(QLatin1Char(':'), 1);
        if (target.startsWith(QStringLiteral("doc:"))) {
            expectedOpens.append(QUrl::fromLocalFile(f.path(name)));
        } else if (LinkAddress(name).isEmpty()) {
            missing = true;
        } else {
            expectedOpens.append(QUrl(LinkAddress(name)));
            QVERIFY(QUrl(LinkAddress(name)).scheme().startsWith(QStringLiteral("http")));
        }
    }
    if (missing)
        expectedBoxes.append(QStringLiteral("この項目のアドレスは設定されていません。"));
    QCOMPARE(f.prompts.messageTexts(), expectedBoxes);
    for (const ScriptedPrompts::Shown& box : f.prompts.shown) {
        QCOMPARE(box.title, QString()); // the application's title
        QCOMPARE(box.buttons, Prompts::Buttons::Ok);
        QCOMPARE(box.icon, Prompts::Icon::None);
    }
    QCOMPARE(f.opened, expectedOpens);
    // Opening the command table reloads nothing.
    QCOMPARE(Grid(form, "MSHFlexGrid2")->model()->rowCount(), 3);
}

// answer: what the user types; stored: the INI's value afterwards (empty: none); limit: the limit
// the next run gets, in seconds; message: the box shown, if any.
void TestForm1::timeLimit_data() {
    QTest::addColumn<QString>("storedBefore");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("message");
    const QString bad = QStringLiteral("時間制限は1から86400までの整数（秒）で入力してください。");
    QTest::newRow("new limit") << ""
                               << "30"
                               << "30" << 30 << "";
    QTest::newRow("spaces around") << ""
                                   << " 250 "
                                   << "250" << 250 << "";
    // 86400 seconds are a whole day and still accepted; 86401 and 0, in later rows, mark the two
    // ends from outside.
    QTest::newRow("largest") << ""
                             << "86400"
                             << "86400" << 86400 << "";
    // An empty answer stands for a cancelled box: no message, and the stored 45 stays in force.
    QTest::newRow("cancelled") << "45"
                               << ""
                               << "45" << 45 << "";
    QTest::newRow("zero") << ""
                          << "0"
                          << "" << 100 << bad;
    QTest::newRow("too long") << ""
                              << "86401"
                              << "" << 100 << bad;
    QTest::newRow("fraction") << ""
                              << "1.5"
                              << "" << 100 << bad;
    QTest::newRow("negative") << ""
                              << "-5"
                              << "" << 100 << bad;
    // A refused answer leaves the earlier value alone, both in the INI and in the running window.
    QTest::newRow("word") << "60"
                          << "abc"
                          << "60" << 60 << bad;
    // Text that is no number gives the default of 100, but the INI keeps it as it was: looking at
    // the limit and cancelling does not write.
    QTest::newRow("stored value unreadable") << "soon"
                                             << ""
                                             << "soon" << 100 << "";
}

void TestForm1::timeLimit() {
    QFETCH(QString, storedBefore);
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    QFETCH(int, limit);
    QFETCH(QString, message);
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    // An entry from another section, checked again further down: storing the limit must not
    // disturb the rest of the INI.
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Left", "10"));
    if (!storedBefore.isEmpty())
        QVERIFY(WriteIniString(f.iniPath(), "Run", "TimeLimitSec", storedBefore));
    Form1& form = f.open();
    // toInt returns 0 for an empty string and for "soon", so both lead to 100, while "45" gives
    // 45.
    const int shownLimit = storedBefore.toInt() > 0 ? storedBefore.toInt() : 100;
    QCOMPARE(form.TimeLimitSeconds(), shownLimit);

    f.prompts.inputAnswers = {answer};
    form.findChild<QAction*>(QStringLiteral("mnTimeLimit"))->trigger();
    QCOMPARE(f.prompts.shown.first().kind, ScriptedPrompts::Shown::Kind::Input);
    QCOMPARE(f.prompts.shown.first().defaultText, QString::number(shownLimit));
    QCOMPARE(f.prompts.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(form.TimeLimitSeconds(), limit);
    QCOMPARE(ReadIniString(f.iniPath(), "Run", "TimeLimitSec", ""), stored);
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "Left", ""), QStringLiteral("10"));

    // A new window over the same folder starts with what was kept.
    f.form.reset();
    Form1 again(f.options());
    QCOMPARE(again.TimeLimitSeconds(), limit);
}

// The table store's file dialogue, asked through the window's prompts.
void TestForm1::askForFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QList<Prompts::Answer>>("answers");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("boxes"); // message boxes shown
    using A = Prompts::Answer;
    // With the dialogue cancelled nothing more is asked, and separator and header keep the values
    // they had: a comma and a header line.
    QTest::newRow("cancelled dialog")
        << "" << QStringList{} << QList<A>{} << false << "," << true << 0;
    // The separator is trimmed, so " ; " becomes ";". The one message box decides about the header
    // line, and No turns it off.
    QTest::newRow("semicolon, no header")
        << "t.csv" << QStringList{" ; "} << QList<A>{A::No} << true << ";" << false << 1;
    QTest::newRow("default kept") << "t.csv" << QStringList{","} << QList<A>{A::Yes} << true << ","
                                  << true << 1;
    // Two different questions share the answers. After a blank separator, No leads back to the
    // input and Yes, in the next row, gives up; once a separator is there, the last Yes keeps the
    // header line.
    QTest::newRow("blank, go on, then bar") << "t.csv" << QStringList{"   ", "|"}
                                            << QList<A>{A::No, A::Yes} << true << "|" << true << 2;
    QTest::newRow("blank, give up")
        << "t.csv" << QStringList{""} << QList<A>{A::Yes} << false << "," << true << 1;
}

void TestForm1::askForFile() {
    QFETCH(QString, file);
    QFETCH(QStringList, inputs);
    QFETCH(QList<Prompts::Answer>, answers);
    QFETCH(bool, result);
    QFETCH(QString, separator);
    QFETCH(bool, header);
    QFETCH(int, boxes);
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = f.open();
    // t.csv is not created by the test: choosing a file and its separator does not need the file
    // to exist yet.
    const QString chosen = file.isEmpty() ? QString() : f.path(file);
    f.prompts.openFileAnswers = {chosen};
    f.prompts.inputAnswers = inputs;
    f.prompts.messageAnswers = answers;

    CSVDBS& table = form.Table();
    QCOMPARE(table.AskForFile(), result);
    QCOMPARE(table.Seperator(), separator);
    QCOMPARE(table.HeaderLine(), header);
    QCOMPARE(f.prompts.unexpected, 0);
    const ScriptedPrompts::Shown& dialog = f.prompts.shown.first();
    QCOMPARE(dialog.kind, ScriptedPrompts::Shown::Kind::OpenFile);
    QCOMPARE(dialog.title, QStringLiteral("Select the source file"));
    QCOMPARE(dialog.filters,
             (QList<QPair<QString, QString>>{{"CSV Files", "*.CSV"}, {"All Files", "*.*"}}));
    int shownBoxes = 0;
    for (const ScriptedPrompts::Shown& s : f.prompts.shown) {
        if (s.kind == ScriptedPrompts::Shown::Kind::Input) {
            QCOMPARE(s.text, QStringLiteral("What is used to seperate the values?"));
            QCOMPARE(s.title, QStringLiteral("Field seperator"));
        }
        if (s.kind == ScriptedPrompts::Shown::Kind::Message) {
            ++shownBoxes;
            QCOMPARE(s.buttons, Prompts::Buttons::YesNo);
            QCOMPARE(s.icon, Prompts::Icon::Question);
        }
    }
    QCOMPARE(shownBoxes, boxes);
    // A cancelled dialogue keeps the old name, success takes the chosen path, and giving up at the
    // separator leaves the name empty, although a file had been chosen.
    if (file.isEmpty())
        QCOMPARE(table.FileName(), QStringLiteral("KalventoCommandLines.csv"));
    else
        QCOMPARE(table.FileName(), result ? chosen : QString());
}

// One Latin-1 byte in a UTF-8 table: the table loads and shows, but a toggle would rewrite its
// Japanese texts, so the save is refused with the reason and the file stays byte for byte.
void TestForm1::tableThatWouldNotRoundTripIsShownNotSaved() {
    Form1Fixture f;
    // The byte 0xE9 opens a longer character in both encodings, and the comma that follows cannot
    // continue it, so the file is valid neither as UTF-8 nor as CP932. It sits in record 1; record
    // 2 must still show its Japanese text.
    const QByteArray original = kThreeRecords.toUtf8().replace("zip 標準", "zip caf\xe9");
    QVERIFY(WriteBytes(f.tablePath(), original));
    Form1& form = f.open();
    QVERIFY(f.prompts.shown.isEmpty());
    QTableView* grid = Grid(form, "MSHFlexGrid2");
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(CellText(grid, 1, 3), QStringLiteral("7-Zip 最高圧縮"));

    ClickGridAt(grid, CellCentre(grid, 1, 1), Qt::LeftButton);
    QCOMPARE(f.prompts.messageTexts(),
             QStringList{QStringLiteral(
                 "KalventoCommandLines.csvに保存できませんでした。選択は元のままです。\n"
                 "ファイルがUTF-8としてもCP932としても正しくないため、保存しません。")});
    QCOMPARE(CellText(grid, 1, 0), QStringLiteral("false"));
    QCOMPARE(f.tableBytes(), original);
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
