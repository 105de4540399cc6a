// SPDX-License-Identifier: GPL-3.0-or-later
// A folder dropped on the real window: confirmation, the run on its worker with real archivers,
// the results grid, refused drops, stopping a run, and closing during a run.
#include "app/results_model.h"
#include "form1_fixture.h"

#include "app/argument_urls.h"
#include "settings/window_placement.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

namespace {

// Upper bound for waits on real archivers. The QTRY macros return as soon as their condition
// holds, so a large value costs time only when a test is failing.
constexpr int kRunTimeoutMs = 120000;

// Status text outside a run. Tests compare against it after a run, a refusal or a cancel to show
// that the form has gone back to waiting for a folder.
const QString kIdle = QStringLiteral("単一フォルダをドラッグしてください。圧縮を開始します。");

// The grid that a run fills. The settings table is a separate grid, MSHFlexGrid2, which one test
// clicks during a run.
QTableView* Results(Form1& form) {
    return Grid(form, "MSHFlexGrid1");
}

// The archiver's own test of an archive.
bool ArchiveIsValid(const QString& program, const QStringList& arguments) {
    // waitForFinished is also false when the program could not be started, so a missing unzip or
    // tar counts as an invalid archive and fails the test. The exit status is checked before the
    // exit code because the code means nothing after a crash.
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Signal 0 delivers nothing; kill only reports whether the process could be signalled. The guard
// on pid matters because 0 and negative numbers address process groups, and a pid file that does
// not parse as a number yields 0. A process that has died but has not been reaped still counts as
// existing, so callers waiting for an end must poll.
bool ProcessExists(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

// "zip" alone would be the archiver library's keyword: the program is named by its path.
const QString kTwoArchivers = QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                             "True,tar,-cf,tar,Directory,False,tar,.\n"
                                             "False,7z,a,7z,Directory,False,7z,.\n"
                                             "True,zip,-r -q,zip,Directory,False,/usr/bin/zip,.\n"
                                             "True,none,,fails,,False,false,\n");

// One selected row that runs sleep for 30 seconds and names no archive. That leaves time to act on
// the window during the run, while a close that failed to end the program would be noticed.
const QString kSlowRow = QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                        "True,slow,30,sleep,,False,sleep,\n");

} // namespace

// Qt Test calls the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name, which then runs once per row. Each test builds its own Form1Fixture, so
// windows and tables are not shared. The current directory and the override cursor belong to the
// whole process, so a test that left them changed could disturb the next one.
class TestForm1Drop : public QObject {
    Q_OBJECT
private slots:
    void cancelResetsResultsAndRunsNothing();
    void okRunsSelectedRowsAndListsThem();
    void runOfNothingIsRefusedBeforeTheQuestion_data();
    void runOfNothingIsRefusedBeforeTheQuestion();
    void duringRunDropsAndTogglesAreRefused();
    void stopEndsTheRunAndKeepsEarlierResults_data();
    void stopEndsTheRunAndKeepsEarlierResults();
    void storedTimeLimitEndsARow();
    void rowWithExtraCellsIsNotRun();
    void refusedDrop_data();
    void refusedDrop();
    void dragIsTakenOnlyWithALocalPath_data();
    void dragIsTakenOnlyWithALocalPath();
    void folderOnTheCommandLine_data();
    void folderOnTheCommandLine();
    void chosenFolderTakesTheDropsPath();
    void chooserCancelledAsksNothing();
};

// A first, confirmed run fills the grid, so that the empty grid after the cancelled second drop
// proves the old results were cleared and not merely that none ever existed.
void TestForm1Drop::cancelResetsResultsAndRunsNothing() {
    Form1Fixture f;
    f.writeTable(kTwoArchivers);
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("写真"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder);
    // Two messages mean the question and the completion box, so the run is over once both are
    // recorded.
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == 2, kRunTimeoutMs);
    // Three of the four rows are selected; the 7z row has False and leaves no result.
    QCOMPARE(Results(form)->model()->rowCount(), 3);
    // The first run's archives have to go, otherwise the checks at the end could not tell whether
    // the cancelled drop had made new ones.
    QFile::remove(folder + QStringLiteral(".zip"));
    QFile::remove(folder + QStringLiteral(".tar"));

    f.prompts.messageAnswers = {Prompts::Answer::Cancel};
    DropFolder(form, folder);
    QTRY_COMPARE(f.prompts.shown.size(), 3);
    // This refers to an entry of the recorded list, so it is only good while no further prompt is
    // added.
    const ScriptedPrompts::Shown& box = f.prompts.shown.last();
    QCOMPARE(box.text, folder);
    QCOMPARE(box.title, QStringLiteral("圧縮しますか？"));
    QCOMPARE(box.buttons, Prompts::Buttons::OkCancel);
    QCOMPARE(box.icon, Prompts::Icon::None);
    QCOMPARE(Results(form)->model()->rowCount(), 0);
    // Clearing removes the rows but keeps the columns, so the grid still has its headers.
    QCOMPARE(Results(form)->model()->columnCount(), int(ResultsModel::ColumnCount));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("InputText"))->text(), QString());
    QVERIFY(!form.IsRunning());
    QCOMPARE(form.StatusText(), kIdle);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!QFile::exists(folder + QStringLiteral(".zip")));
    QVERIFY(!QFile::exists(folder + QStringLiteral(".tar")));
}

// Runs the table with real programs and checks every trace a finished run leaves: messages, window
// state, grid contents, files on disk and column widths. The folder name contains a space on
// purpose of the paths: a command split at blanks would miss the folder.
void TestForm1Drop::okRunsSelectedRowsAndListsThem() {
    Form1Fixture f;
    f.writeTable(kTwoArchivers);
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("my photos"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    QCOMPARE(form.StatusText(), kIdle);
    DropFolder(form, folder);
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == 2, kRunTimeoutMs);

    QCOMPARE(f.prompts.messageTexts(), (QStringList{folder, QStringLiteral("全圧縮完了")}));
    const ScriptedPrompts::Shown& done = f.prompts.shown.last();
    QCOMPARE(done.title, QString());
    QCOMPARE(done.buttons, Prompts::Buttons::Ok);
    QCOMPARE(done.icon, Prompts::Icon::None);
    QVERIFY(!form.IsRunning());
    QCOMPARE(form.StatusText(), kIdle);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!form.findChild<QToolButton*>(QStringLiteral("StopButton"))->isEnabled());
    // The current directory is shared by the whole process, so the run has to leave it at the
    // fixture's folder. Both sides are cleaned so that a difference in spelling alone does not
    // fail the comparison.
    QCOMPARE(QDir::cleanPath(QDir::currentPath()), QDir::cleanPath(f.folder.path()));

    // Exactly the executed rows, in table order.
    QTableView* results = Results(form);
    QCOMPARE(results->model()->rowCount(), 3);
    QCOMPARE(ColumnTexts(results, 0), (QStringList{"tar", "zip", "none"}));
    const QString tarPath = folder + QStringLiteral(".tar");
    const QString zipPath = folder + QStringLiteral(".zip");
    // Only the first two rows are compared because the third has an empty "to" cell and so no
    // archive of its own.
    QCOMPARE(ColumnTexts(results, 4).mid(0, 2), (QStringList{tarPath, zipPath}));
    // The command is shown as program, option, archive and source in that order. For the tar row
    // these are tar, -cf, the folder path with .tar added, and the dot from the last cell; the
    // blank in "my photos" is shown without quotes.
    QCOMPARE(CellText(results, 0, 1), QStringLiteral("tar -cf ") + tarPath + QStringLiteral(" ."));
    // This row has no option, archive or source, yet the text keeps two blanks after the program
    // name. Trimming the shown command would break this comparison.
    QCOMPARE(CellText(results, 2, 1), QStringLiteral("false  "));
    // Column 2 holds the plain byte count without unit or digit grouping, so it can be compared
    // directly with the size of the file on disk.
    QCOMPARE(CellText(results, 1, 2), QString::number(QFileInfo(zipPath).size()));
    QCOMPARE(CellText(results, 0, 2), QString::number(QFileInfo(tarPath).size()));
    QCOMPARE(CellText(results, 1, 3), QStringLiteral("0"));
    QCOMPARE(CellText(results, 0, ResultsModel::Status), QStringLiteral("OK"));
    // A matching size does not show that an archive can be read, so unzip and tar each go through
    // the file they are given.
    QVERIFY(ArchiveIsValid(QStringLiteral("unzip"), {QStringLiteral("-tq"), zipPath}));
    QVERIFY(ArchiveIsValid(QStringLiteral("tar"), {QStringLiteral("-tf"), tarPath}));

    // The row whose program failed is marked, and says why.
    const QModelIndex failed = results->model()->index(2, 0);
    QVERIFY(!failed.data(Qt::ToolTipRole).toString().isEmpty());
    QCOMPARE(failed.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 220, 220));
    // A successful row returns no background at all, not a white one, which leaves the view to
    // paint its usual colour.
    QVERIFY(!results->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    // The exact wording for a failed program is left open here; it only has to be present and
    // differ from OK.
    QVERIFY(CellText(results, 2, ResultsModel::Status) != QStringLiteral("OK"));
    QVERIFY(!CellText(results, 2, ResultsModel::Status).isEmpty());

    // Every result can be read whole: the columns grew past their headers where needed.
    const QFontMetrics metrics(results->font());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < results->model()->columnCount(); ++c)
            QVERIFY2(results->columnWidth(c) >= metrics.horizontalAdvance(CellText(results, r, c)),
                     qPrintable(CellText(results, r, c)));
}

// A run that would run nothing is refused with the reason before the question, by a drop and by
// the folder chooser alike (which then does not open); nothing is run, no archive is made.
void TestForm1Drop::runOfNothingIsRefusedBeforeTheQuestion_data() {
    QTest::addColumn<QString>("table"); // empty: no table file at all
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("reason");
    // The table itself loads, but its single row has False in the select cell, so the refusal
    // comes from the selection and not from the file.
    const QString unselected = QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                              "False,tar,-cf,tar,Directory,False,tar,.\n");
    const QString noSelection = QStringLiteral("設定欄で選択されている行がないため、実行するもの"
                                               "がありません。設定欄の行をクリックして選択して"
                                               "ください。");
    // The reason has two lines: what cannot be done, then after the line break why the file could
    // not be loaded.
    const QString noTable =
        QStringLiteral("KalventoCommandLines.csvを読み込めなかったため、実行するものがありません。"
                       "\nファイルを開けませんでした。");
    QTest::newRow("no row selected, dropped") << unselected << false << noSelection;
    QTest::newRow("no row selected, chosen") << unselected << true << noSelection;
    QTest::newRow("no table, dropped") << QString() << false << noTable;
    QTest::newRow("no table, chosen") << QString() << true << noTable;
}

void TestForm1Drop::runOfNothingIsRefusedBeforeTheQuestion() {
    QFETCH(QString, table);
    QFETCH(bool, choose);
    QFETCH(QString, reason);
    Form1Fixture f;
    if (!table.isEmpty())
        f.writeTable(table);
    Form1& form = f.open();
    // The later checks count from here, because without a table one message has already been shown
    // before the folder is offered.
    const int atStart = f.prompts.shown.size(); // the failed load's own message
    const QString folder = MakeFolder(f.folder, QStringLiteral("none"));
    // Both answers are prepared whichever way the folder comes. If the chooser or the question did
    // appear, it would be answered and recorded as an extra prompt, and the count below would show
    // it.
    f.prompts.folderAnswers = {folder};
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    if (choose)
        form.findChild<QAction*>(QStringLiteral("mnChooseFolder"))->trigger();
    else
        DropFolder(form, folder);
    QTRY_COMPARE(f.prompts.shown.size(), atStart + 1);
    // The count is checked again after pending events have run, so that a question queued behind
    // the refusal would be caught as well.
    QCoreApplication::processEvents();
    QCOMPARE(f.prompts.shown.size(), atStart + 1);
    // The kind tells a message from a folder dialog, which shows that the chooser did not open.
    QCOMPARE(f.prompts.shown.last().kind, ScriptedPrompts::Shown::Kind::Message);
    QCOMPARE(f.prompts.shown.last().text, reason);
    QVERIFY(!form.IsRunning());
    QCOMPARE(Results(form)->model()->rowCount(), 0);
    QCOMPARE(form.StatusText(), kIdle);
    QVERIFY(!QFile::exists(folder + QStringLiteral(".tar")));
}

void TestForm1Drop::duringRunDropsAndTogglesAreRefused() {
    Form1Fixture f;
    f.writeTable(kSlowRow);
    // Kept to compare with the file after the click on the settings grid, since a toggle that
    // reached the disk would change these bytes.
    const QByteArray table = f.tableBytes();
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("slow"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder);
    QTRY_VERIFY(form.IsRunning());
    QCOMPARE(form.StatusText(), QStringLiteral("圧縮中"));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QProgressBar* progress = form.findChild<QProgressBar*>();
    // The bar reaches 1 of 1 while the only row is still sleeping, so it counts the row being
    // worked on and not the rows finished. Waiting for completion here would take the full 30
    // seconds.
    QTRY_COMPARE(progress->value(), 1);
    QCOMPARE(progress->maximum(), 1);
    QVERIFY(progress->isVisible());
    QVERIFY(form.findChild<QToolButton*>(QStringLiteral("StopButton"))->isEnabled());
    QTRY_VERIFY(!form.findChild<QLabel*>(QStringLiteral("InputText"))->text().isEmpty());

    DropFolder(form, folder);
    // The two prompts are the question for the first drop and the refusal of the second. A
    // question for the second drop would be a third.
    QTRY_COMPARE(f.prompts.shown.size(), 2);
    QCOMPARE(f.prompts.shown.last().text,
             QStringLiteral("圧縮中です。終わってからドラッグしてください。"));
    QVERIFY(form.IsRunning());
    // Choosing a folder is refused the same way, before any dialog.
    form.findChild<QAction*>(QStringLiteral("mnChooseFolder"))->trigger();
    // Compared without waiting: the refusal has been recorded by the time trigger returns.
    QCOMPARE(f.prompts.shown.size(), 3);
    QCOMPARE(f.prompts.shown.last().text,
             QStringLiteral("圧縮中です。終わってからドラッグしてください。"));

    QTableView* settings = Grid(form, "MSHFlexGrid2");
    // The click lands on row 0, column 1, away from the select cell itself. The value in column 0
    // must stay True and the file must stay the same byte for byte.
    ClickGridAt(settings, CellCentre(settings, 0, 1), Qt::LeftButton);
    QCOMPARE(CellText(settings, 0, 0), QStringLiteral("True"));
    QCOMPARE(f.tableBytes(), table);

    // The window still answers: it resizes and lays out while the archiver runs.
    form.resize(700, 500);
    // The right edge of a QRect is left plus width minus one, so a grid that fills a form 700 wide
    // ends at 699; hence the added one.
    QTRY_COMPARE(Results(form)->geometry().right() + 1, form.width());

    // Closing ends the archiver, waits for the worker and saves the placement as usual.
    form.close();
    // Checked straight after close without polling, because close may only return once the run has
    // ended. The 30 second sleep makes it certain that the run did not simply finish by itself.
    QVERIFY(!form.IsRunning());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "Right", ""),
             QString::number(form.GetPlacement().right));
    // A completion message queued by the worker would be delivered here; the three prompts counted
    // next are the question and the two refusals.
    QCoreApplication::processEvents();
    QCOMPARE(f.prompts.messageTexts().size(), 3); // no completion box after a close
}

void TestForm1Drop::stopEndsTheRunAndKeepsEarlierResults_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("中止 button") << false;
    QTest::newRow("Esc key") << true;
}

// Two archives, then an archiver that never ends and leaves a child behind, then a row that must
// not run once the run was stopped.
void TestForm1Drop::stopEndsTheRunAndKeepsEarlierResults() {
    QFETCH(bool, byKey);
    Form1Fixture f;
    const QString pidFile = f.path(QStringLiteral("child.pid"));
    // The hang row passes the pid file as the script's option, so the script can report its child
    // there. Both placeholders are filled in one arg call, so a percent sign inside the first path
    // is not taken for a placeholder.
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar,-cf,tar,Directory,False,tar,.\n"
                                "True,zip,-r -q,zip,Directory,False,/usr/bin/zip,.\n"
                                "True,hang,%1,hangs,,False,%2,\n"
                                "True,tgz,-czf,never,Directory,False,tar,.\n")
                     .arg(pidFile, QStringLiteral(KALVENTO_TEST_FIXTURES "/hang.sh")));
    Form1& form = f.open();
    // Shortcuts reach only the active window, so the Esc case would depend on chance without this
    // wait.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QString folder = MakeFolder(f.folder, QStringLiteral("stop"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder);
    // The file can exist for a moment before the number is written, so its size is checked as
    // well.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile) && QFileInfo(pidFile).size() > 0,
                             kRunTimeoutMs);
    // Two rows while the third is hanging: a result is listed when its program has ended, not when
    // it starts.
    QTRY_COMPARE(Results(form)->model()->rowCount(), 2);
    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    // The line end is trimmed before the conversion. Text that is not a number gives 0, which
    // ProcessExists turns down on the next line.
    const qint64 child = pid.readAll().trimmed().toLongLong();
    QVERIFY(ProcessExists(child));

    // No sorting while rows are still coming: the tar row stays first although zip is smaller.
    ClickHeader(Results(form), 2);
    QCOMPARE(ColumnTexts(Results(form), 0), (QStringList{"tar", "zip"}));

    QToolButton* stop = form.findChild<QToolButton*>(QStringLiteral("StopButton"));
    QVERIFY(stop->isEnabled());
    if (byKey)
        QTest::keyClick(&form, Qt::Key_Escape);
    else
        stop->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form.IsRunning(), kRunTimeoutMs);

    // A stopped run ends with its own message in place of the completion one, never with both.
    QCOMPARE(f.prompts.messageTexts(),
             (QStringList{folder, QStringLiteral("圧縮を中止しました。")}));
    QTableView* results = Results(form);
    // The interrupted row is listed too, with its own status, while the tgz row after it is absent
    // because it was not started.
    QCOMPARE(ColumnTexts(results, 0), (QStringList{"tar", "zip", "hang"}));
    QCOMPARE(CellText(results, 0, ResultsModel::Status), QStringLiteral("OK"));
    QCOMPARE(CellText(results, 1, ResultsModel::Status), QStringLiteral("OK"));
    QCOMPARE(CellText(results, 2, ResultsModel::Status), QStringLiteral("中止"));
    QVERIFY(QFile::exists(folder + QStringLiteral(".tar")));
    QVERIFY(!QFile::exists(folder + QStringLiteral(".tgz")));
    // Polled, since a killed process disappears only after it has been reaped. This is the
    // script's child and not the script itself, so ending only the program that the run started
    // would leave it alive and fail here.
    QTRY_VERIFY(!ProcessExists(child));
    QVERIFY(!stop->isEnabled());
    QCOMPARE(form.StatusText(), kIdle);
    QVERIFY(!QApplication::overrideCursor());
}

// The limit kept in the INI is the one the run waits: a hanging archiver is ended after it, and
// the run goes on with the next row.
void TestForm1Drop::storedTimeLimitEndsARow() {
    Form1Fixture f;
    // Written before the form is opened, so that the form finds the limit when it reads its
    // settings.
    QVERIFY(WriteIniString(f.iniPath(), "Run", "TimeLimitSec", "1"));
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,hang,,hangs,,False,%1,\n"
                                "True,tar,-cf,tar,Directory,False,tar,.\n")
                     .arg(QStringLiteral(KALVENTO_TEST_FIXTURES "/hang.sh")));
    Form1& form = f.open();
    QCOMPARE(form.TimeLimitSeconds(), 1);
    const QString folder = MakeFolder(f.folder, QStringLiteral("limit"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder);
    // A shorter limit than for other runs is enough: one row ends after about a second and the
    // other only packs a small folder.
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == 2, 30000);
    // A row that ran out of time does not count as a stopped run, so the usual completion message
    // appears.
    QCOMPARE(f.prompts.messageTexts().last(), QStringLiteral("全圧縮完了"));
    QTableView* results = Results(form);
    QCOMPARE(ColumnTexts(results, 0), (QStringList{"hang", "tar"}));
    QCOMPARE(CellText(results, 0, ResultsModel::Status), QStringLiteral("時間切れ"));
    const double wall = CellText(results, 0, ResultsModel::Wall).toDouble();
    // The lower bound sits a little under the 1 second limit to allow for timer and rounding
    // differences, and shows that the program was given its time. The upper bound is wide for slow
    // machines but still shows that the hanging script was cut off.
    QVERIFY2(wall >= 0.9 && wall < 10.0, qPrintable(CellText(results, 0, ResultsModel::Wall)));
    QCOMPARE(CellText(results, 1, ResultsModel::Status), QStringLiteral("OK"));
}

// The kind is a key that refusedDrop turns into the dropped data, because the real paths lie in a
// temporary folder that does not exist yet when these rows are built.
void TestForm1Drop::refusedDrop_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("a file") << "file"
                            << "フォルダではありません。単一フォルダをドラッグしてください。";
    QTest::newRow("a missing path")
        << "missing"
        << "フォルダではありません。単一フォルダをドラッグしてください。";
    QTest::newRow("the root") << "root"
                              << "ルートフォルダは圧縮できません。";
    // The parent of the root is the root itself, so this path has to be resolved before it is
    // compared; a plain comparison with a single slash would let it through.
    QTest::newRow("above the root") << "above root"
                                    << "ルートフォルダは圧縮できません。";
    QTest::newRow("a link to the root") << "root link"
                                        << "ルートフォルダは圧縮できません。";
    // Which of several would run cannot be guessed: none does, and the count is told.
    QTest::newRow("two folders")
        << "two folders"
        << "フォルダは1つだけドロップしてください（2個ドロップされました）";
    QTest::newRow("a folder, a file and a web address")
        << "three items"
        << "フォルダは1つだけドロップしてください（3個ドロップされました）";
    // Such a name cannot be carried to the archivers intact: it is refused for what it is.
    QTest::newRow("a name that is not UTF-8")
        << "not utf-8"
        << "フォルダの名前が UTF-8 "
           "ではないため圧縮できません。名前を変えてからドラッグしてください。";
}

void TestForm1Drop::refusedDrop() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Form1Fixture f;
    f.writeTable(kTwoArchivers);
    // QTemporaryDir cannot remove a name that is not UTF-8: the test removes its own.
    const QByteArray oddFolder = QFile::encodeName(f.folder.path()) + "/caf\xe9";
    // Declared after the fixture and so run before it is destroyed, which leaves the temporary
    // folder removable. For kinds that never create the odd folder, rmdir just fails without
    // effect.
    const auto removeOdd = qScopeGuard([&] { rmdir(oddFolder.constData()); });
    Form1& form = f.open();
    QMimeData mime;
    if (kind == QStringLiteral("file"))
        mime.setUrls({QUrl::fromLocalFile(f.tablePath())});
    else if (kind == QStringLiteral("missing"))
        mime.setUrls({QUrl::fromLocalFile(f.path(QStringLiteral("gone")))});
    else if (kind == QStringLiteral("root"))
        mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/"))});
    else if (kind == QStringLiteral("above root"))
        mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/.."))});
    else if (kind == QStringLiteral("root link")) {
        QVERIFY(QFile::link(QStringLiteral("/"), f.path(QStringLiteral("up"))));
        mime.setUrls({QUrl::fromLocalFile(f.path(QStringLiteral("up")))});
    } else if (kind == QStringLiteral("not utf-8")) {
        // The system call takes the raw bytes as they are, without a file name conversion in
        // between.
        QCOMPARE(mkdir(oddFolder.constData(), 0700), 0);
        // Slashes are exempt from the encoding, so only the name changes: the last part becomes
        // caf%E9, and the URL carries the exact byte although it is no valid text.
        mime.setUrls({QUrl::fromEncoded("file://" + oddFolder.toPercentEncoding("/"))});
    } else if (kind == QStringLiteral("two folders")) {
        mime.setUrls({QUrl::fromLocalFile(MakeFolder(f.folder, QStringLiteral("a"))),
                      QUrl::fromLocalFile(MakeFolder(f.folder, QStringLiteral("b")))});
    } else {
        // Reached by "three items", and by any kind that matches no branch above. The expected
        // count of 3 shows that the file and the web address are counted too, not only the
        // folders.
        mime.setUrls({QUrl::fromLocalFile(MakeFolder(f.folder, QStringLiteral("a"))),
                      QUrl::fromLocalFile(f.tablePath()),
                      QUrl(QStringLiteral("https://example.org/folder"))});
    }
    Drop(form, &mime);
    // Exactly one message means the refusal took the place of the question.
    QTRY_COMPARE(f.prompts.shown.size(), 1);
    QCOMPARE(f.prompts.messageTexts(), QStringList{message});
    QCOMPARE(f.prompts.shown.first().buttons, Prompts::Buttons::Ok);
    QVERIFY(!form.IsRunning());
    QCOMPARE(form.StatusText(), kIdle);
}

void TestForm1Drop::dragIsTakenOnlyWithALocalPath_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a web address") << "web" << false;
    QTest::newRow("text only") << "text" << false;
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("a folder") << "folder" << true;
    // A file is a local path: taken, then refused with a word (refusedDrop).
    QTest::newRow("a file") << "file" << true;
    QTest::newRow("a web address and a folder") << "web and folder" << true;
}

// The cursor shows the refusal while the drag is over the window; a drop that comes all the same
// is not taken either, and asks nothing.
void TestForm1Drop::dragIsTakenOnlyWithALocalPath() {
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    Form1Fixture f;
    f.writeTable(kTwoArchivers);
    Form1& form = f.open();
    const QUrl web(QStringLiteral("https://example.org/folder"));
    const QUrl folder = QUrl::fromLocalFile(MakeFolder(f.folder, QStringLiteral("a")));
    QMimeData mime;
    // The kind "nothing" matches no branch and leaves the data empty. For "text" the path of a
    // real folder is given as plain text, which does not make it a dropped folder.
    if (kind == QStringLiteral("web"))
        mime.setUrls({web});
    else if (kind == QStringLiteral("text"))
        mime.setText(folder.toLocalFile());
    else if (kind == QStringLiteral("folder"))
        mime.setUrls({folder});
    else if (kind == QStringLiteral("file"))
        mime.setUrls({QUrl::fromLocalFile(f.tablePath())});
    else if (kind == QStringLiteral("web and folder"))
        mime.setUrls({web, folder});

    // sendEvent delivers the event before it returns, so whether it was accepted can be read
    // straight from the local object.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    QCOMPARE(enter.isAccepted(), taken);
    QDragMoveEvent move(QPoint(60, 60), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &move);
    QCOMPARE(move.isAccepted(), taken);
    // What follows a taken drag is the matter of the other tests; the rest here concerns only a
    // drop that comes after a refused one.
    if (taken)
        return;
    QDropEvent drop(QPointF(60, 60), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
    QVERIFY(!drop.isAccepted());
    // There is no condition to wait for when nothing should happen, so the event loop runs for a
    // short fixed time in which a late prompt could appear.
    QTest::qWait(50);
    QCOMPARE(f.prompts.shown.size(), 0);
    QVERIFY(!form.IsRunning());
}

void TestForm1Drop::folderOnTheCommandLine_data() {
    // START in an argument and PHOTOS in a message are placeholders that the test replaces, since
    // the temporary path is not known here.
    QTest::addColumn<QList<QByteArray>>("arguments"); // relative ones from the start folder
    QTest::addColumn<QString>("message");             // PHOTOS: the photos folder's full path
    QTest::addColumn<QString>("title");
    const QString confirm = QStringLiteral("圧縮しますか？");
    QTest::newRow("a folder") << QList<QByteArray>{"photos"} << "PHOTOS" << confirm;
    QTest::newRow("a folder by its full path")
        << QList<QByteArray>{"START/photos"} << "PHOTOS" << confirm;
    // The detour through the other folder and the slash at the end must be gone from the question,
    // which shows the plain full path. The folder "other" is created by the test, so the path is
    // also a real one.
    QTest::newRow("a path with dots")
        << QList<QByteArray>{"./other/../photos/"} << "PHOTOS" << confirm;
    QTest::newRow("two folders") << QList<QByteArray>{"photos", "other"}
                                 << "フォルダは1つだけドロップしてください（2個ドロップされました）"
                                 << "";
    QTest::newRow("a file") << QList<QByteArray>{"photos/a.txt"}
                            << "フォルダではありません。単一フォルダをドラッグしてください。"
                            << "";
    QTest::newRow("a missing folder")
        << QList<QByteArray>{"gone"}
        << "フォルダではありません。単一フォルダをドラッグしてください。"
        << "";
    QTest::newRow("the root") << QList<QByteArray>{"/"} << "ルートフォルダは圧縮できません。"
                              << "";
    QTest::newRow("a name that is not UTF-8")
        << QList<QByteArray>{"caf\xe9"}
        << "フォルダの名前が UTF-8 "
           "ではないため圧縮できません。名前を変えてからドラッグしてください。"
        << "";
}

// `kalvento FOLDER`: main() reads the arguments against the folder it was started in, before
// start-up moves to the program folder, and the window asks about them as about a drop.
void TestForm1Drop::folderOnTheCommandLine() {
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QString, message);
    QFETCH(QString, title);
    Form1Fixture f;
    f.writeTable(kTwoArchivers);
    QTemporaryDir start;
    const QString photos = MakeFolder(start, QStringLiteral("photos"));
    MakeFolder(start, QStringLiteral("other"));
    const QByteArray oddFolder = QFile::encodeName(start.path()) + "/caf\xe9";
    QCOMPARE(mkdir(oddFolder.constData(), 0700), 0);
    // Destroyed before the temporary folder declared above it, so the odd folder is gone by the
    // time that one is cleaned up.
    const auto removeOdd = qScopeGuard([&] { rmdir(oddFolder.constData()); });

    // Built like a real argument list, with the program name first. Bytes are used throughout so
    // that the name that is not UTF-8 arrives unchanged.
    QList<QByteArray> argv{"kalvento"};
    for (const QByteArray& argument : arguments)
        argv << QByteArray(argument).replace("START", QFile::encodeName(start.path()));
    // These pointers lead into the buffers held by argv, so argv must stay alive and unchanged
    // until ArgumentUrls has returned.
    std::vector<char*> pointers;
    for (QByteArray& argument : argv)
        pointers.push_back(argument.data());
    // The order counts: the directory is set first, the arguments are turned into URLs next, and
    // only then is the form opened. Opened earlier, the form could move the process elsewhere and
    // "photos" would be looked up in the wrong place.
    QVERIFY(QDir::setCurrent(start.path()));
    const QList<QUrl> urls = ArgumentUrls(int(pointers.size()), pointers.data());

    // Cancel keeps the accepted folders from being packed; only the question is of interest here.
    f.prompts.messageAnswers = {Prompts::Answer::Cancel};
    Form1& form = f.open();
    form.OpenArguments(urls);
    QTRY_COMPARE(f.prompts.shown.size(), 1);
    // The replacement works on a copy because the fetched message is constant. Refusals contain no
    // placeholder and stay as they are.
    QCOMPARE(f.prompts.shown.first().text, QString(message).replace("PHOTOS", photos));
    QCOMPARE(f.prompts.shown.first().title, title);
    QVERIFY(!form.IsRunning());
}

// 圧縮 → フォルダを選択して圧縮…: the folder chosen is asked about and run as a dropped one; the
// next choice starts beside it.
void TestForm1Drop::chosenFolderTakesTheDropsPath() {
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar,-cf,tar,Directory,False,tar,.\n"));
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("chosen"));
    f.prompts.folderAnswers = {folder};
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    QAction* choose = form.findChild<QAction*>(QStringLiteral("mnChooseFolder"));
    QCOMPARE(choose->shortcut(), QKeySequence(QKeySequence::Open));
    choose->trigger();
    // Three prompts this time: the folder dialog, the question and the completion message.
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == 3, kRunTimeoutMs);
    const ScriptedPrompts::Shown& dialog = f.prompts.shown.first();
    QCOMPARE(dialog.kind, ScriptedPrompts::Shown::Kind::Folder);
    QCOMPARE(dialog.title, QStringLiteral("圧縮するフォルダを選択"));
    // For a folder dialog the recorded text is the folder it starts in, which is the home folder
    // as long as nothing has been chosen.
    QCOMPARE(dialog.text, QDir::homePath());
    QCOMPARE(f.prompts.messageTexts(), (QStringList{folder, QStringLiteral("全圧縮完了")}));
    QCOMPARE(f.prompts.shown.at(1).title, QStringLiteral("圧縮しますか？"));
    QCOMPARE(ColumnTexts(Results(form), 0), QStringList{"tar"});
    QVERIFY(QFile::exists(folder + QStringLiteral(".tar")));

    // The second dialog is opened only to see where it starts: the folder that holds "chosen", not
    // "chosen" itself.
    choose->trigger();
    QCOMPARE(f.prompts.shown.size(), 4);
    QCOMPARE(f.prompts.shown.last().text, f.folder.path());
}

// No folder answer is prepared, so the dialog ends without a folder. The dialog must remain the
// only prompt, even after pending events have run.
void TestForm1Drop::chooserCancelledAsksNothing() {
    Form1Fixture f;
    f.writeTable(kTwoArchivers);
    Form1& form = f.open();
    form.findChild<QAction*>(QStringLiteral("mnChooseFolder"))->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(f.prompts.shown.size(), 1);
    QCOMPARE(f.prompts.shown.first().kind, ScriptedPrompts::Shown::Kind::Folder);
    QVERIFY(!form.IsRunning());
    QCOMPARE(Results(form)->model()->rowCount(), 0);
}

// A comma inside Doc gives the row a cell more than the header: its command would be read shifted,
// so the row reports why and runs nothing; the rows around it run as usual.
void TestForm1Drop::rowWithExtraCellsIsNotRun() {
    Form1Fixture f;
    // The first row splits into nine values for eight headers. Read by position, "to" would be "
    // plain", "move" would be Directory and "exe" would be False, so the wrong program would be
    // started.
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar,-cf,tar, plain,Directory,False,tar,.\n"
                                "True,zip,-r -q,zip,Directory,False,/usr/bin/zip,.\n"));
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("shifted"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder);
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == 2, kRunTimeoutMs);
    QTableView* results = Results(form);
    QCOMPARE(results->model()->rowCount(), 2);
    // The malformed row keeps its place in the results under its own ext, so it is reported and
    // not silently skipped.
    QCOMPARE(ColumnTexts(results, 0), (QStringList{"tar", "zip"}));
    QCOMPARE(CellText(results, 0, ResultsModel::Status), QStringLiteral("行の形式不正"));
    const QString why =
        results->model()->index(0, ResultsModel::Verify).data(Qt::ToolTipRole).toString();
    // The reason names the number of values found, nine here, which points the user to the extra
    // comma.
    QVERIFY2(why.contains(QStringLiteral("値が 9 個")), qPrintable(why));
    QCOMPARE(CellText(results, 1, ResultsModel::Status), QStringLiteral("OK"));
    QVERIFY(!QFile::exists(folder + QStringLiteral(".tar")));
    QVERIFY(QFile::exists(folder + QStringLiteral(".zip")));
}

// Supplies main with a QApplication, which the real windows need, and runs the slots. The moc file
// is included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestForm1Drop)
#include "tst_form1_drop.moc"
