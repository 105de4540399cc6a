// SPDX-License-Identifier: GPL-3.0-or-later
// The window from the keyboard and as screen readers read it: the focus order, Space and Enter in
// the settings grid, the arrow keys, the menus' shortcuts, mnemonics and F10, and the accessible
// names of the controls and the texts of the grids' cells. Keys go where the window system would
// send them: to the widget with the focus, or to the menu that is open.
#include "form1_fixture.h"

#include "settings/window_placement.h"

#include "app/comparison_view.h"
#include "app/history_dialog.h"
#include "app/history_settings_dialog.h"
#include "app/measure_dialog.h"
#include "app/results_model.h"
#include "app/row_details_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr int kRunTimeoutMs = 120000;

const QString kThreeRecords = QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                             "True,tar,-cf,tar,Directory,False,tar,.\n"
                                             "False,tgz,-czf,tar.gz,Directory,False,tar,.\n"
                                             "True,txz,-cJf,tar.xz,Directory,False,tar,.\n");

// The select cell of each record as the file on disk holds it.
QStringList SelectColumnOnDisk(const QByteArray& bytes) {
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
    QStringList values;
    for (int i = 1; i < lines.size(); ++i)
        values.append(lines[i].trimmed().section(u',', 0, 0));
    return values;
}

// Where a key goes now: the open menu, else the focus widget.
QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::focusWidget();
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = KeyTarget();
    QVERIFY2(target, "nothing has the focus");
    QTest::keyClick(target, key, modifiers);
}

Form1& OpenActive(Form1Fixture& f) {
    Form1& form = f.open();
    form.activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(&form)); }();
    return form;
}

// The visible controls whose accessible name is empty: every widget but the containers (a grid's
// viewport, a box of buttons), the scroll bars and Qt's own inner parts.
QStringList UnnamedControls(QWidget& window) {
    QStringList unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible)
            continue;
        const QAccessible::Role role = accessible->role();
        if (role == QAccessible::Client || role == QAccessible::Grouping ||
            role == QAccessible::ScrollBar || role == QAccessible::Splitter)
            continue;
        if (accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 %2").arg(
                QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
    }
    return unnamed;
}

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// A cell as a screen reader gets it: through the table's accessible interface.
QAccessibleInterface* AccessibleCell(QTableView* grid, int row, int column) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    return table && table->tableInterface() ? table->tableInterface()->cellAt(row, column)
                                            : nullptr;
}

// What is wrong with the letters of a dialog's own buttons and labelled fields: one without a
// letter, or two with the same one. The buttons of a QDialogButtonBox are Qt's own.
QStringList DialogMnemonicProblems(QWidget& dialog) {
    QStringList problems;
    QHash<int, QString> taken;
    const auto check = [&](const QString& text) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        if (mnemonic.isEmpty()) {
            problems << QStringLiteral("no letter in ") + text;
            return;
        }
        const int key = mnemonic[0].key();
        if (taken.contains(key))
            problems << taken[key] + QStringLiteral(" and ") + text;
        taken.insert(key, text);
    };
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !qobject_cast<QDialogButtonBox*>(button->parentWidget()) &&
            !button->objectName().startsWith(QStringLiteral("qt_")))
            check(button->text());
    }
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible() && label->buddy())
            check(label->text());
    return problems;
}

// The dialog a key opened, once it is the active window (keys go to it then); by its name where
// it comes from the chart module.
template <typename Dialog> Dialog* ActiveDialog(Form1& form, const QString& name = QString()) {
    auto* dialog = form.findChild<Dialog*>(name);
    if (!dialog)
        return nullptr;
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }) ? dialog
                                                                                   : nullptr;
}

// Qt makes a cell's header cells for the caller, outside its cache; only the cache may delete them.
void DeleteUnregistered(const QList<QAccessibleInterface*>& interfaces) {
    for (QAccessibleInterface* made : interfaces)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(made));
}

bool IsBold(const QTableView* grid, int row, int column) {
    const QVariant font = grid->model()->index(row, column).data(Qt::FontRole);
    return font.isValid() && font.value<QFont>().bold();
}

} // namespace

class TestForm1Keys : public QObject {
    Q_OBJECT
private slots:
    void tabGoesFromGridToGrid();
    void keyTogglesTheCurrentRow_data();
    void keyTogglesTheCurrentRow();
    void arrowsMoveTheCurrentCell();
    void shortcutsOpenTheirDialogs_data();
    void shortcutsOpenTheirDialogs();
    void noShortcutIsTakenTwice();
    void altAndALetterOpenAMenu_data();
    void altAndALetterOpenAMenu();
    void f10OpensTheMenusAndEscLeavesThem();
    void duringARun();
    void controlsHaveNames();
    void cellsSayWhatTheirLookShows();
    void measureDialogFromTheKeyboard_data();
    void measureDialogFromTheKeyboard();
    void columnsChosenFromTheKeyboard();
    void rowMenuFromTheKeyboard();
    void resultDialogsFromTheKeyboard_data();
    void resultDialogsFromTheKeyboard();
    void historyDialogsFromTheKeyboard();
};

// The window starts in the settings grid; Tab goes to the results grid and, with no run to stop,
// back again; Shift+Tab goes the other way.
void TestForm1Keys::tabGoesFromGridToGrid() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = OpenActive(f);
    QWidget* settings = Grid(form, "MSHFlexGrid2");
    QWidget* results = Grid(form, "MSHFlexGrid1");
    QCOMPARE(QApplication::focusWidget(), settings);
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), results);
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), settings);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), results);
}

// The grid's current row is record 2's; the key is pressed there. table: "good", "unsaveable"
// (a Latin-1 byte in UTF-8: shown, never saved) or "missing" (the load failed).
void TestForm1Keys::keyTogglesTheCurrentRow_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after"); // record 2's cell; empty: no rows
    QTest::addColumn<bool>("rewritten");
    QTest::addColumn<QString>("message");
    const int none = Qt::NoModifier;
    const QString unsaved =
        QStringLiteral("KalventoCommandLines.csvに保存できませんでした。選択は元のままです。\n"
                       "ファイルがUTF-8としてもCP932としても正しくないため、保存しません。");
    QTest::newRow("Space") << "good" << int(Qt::Key_Space) << none << "True" << true << "";
    QTest::newRow("Return") << "good" << int(Qt::Key_Return) << none << "True" << true << "";
    QTest::newRow("Enter of the keypad")
        << "good" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "True" << true << "";
    QTest::newRow("Ctrl+Space") << "good" << int(Qt::Key_Space) << int(Qt::ControlModifier)
                                << "False" << false << "";
    QTest::newRow("a letter") << "good" << int(Qt::Key_T) << none << "False" << false << "";
    QTest::newRow("save refused: the cell restored")
        << "unsaveable" << int(Qt::Key_Space) << none << "False" << false << unsaved;
    QTest::newRow("after a failed load")
        << "missing" << int(Qt::Key_Space) << none << "" << false << "";
}

void TestForm1Keys::keyTogglesTheCurrentRow() {
    QFETCH(QString, table);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    QFETCH(bool, rewritten);
    QFETCH(QString, message);
    Form1Fixture f;
    if (table == QStringLiteral("good"))
        f.writeTable(kThreeRecords);
    else if (table == QStringLiteral("unsaveable"))
        QVERIFY(WriteBytes(f.tablePath(), kThreeRecords.toUtf8().replace("tar.xz", "tar caf\xe9")));
    const QByteArray original = f.tableBytes();
    Form1& form = OpenActive(f);
    f.prompts.shown.clear(); // the failed load's message
    QTableView* grid = Grid(form, "MSHFlexGrid2");
    QCOMPARE(QApplication::focusWidget(), grid);
    if (!after.isEmpty())
        grid->setCurrentIndex(grid->model()->index(1, 2));

    Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.prompts.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (after.isEmpty()) {
        QCOMPARE(grid->model()->rowCount(), 0);
        QVERIFY(!QFile::exists(f.tablePath()));
        return;
    }
    QCOMPARE(CellText(grid, 1, 0), after);
    QCOMPARE(CellText(grid, 0, 0), QStringLiteral("True"));
    QCOMPARE(CellText(grid, 2, 0), QStringLiteral("True"));
    if (!rewritten) {
        QCOMPARE(f.tableBytes(), original);
        return;
    }
    QCOMPARE(SelectColumnOnDisk(f.tableBytes()), (QStringList{"True", "True", "True"}));
    // Once more: the file is written again each time.
    Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(SelectColumnOnDisk(f.tableBytes()), (QStringList{"True", "False", "True"}));
}

// With the focus, a grid has a current cell in sight (its first row's first cell when it had
// none); the arrows move it, and the grid scrolls to keep it in sight.
void TestForm1Keys::arrowsMoveTheCurrentCell() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = OpenActive(f);
    QTableView* settings = Grid(form, "MSHFlexGrid2");
    QCOMPARE(settings->currentIndex(), settings->model()->index(0, 0));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    QCOMPARE(settings->currentIndex(), settings->model()->index(2, 0));
    Key(Qt::Key_Up);
    Key(Qt::Key_Right);
    QCOMPARE(settings->currentIndex(), settings->model()->index(1, 1));
    Key(Qt::Key_Space);
    QCOMPARE(SelectColumnOnDisk(f.tableBytes()), (QStringList{"True", "True", "True"}));

    const QString folder = MakeFolder(f.folder, QStringLiteral("keys"));
    QVERIFY(RunOver(f, form, folder, kRunTimeoutMs));
    QTableView* results = Grid(form, "MSHFlexGrid1");
    QCOMPARE(results->model()->rowCount(), 3);
    // Scrolled away before the grid gets the focus: the current cell is brought back into sight.
    results->horizontalScrollBar()->setValue(results->horizontalScrollBar()->maximum());
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), results);
    QCOMPARE(results->currentIndex(), results->model()->index(0, 0));
    QVERIFY(results->viewport()->rect().intersects(results->visualRect(results->currentIndex())));
    Key(Qt::Key_Down);
    QCOMPARE(results->currentIndex().row(), 1);
    for (int c = 1; c < ResultsModel::ColumnCount; ++c)
        Key(Qt::Key_Right);
    const QModelIndex last = results->model()->index(1, ResultsModel::ColumnCount - 1);
    QCOMPARE(results->currentIndex(), last);
    QVERIFY(results->viewport()->rect().contains(results->visualRect(last)));
    QVERIFY(results->horizontalScrollBar()->value() > 0);
}

// Each shortcut opens its own dialog, answered by the script, and no other.
void TestForm1Keys::shortcutsOpenTheirDialogs_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("dialog");
    using Kind = ScriptedPrompts::Shown::Kind;
    QTest::newRow("Ctrl+S saves the results")
        << int(Qt::Key_S) << int(Qt::ControlModifier) << int(Kind::SaveFile);
    QTest::newRow("Ctrl+Shift+O opens results")
        << int(Qt::Key_O) << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Kind::OpenFile);
    QTest::newRow("Ctrl+O chooses a folder")
        << int(Qt::Key_O) << int(Qt::ControlModifier) << int(Kind::Folder);
}

void TestForm1Keys::shortcutsOpenTheirDialogs() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, dialog);
    using Kind = ScriptedPrompts::Shown::Kind;
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar,-cf,tar,Directory,False,tar,.\n"));
    Form1& form = OpenActive(f);
    const QString folder = MakeFolder(f.folder, QStringLiteral("saved"));
    QVERIFY(RunOver(f, form, folder, kRunTimeoutMs));
    const QString saved = f.path(QStringLiteral("run.json"));
    f.prompts.saveFileAnswers = {saved};
    f.prompts.shown.clear();

    Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.prompts.shown.size(), 1);
    QCOMPARE(int(f.prompts.shown.first().kind), dialog);
    QCOMPARE(f.prompts.unexpected, Kind(dialog) == Kind::SaveFile ? 0 : 1);
    if (Kind(dialog) != Kind::SaveFile)
        return;
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\"schema\""));

    // What was saved opens again from the keyboard.
    f.prompts.openFileAnswers = {saved};
    f.prompts.shown.clear();
    Key(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.prompts.shown.size(), 1);
    QCOMPARE(f.prompts.shown.first().kind, Kind::OpenFile);
    QCOMPARE(Grid(form, "MSHFlexGrid1")->model()->rowCount(), 1);
    QCOMPARE(f.prompts.unexpected, 0);
}

// A key sequence given to two actions of the window would trigger neither.
void TestForm1Keys::noShortcutIsTakenTwice() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = f.open();
    QHash<QString, QString> taken;
    for (QAction* action : form.findChildren<QAction*>()) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            const QString keys = shortcut.toString();
            QVERIFY2(!taken.contains(keys),
                     qPrintable(keys + QStringLiteral(": ") + taken[keys] + QStringLiteral(", ") +
                                action->objectName()));
            taken.insert(keys, action->objectName());
        }
    }
    for (const char* keys : {"Ctrl+S", "Ctrl+Shift+O", "Ctrl+O", "F10"})
        QVERIFY2(taken.contains(QString::fromLatin1(keys)), keys);
}

// Alt and a title's letter open its menu; the item's letter then chooses it.
void TestForm1Keys::altAndALetterOpenAMenu_data() {
    QTest::addColumn<int>("menuKey");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("itemKey");
    QTest::addColumn<QString>("title"); // of the prompt the item shows
    QTest::newRow("ヘルプ → Kalvento について")
        << int(Qt::Key_H) << "mnHelp" << int(Qt::Key_A) << "Kalvento について";
    QTest::newRow("設定 → 時間制限")
        << int(Qt::Key_S) << "mnSettings" << int(Qt::Key_T) << "時間制限";
    QTest::newRow("結果 → 結果を開く")
        << int(Qt::Key_R) << "mnResults" << int(Qt::Key_O) << "結果を開く";
    QTest::newRow("圧縮 → フォルダを選択して圧縮")
        << int(Qt::Key_C) << "mnCompress" << int(Qt::Key_F) << "圧縮するフォルダを選択";
}

void TestForm1Keys::altAndALetterOpenAMenu() {
    QFETCH(int, menuKey);
    QFETCH(QString, menu);
    QFETCH(int, itemKey);
    QFETCH(QString, title);
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = OpenActive(f);
    Key(Qt::Key(menuKey), Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), form.findChild<QMenu*>(menu));
    Key(Qt::Key(itemKey));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(f.prompts.shown.size(), 1);
    QCOMPARE(f.prompts.shown.first().title, title);
}

// F10 opens the first menu; Esc closes it and leaves the bar's letters at hand; a second Esc
// gives the focus back to where it was.
void TestForm1Keys::f10OpensTheMenusAndEscLeavesThem() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = OpenActive(f);
    QWidget* settings = Grid(form, "MSHFlexGrid2");
    Key(Qt::Key_Tab);
    QWidget* results = QApplication::focusWidget();
    QCOMPARE(results, Grid(form, "MSHFlexGrid1"));
    Key(Qt::Key_F10);
    QTRY_COMPARE(QApplication::activePopupWidget(), form.findChild<QMenu*>("mnexe"));
    Key(Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(QApplication::focusWidget(), form.menuBar());
    Key(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), results);
    QVERIFY(f.prompts.shown.isEmpty());
    QVERIFY(settings->isVisible());
}

// During a run: Space in the settings grid changes nothing; Esc leaving the menus does not stop
// the run; Tab reaches 中止, and Space on it stops the run. The progress bar is named too.
void TestForm1Keys::duringARun() {
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,hang,,hangs,,False,%1,\n")
                     .arg(QStringLiteral(KALVENTO_TEST_FIXTURES "/hang.sh")));
    const QByteArray original = f.tableBytes();
    Form1& form = OpenActive(f);
    const QString folder = MakeFolder(f.folder, QStringLiteral("running"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder);
    QTRY_VERIFY(form.IsRunning());
    QTableView* settings = Grid(form, "MSHFlexGrid2");
    QCOMPARE(QApplication::focusWidget(), settings);
    Key(Qt::Key_Space);
    QCOMPARE(CellText(settings, 0, 0), QStringLiteral("True"));
    QCOMPARE(f.tableBytes(), original);

    Key(Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    Key(Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    Key(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), settings);
    QVERIFY(form.IsRunning());

    auto* progress = form.findChild<QProgressBar*>(QStringLiteral("RunProgress"));
    QVERIFY(progress->isVisible());
    QCOMPARE(AccessibleName(progress), QStringLiteral("進み具合"));
    QCOMPARE(UnnamedControls(form), QStringList());
    QCOMPARE(AccessibleName(form.findChild<QLabel*>(QStringLiteral("StatusText"))),
             QStringLiteral("状態: 圧縮中"));

    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    auto* stop = form.findChild<QToolButton*>(QStringLiteral("StopButton"));
    QCOMPARE(QApplication::focusWidget(), stop);
    Key(Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(!form.IsRunning(), kRunTimeoutMs);
    QCOMPARE(f.prompts.messageTexts(),
             (QStringList{folder, QStringLiteral("圧縮を中止しました。")}));
}

// Every control a screen reader meets says what it is; a label that carries news says it after
// its name. A grid's column headers are read without their padding.
void TestForm1Keys::controlsHaveNames() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = f.open();
    QCOMPARE(UnnamedControls(form), QStringList());
    const auto named = [&](const char* objectName) {
        return AccessibleName(form.findChild<QWidget*>(QString::fromLatin1(objectName)));
    };
    QCOMPARE(named("MSHFlexGrid2"), QStringLiteral("設定欄"));
    QCOMPARE(named("MSHFlexGrid1"), QStringLiteral("結果欄"));
    QCOMPARE(named("lbl0"), QStringLiteral("設定欄"));
    QCOMPARE(named("lbl1"), QStringLiteral("結果欄"));
    QCOMPARE(named("StopButton"), QStringLiteral("中止"));
    QCOMPARE(named("RunProgress"), QStringLiteral("進み具合"));
    QCOMPARE(named("InputText"), QStringLiteral("入力"));
    QCOMPARE(named("StatusText"),
             QStringLiteral("状態: 単一フォルダをドラッグしてください。圧縮を開始します。"));

    QTableView* settings = Grid(form, "MSHFlexGrid2");
    QAccessibleInterface* cell = AccessibleCell(settings, 1, 2);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("-czf"));
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    const auto deleteHeaders = qScopeGuard([&] { DeleteUnregistered(headers); });
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.first()->text(QAccessible::Name), QStringLiteral("オプション"));
}

// The bold of the smallest and the fastest and the tint of a failed or differing row are said in
// words in what a screen reader reads of the cell; other cells read as they show.
void TestForm1Keys::cellsSayWhatTheirLookShows() {
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar,-cf,tar,Directory,False,tar,.\n"
                                "True,tgz,-czf,tar.gz,Directory,False,tar,.\n"
                                "True,part,--exclude=a* -cf,part,Directory,False,tar,.\n"
                                "True,none,,fails,,False,%1,\n")
                     .arg(QStringLiteral(KALVENTO_TEST_FIXTURES "/fail.sh")));
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("said"));
    QVERIFY(RunOver(f, form, folder, kRunTimeoutMs));
    QTableView* grid = Grid(form, "MSHFlexGrid1");
    QCOMPARE(ColumnTexts(grid, 0), (QStringList{"tar", "tgz", "part", "none"}));
    QCOMPARE(CellText(grid, 2, ResultsModel::Verify), QStringLiteral("不一致"));
    QCOMPARE(CellText(grid, 3, ResultsModel::Status), QStringLiteral("エラー終了"));
    int smallest = 0;
    int fastest = 0;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < ResultsModel::ColumnCount; ++c) {
            const QString shown = CellText(grid, r, c);
            const QString read = AccessibleCell(grid, r, c)->text(QAccessible::Name);
            const QString where = QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(read);
            QVERIFY2(read.startsWith(shown), qPrintable(where));
            const bool isSmallest = read.contains(QStringLiteral("最小"));
            const bool isFastest = read.contains(QStringLiteral("最速"));
            QCOMPARE(IsBold(grid, r, c), isSmallest || isFastest);
            smallest += isSmallest;
            fastest += isFastest;
            const bool failedNote = read.contains(QStringLiteral("失敗: エラー終了"));
            QVERIFY2(failedNote == (r == 3 && c != ResultsModel::Status), qPrintable(where));
            const bool differsNote = read.contains(QStringLiteral("検証 不一致"));
            QVERIFY2(differsNote == (r == 2 && c != ResultsModel::Verify), qPrintable(where));
            if (!isSmallest && !isFastest && !failedNote && !differsNote)
                QCOMPARE(read, shown);
        }
    }
    // Size and ratio of one row, the times and the speed of one (or of the same) row.
    QCOMPARE(smallest, 2);
    QCOMPARE(fastest, 3);
    const QList<QAccessibleInterface*> headers =
        AccessibleCell(grid, 0, ResultsModel::Command)->tableCellInterface()->columnHeaderCells();
    const auto deleteHeaders = qScopeGuard([&] { DeleteUnregistered(headers); });
    QAccessibleInterface* header = headers.value(0);
    QVERIFY(header);
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("コマンド"));
}

// Alt and a label's letter go to its field (a check box's letter toggles it); every field is
// named.
void TestForm1Keys::measureDialogFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label"); // the label a screen reader finds it labelled by
    QTest::newRow("繰り返し回数") << int(Qt::Key_R) << "Repeats"
                                  << "繰り返し回数"
                                  << "繰り返し回数(R):";
    QTest::newRow("ウォームアップ回数") << int(Qt::Key_W) << "Warmup"
                                        << "ウォームアップ回数"
                                        << "ウォームアップ回数(W):";
    // A button is read by its text, the letter without its "&".
    QTest::newRow("交互に実行") << int(Qt::Key_I) << "Interleave"
                                << "コマンドを交互に実行する（1, 2, 3, 1, 2, 3, …）(I)"
                                << "";
    // On Linux Qt names a list box by its item and leaves its label to the relation.
    QTest::newRow("ページキャッシュ") << int(Qt::Key_C) << "Cache"
                                      << "そのまま"
                                      << "ページキャッシュ(C):";
    QTest::newRow("照合") << int(Qt::Key_V) << "Verify"
                          << "書庫を読み戻してフォルダと照合する(V)"
                          << "";
}

void TestForm1Keys::measureDialogFromTheKeyboard() {
    QFETCH(int, key);
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(QString, label);
    MeasureDialog dialog(MeasureSettings{});
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(UnnamedControls(dialog), QStringList());
    QWidget* target = dialog.findChild<QWidget*>(field);
    QVERIFY(target);
    QCOMPARE(AccessibleName(target), name);
    QStringList labels;
    const auto relations =
        QAccessible::queryAccessibleInterface(target)->relations(QAccessible::Label);
    for (const auto& relation : relations)
        labels << relation.first->text(QAccessible::Name);
    QCOMPARE(labels, label.isEmpty() ? QStringList() : QStringList{label});

    auto* check = qobject_cast<QCheckBox*>(target);
    const bool checked = check && check->isChecked();
    Key(Qt::Key(key), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    if (check)
        QTRY_COMPARE(check->isChecked(), !checked);
}

// 結果 → 表示する列 → a column's number or letter hides it, and again shows it; kept in the INI.
void TestForm1Keys::columnsChosenFromTheKeyboard() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = OpenActive(f);
    QTableView* results = Grid(form, "MSHFlexGrid1");
    const auto choose = [&](Qt::Key column) {
        Key(Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), form.findChild<QMenu*>("mnResults"));
        Key(Qt::Key_L);
        QTRY_COMPARE(QApplication::activePopupWidget(), form.findChild<QMenu*>("mnColumns"));
        Key(column);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    };
    choose(Qt::Key_3);
    QVERIFY(results->isColumnHidden(ResultsModel::Size));
    choose(Qt::Key_L);
    QVERIFY(results->isColumnHidden(ResultsModel::Status));
    QCOMPARE(ReadIniString(f.iniPath(), "Columns", "Hidden", ""), QStringLiteral("size,status"));
    choose(Qt::Key_3);
    QVERIFY(!results->isColumnHidden(ResultsModel::Size));
    QCOMPARE(ReadIniString(f.iniPath(), "Columns", "Hidden", ""), QStringLiteral("status"));
    QVERIFY(f.prompts.shown.isEmpty());
}

// The menu key opens the current result row's menu; its letters choose: D the details, which
// read as text a screen reader can walk, Esc closing them.
void TestForm1Keys::rowMenuFromTheKeyboard() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = OpenActive(f);
    QVERIFY(RunOver(f, form, MakeFolder(f.folder, QStringLiteral("menu")), kRunTimeoutMs));
    Key(Qt::Key_Tab);
    QTableView* results = Grid(form, "MSHFlexGrid1");
    QCOMPARE(QApplication::focusWidget(), results);
    Key(Qt::Key_Down);
    // What the window system makes of the menu key: Qt sends it to the focus widget, at the
    // place the widget gives as its cursor's.
    const QPoint cursor = results->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, cursor, results->mapToGlobal(cursor));
    QCoreApplication::sendEvent(results, &menuKey);
    auto* menu = results->findChild<QMenu*>(QStringLiteral("ResultsRowMenu"));
    QVERIFY(menu);
    QTRY_COMPARE(QApplication::activePopupWidget(), menu);
    const QStringList letters = MnemonicProblems(menu->actions(), QStringLiteral("row menu"));
    QVERIFY2(letters.isEmpty(), qPrintable(letters.join(u'\n')));
    Key(Qt::Key_D);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    RowDetailsDialog* details = ActiveDialog<RowDetailsDialog>(form);
    QVERIFY(details);
    QCOMPARE(UnnamedControls(*details), QStringList());
    QCOMPARE(QApplication::focusWidget(), details->findChild<QPlainTextEdit*>());
    QCOMPARE(details->windowTitle(),
             QStringLiteral("結果の詳細: ") + CellText(results, 1, ResultsModel::Format));
    const QPointer<RowDetailsDialog> closing = details; // deleted once closed
    Key(Qt::Key_Escape);
    QTRY_VERIFY(!closing || !closing->isVisible());
}

// 結果 → グラフ and 結果 → 比較 from the keyboard: every control named, every button and
// labelled field with a letter of its own, and the letters doing what they say.
void TestForm1Keys::resultDialogsFromTheKeyboard_data() {
    QTest::addColumn<int>("itemKey");
    QTest::newRow("グラフ") << int(Qt::Key_G);
    QTest::newRow("比較") << int(Qt::Key_C);
}

void TestForm1Keys::resultDialogsFromTheKeyboard() {
    QFETCH(int, itemKey);
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = OpenActive(f);
    QVERIFY(RunOver(f, form, MakeFolder(f.folder, QStringLiteral("dialogs")), kRunTimeoutMs));
    const QString saved = f.path(QStringLiteral("run.json"));
    f.prompts.saveFileAnswers = {saved};
    Key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(saved));
    f.prompts.openFileAnswers = {saved, saved};
    f.prompts.shown.clear();

    Key(Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), form.findChild<QMenu*>("mnResults"));
    Key(Qt::Key(itemKey));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QDialog* dialog = nullptr;
    if (itemKey == Qt::Key_G)
        dialog = ActiveDialog<QDialog>(form, QStringLiteral("TradeOffChart"));
    else
        dialog = ActiveDialog<ComparisonView>(form);
    QVERIFY(dialog);
    const QStringList unnamed = UnnamedControls(*dialog);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    const QStringList letters = DialogMnemonicProblems(*dialog);
    QVERIFY2(letters.isEmpty(), qPrintable(letters.join(u'\n')));

    // Alt+T: the chart's transfer speed, the comparison's threshold.
    Key(Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QDoubleSpinBox*>(QApplication::focusWidget()));
    if (itemKey == Qt::Key_G) {
        auto* ratio = dialog->findChild<QRadioButton*>(QStringLiteral("byRatio"));
        Key(Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(ratio->isChecked());
    }
    // Alt+S or Alt+P: saving asks where.
    f.prompts.shown.clear();
    f.prompts.saveFileAnswers = {QString()};
    Key(itemKey == Qt::Key_G ? Qt::Key_P : Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(f.prompts.shown.size(), 1);
    QCOMPARE(f.prompts.shown.first().kind, ScriptedPrompts::Shown::Kind::SaveFile);
    // The comparison is deleted once closed, the chart kept for the next time.
    const QPointer<QDialog> closing = dialog;
    Key(Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!closing || !closing->isVisible());
}

// 結果 → 履歴… (Alt+R, H) and the history's settings: every control named and lettered; Alt+F
// goes to the folder filter, Alt+L closes the list; Alt+S turns storing off, Alt+D goes to the
// database field.
void TestForm1Keys::historyDialogsFromTheKeyboard() {
    Form1Fixture f;
    f.writeTable(kThreeRecords);
    Form1& form = OpenActive(f);
    Key(Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), form.findChild<QMenu*>("mnResults"));
    Key(Qt::Key_H);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    HistoryDialog* list = ActiveDialog<HistoryDialog>(form);
    QVERIFY(list);
    QCOMPARE(UnnamedControls(*list), QStringList());
    QCOMPARE(DialogMnemonicProblems(*list), QStringList());
    Key(Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(),
                 list->findChild<QWidget*>(QStringLiteral("HistoryFolderFilter")));
    Key(Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(!list->isVisible());

    HistorySettingsDialog settings(HistorySettings{}, f.path(QStringLiteral("history.sqlite")));
    settings.show();
    settings.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&settings));
    QCOMPARE(UnnamedControls(settings), QStringList());
    QCOMPARE(DialogMnemonicProblems(settings), QStringList());
    Key(Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!settings.Settings().enabled);
    Key(Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(settings.Settings().enabled);
    Key(Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(),
                 settings.findChild<QWidget*>(QStringLiteral("HistoryDatabase")));
}

QTEST_MAIN(TestForm1Keys)
#include "tst_form1_keys.moc"
