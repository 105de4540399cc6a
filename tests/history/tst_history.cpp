// SPDX-License-Identifier: GPL-3.0-or-later
// The history against a real database: an SQLite file of the test's own, or, when
// KALVENTO_TEST_HISTORY_URL names one, a PostgreSQL server (CTest runs this program a second time
// under pg_virtualenv, which starts a throwaway cluster for it). Runs stored and read back export
// to the same bytes, the list, its filters and its picks, removal, pruning, the migrations from
// nothing and from the first layout, two programs storing at once, and the databases that must be
// refused and left as they were.
#include "history/history.h"
#include "history/history_connection.h"
#include "history/history_schema.h"
#include "history/run_writer.h"
#include "platform/archiver_library.h"
#include "platform/cancel_token.h"
#include "platform/program_folder.h"
#include "report/result_export.h"
#include "report/trade_off_points.h"
#include "session/command_rows.h"
#include "session/run_session.h"

#include "run_fixture.h"
#include "two_row_record.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <grp.h>
#include <memory>
#include <unistd.h>

Q_DECLARE_METATYPE(RunRecord)
Q_DECLARE_METATYPE(HistoryFailure::Kind)

namespace {

const QString kCli = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-cli");

// The server the test was given, or none: the history is an SQLite file then.
QString ServerUrl() {
    return qEnvironmentVariable("KALVENTO_TEST_HISTORY_URL");
}

RunRecord Changed(const std::function<void(RunRecord&)>& change) {
    RunRecord record = TwoRowRecord();
    change(record);
    return record;
}

// The record dated minutes after the two-row run's date, in another folder.
RunRecord Dated(int minutes, const QString& folder) {
    return Changed([&](RunRecord& r) {
        r.date = r.date.addSecs(minutes * 60);
        r.folderName = folder;
        r.folderPath = QStringLiteral("/srv/") + folder;
    });
}

QByteArray Json(const RunRecord& record) {
    return ExportRecord(record, ExportFormat::Json);
}

// Every file of the folder with its bytes: what "left exactly as it was" means.
QMap<QString, QByteArray> FilesIn(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        files.insert(info.fileName(), ReadFile(info.filePath()));
    return files;
}

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Finished Wait(QProcess& process) {
    Finished finished;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return finished;
    }
    finished.out = process.readAllStandardOutput();
    finished.err = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit)
        finished.exitCode = process.exitCode();
    return finished;
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void realRunRoundTrip();
    void storesAllOrNone();
    void listsNewestFirstWithPicks();
    void filters_data();
    void filters();
    void removes();
    void previousOfTheSameFolder();
    void keepsTheNewest();
    void migratesFromNothing();
    void migratesFromTheFirstLayout();
    void twoProgramsStoreAtOnce();
    void refused_data();
    void refused();
    void readOnlyFile();
    void lockedFile();
    void locations_data();
    void locations();
    void refusedAddresses_data();
    void refusedAddresses();
    void defaultPlace();
    void passwordsComeFromLibpq();

private:
    HistoryLocation Location() const;
    QString Database() const;
    QSqlDatabase Raw(const QString& name) const;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_database; // this test's: a file, or a database on the server
    int m_count = 0;
};

// Each test gets a history of its own: a new file, or a new database on the server.
void TestHistory::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    if (ServerUrl().isEmpty()) {
        m_database = m_dir->filePath(QStringLiteral("history.sqlite"));
        return;
    }
    m_database = QStringLiteral("kalvento_test_%1_%2").arg(getpid()).arg(++m_count);
    QSqlDatabase server = Raw(QString());
    QVERIFY2(server.open(), qPrintable(server.lastError().text()));
    QSqlQuery(server).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_database);
    QSqlQuery create(server);
    QVERIFY2(create.exec(QStringLiteral("CREATE DATABASE ") + m_database),
             qPrintable(create.lastError().text()));
}

void TestHistory::cleanup() {
    for (const QString& name : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(name);
    if (ServerUrl().isEmpty())
        return;
    QSqlDatabase server = Raw(QString());
    if (server.open())
        QSqlQuery(server).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_database);
    server.close();
    server = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("test-server"));
}

// The history's path, or the server's URL with this test's database in it.
QString TestHistory::Database() const {
    if (ServerUrl().isEmpty())
        return m_database;
    QUrl url(ServerUrl());
    url.setPath(u'/' + m_database);
    return url.toString();
}

HistoryLocation TestHistory::Location() const {
    HistoryLocation location;
    const bool parsed = location.Parse(Database(), m_dir->path());
    Q_ASSERT(parsed);
    return location;
}

// A connection of the test's own, beside the history's: to the server's own database (name
// empty) or this test's, or to the SQLite file.
QSqlDatabase TestHistory::Raw(const QString& name) const {
    const QString connection = name.isEmpty() ? QStringLiteral("test-server") : name;
    if (ServerUrl().isEmpty()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(m_database);
        return db;
    }
    const QUrl url(ServerUrl());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(url.host());
    db.setPort(url.port(5432));
    db.setUserName(url.userName());
    db.setDatabaseName(name.isEmpty() ? url.path().mid(1) : m_database);
    return db;
}

void TestHistory::roundTrip_data() {
    QTest::addColumn<RunRecord>("record");
    QTest::newRow("two rows: a sweep, a check that differs, an own extraction, a library")
        << TwoRowRecord();
    QTest::newRow("nothing known of the machine, no date, no rows") << RunRecord();
    QTest::newRow("stopped, west of UTC, warm, its path not known") << Changed([](RunRecord& r) {
        r.cancelled = true;
        r.folderPath.clear();
        r.date = QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5), QTimeZone(-(3 * 3600 + 1800)));
        r.plan.cache = CacheState::Warm;
        r.rows[1].result.status = RowResult::Status::Cancelled;
    });
    QTest::newRow("crashed, outliers, unknown sizes, a failed extraction")
        << Changed([](RunRecord& r) {
               RowResult& result = r.rows[0].result;
               result.status = RowResult::Status::Crashed;
               result.termSignal = 9;
               result.descendantsEnded = 2;
               result.archivePath.clear();
               result.sizeBytes = -1;
               result.samples << Sample(9'000'000'001, 5, 6, 7, -1);
               TakeLastRun(result);
               UnpackResult& unpack = *result.unpack;
               unpack.status = UnpackResult::Status::WroteOutside;
               unpack.detail = QStringLiteral("../写真 beside the folder");
               unpack.verification.result = Verification::Result::Differs;
               unpack.verification.differences = {
                   {Verification::Kind::Extra, QStringLiteral("x"), QString()}};
               unpack.verification.differenceCount = 1;
           });
    QTest::newRow("texts a statement must not read: quotes, backslashes, line ends, NUL, emoji")
        << Changed([](RunRecord& r) {
               r.rows[1].result.detail =
                   QStringLiteral("it's \"done\"\\n; DROP TABLE runs; --\r\n\t\U0001F600 ") +
                   QChar(u'\0') + QStringLiteral("after a NUL");
               r.rows[1].result.argv << QStringLiteral("$1") << QStringLiteral("?") << QString();
           });
    QTest::newRow("an archive removed after its row, a compressor not found, none")
        << Changed([](RunRecord& r) {
               r.rows[0].result.archiveRemoved = true;
               r.rows[0].compressor = ProgramRecord{QStringLiteral("pixz"), QString(), QString()};
               r.rows[1].compressor.reset();
           });
    QTest::newRow("a malformed row, a result without samples") << Changed([](RunRecord& r) {
        RowResult& bad = r.rows[1].result;
        bad.status = RowResult::Status::BadRow;
        bad.samples.clear();
        bad.wallNs = bad.userCpuUs = bad.sysCpuUs = bad.peakRssKb = bad.sizeBytes = -1;
        r.rows[0].result.samples.clear();
        r.input.sparseFiles = -1;
        r.input.allocatedBytes = -1;
    });
}

// What is stored reads back as the record it was, byte for byte once exported.
void TestHistory::roundTrip() {
    QFETCH(RunRecord, record);
    History history(Location());
    QList<qint64> ids;
    QVERIFY2(history.Store({record}, QStringLiteral("bench-01"), &ids),
             qPrintable(history.errorString()));
    QCOMPARE(ids.size(), 1);
    const std::optional<RunRecord> read = history.Load(ids[0]);
    QVERIFY2(read, qPrintable(history.errorString()));
    // PostgreSQL's text holds no NUL: the server's history keeps the replacement character.
    if (!ServerUrl().isEmpty())
        for (RecordRow& row : record.rows)
            row.result.detail.replace(QChar(0), QChar::ReplacementCharacter);
    QCOMPARE(Json(*read), Json(record));
    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Markdown})
        QCOMPARE(ExportRecord(*read, format), ExportRecord(record, format));
}

// A real run (zip and tar, each read back and extracted again by its own tool, one row failing)
// stored and read back.
void TestHistory::realRunRoundTrip() {
    const QString folder = m_dir->filePath(QStringLiteral("写真 2024"));
    QVERIFY(MakeSampleTree(folder));
    RunRequest request;
    request.folderPath = folder;
    request.rows = SelectRows(Rows({"True,zip,-r -q -y,,Directory,False,/usr/bin/zip,.,,unzip -q "
                                    "{file}",
                                    "True,tar,--force-local -cf,,Directory.l{level},False,tar,.,"
                                    "level=1 2,tar --force-local -xf {file}",
                                    "True,gz,,,Directory,False,/bin/false,."}))
                       .rows;
    request.plan.repeats = 2;
    request.programFolder = QStringLiteral(KALVENTO_BIN_DIR);
    request.launcherPath = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-launcher");
    RecordingObserver observer;
    platform::ArchiverLibraries libraries(request.programFolder);
    platform::CancelToken cancel;
    const RunRecord record = RunSession(request, observer, libraries, cancel);
    QCOMPARE(record.rows.size(), 4);
    QVERIFY(record.rows[0].result.unpack);

    History history(Location());
    QList<qint64> ids;
    QVERIFY2(history.Store({record}, QStringLiteral("here"), &ids),
             qPrintable(history.errorString()));
    const std::optional<RunRecord> read = history.Load(ids.value(0));
    QVERIFY2(read, qPrintable(history.errorString()));
    QCOMPARE(Json(*read), Json(record));
}

// Several records in one call: each a run of its own with its own number; a number no run has is
// refused with its reason.
void TestHistory::storesAllOrNone() {
    History history(Location());
    QList<qint64> ids;
    QVERIFY2(history.Store({Dated(1, "a"), Dated(2, "b"), Dated(3, "c")}, QString(), &ids),
             qPrintable(history.errorString()));
    QCOMPARE(ids.size(), 3);
    QVERIFY(ids[0] < ids[1] && ids[1] < ids[2]);
    QCOMPARE(history.Load(ids[1])->folderName, QStringLiteral("b"));
    QVERIFY(!history.Load(ids[2] + 100));
    QCOMPARE(history.failure().kind, HistoryFailure::Kind::UnknownRun);
    QCOMPARE(history.failure().detail, QString::number(ids[2] + 100));
}

// Newest first, by the runs' dates; each with its folder, machine, rows and the report's picks.
void TestHistory::listsNewestFirstWithPicks() {
    History history(Location());
    QVERIFY(history.List().value().isEmpty()); // nothing stored yet, and nothing made for a look
    const RunRecord older = Dated(-60, QStringLiteral("older"));
    const RunRecord newer = Dated(60, QStringLiteral("newer"));
    QList<qint64> ids;
    QVERIFY2(history.Store({newer, older}, QStringLiteral("bench-01"), &ids),
             qPrintable(history.errorString()));
    QVERIFY(history.Store({RunRecord()}, QString())); // no date: the oldest
    const QList<HistoryEntry> entries = history.List().value();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].id, ids[0]);
    QCOMPARE(entries[0].folderName, QStringLiteral("newer"));
    QCOMPARE(entries[1].folderName, QStringLiteral("older"));
    QVERIFY(!entries[2].date.isValid());
    const HistoryEntry& entry = entries[0];
    QCOMPARE(entry.date, newer.date);
    QCOMPARE(entry.date.offsetFromUtc(), 9 * 3600);
    QCOMPARE(entry.folderPath, QStringLiteral("/srv/newer"));
    QCOMPARE(entry.machine(), QStringLiteral("bench-01"));
    QCOMPARE(entry.cpuModel, newer.machine.cpuModel);
    QCOMPARE(entry.rows, 2);
    QVERIFY(!entry.cancelled);
    // The two-row run's only row that succeeded differs from its folder: nothing to pick.
    QVERIFY(!entry.smallest && !entry.fastest);
    QCOMPARE(entries[2].machine(), QString());

    // With a row that holds the folder, the picks are the report's.
    RunRecord matched = Dated(120, QStringLiteral("matched"));
    matched.rows[0].result.verification.result = Verification::Result::Match;
    QVERIFY(history.Store({matched}, QString()));
    const HistoryEntry top = history.List().value().first();
    const QList<TradeOffPoint> points = TradeOffPointsOf(matched);
    const TradeOffPicks picks = Recommend(points, 0);
    QVERIFY(top.smallest && top.fastest);
    QCOMPARE(top.smallest->format, points[picks.smallest].format);
    QCOMPARE(top.smallest->settings, QStringLiteral("level=9 threads=4"));
    QCOMPARE(top.smallest->sizeBytes, points[picks.smallest].sizeBytes);
    QCOMPARE(top.fastest->seconds, points[picks.fastest].compressSeconds);
    QCOMPARE(top.machine(), matched.machine.cpuModel); // imported: no host, its processor
}

void TestHistory::filters_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("everything") << QString() << QString() << QStringList{"b", "a", "a"};
    QTest::newRow("a folder by name") << "a" << QString() << QStringList{"a", "a"};
    QTest::newRow("a folder by path") << "/srv/b/" << QString() << QStringList{"b"};
    QTest::newRow("a format") << QString() << "zip" << QStringList{"b", "a"};
    QTest::newRow("a format and a folder") << "a"
                                           << "zip" << QStringList{"a"};
    QTest::newRow("a format no run has") << QString() << "rar" << QStringList();
    QTest::newRow("a folder no run has") << "c" << QString() << QStringList();
}

void TestHistory::filters() {
    QFETCH(QString, folder);
    QFETCH(QString, ext);
    QFETCH(QStringList, listed);
    RunRecord onlyTar = Dated(1, QStringLiteral("a"));
    onlyTar.rows.removeLast();
    History history(Location());
    QVERIFY2(history.Store({Dated(0, "a"), onlyTar, Dated(2, "b")}, QString()),
             qPrintable(history.errorString()));
    const QList<HistoryEntry> entries = history.List({folder, ext}).value();
    QStringList folders;
    for (const HistoryEntry& entry : entries)
        folders << entry.folderName;
    QCOMPARE(folders, listed);
}

// A run goes with everything it held; a number no run has removes nothing of the others asked.
// The run before a record is the newest older one of its folder's path (of its name when the path
// is not known); none before the first, nor for a folder the history has not seen.
void TestHistory::previousOfTheSameFolder() {
    History history(Location());
    QCOMPARE(history.PreviousOf(Dated(5, "a")), qint64(-1)); // nothing stored yet
    QList<qint64> ids;
    RunRecord otherPath = Dated(4, "a");
    otherPath.folderPath = QStringLiteral("/mnt/a");
    QVERIFY(history.Store({Dated(1, "a"), Dated(2, "b"), Dated(3, "a"), otherPath}, "pc", &ids));
    QCOMPARE(history.PreviousOf(Dated(5, "a")), ids[2]);
    QCOMPARE(history.PreviousOf(Dated(3, "a")), ids[0]); // itself, stored, is not before itself
    QCOMPARE(history.PreviousOf(Dated(1, "a")), qint64(-1));
    QCOMPARE(history.PreviousOf(Dated(5, "c")), qint64(-1));
    RunRecord byName = Dated(5, "a");
    byName.folderPath.clear();
    QCOMPARE(history.PreviousOf(byName), ids[3]);
    RunRecord undated = Dated(5, "a");
    undated.date = QDateTime();
    QCOMPARE(history.PreviousOf(undated), qint64(-1));
}

void TestHistory::removes() {
    History history(Location());
    QList<qint64> ids;
    QVERIFY(history.Store({Dated(1, "a"), Dated(2, "b"), Dated(3, "c")}, QString(), &ids));
    QVERIFY(!history.Remove({ids[0], ids[2] + 7}));
    QCOMPARE(history.failure().kind, HistoryFailure::Kind::UnknownRun);
    QCOMPARE(history.List().value().size(), 3);
    QVERIFY2(history.Remove({ids[0], ids[2]}), qPrintable(history.errorString()));
    const QList<HistoryEntry> left = history.List().value();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].id, ids[1]);
    QCOMPARE(Json(history.Load(ids[1]).value()), Json(Dated(2, "b")));

    // Nothing of the removed runs stays in any table.
    HistoryConnection connection(Location());
    QVERIFY(connection.Open(HistoryConnection::Mode::Read));
    for (const QString& table : HistorySchema::TableNames()) {
        if (table == QLatin1String("schema_version") || table == QLatin1String("runs"))
            continue;
        QSqlQuery query = connection.Query();
        QVERIFY(query.exec(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE run_id <> %2").arg(table).arg(ids[1])));
        QVERIFY(query.next());
        QVERIFY2(query.value(0).toInt() == 0, qPrintable(table));
    }
}

// The newest runs by their dates stay, whatever order they were stored in.
void TestHistory::keepsTheNewest() {
    History history(Location());
    QVERIFY(history.Store({Dated(5, "e"), Dated(1, "a"), Dated(3, "c"), Dated(4, "d")}, QString()));
    QCOMPARE(history.KeepNewest(2), std::optional<int>(2));
    const QList<HistoryEntry> kept = history.List().value();
    QStringList folders;
    for (const HistoryEntry& entry : kept)
        folders << entry.folderName;
    QCOMPARE(folders, (QStringList{"e", "d"}));
    QCOMPARE(history.KeepNewest(5), std::optional<int>(0));
    QCOMPARE(history.KeepNewest(0), std::optional<int>(2));
    QVERIFY(history.List().value().isEmpty());
}

namespace {

// The indexes the second step makes, as the database lists them.
QStringList Indexes(HistoryConnection& connection) {
    QSqlQuery query = connection.Query();
    const bool listed = query.exec(
        connection.isPostgreSQL()
            ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() "
                             "AND indexname IN ('runs_by_date', 'run_rows_by_ext')")
            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name IN "
                             "('runs_by_date', 'run_rows_by_ext')"));
    QStringList names;
    while (listed && query.next())
        names << query.value(0).toString();
    names.sort();
    return names;
}

} // namespace

// An empty database gets every step at once: the latest layout.
void TestHistory::migratesFromNothing() {
    HistoryConnection connection(Location());
    QVERIFY2(connection.Open(HistoryConnection::Mode::Write),
             qPrintable(HistoryFailureText(connection.failure())));
    QCOMPARE(HistorySchema::VersionOf(connection), std::optional<int>(HistorySchema::kLatest));
    QStringList tables;
    QVERIFY(connection.Tables(&tables));
    for (const QString& table : HistorySchema::TableNames())
        QVERIFY2(tables.contains(table), qPrintable(table));
    QCOMPARE(Indexes(connection), (QStringList{"run_rows_by_ext", "runs_by_date"}));
}

// A history of the first layout, with a run in it, is brought to the latest when it is next
// opened: the run stays as it was stored.
void TestHistory::migratesFromTheFirstLayout() {
    {
        HistoryConnection first(Location());
        QVERIFY2(first.Open(HistoryConnection::Mode::Write, 1),
                 qPrintable(HistoryFailureText(first.failure())));
        QCOMPARE(HistorySchema::VersionOf(first), std::optional<int>(1));
        QCOMPARE(Indexes(first), QStringList());
    }
    // What a Kalvento of the first layout stored: a run of what that layout holds, stored in
    // the latest, and the layout then taken back to the first by hand.
    RunRecord old = TwoRowRecord();
    for (RecordRow& row : old.rows)
        row.compressor.reset();
    {
        HistoryConnection back(Location());
        QVERIFY(back.Open(HistoryConnection::Mode::Write));
        QVERIFY(back.Begin());
        QVERIFY(RunWriter(back).Write(old, QStringLiteral("old")));
        for (const char* statement : {"DROP INDEX runs_by_date", "DROP INDEX run_rows_by_ext",
                                      "ALTER TABLE run_rows DROP COLUMN archive_removed",
                                      "ALTER TABLE run_rows DROP COLUMN compressor_known",
                                      "ALTER TABLE run_rows DROP COLUMN compressor_name",
                                      "ALTER TABLE run_rows DROP COLUMN compressor_path",
                                      "ALTER TABLE run_rows DROP COLUMN compressor_version",
                                      "UPDATE schema_version SET version = 1"})
            QVERIFY2(back.Run(QLatin1String(statement)), statement);
        QVERIFY(back.Commit());
        QCOMPARE(HistorySchema::VersionOf(back), std::optional<int>(1));
        QCOMPARE(Indexes(back), QStringList());
    }
    History history(Location());
    const QList<HistoryEntry> entries = history.List().value();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(Json(history.Load(entries[0].id).value()), Json(old));
    HistoryConnection latest(Location());
    QVERIFY(latest.Open(HistoryConnection::Mode::Read));
    QCOMPARE(HistorySchema::VersionOf(latest), std::optional<int>(HistorySchema::kLatest));
    QCOMPARE(Indexes(latest), (QStringList{"run_rows_by_ext", "runs_by_date"}));
}

namespace {

// kalvento-cli with the arguments, as this user or, when asked, as nobody.
void StartCli(QProcess& process, const QStringList& arguments, bool asNobody = false) {
    if (asNobody)
        process.setChildProcessModifier([] {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                _exit(127);
        });
    process.start(kCli, arguments);
}

Finished RunCli(const QStringList& arguments, bool asNobody = false) {
    QProcess process;
    StartCli(process, arguments, asNobody);
    return Wait(process);
}

} // namespace

// Programs storing at the same moment (two runs of kalvento-cli, and imports of saved files
// beside them) all store everything: none of them waits long enough to give up.
void TestHistory::twoProgramsStoreAtOnce() {
    const QString folder = m_dir->filePath(QStringLiteral("both"));
    QVERIFY(MakeSampleTree(folder));
    const QString table = m_dir->filePath(QStringLiteral("table.csv"));
    QVERIFY(WriteFile(table, (kTableHeader + QStringLiteral("\r\nTrue,tar,--force-local -cf,,"
                                                            "Directory,False,tar,.,,\r\n"))
                                 .toUtf8()));
    QStringList saved;
    for (int i = 0; i < 5; ++i) {
        saved << m_dir->filePath(QStringLiteral("saved-%1.json").arg(i));
        QVERIFY(WriteFile(saved.last(), Json(Dated(i, QStringLiteral("saved-%1").arg(i)))));
    }
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < 2; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        StartCli(*processes.back(),
                 {folder, QStringLiteral("--table"), table, QStringLiteral("--quiet"),
                  QStringLiteral("--history-db"), Database()});
    }
    for (int i = 0; i < 6; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        StartCli(*processes.back(), QStringList{QStringLiteral("import")} + saved +
                                        QStringList{QStringLiteral("--history-db"), Database()});
    }
    for (const auto& process : processes) {
        const Finished finished = Wait(*process);
        QVERIFY2(finished.exitCode == 0, finished.err.constData());
        QVERIFY2(finished.err.isEmpty(), finished.err.constData());
    }
    History history(Location());
    const QList<HistoryEntry> entries = history.List().value();
    QCOMPARE(entries.size(), 2 + 6 * 5);
    QCOMPARE(history.List({QStringLiteral("both"), QString()}).value().size(), 2);
    QCOMPARE(history.List({QStringLiteral("saved-3"), QString()}).value().size(), 6);
}

void TestHistory::refused_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<HistoryFailure::Kind>("kind");
    using Kind = HistoryFailure::Kind;
    if (ServerUrl().isEmpty()) {
        QTest::newRow("a file of garbage bytes") << "garbage" << Kind::NotADatabase;
        QTest::newRow("another program's SQLite database") << "foreign" << Kind::Foreign;
    } else {
        QTest::newRow("another program's tables, one named as ours") << "foreign" << Kind::Foreign;
        QTest::newRow("a login the server refuses") << "login" << Kind::NotConnected;
    }
    QTest::newRow("a history of a newer layout") << "newer" << Kind::Newer;
    QTest::newRow("a server nobody listens at") << "unreachable" << Kind::NotConnected;
}

// A database that is not ours, or cannot be had, is refused with its reason, and nothing of it
// changes: no table, no journal, no byte.
void TestHistory::refused() {
    QFETCH(QString, what);
    QFETCH(HistoryFailure::Kind, kind);
    const bool server = !ServerUrl().isEmpty();
    QString database = Database();
    if (what == QLatin1String("garbage")) {
        QByteArray garbage;
        for (int i = 0; i < 8192; ++i)
            garbage.append(char((i * 131 + 7) & 0xff));
        QVERIFY(WriteFile(m_database, garbage));
    } else if (what == QLatin1String("foreign")) {
        QSqlDatabase other = Raw(QStringLiteral("other"));
        QVERIFY(other.open());
        QSqlQuery query(other);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE runs (lap INTEGER, seconds REAL)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO runs VALUES (1, 61.5)")));
        other.close();
    } else if (what == QLatin1String("newer")) {
        HistoryConnection connection(Location());
        QVERIFY(connection.Open(HistoryConnection::Mode::Write));
        QVERIFY(connection.Run(QStringLiteral("UPDATE schema_version SET version = 99")));
    } else if (what == QLatin1String("login")) {
        QUrl url(database);
        url.setUserName(QStringLiteral("nobody_here"));
        database = url.toString();
    } else if (what == QLatin1String("unreachable")) {
        database = QStringLiteral("postgresql://kalvento@127.0.0.1:1/history");
    }
    const QMap<QString, QByteArray> files = FilesIn(m_dir->path());
    const auto tables = [&] {
        HistoryConnection look(Location());
        QStringList names;
        if (server && look.Open(HistoryConnection::Mode::Read, 0))
            look.Tables(&names);
        names.sort();
        return names;
    };
    const QStringList tablesBefore = tables();

    HistoryLocation location;
    QVERIFY(location.Parse(database, m_dir->path()));
    History history(location);
    QVERIFY(!history.Store({TwoRowRecord()}, QString()));
    QCOMPARE(history.failure().kind, kind);
    QVERIFY(!history.errorString().isEmpty());
    if (kind == HistoryFailure::Kind::Newer)
        QCOMPARE(history.failure().detail, QStringLiteral("99"));
    QVERIFY(!history.List());
    QCOMPARE(history.failure().kind, kind);
    QVERIFY(!history.Remove({1}));
    QCOMPARE(history.failure().kind, kind);
    QCOMPARE(FilesIn(m_dir->path()), files);
    QCOMPARE(tables(), tablesBefore);
}

// A history this user may not write: storing is refused and changes nothing; it can still be
// listed. Root writes any file, so as root the programs run as nobody.
void TestHistory::readOnlyFile() {
    const QString path = m_dir->filePath(QStringLiteral("shared.sqlite"));
    HistoryLocation location;
    QVERIFY(location.Parse(path, QString()));
    QVERIFY(History(location).Store({TwoRowRecord()}, QString()));
    const QString saved = m_dir->filePath(QStringLiteral("saved.json"));
    QVERIFY(WriteFile(saved, Json(Dated(5, QStringLiteral("later")))));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QMap<QString, QByteArray> files = FilesIn(m_dir->path());
    if (geteuid() == 0) {
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ReadOther |
                                                         QFile::ExeOther));
        const Finished store =
            RunCli({QStringLiteral("import"), saved, QStringLiteral("--history-db"), path}, true);
        QCOMPARE(store.exitCode, 1);
        QVERIFY2(store.err.contains("read-only"), store.err.constData());
        const Finished list = RunCli({QStringLiteral("history"), QStringLiteral("--format"),
                                      QStringLiteral("csv"), QStringLiteral("--history-db"), path},
                                     true);
        QVERIFY2(list.exitCode == 0, list.err.constData());
        QCOMPARE(list.out.count('\n'), 2); // the header and the one run
    } else {
        History history(location);
        QVERIFY(!history.Store({TwoRowRecord()}, QString()));
        QCOMPARE(history.failure().kind, HistoryFailure::Kind::ReadOnly);
        QCOMPARE(history.List().value().size(), 1);
    }
    QCOMPARE(FilesIn(m_dir->path()), files);
}

// Another connection holds the history in an exclusive transaction: a store waits its while,
// then gives up without changing a byte; once the lock is gone, it stores.
void TestHistory::lockedFile() {
    const QString path = m_dir->filePath(QStringLiteral("locked.sqlite"));
    HistoryLocation location;
    QVERIFY(location.Parse(path, QString()));
    History history(location);
    QVERIFY(history.Store({TwoRowRecord()}, QString()));
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "locker");
    other.setDatabaseName(path);
    QVERIFY(other.open());
    QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    // The shared-memory index beside it is SQLite's own, and readers mark it: not the history.
    const auto data = [&] {
        QMap<QString, QByteArray> files = FilesIn(m_dir->path());
        files.remove(QFileInfo(path).fileName() + QStringLiteral("-shm"));
        return files;
    };
    const QMap<QString, QByteArray> before = data();
    QVERIFY(!history.Store({Dated(1, QStringLiteral("later"))}, QString()));
    QCOMPARE(history.failure().kind, HistoryFailure::Kind::Busy);
    QCOMPARE(data(), before);
    QCOMPARE(history.List().value().size(), 1); // readers are not kept waiting
    QVERIFY(QSqlQuery(other).exec(QStringLiteral("ROLLBACK")));
    QVERIFY2(history.Store({Dated(1, QStringLiteral("later"))}, QString()),
             qPrintable(history.errorString()));
    QCOMPARE(history.List().value().size(), 2);
    other.close();
}

void TestHistory::locations_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("database"); // the file's path, for SQLite
    QTest::addColumn<QString>("options");
    QTest::newRow("a server, all fields")
        << "postgresql://kai@db.example:5433/bench" << true << "db.example" << 5433 << "kai"
        << "bench"
        << "";
    QTest::newRow("postgres://, no user, no port")
        << "postgres://db.example/bench" << true << "db.example" << -1 << ""
        << "bench"
        << "";
    // What the URL leaves out, libpq takes from PGHOST, PGUSER, ... or its own defaults.
    QTest::newRow("only a database") << "postgresql:///bench" << true << "" << -1 << ""
                                     << "bench"
                                     << "";
    QTest::newRow("nothing at all") << "postgresql://" << true << "" << -1 << ""
                                    << ""
                                    << "";
    QTest::newRow("encoded user, IPv6 host, options")
        << "postgresql://k%40i@[::1]:5432/b%20c?sslmode=require&application_name=it's" << true
        << "::1" << 5432 << "k@i"
        << "b c"
        << "sslmode='require';application_name='it\\'s'";
    QTest::newRow("an absolute path") << "/srv/kalvento/h.sqlite" << false << "" << -1 << ""
                                      << "/srv/kalvento/h.sqlite"
                                      << "";
    QTest::newRow("a relative path, from the base folder")
        << "shared/../team.sqlite" << false << "" << -1 << ""
        << "/base/team.sqlite"
        << "";
}

// A URL taken apart into the connection's fields, a path taken as a file.
void TestHistory::locations() {
    QFETCH(QString, text);
    QFETCH(bool, server);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, database);
    QFETCH(QString, options);
    HistoryLocation location;
    QVERIFY2(location.Parse(text, QStringLiteral("/base")),
             qPrintable(HistoryFailureText(location.failure())));
    QCOMPARE(location.kind() == HistoryLocation::Kind::PostgreSQL, server);
    QCOMPARE(location.host(), host);
    QCOMPARE(location.port(), port);
    QCOMPARE(location.user(), user);
    QCOMPARE(server ? location.database() : location.path(), database);
    QCOMPARE(location.options(), options);
    QVERIFY(!location.makesFolder());
}

void TestHistory::refusedAddresses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<HistoryFailure::Kind>("kind");
    using Kind = HistoryFailure::Kind;
    QTest::newRow("a password") << "postgresql://kai:secret@db/bench" << Kind::PasswordInAddress;
    QTest::newRow("an empty password") << "postgresql://kai:@db/bench" << Kind::PasswordInAddress;
    QTest::newRow("a password as an option")
        << "postgresql://kai@db/bench?password=secret" << Kind::PasswordInAddress;
    QTest::newRow("another kind of database") << "mysql://kai@db/bench" << Kind::UnknownScheme;
    QTest::newRow("a port that is no number") << "postgresql://db:port/bench" << Kind::BadAddress;
    QTest::newRow("two names for the database") << "postgresql://db/a/b" << Kind::BadAddress;
}

// Refused before anything connects, and the password is never repeated in the reason.
void TestHistory::refusedAddresses() {
    QFETCH(QString, text);
    QFETCH(HistoryFailure::Kind, kind);
    HistoryLocation location;
    QVERIFY(!location.Parse(text, QStringLiteral("/base")));
    QCOMPARE(location.failure().kind, kind);
    History history(location);
    QVERIFY(!history.Store({TwoRowRecord()}, QString()));
    QCOMPARE(history.failure().kind, kind);
    if (kind == HistoryFailure::Kind::PasswordInAddress) {
        QVERIFY(history.errorString().contains(QStringLiteral("PGPASSWORD")));
        QVERIFY(history.errorString().contains(QStringLiteral("~/.pgpass")));
    }
}

// Beside the executable the history is the program folder's; an installed program's goes into
// the user's data folder (an absolute XDG_DATA_HOME, else ~/.local/share), made, for the user
// alone, when the first run is stored. A folder named outright is never made.
void TestHistory::defaultPlace() {
    const QString beside = m_dir->filePath(QStringLiteral("build"));
    HistoryLocation location = HistoryLocation::Default(platform::ProgramFolder::At(beside));
    QCOMPARE(location.path(), beside + QStringLiteral("/history.sqlite"));
    QVERIFY(!location.makesFolder());

    const QByteArray kept = qgetenv("XDG_DATA_HOME");
    const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", kept); });
    const QString data = m_dir->filePath(QStringLiteral("data home"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    const platform::ProgramFolder installed = platform::ProgramFolder::Choose(
        m_dir->filePath(QStringLiteral("bin")), m_dir->filePath(QStringLiteral("config")));
    location = HistoryLocation::Default(installed);
    QCOMPARE(location.path(), data + QStringLiteral("/kalvento/history.sqlite"));
    QCOMPARE(HistoryLocation::Chosen(QString(), installed).path(), location.path());
    QVERIFY(History(location).Store({TwoRowRecord()}, QString()));
    QCOMPARE(QFileInfo(data + QStringLiteral("/kalvento")).permissions() & 0x0077, 0);
    qputenv("XDG_DATA_HOME", "relative/data");
    QCOMPARE(HistoryLocation::Default(installed).path(),
             QDir::homePath() + QStringLiteral("/.local/share/kalvento/history.sqlite"));

    HistoryLocation named =
        HistoryLocation::Chosen(m_dir->filePath(QStringLiteral("missing/h.sqlite")), installed);
    History nowhere(named);
    QVERIFY(!nowhere.Store({TwoRowRecord()}, QString()));
    QCOMPARE(nowhere.failure().kind, HistoryFailure::Kind::NoFolder);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("missing"))));
}

// The password never goes through Kalvento: libpq reads PGPASSWORD, else ~/.pgpass, itself, and
// without either the server refuses the login. Only the run against the server can show it.
void TestHistory::passwordsComeFromLibpq() {
    if (ServerUrl().isEmpty())
        QSKIP("needs the server: CTest's tst_history_postgresql runs this under pg_virtualenv");
    const QUrl url(ServerUrl());
    const QString password = qEnvironmentVariable("PGPASSWORD");
    QVERIFY2(!password.isEmpty(), "pg_virtualenv gives the server's password in PGPASSWORD");
    const QStringList list{QStringLiteral("history"), QStringLiteral("--history-db"), Database()};
    const auto run = [&](const QProcessEnvironment& environment) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(kCli, list);
        return Wait(process);
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("PGPASSFILE"));
    const Finished fromVariable = run(environment);
    QVERIFY2(fromVariable.exitCode == 0, fromVariable.err.constData());

    environment.remove(QStringLiteral("PGPASSWORD"));
    const Finished without = run(environment);
    QCOMPARE(without.exitCode, 1);
    QVERIFY2(without.err.contains("Cannot connect to the history") &&
                 without.err.contains("password"),
             without.err.constData());

    const QString pgpass = home + QStringLiteral("/.pgpass");
    QVERIFY(WriteFile(pgpass, QStringLiteral("%1:%2:%3:%4:%5\n")
                                  .arg(url.host())
                                  .arg(url.port(5432))
                                  .arg(m_database, url.userName(), password)
                                  .toUtf8()));
    QVERIFY(QFile::setPermissions(pgpass, QFile::ReadOwner | QFile::WriteOwner));
    const Finished fromFile = run(environment);
    QVERIFY2(fromFile.exitCode == 0, fromFile.err.constData());
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
