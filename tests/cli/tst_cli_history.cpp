// SPDX-License-Identifier: GPL-3.0-or-later
// kalvento-cli and the runs' history, through the binary: a run stored after its results (also a
// stopped one, marked), not stored with --no-history, a history that cannot take it a warning
// that changes nothing else; and the commands on the runs stored: history and its formats and
// filters, show (as the run printed it, and its exports byte for byte), delete, import, --keep,
// and their refusals.
#include "process_run.h"
#include "test_files.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

const QString kCli = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-cli");
const QString kHeader = QStringLiteral("select,ext,option,Doc,to,move,exe,from,sweep,unpack");
const QString kTarRow = QStringLiteral(
    "True,tar,--force-local -cf,,Directory,False,tar,.,,tar --force-local -xf {file}");
// A bare "zip" with a to calls the archiver library; the program is named by its path.
const QString kZipRow = QStringLiteral("True,zip,-r -q -y,,Directory.l{level},False,/usr/bin/zip,"
                                       ".,level=1 9,");

using Finished = ProcessRun;

Finished Wait(QProcess& process) {
    return FinishProcess(process);
}

Finished Cli(const QStringList& arguments, const QString& workingDirectory = {}) {
    return RunProcess(kCli, arguments, workingDirectory);
}

QJsonArray Runs(const QByteArray& listing) {
    return QJsonDocument::fromJson(listing).object()[QStringLiteral("runs")].toArray();
}

} // namespace

class TestCliHistory : public QObject {
    Q_OBJECT
private slots:
    void init();
    void runIsStoredAndShownAsItRan();
    void noHistoryStoresNothing();
    void historyThatCannotTakeTheRunIsAWarning();
    void passwordInTheUrlIsRefused();
    void stoppedRunIsStoredMarked();
    void listsInEachFormatAndFilters();
    void deleteIsAllOrNothing();
    void importIsAllOrNothing();
    void keepsTheNewest();
    void refusals_data();
    void refusals();
    void aFolderNamedHistoryIsRun();

private:
    QStringList Db() const { return {QStringLiteral("--history-db"), m_db}; }
    // A run of the folder with the table's rows, stored; its stdout.
    QByteArray Run(const QStringList& rows, const QStringList& more = {});
    QJsonArray List(const QStringList& more = {});

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_db;
};

void TestCliHistory::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/sub dir")));
    QVERIFY(WriteFile(m_folder + QStringLiteral("/a.txt"), QByteArray(5000, 'a')));
    QVERIFY(WriteFile(m_folder + QStringLiteral("/sub dir/b.txt"), "bee\n"));
    m_db = m_dir->filePath(QStringLiteral("history.sqlite"));
}

QByteArray TestCliHistory::Run(const QStringList& rows, const QStringList& more) {
    const QString table = m_dir->filePath(QStringLiteral("table.csv"));
    if (!WriteFile(table,
                   (QStringList{kHeader} + rows).join(QStringLiteral("\r\n")).toUtf8() + "\r\n"))
        return QByteArray();
    const Finished run = Cli(QStringList{m_folder, QStringLiteral("--table"), table} + Db() + more);
    if (run.exitCode != 0 || !run.err.isEmpty())
        qWarning("%s", run.err.constData());
    return run.exitCode == 0 ? run.out : QByteArray();
}

QJsonArray TestCliHistory::List(const QStringList& more) {
    const Finished list = Cli(
        QStringList{QStringLiteral("history"), QStringLiteral("--format"), "json"} + Db() + more);
    if (list.exitCode != 0)
        qWarning("%s", list.err.constData());
    return Runs(list.out);
}

// The run lands in the history once its results are out, tagged with this machine; show prints
// it as the run printed it, and its exports are the run's own, byte for byte.
void TestCliHistory::runIsStoredAndShownAsItRan() {
    const QByteArray printed = Run({kTarRow, kZipRow});
    QVERIFY(!printed.isEmpty());
    QJsonArray runs = List();
    QCOMPARE(runs.size(), 1);
    const QJsonObject run = runs[0].toObject();
    QCOMPARE(run[QStringLiteral("folder")].toString(), QStringLiteral("photos"));
    QCOMPARE(run[QStringLiteral("folder_path")].toString(), m_folder);
    QCOMPARE(run[QStringLiteral("rows")].toInt(), 3);
    QCOMPARE(run[QStringLiteral("machine")].toString(), QSysInfo::machineHostName());
    QVERIFY(!run[QStringLiteral("cancelled")].toBool());
    QCOMPARE(run[QStringLiteral("smallest")][QStringLiteral("format")].toString().isEmpty(), false);
    const QString id = QString::number(run[QStringLiteral("id")].toInteger());
    const Finished shown = Cli(QStringList{QStringLiteral("show"), id} + Db());
    QCOMPARE(shown.exitCode, 0);
    QCOMPARE(shown.out, printed);

    for (const QString format : {"json", "csv", "markdown", "html"}) {
        const QString saved = m_dir->filePath(QStringLiteral("run.") + format);
        QVERIFY(!Run({kTarRow, kZipRow},
                     {QStringLiteral("--format"), format, QStringLiteral("--output"), saved})
                     .isNull());
        runs = List();
        const QString newest = QString::number(runs[0][QStringLiteral("id")].toInteger());
        const Finished exported = Cli(
            QStringList{QStringLiteral("show"), newest, QStringLiteral("--format"), format} + Db());
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.out, ReadFile(saved));
    }
    QCOMPARE(List().size(), 5);
}

void TestCliHistory::noHistoryStoresNothing() {
    QVERIFY(!Run({kTarRow}, {QStringLiteral("--no-history")}).isEmpty());
    QVERIFY(!QFileInfo::exists(m_db));
    const Finished help = Cli({QStringLiteral("--help")});
    QVERIFY(help.out.contains("--no-history"));
    QVERIFY(help.out.contains("--history-db <PATH|URL>"));
    QVERIFY(help.out.contains("kalvento-cli history"));
}

// A history that is no database: the results are printed and written as ever, the status is the
// run's, one line says why the history did not take the run, and the file stays as it was.
void TestCliHistory::historyThatCannotTakeTheRunIsAWarning() {
    const QByteArray garbage(4096, '\x5a');
    QVERIFY(WriteFile(m_db, garbage));
    const QString table = m_dir->filePath(QStringLiteral("table.csv"));
    QVERIFY(WriteFile(table, (kHeader + QStringLiteral("\r\n") + kTarRow + "\r\n").toUtf8()));
    const QString output = m_dir->filePath(QStringLiteral("run.json"));
    const Finished run =
        Cli(QStringList{m_folder, QStringLiteral("--table"), table, QStringLiteral("--format"),
                        QStringLiteral("json"), QStringLiteral("--output"), output} +
            Db());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("\ntar "));
    QVERIFY(ReadFile(output).contains("\"rows\""));
    QCOMPARE(run.err, QStringLiteral("kalvento-cli: The run was not stored in the history: %1 is "
                                     "not an SQLite database, or it is damaged; it was left as it "
                                     "is.\n")
                          .arg(m_db)
                          .toUtf8());
    QCOMPARE(ReadFile(m_db), garbage);
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("history.sqlite*")}, QDir::Files),
             QStringList{QStringLiteral("history.sqlite")}); // no journal beside it
}

// Never a password in a URL: refused before anything runs, with where to put it.
void TestCliHistory::passwordInTheUrlIsRefused() {
    const Finished run = Cli({m_folder, QStringLiteral("--history-db"),
                              QStringLiteral("postgresql://kai:secret@db.example/bench")});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("kalvento-cli: --history-db: The history's URL holds a password") &&
                 run.err.contains("PGPASSWORD or ~/.pgpass") && !run.err.contains("secret"),
             run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".tar")));
}

// SIGINT during a row: what finished is written, and the run is stored too, marked stopped.
void TestCliHistory::stoppedRunIsStoredMarked() {
    const QString pids = m_dir->filePath(QStringLiteral("pid"));
    const QString table = m_dir->filePath(QStringLiteral("table.csv"));
    QVERIFY(
        WriteFile(table, (QStringList{kHeader, kTarRow,
                                      QStringLiteral("True,hang,%1,,Directory,False,%2/hang.sh,,,")
                                          .arg(pids, QStringLiteral(KALVENTO_TEST_FIXTURES))})
                                 .join(QStringLiteral("\r\n"))
                                 .toUtf8() +
                             "\r\n"));
    QProcess process;
    process.setChildProcessModifier([] { std::signal(SIGINT, SIG_DFL); });
    process.start(kCli, QStringList{m_folder, QStringLiteral("--table"), table} + Db());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pids), 60000);
    QCOMPARE(kill(pid_t(process.processId()), SIGINT), 0);
    const Finished stopped = Wait(process);
    QCOMPARE(stopped.exitCode, 128 + SIGINT);
    const QJsonArray runs = List();
    QCOMPARE(runs.size(), 1);
    QVERIFY(runs[0][QStringLiteral("cancelled")].toBool());
    QCOMPARE(runs[0][QStringLiteral("rows")].toInt(), 2);
    const Finished text = Cli(QStringList{QStringLiteral("history")} + Db());
    QVERIFY2(text.out.contains("  2, stopped  "), text.out.constData());
}

void TestCliHistory::listsInEachFormatAndFilters() {
    QVERIFY(!Run({kTarRow}).isEmpty());
    QVERIFY(!Run({kZipRow}).isEmpty());
    const QJsonArray runs = List();
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs[0][QStringLiteral("rows")].toInt(), 2); // the newest first: zip's two levels
    QVERIFY(runs[0][QStringLiteral("smallest")][QStringLiteral("settings")].toString().startsWith(
        QStringLiteral("level=")));
    QCOMPARE(runs[1][QStringLiteral("fastest")][QStringLiteral("format")].toString(),
             QStringLiteral("tar"));
    const QString newest = QString::number(runs[0][QStringLiteral("id")].toInteger());

    const Finished text = Cli(QStringList{QStringLiteral("history")} + Db());
    QCOMPARE(text.exitCode, 0);
    const QList<QByteArray> lines = text.out.split('\n');
    QCOMPARE(lines.size(), 4); // the header, two runs, the end of the last line
    QVERIFY(lines[0].startsWith("id  date"));
    QVERIFY(lines[1].trimmed().startsWith(newest.toUtf8() + "  "));
    QVERIFY2(lines[1].contains("zip level="), lines[1].constData());
    const Finished csv =
        Cli(QStringList{QStringLiteral("history"), QStringLiteral("--format"), "csv"} + Db());
    QVERIFY(csv.out.startsWith("id,date,folder,folder_path,machine,rows,cancelled,"));
    QCOMPARE(csv.out.count("\r\n"), 3);
    const Finished markdown =
        Cli(QStringList{QStringLiteral("history"), QStringLiteral("--format"), "markdown"} + Db());
    QVERIFY(
        markdown.out.startsWith("| ID | Date | Folder | Machine | Rows | Smallest | Fastest |"));
    QCOMPARE(markdown.out.count('\n'), 4);

    QCOMPARE(List({QStringLiteral("--ext"), QStringLiteral("tar")}).size(), 1);
    QCOMPARE(List({QStringLiteral("--ext"), QStringLiteral("rar")}).size(), 0);
    QCOMPARE(List({QStringLiteral("--folder"), QStringLiteral("photos")}).size(), 2);
    QCOMPARE(List({QStringLiteral("--folder"), m_folder + u'/'}).size(), 2);
    // A relative path is the current folder's.
    const Finished relative = Cli(
        QStringList{QStringLiteral("history"), "--format", "json", "--folder", "./photos"} + Db(),
        m_dir->path());
    QCOMPARE(Runs(relative.out).size(), 2);
    QCOMPARE(List({QStringLiteral("--folder"), QStringLiteral("albums")}).size(), 0);
}

void TestCliHistory::deleteIsAllOrNothing() {
    QVERIFY(!Run({kTarRow}).isEmpty());
    QVERIFY(!Run({kTarRow}).isEmpty());
    const QJsonArray runs = List();
    const QString first = QString::number(runs[1][QStringLiteral("id")].toInteger());
    const QString second = QString::number(runs[0][QStringLiteral("id")].toInteger());
    const Finished unknown = Cli(QStringList{QStringLiteral("delete"), first, "99"} + Db());
    QCOMPARE(unknown.exitCode, 2);
    QCOMPARE(unknown.err, QByteArray("kalvento-cli: No run 99 in the history.\n"));
    QCOMPARE(List().size(), 2);
    // A number given twice is one run.
    const Finished removed = Cli(QStringList{QStringLiteral("delete"), first, first} + Db());
    QCOMPARE(removed.exitCode, 0);
    QCOMPARE(removed.out, QByteArray("Removed 1 run(s).\n"));
    QCOMPARE(List().size(), 1);
    QCOMPARE(Cli(QStringList{QStringLiteral("show"), first} + Db()).exitCode, 2);
    QCOMPARE(Cli(QStringList{QStringLiteral("show"), second} + Db()).exitCode, 0);
}

// Saved results become runs, each as it was saved; a file that is not one imports nothing.
void TestCliHistory::importIsAllOrNothing() {
    const QString saved = m_dir->filePath(QStringLiteral("saved.json"));
    QVERIFY(!Run({kTarRow, kZipRow}, {QStringLiteral("--no-history"), QStringLiteral("--format"),
                                      "json", QStringLiteral("--output"), saved})
                 .isNull());
    QVERIFY(!QFileInfo::exists(m_db));
    const QString table = m_dir->filePath(QStringLiteral("table.csv"));
    const Finished bad = Cli(QStringList{QStringLiteral("import"), saved, table} + Db());
    QCOMPARE(bad.exitCode, 2);
    QVERIFY2(bad.err.startsWith("kalvento-cli: Cannot import " + table.toUtf8() + ": "),
             bad.err.constData());
    QCOMPARE(bad.err.count('\n'), 1);
    QCOMPARE(List().size(), 0);

    const Finished imported = Cli(QStringList{QStringLiteral("import"), saved, saved} + Db());
    QCOMPARE(imported.exitCode, 0);
    QCOMPARE(imported.out, QByteArray("Imported 2 run(s): 1, 2.\n"));
    const QJsonArray runs = List();
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs[0][QStringLiteral("machine")].toString(),
             runs[0][QStringLiteral("cpu_model")].toString()); // no host: not stored here
    const Finished shown =
        Cli(QStringList{QStringLiteral("show"), "2", QStringLiteral("--format"), "json"} + Db());
    QCOMPARE(shown.out, ReadFile(saved));
}

void TestCliHistory::keepsTheNewest() {
    for (int i = 0; i < 3; ++i)
        QVERIFY(!Run({kTarRow}).isEmpty());
    const QJsonArray before = List();
    const Finished kept = Cli(QStringList{QStringLiteral("history"), "--keep", "1"} + Db());
    QCOMPARE(kept.exitCode, 0);
    QCOMPARE(kept.out, QByteArray("Removed 2 run(s); the newest 1 are kept.\n"));
    const QJsonArray after = List();
    QCOMPARE(after.size(), 1);
    QCOMPARE(after[0][QStringLiteral("id")], before[0][QStringLiteral("id")]);
}

void TestCliHistory::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("show a number no run has")
        << QStringList{"show", "7"} << 2 << "No run 7 in the history.";
    QTest::newRow("show what is no number")
        << QStringList{"show", "x7"} << 2 << "'x7' is no run number.";
    QTest::newRow("show two") << QStringList{"show", "1", "2"} << 2
                              << "show takes one run number, not 2.";
    QTest::newRow("delete nothing")
        << QStringList{"delete"} << 2 << "No run number given (see kalvento-cli history).";
    QTest::newRow("import nothing") << QStringList{"import"} << 2 << "No file given to import.";
    QTest::newRow("import a file that is not there")
        << QStringList{"import", "/nonexistent/saved.json"} << 2
        << "Cannot import /nonexistent/saved.json: ";
    QTest::newRow("an unknown option")
        << QStringList{"history", "--fast"} << 2 << "Unknown option 'fast'.";
    QTest::newRow("an unknown format") << QStringList{"history", "--format", "html"} << 2
                                       << "Unknown format 'html': use text, csv, json or markdown.";
    QTest::newRow("show in an unknown format")
        << QStringList{"show", "1", "--format", "xml"} << 2
        << "Unknown format 'xml': use text, csv, json, markdown or html.";
    QTest::newRow("history with an argument")
        << QStringList{"history", "photos"} << 2 << "history takes no arguments, not 'photos'.";
    QTest::newRow("--keep below 0") << QStringList{"history", "--keep", "-1"} << 2
                                    << "--keep wants a whole number from 0, not '-1'.";
    QTest::newRow("--keep with a filter") << QStringList{"history", "--keep", "1", "--ext", "zip"}
                                          << 2 << "--keep prunes the whole history: give it alone.";
    QTest::newRow("another kind of database")
        << QStringList{"history", "--history-db", "mysql://db/x"} << 2
        << "--history-db: mysql:// is no history: give a file's path or a postgresql:// URL.";
    QTest::newRow("a server nobody listens at")
        << QStringList{"history", "--history-db", "postgresql://k@127.0.0.1:1/x"} << 1
        << "Cannot connect to the history postgresql://k@127.0.0.1:1/x: ";
}

// Each refused with one line and its status; nothing is made where nothing was.
void TestCliHistory::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    if (!arguments.contains(QStringLiteral("--history-db")))
        arguments << Db();
    const Finished refused = Cli(arguments);
    QCOMPARE(refused.exitCode, status);
    QVERIFY2(refused.err.startsWith(QStringLiteral("kalvento-cli: ").toUtf8() + message.toUtf8()),
             refused.err.constData());
    QCOMPARE(refused.err.count('\n'), 1);
    QVERIFY(refused.out.isEmpty());
    QVERIFY(!QFileInfo::exists(m_db));
}

// "history" alone is the command; a folder of that name is run as ./history.
void TestCliHistory::aFolderNamedHistoryIsRun() {
    const QString folder = m_dir->filePath(QStringLiteral("history"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteFile(folder + QStringLiteral("/a.txt"), QByteArray(100, 'h')));
    const QString table = m_dir->filePath(QStringLiteral("table.csv"));
    QVERIFY(WriteFile(table, (kHeader + QStringLiteral("\r\n") + kTarRow + "\r\n").toUtf8()));
    const Finished run =
        Cli(QStringList{QStringLiteral("./history"), QStringLiteral("--table"), table} + Db(),
            m_dir->path());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(QFileInfo::exists(folder + QStringLiteral(".tar")));
    const Finished listed = Cli(QStringList{QStringLiteral("history")} + Db(), m_dir->path());
    QCOMPARE(listed.exitCode, 0);
    QVERIFY(listed.out.contains("  history  "));
}

QTEST_GUILESS_MAIN(TestCliHistory)
#include "tst_cli_history.moc"
