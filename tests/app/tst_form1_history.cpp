// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the runs' history: a finished run (a stopped one, one the window was closed
// on) stored in the program folder's history.sqlite off the window's thread; nothing stored when
// the settings say so; a history that cannot take the run told in the status bar, the results
// left in the grid; 設定 → 履歴の設定…; 結果 → 履歴…: the list, its filters, a run opened into the
// grid, runs deleted after the question, saved results imported, two runs compared; and
// 結果 → 前回の実行と比較.
#include "form1_fixture.h"

#include "app/comparison_model.h"
#include "app/comparison_view.h"
#include "app/history_dialog.h"
#include "history/history.h"
#include "platform/program_folder.h"
#include "report/result_export.h"
#include "settings/window_placement.h"

#include "process_run.h"
#include "test_files.h"
#include "two_row_record.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr int kRunTimeoutMs = 180000;

const QString kTable = QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                      "True,tar,-cf,tar,Directory,False,tar,.\n"
                                      "True,zip,-r -q,zip,Directory,False,/usr/bin/zip,.\n");

// The record dated minutes after the two-row run's, of another folder.
RunRecord Dated(int minutes, const QString& folder) {
    RunRecord record = TwoRowRecord();
    record.date = record.date.addSecs(minutes * 60);
    record.folderName = folder;
    record.rows[0].result.verification.result = Verification::Result::Match;
    return record;
}

// What is put where the history would be, before the window opens.
using Occupant = std::function<bool(const QString& path)>;

} // namespace

Q_DECLARE_METATYPE(Occupant)

class TestForm1History : public QObject {
    Q_OBJECT
private slots:
    void runIsStoredInTheProgramFolder();
    void stoppedRunIsStoredMarked();
    void runStoppedByClosingIsStored();
    void nothingStoredWhenTurnedOff();
    void historyThatCannotTakeTheRunIsSaid_data();
    void historyThatCannotTakeTheRunIsSaid();
    void settingsDialogKeepsTheChoiceInTheIni();
    void dialogListsFiltersAndOpens();
    void dialogDeletesAfterAsking();
    void dialogImportsSavedResults();
    void dialogComparesTwoRuns();
    void comparesWithThePreviousRunOfTheFolder();
    void windowAndCliStoreAtOnce();

private:
    static History HistoryOf(const Form1Fixture& f);
    static bool RunOver(Form1Fixture& f, Form1& form, const QString& folder);
    static HistoryDialog* OpenDialog(Form1& form);
};

History TestForm1History::HistoryOf(const Form1Fixture& f) {
    return History(HistoryLocation::Default(platform::ProgramFolder::At(f.folder.path())));
}

// Runs the table over the folder with every question answered OK; the completion box ends it.
bool TestForm1History::RunOver(Form1Fixture& f, Form1& form, const QString& folder) {
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    const int before = int(f.prompts.shown.size());
    DropFolder(form, folder);
    return QTest::qWaitFor([&] { return f.prompts.shown.size() == before + 2; }, kRunTimeoutMs);
}

HistoryDialog* TestForm1History::OpenDialog(Form1& form) {
    form.findChild<QAction*>(QStringLiteral("mnHistory"))->trigger();
    auto* dialog = form.findChild<HistoryDialog*>(QStringLiteral("HistoryDialog"));
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// The record of the run, as the grid shows it, is in the history once stored: this machine's,
// the folder's, every row.
void TestForm1History::runIsStoredInTheProgramFolder() {
    Form1Fixture f;
    f.writeTable(kTable);
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("写真"));
    QVERIFY(RunOver(f, form, folder));
    QCOMPARE(f.prompts.messageTexts().last(), QStringLiteral("全圧縮完了"));
    form.WaitForHistory();
    QVERIFY(QFileInfo::exists(f.path(QStringLiteral("history.sqlite"))));
    History history = HistoryOf(f);
    const QList<HistoryEntry> entries = history.List().value();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].folderName, QStringLiteral("写真"));
    QCOMPARE(entries[0].folderPath, folder);
    QCOMPARE(entries[0].rows, 2);
    QCOMPARE(entries[0].host, QSysInfo::machineHostName());
    QVERIFY(!entries[0].cancelled);
    const RunRecord stored = history.Load(entries[0].id).value();
    QCOMPARE(stored.rows[1].result.ext, QStringLiteral("zip"));
    QCOMPARE(stored.rows[1].result.sizeBytes, QFileInfo(folder + QStringLiteral(".zip")).size());
    QCOMPARE(f.prompts.unexpected, 0);
}

void TestForm1History::stoppedRunIsStoredMarked() {
    Form1Fixture f;
    const QString pidFile = f.path(QStringLiteral("child.pid"));
    f.writeTable(kTable + QStringLiteral("True,hang,%1,hangs,,False,%2,\n")
                              .arg(pidFile, QStringLiteral(KALVENTO_TEST_FIXTURES "/hang.sh")));
    Form1& form = f.open();
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, MakeFolder(f.folder, QStringLiteral("stop")));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, kRunTimeoutMs);
    form.findChild<QToolButton*>(QStringLiteral("StopButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form.IsRunning(), kRunTimeoutMs);
    QCOMPARE(f.prompts.messageTexts().last(), QStringLiteral("圧縮を中止しました。"));
    form.WaitForHistory();
    const QList<HistoryEntry> entries = HistoryOf(f).List().value();
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries[0].cancelled);
    QCOMPARE(entries[0].rows, 3);
}

// Closing the window during a run ends it at once, says nothing, and still stores what it ran.
void TestForm1History::runStoppedByClosingIsStored() {
    Form1Fixture f;
    const QString pidFile = f.path(QStringLiteral("child.pid"));
    f.writeTable(kTable + QStringLiteral("True,hang,%1,hangs,,False,%2,\n")
                              .arg(pidFile, QStringLiteral(KALVENTO_TEST_FIXTURES "/hang.sh")));
    Form1& form = f.open();
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, MakeFolder(f.folder, QStringLiteral("closed")));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, kRunTimeoutMs);
    const int said = int(f.prompts.shown.size());
    form.close();
    f.form.reset();
    QCOMPARE(int(f.prompts.shown.size()), said);
    const QList<HistoryEntry> entries = HistoryOf(f).List().value();
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries[0].cancelled);
    QCOMPARE(entries[0].folderName, QStringLiteral("closed"));
    QCOMPARE(entries[0].rows, 3);
}

void TestForm1History::nothingStoredWhenTurnedOff() {
    Form1Fixture f;
    f.writeTable(kTable);
    QVERIFY(WriteIniString(f.iniPath(), "History", "Enabled", "0"));
    Form1& form = f.open();
    QVERIFY(RunOver(f, form, MakeFolder(f.folder, QStringLiteral("off"))));
    form.WaitForHistory();
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("history.sqlite"))));
}

void TestForm1History::historyThatCannotTakeTheRunIsSaid_data() {
    QTest::addColumn<Occupant>("occupant");
    QTest::newRow("a file of garbage")
        << Occupant([](const QString& path) { return WriteBytes(path, QByteArray(3000, 'g')); });
    QTest::newRow("another program's SQLite database") << Occupant([](const QString& path) {
        bool made = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "foreign");
            db.setDatabaseName(path);
            made = db.open() && QSqlQuery(db).exec("CREATE TABLE notes (id INTEGER, text TEXT)");
        }
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        return made;
    });
}

// What is in the history's place and not ours: the run's end is said as always, and the status
// bar says why the history did not take the run; the rows stay in the grid and the file as it
// was.
void TestForm1History::historyThatCannotTakeTheRunIsSaid() {
    QFETCH(Occupant, occupant);
    Form1Fixture f;
    f.writeTable(kTable);
    const QString path = f.path(QStringLiteral("history.sqlite"));
    QVERIFY(occupant(path));
    const QByteArray before = ReadFile(path);
    Form1& form = f.open();
    // The history's answer comes while the run's boxes are up, as it may with real ones.
    f.prompts.whileMessageShown = [&form] {
        form.WaitForHistory();
        QCoreApplication::processEvents();
    };
    QVERIFY(RunOver(f, form, MakeFolder(f.folder, QStringLiteral("kept"))));
    form.WaitForHistory();
    const QString note = QStringLiteral(
        "⚠ この実行は履歴に保存できませんでした。結果はこのウィンドウに残っています。");
    QTRY_VERIFY_WITH_TIMEOUT(form.StatusText().startsWith(note), 10000);
    QVERIFY2(form.StatusText().contains(path), qPrintable(form.StatusText()));
    // No box over the run's own end.
    QCOMPARE(f.prompts.messageTexts().size(), 2);
    QCOMPARE(f.prompts.messageTexts().last(), QStringLiteral("全圧縮完了"));
    QCOMPARE(ColumnTexts(Grid(form, "MSHFlexGrid1"), 0), (QStringList{"tar", "zip"}));
    QCOMPARE(ReadFile(path), before);
}

// 設定 → 履歴の設定…: the choice is kept in the INI; a URL with a password is refused, with where
// the password goes, and the setting stays as it was.
void TestForm1History::settingsDialogKeepsTheChoiceInTheIni() {
    Form1Fixture f;
    f.writeTable(kTable);
    Form1& form = f.open();
    const auto answer = [&](bool enabled, const QString& database) {
        const QString defaultPlace = f.path(QStringLiteral("history.sqlite"));
        QTimer::singleShot(0, &form, [=] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("HistorySettingsDialog"));
            auto* place = dialog->findChild<QLineEdit*>(QStringLiteral("HistoryDatabase"));
            QCOMPARE(place->placeholderText(), defaultPlace);
            dialog->findChild<QCheckBox*>(QStringLiteral("HistoryEnabled"))->setChecked(enabled);
            place->setText(database);
            dialog->accept();
        });
        form.findChild<QAction*>(QStringLiteral("mnHistorySettings"))->trigger();
    };
    const QString shared = f.path(QStringLiteral("team.sqlite"));
    answer(false, shared);
    QCOMPARE(ReadIniString(f.iniPath(), "History", "Enabled", ""), QStringLiteral("0"));
    QCOMPARE(ReadIniString(f.iniPath(), "History", "Database", ""), shared);
    answer(true, QStringLiteral("postgresql://kai:secret@db/bench"));
    QVERIFY(f.prompts.messageTexts().last().contains(QStringLiteral("PGPASSWORD")));
    QCOMPARE(ReadIniString(f.iniPath(), "History", "Enabled", ""), QStringLiteral("0"));
    QCOMPARE(ReadIniString(f.iniPath(), "History", "Database", ""), shared);
    answer(true, shared);
    // The next run goes where the setting says.
    QVERIFY(RunOver(f, form, MakeFolder(f.folder, QStringLiteral("team"))));
    form.WaitForHistory();
    HistoryLocation team;
    QVERIFY(team.Parse(shared, QString()));
    QCOMPARE(History(team).List().value().size(), 1);
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("history.sqlite"))));
}

void TestForm1History::dialogListsFiltersAndOpens() {
    Form1Fixture f;
    f.writeTable(kTable);
    RunRecord zipOnly = Dated(2, QStringLiteral("b"));
    zipOnly.rows.removeFirst();
    QVERIFY(HistoryOf(f).Store({Dated(1, QStringLiteral("a")), zipOnly, Dated(3, "a")}, "pc"));
    Form1& form = f.open();
    HistoryDialog* dialog = OpenDialog(form);
    QVERIFY(dialog);
    auto* list = dialog->findChild<QTableView*>(QStringLiteral("HistoryList"));
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(ColumnTexts(list, 2), (QStringList{"a", "b", "a"}));
    QCOMPARE(RowTexts(list, 0).mid(1, 5),
             (QStringList{"2026-12-22 16:23", "a", "pc", "2",
                          "tar.xz level=9 threads=4（13,296,150 バイト）"}));
    QCOMPARE(CellText(list, 1, 5), QString()); // its only row failed: nothing to pick

    auto* folder = dialog->findChild<QLineEdit*>(QStringLiteral("HistoryFolderFilter"));
    folder->setText(QStringLiteral("a"));
    emit folder->editingFinished();
    QCOMPARE(list->model()->rowCount(), 2);
    folder->clear();
    auto* format = dialog->findChild<QLineEdit*>(QStringLiteral("HistoryFormatFilter"));
    format->setText(QStringLiteral("tar.xz"));
    emit format->editingFinished();
    QCOMPARE(ColumnTexts(list, 2), (QStringList{"a", "a"}));
    format->clear();
    emit format->editingFinished();

    auto* open = dialog->findChild<QPushButton*>(QStringLiteral("HistoryOpen"));
    QVERIFY(!open->isEnabled());
    list->selectRow(1);
    QVERIFY(open->isEnabled());
    open->click();
    QVERIFY(!dialog->isVisible());
    QTableView* results = Grid(form, "MSHFlexGrid1");
    QCOMPARE(ColumnTexts(results, 0), QStringList{"zip"});
    QVERIFY(form.findChild<QLabel*>(QStringLiteral("InputText"))->text().startsWith("b: "));
    QCOMPARE(f.prompts.unexpected, 0);
}

void TestForm1History::dialogDeletesAfterAsking() {
    Form1Fixture f;
    f.writeTable(kTable);
    QVERIFY(HistoryOf(f).Store({Dated(1, "a"), Dated(2, "b"), Dated(3, "c")}, QString()));
    Form1& form = f.open();
    HistoryDialog* dialog = OpenDialog(form);
    QVERIFY(dialog);
    auto* list = dialog->findChild<QTableView*>(QStringLiteral("HistoryList"));
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list->selectionModel()->select(list->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto* remove = dialog->findChild<QPushButton*>(QStringLiteral("HistoryDelete"));
    f.prompts.messageAnswers = {Prompts::Answer::No};
    remove->click();
    QVERIFY(f.prompts.shown.last().text.contains(QStringLiteral("2 件の実行")));
    QCOMPARE(f.prompts.shown.last().buttons, Prompts::Buttons::YesNo);
    QCOMPARE(HistoryOf(f).List().value().size(), 3);
    f.prompts.messageAnswers = {Prompts::Answer::Yes};
    remove->click();
    QCOMPARE(ColumnTexts(list, 2), QStringList{"b"});
    QCOMPARE(HistoryOf(f).List().value().size(), 1);
}

void TestForm1History::dialogImportsSavedResults() {
    Form1Fixture f;
    f.writeTable(kTable);
    const QString saved = f.path(QStringLiteral("saved.json"));
    QVERIFY(WriteBytes(saved, ExportRecord(Dated(5, QStringLiteral("saved")), ExportFormat::Json)));
    const QString table = f.tablePath();
    Form1& form = f.open();
    HistoryDialog* dialog = OpenDialog(form);
    QVERIFY(dialog);
    auto* import = dialog->findChild<QPushButton*>(QStringLiteral("HistoryImport"));
    f.prompts.openFileAnswers = {saved, table};
    import->click();
    auto* list = dialog->findChild<QTableView*>(QStringLiteral("HistoryList"));
    QCOMPARE(ColumnTexts(list, 2), QStringList{"saved"});
    import->click(); // the command table is no results
    QVERIFY(f.prompts.messageTexts().last().startsWith(
        QStringLiteral("履歴に取り込めませんでした。\n")));
    QCOMPARE(list->model()->rowCount(), 1);
    const QList<HistoryEntry> entries = HistoryOf(f).List().value();
    QCOMPARE(ExportRecord(HistoryOf(f).Load(entries[0].id).value(), ExportFormat::Json),
             ReadFile(saved));

    // Several files at once: all of them, or none when one is not results, which is named.
    const QString other = f.path(QStringLiteral("other.json"));
    QVERIFY(WriteBytes(other, ExportRecord(Dated(6, QStringLiteral("other")), ExportFormat::Json)));
    f.prompts.openFilesAnswers = {{saved, table, other}, {saved, other}};
    import->click();
    QVERIFY(f.prompts.messageTexts().last().contains(table + QStringLiteral(" を読めないため")));
    QCOMPARE(list->model()->rowCount(), 1);
    import->click();
    QCOMPARE(ColumnTexts(list, 2), (QStringList{"other", "saved", "saved"}));
    QCOMPARE(f.prompts.unexpected, 0);
}

// Two runs selected go to the comparison view, the older first, whichever was selected first.
void TestForm1History::dialogComparesTwoRuns() {
    Form1Fixture f;
    f.writeTable(kTable);
    QVERIFY(HistoryOf(f).Store({Dated(9, "newer"), Dated(1, "older"), Dated(5, "middle")}, {}));
    Form1& form = f.open();
    HistoryDialog* dialog = OpenDialog(form);
    QVERIFY(dialog);
    auto* compare = dialog->findChild<QPushButton*>(QStringLiteral("HistoryCompare"));
    QVERIFY(!compare->isEnabled());
    auto* list = dialog->findChild<QTableView*>(QStringLiteral("HistoryList"));
    QCOMPARE(ColumnTexts(list, 2), (QStringList{"newer", "middle", "older"}));
    list->selectRow(2);
    QVERIFY(!compare->isEnabled());
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(compare->isEnabled());
    compare->click();
    const QList<ComparisonView*> views = form.findChildren<ComparisonView*>();
    QCOMPARE(views.size(), 1);
    QVERIFY(views[0]->isVisible());
    const RunComparison& compared = views[0]->Model()->Comparison();
    QCOMPARE(compared.before.folderName, QStringLiteral("older"));
    QCOMPARE(compared.after.folderName, QStringLiteral("newer"));
    QCOMPARE(compared.rows.size(), 2);
    QCOMPARE(f.prompts.unexpected, 0);
}

// 結果 → 前回の実行と比較 is there once the history has a run of the results' folder before them,
// and sets that run before them; a folder's first run, and another folder's, have none.
void TestForm1History::comparesWithThePreviousRunOfTheFolder() {
    Form1Fixture f;
    f.writeTable(kTable);
    Form1& form = f.open();
    auto* previous = form.findChild<QAction*>(QStringLiteral("mnCompareWithPrevious"));
    QVERIFY(previous);
    QVERIFY(!previous->isEnabled());
    const auto runAndLookUp = [&](const QString& folder) {
        if (!RunOver(f, form, folder))
            return false;
        form.WaitForHistory();
        QCoreApplication::processEvents();
        return true;
    };
    const QString folder = MakeFolder(f.folder, QStringLiteral("写真"));
    QVERIFY(runAndLookUp(folder));
    QVERIFY(!previous->isEnabled());
    QVERIFY(runAndLookUp(folder));
    QVERIFY(previous->isEnabled());
    previous->trigger();
    const QList<ComparisonView*> views = form.findChildren<ComparisonView*>();
    QCOMPARE(views.size(), 1);
    const RunComparison& compared = views[0]->Model()->Comparison();
    const QList<HistoryEntry> entries = HistoryOf(f).List().value();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(compared.before.date, entries[1].date);
    QCOMPARE(compared.after.date, entries[0].date);
    QCOMPARE(compared.rows.size(), 2);
    QVERIFY(compared.onlyBefore.isEmpty() && compared.onlyAfter.isEmpty());

    QVERIFY(runAndLookUp(MakeFolder(f.folder, QStringLiteral("other"))));
    QVERIFY(!previous->isEnabled());
    // Results opened from the history are looked up as well: the folder's second run has the
    // first before it, the first none.
    const auto openFromHistory = [&](int place) {
        HistoryDialog* dialog = OpenDialog(form);
        QVERIFY(dialog);
        auto* list = dialog->findChild<QTableView*>(QStringLiteral("HistoryList"));
        QCOMPARE(ColumnTexts(list, 2), (QStringList{"other", "写真", "写真"}));
        list->selectRow(place);
        dialog->findChild<QPushButton*>(QStringLiteral("HistoryOpen"))->click();
        form.WaitForHistory();
        QCoreApplication::processEvents();
    };
    openFromHistory(1);
    QVERIFY(previous->isEnabled());
    openFromHistory(2);
    QVERIFY(!previous->isEnabled());
    QCOMPARE(f.prompts.unexpected, 0);
}

// The window stores its run while kalvento-cli imports into the same file: every run lands, and
// the window says nothing of the history.
void TestForm1History::windowAndCliStoreAtOnce() {
    Form1Fixture f;
    f.writeTable(kTable);
    const QString saved = f.path(QStringLiteral("saved.json"));
    QVERIFY(WriteFile(saved, ExportRecord(Dated(1, QStringLiteral("cli")), ExportFormat::Json)));
    Form1& form = f.open();
    std::vector<std::unique_ptr<QProcess>> imports;
    for (int i = 0; i < 3; ++i) {
        imports.push_back(std::make_unique<QProcess>());
        imports.back()->start(QStringLiteral(KALVENTO_BIN_DIR "/kalvento-cli"),
                              {QStringLiteral("import"), saved, saved, saved,
                               QStringLiteral("--history-db"),
                               f.path(QStringLiteral("history.sqlite"))});
    }
    QVERIFY(RunOver(f, form, MakeFolder(f.folder, QStringLiteral("both"))));
    form.WaitForHistory();
    for (const auto& process : imports) {
        const ProcessRun run = FinishProcess(*process);
        QVERIFY2(run.exitCode == 0, run.err.constData());
    }
    const QList<HistoryEntry> entries = HistoryOf(f).List().value();
    QStringList folders;
    for (const HistoryEntry& entry : entries)
        folders << entry.folderName;
    folders.sort();
    QCOMPARE(folders, QStringList(QStringLiteral("both")) + QStringList(9, QStringLiteral("cli")));
    QVERIFY2(!form.StatusText().contains(QStringLiteral("履歴")), qPrintable(form.StatusText()));
    QCOMPARE(f.prompts.unexpected, 0);
}

QTEST_MAIN(TestForm1History)
#include "tst_form1_history.moc"
