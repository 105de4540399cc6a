// SPDX-License-Identifier: GPL-3.0-or-later
// One result row after a real run: read whole in its details (by Enter or the context menu),
// copied, its archive's folder opened, and its command run again alone.
#include "form1_fixture.h"

#include "app/results_model.h"
#include "app/row_details_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

constexpr int kRunTimeoutMs = 180000;

using enum ResultsModel::Column;

QTableView* Results(Form1& form) {
    return Grid(form, "MSHFlexGrid1");
}

// The details dialog the window has open, or nullptr.
RowDetailsDialog* OpenDetails(Form1& form) {
    return form.findChild<RowDetailsDialog*>(QStringLiteral("RowDetails"));
}

// The row's context menu, as a right click on it opens it.
QMenu* ContextMenuOn(QTableView* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                            grid->viewport()->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(grid->viewport(), &event);
    auto* menu = grid->findChild<QMenu*>(QStringLiteral("ResultsRowMenu"));
    return menu && menu->isVisible() ? menu : nullptr;
}

QAction* Item(QMenu* menu, const char* name) {
    return menu->findChild<QAction*>(QString::fromLatin1(name));
}

// A folder of 25 files named f00.. beside a.txt: a row that leaves the f files out differs in
// more ways than a tooltip lists.
QString MakeManyFilesFolder(const QTemporaryDir& root) {
    const QString folder = MakeFolder(root, QStringLiteral("多い"));
    for (int i = 0; i < 25; ++i)
        WriteBytes(folder + QStringLiteral("/f%1").arg(i, 2, 10, QChar(u'0')), "x");
    return folder;
}

} // namespace

class TestForm1Rows : public QObject {
    Q_OBJECT
private slots:
    void detailsReadTheRowWhole();
    void contextMenuCopiesAndOpens();
    void rowRunsAgainAlone_data();
    void rowRunsAgainAlone();
};

// The tooltip lists the first differences; the details, opened by Enter on the current row, list
// every one, with the command; a failed row's details give its exit code and the reason.
void TestForm1Rows::detailsReadTheRowWhole() {
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar,--exclude=f* -cf,no f,Directory,False,tar,.\n"
                                "True,none,,fails,,False,%1,\n")
                     .arg(QStringLiteral(KALVENTO_TEST_FIXTURES "/fail.sh")));
    Form1& form = f.open();
    const QString folder = MakeManyFilesFolder(f.folder);
    QVERIFY(RunOver(f, form, folder, kRunTimeoutMs));
    QTableView* grid = Results(form);
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(CellText(grid, 0, Verify), QStringLiteral("不一致"));
    const QStringList tip =
        grid->model()->index(0, Verify).data(Qt::ToolTipRole).toString().split(u'\n');
    QCOMPARE(tip.size(), 21);
    QCOMPARE(tip.last(), QStringLiteral("ほか 5 件"));

    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    RowDetailsDialog* details = OpenDetails(form);
    QVERIFY(details && details->isVisible());
    const QString text = details->Text();
    QVERIFY2(text.contains(QStringLiteral("コマンド: ") + CellText(grid, 0, Command)),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("検証: 不一致（違い 25 件）")), qPrintable(text));
    for (int i = 0; i < 25; ++i)
        QVERIFY2(text.contains(QStringLiteral("書庫にない: f%1\n").arg(i, 2, 10, QChar(u'0'))) ||
                     text.endsWith(QStringLiteral("書庫にない: f%1").arg(i, 2, 10, QChar(u'0'))),
                 qPrintable(QString::number(i)));
    QVERIFY(!text.contains(QStringLiteral("ほか")));
    // The text is read only, and can be selected and copied.
    auto* edit = details->findChild<QPlainTextEdit*>(QStringLiteral("RowDetailsText"));
    QVERIFY(edit->isReadOnly());
    QVERIFY(edit->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    details->close();
    QTRY_VERIFY(!OpenDetails(form));

    QMenu* menu = ContextMenuOn(grid, 1);
    QVERIFY(menu);
    Item(menu, "mnRowDetails")->trigger();
    menu->close();
    details = OpenDetails(form);
    QVERIFY(details);
    const QString failed = details->Text();
    QVERIFY2(failed.contains(QStringLiteral("状態: エラー終了")), qPrintable(failed));
    QVERIFY2(failed.contains(QStringLiteral("終わり方: 終了コード 3")), qPrintable(failed));
    QVERIFY2(failed.contains(grid->model()->index(1, Status).data(Qt::ToolTipRole).toString()),
             qPrintable(failed));
    details->close();
}

// Copying a row gives the cells as shown, tab-separated; Ctrl+C in the grid copies the current
// row the same way; the command line alone; the archive's folder opens with the desktop's program.
void TestForm1Rows::contextMenuCopiesAndOpens() {
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar,-cf,tar,Directory,False,tar,.\n"
                                "True,zip,-r -q,zip,Directory,False,/usr/bin/zip,.\n"));
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("copy"));
    QVERIFY(RunOver(f, form, folder, kRunTimeoutMs));
    QTableView* grid = Results(form);
    QCOMPARE(grid->model()->rowCount(), 2);
    QClipboard* clipboard = QGuiApplication::clipboard();

    QMenu* menu = ContextMenuOn(grid, 1);
    QVERIFY(menu);
    Item(menu, "mnCopyRow")->trigger();
    QCOMPARE(clipboard->text(), RowTexts(grid, 1).join(u'\t'));
    Item(menu, "mnCopyCommand")->trigger();
    QCOMPARE(clipboard->text(), CellText(grid, 1, Command));
    Item(menu, "mnOpenArchiveFolder")->trigger();
    menu->close();
    QCOMPARE(f.opened.last(), QUrl::fromLocalFile(f.folder.path()));

    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 2));
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), RowTexts(grid, 0).join(u'\t'));
}

// Running a row again runs its command alone over the same folder: a sweep's row with the values
// it ran with. A record opened from a file has no run behind it: nothing runs again from it.
void TestForm1Rows::rowRunsAgainAlone_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("settings");
    QTest::newRow("a plain row") << QStringLiteral(
                                        "select,ext,option,Doc,to,move,exe,from,sweep\n"
                                        "True,tar,-cf,tar,Directory,False,tar,.,\n"
                                        "True,zip,-r -q,zip,Directory,False,/usr/bin/zip,.,\n")
                                 << 1 << QString();
    QTest::newRow("a sweep's row")
        << QStringLiteral("select,ext,option,Doc,to,move,exe,from,sweep\n"
                          "True,tar.gz,-I \"gzip -{level}\" -cf,,Directory.l{level},False,tar,.,"
                          "level=1 6 9\n")
        << 1 << QStringLiteral("level=6");
}

void TestForm1Rows::rowRunsAgainAlone() {
    QFETCH(QString, table);
    QFETCH(int, row);
    QFETCH(QString, settings);
    Form1Fixture f;
    f.writeTable(table);
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("again"));
    QVERIFY(RunOver(f, form, folder, kRunTimeoutMs));
    QTableView* grid = Results(form);
    const QStringList before = RowTexts(grid, row);
    QCOMPARE(CellText(grid, row, Settings), settings);

    QMenu* menu = ContextMenuOn(grid, row);
    QVERIFY(menu);
    QAction* rerun = Item(menu, "mnRerunRow");
    QVERIFY(rerun->isEnabled());
    const int shown = int(f.prompts.shown.size());
    rerun->trigger();
    menu->close();
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == shown + 1, kRunTimeoutMs);
    QCOMPARE(f.prompts.messageTexts().last(), QStringLiteral("全圧縮完了"));
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(CellText(grid, 0, Format), before[Format]);
    // The first run's archive stays: the new one takes the next free name, as any run's does.
    const QString archive = CellText(grid, 0, Archive);
    QVERIFY(archive != before[Archive]);
    QVERIFY(QFile::exists(before[Archive]) && QFile::exists(archive));
    QCOMPARE(CellText(grid, 0, Command),
             QString(before[Command]).replace(before[Archive], archive));
    QCOMPARE(CellText(grid, 0, Settings), settings);
    QCOMPARE(CellText(grid, 0, Status), QStringLiteral("OK"));
    QCOMPARE(CellText(grid, 0, Size), before[Size]);

    // Saved, then opened: the rows come from a file, and there is no run to repeat.
    const QString json = f.path(QStringLiteral("again.json"));
    f.prompts.saveFileAnswers = {json};
    form.findChild<QAction*>(QStringLiteral("mnSaveResults"))->trigger();
    f.prompts.openFileAnswers = {json};
    form.findChild<QAction*>(QStringLiteral("mnOpenResults"))->trigger();
    QCOMPARE(grid->model()->rowCount(), 1);
    menu = ContextMenuOn(grid, 0);
    QVERIFY(menu);
    QVERIFY(!Item(menu, "mnRerunRow")->isEnabled());
    QVERIFY(Item(menu, "mnCopyRow")->isEnabled());
    menu->close();
}

QTEST_MAIN(TestForm1Rows)
#include "tst_form1_rows.moc"
