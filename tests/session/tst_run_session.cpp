// SPDX-License-Identifier: GPL-3.0-or-later
// The session as both front ends call it: a command table read into rows, the rows chosen, and a
// real run through the launcher gathered into its record.
#include "run_fixture.h"

#include "platform/archiver_library.h"
#include "platform/cancel_token.h"
#include "report/package_version.h"
#include "session/command_rows.h"
#include "session/run_session.h"
#include "table/csvdbs.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Drives a session from table text to finished record and checks what the observer heard along the
// way. CSVDBS and ReadCommandRows turn a file into rows, SelectRows picks some of them, and
// RunSession runs those through the launcher and returns the record. Request() gathers the inputs
// for a run, and a test may change the plan or the checks before starting it. The runs use the
// real zip, tar and compressors of the machine, so the expected results depend on which of them
// are installed.
class PlanningObserver : public RecordingObserver {
public:
    void Planned(int rows, qint64 runs) override {
        plannedRows = rows;
        plannedRuns = runs;
    }
    // Starts at -1 so that a plan that was never announced cannot be taken for a plan of zero
    // rows.
    int plannedRows = -1;
    qint64 plannedRuns = -1;
};

class TestRunSession : public QObject {
    Q_OBJECT
private slots:
    void init();
    void readsTheTable();
    void blamesTheCause_data();
    void blamesTheCause();
    void selects_data();
    void selects();
    void runsAndRecords();
    void withoutChecks();
    void recordsTheCompressorTarRan_data();
    void recordsTheCompressorTarRan();
    void stoppedBeforeTheFirstRow();

private:
    RunRequest Request(const QStringList& lines) const;
    // Owns the directory everything is written to; replacing it deletes the old directory with its
    // archives and tables.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

// Qt Test calls this before every test function and again for every line of a data table, so no
// run finds an archive left by an earlier one. If a check fails here, the test function is not
// run.
void TestRunSession::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The name has a space and characters outside ASCII, so each run also shows that such a path
    // gets through the launcher and the archiver whole.
    m_folder = m_dir->filePath(QStringLiteral("入力 フォルダ"));
    QVERIFY(MakeSampleTree(m_folder));
}

RunRequest TestRunSession::Request(const QStringList& lines) const {
    RunRequest request;
    request.folderPath = m_folder;
    // Lines marked False are dropped here, but the rest keep their record numbers from the full
    // list.
    request.rows = SelectRows(Rows(lines)).rows;
    request.programFolder = QStringLiteral(KALVENTO_BIN_DIR);
    // The macro must be a string literal, since it is joined to the launcher's name at compile
    // time.
    request.launcherPath = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-launcher");
    return request;
}

// A table without a from column, and a row whose Doc held the separator: the missing column reads
// as nothing, the shifted row is kept with its problem so that it is reported, not run.
void TestRunSession::readsTheTable() {
    const QString path = m_dir->filePath(QStringLiteral("table.csv"));
    // The header names seven columns. The last line splits into eight cells, because the unquoted
    // comma in "one, two" makes two cells of one and moves the rest along.
    QVERIFY(WriteFile(path, "select,ext,option,Doc,to,move,exe\r\n"
                            "True,zip,-r -q,zip it,Directory,False,zip\r\n"
                            "True,7z,a,one, two,Directory,False,7z\r\n"));
    CSVDBS table;
    table.setFileName(path);
    QVERIFY(table.LoadFile());
    const QList<CommandRow> rows = ReadCommandRows(table);
    QCOMPARE(rows.size(), 2);
    // Records are counted from 1, and the header is not counted.
    QCOMPARE(rows[0].record, 1);
    QCOMPARE(rows[0].exe, QStringLiteral("zip"));
    QCOMPARE(rows[0].from, QString());
    QVERIFY(rows[0].problem.isEmpty());
    // The message has to give both counts: 8 cells found and 7 columns named.
    QVERIFY(rows[1].problem.contains(QStringLiteral("8")));
    QVERIFY(rows[1].problem.contains(QStringLiteral("7")));
}

// A row whose cells do not match the header names the likely cause: a value with the separator,
// or a line appended with a lone LF to a CR LF table, which reads as part of the line before.
void TestRunSession::blamesTheCause_data() {
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("notCause");
    QTest::newRow("a value with a comma")
        << QByteArray("True,7z,a,one, two,Directory,False,7z\r\n") << "カンマ"
        << "LF";
    // The header ends in CR LF, so the lone LF stays inside a cell. The two lines read as one
    // record of 13 cells, the seventh holding 7z, the LF and True.
    QTest::newRow("a line ended by LF alone")
        << QByteArray("True,7z,a,,Directory,False,7z\nTrue,zip,-r,,Directory,False,zip\r\n") << "LF"
        << "カンマ";
}

void TestRunSession::blamesTheCause() {
    QFETCH(QByteArray, records);
    QFETCH(QString, cause);
    QFETCH(QString, notCause);
    const QString path = m_dir->filePath(QStringLiteral("table.csv"));
    QVERIFY(WriteFile(path, "select,ext,option,Doc,to,move,exe\r\n" + records));
    CSVDBS table;
    table.setFileName(path);
    // Loading succeeds even though the cells do not match the header; the mismatch is reported on
    // the row, so it does not stop the table.
    QVERIFY2(table.LoadFile(), qPrintable(table.errorString()));
    const QList<CommandRow> rows = ReadCommandRows(table);
    // One row in both cases: for the LF line this shows that the two lines were not split.
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].problem.contains(cause), qPrintable(rows[0].problem));
    // The two causes exclude each other here; a message listing both would leave the user to
    // guess.
    QVERIFY2(!rows[0].problem.contains(notCause), qPrintable(rows[0].problem));
}

void TestRunSession::selects_data() {
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QList<int>>("records");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("format");

    using Problem = RowSelection::Problem;
    // Record 2 is marked False in the rows selects() builds, so 1 and 3 remain.
    QTest::newRow("every selected row")
        << QStringList() << QList<int>{1, 3} << int(Problem::None) << QString();
    QTest::newRow("one format") << QStringList{"tar"} << QList<int>{3} << int(Problem::None)
                                << QString();
    // 7z does have a row, but it is not selected. One format without a row empties the whole
    // selection, zip's match included, and the format at fault is named.
    QTest::newRow("a format no selected row has")
        << QStringList{"zip", "7z"} << QList<int>() << int(Problem::FormatWithoutRow) << "7z";
}

void TestRunSession::selects() {
    QFETCH(QStringList, formats);
    QFETCH(QList<int>, records);
    QFETCH(int, problem);
    QFETCH(QString, format);
    const QList<CommandRow> rows =
        Rows({"True,zip,,,Directory,False,zip,.", "False,7z,,,Directory,False,7z,.",
              "True,tar,,,Directory,False,tar,."});
    const RowSelection selection = SelectRows(rows, formats);
    QList<int> chosen;
    for (const CommandRow& row : selection.rows)
        chosen << row.record;
    QCOMPARE(chosen, records);
    QCOMPARE(int(selection.problem), problem);
    QCOMPARE(selection.format, format);

    // With no formats asked for and no row marked True, the problem is a different one from a
    // format without a row.
    const QList<CommandRow> none = Rows({"False,zip,,,Directory,False,zip,."});
    QCOMPARE(SelectRows(none).problem, RowSelection::Problem::NothingSelected);
}

// Two rows, each with a warm-up and two counted runs: the observer hears the plan and every row,
// and the record holds the rows with their cells, samples, checks and the archiver's package.
void TestRunSession::runsAndRecords() {
    // The middle line is not selected and must not be counted. The last one names /bin/false as
    // its archiver, which exits non-zero and so gives a row that fails.
    RunRequest request = Request({"True,zip,-r -q -y,,Directory,False,/usr/bin/zip,.",
                                  "False,7z,a,,Directory,False,7z,.",
                                  "True,tar,--force-local -cf,,Directory,False,/bin/false,."});
    request.plan.repeats = 2;
    request.plan.warmup = 1;
    PlanningObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    platform::CancelToken cancel;
    const RunRecord record = RunSession(request, observer, libraries, cancel);

    // The plan counts the selected rows, two of the three lines.
    QCOMPARE(observer.plannedRows, 2);
    QCOMPARE(observer.plannedRuns, qint64(2 * 3)); // planned before a row fails
    QCOMPARE(observer.results.size(), 2);
    // The folder is counted once for the session, not once for each row.
    QCOMPARE(observer.censusCount, 1);
    QCOMPARE(record.folderName, QStringLiteral("入力 フォルダ"));
    QCOMPARE(record.folderPath, m_folder);
    QVERIFY(!record.cancelled);
    QCOMPARE(record.input.files, observer.census.files);
    QCOMPARE(record.plan.repeats, 2);
    QCOMPARE(record.plan.warmup, 1);
    QVERIFY(record.date.isValid());
    QCOMPARE(record.rows.size(), 2);

    const RecordRow& zip = record.rows[0];
    QCOMPARE(zip.cells.record, 1);
    QCOMPARE(zip.result.status, RowResult::Status::Ok);
    // The warm-up is kept among the samples: 1 + 2 = 3.
    QCOMPARE(zip.result.samples.size(), 3);
    QCOMPARE(zip.result.verification.result, Verification::Result::Match);
    QVERIFY2(!zip.archiverVersion.isEmpty(), "zip comes from Debian's package");

    const RecordRow& failed = record.rows[1];
    // The position in the record and the table's number differ: the second row recorded is record
    // 3, as record 2 was not selected.
    QCOMPARE(failed.cells.record, 3);
    QCOMPARE(failed.result.status, RowResult::Status::ExitFailed);
    // A failed row is still recorded, but its archive is not compared with the folder.
    QCOMPARE(failed.result.verification.result, Verification::Result::NotChecked);
}

void TestRunSession::withoutChecks() {
    RunRequest request = Request({"True,zip,-r -q -y,,Directory,False,/usr/bin/zip,."});
    // Turning the checks off must leave the row's status at Ok and change just the verification to
    // NotChecked.
    request.verify = false;
    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    platform::CancelToken cancel;
    const RunRecord record = RunSession(request, observer, libraries, cancel);
    QCOMPARE(record.rows.size(), 1);
    QCOMPARE(record.rows[0].result.status, RowResult::Status::Ok);
    QCOMPARE(record.rows[0].result.verification.result, Verification::Result::NotChecked);
}

// The compressor a real tar ran, named in the record with its path and its own package's version.
void TestRunSession::recordsTheCompressorTarRan_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("compressor"); // empty: none
    // Says whether the run should succeed, so it is also true for the lines that use no
    // compressor. The compressors marked true must be on the PATH of the machine running the
    // tests.
    QTest::addColumn<bool>("installed");
    // The options inside the quotes are not part of the name: the record has xz, not "xz -9 -T0".
    QTest::newRow("-I with options")
        << "True,tar.xz,--force-local -I \"xz -9 -T0\" -cf,,Directory,False,tar,."
        << "xz" << true;
    QTest::newRow("--use-compress-program=")
        << "True,tar.zst,--force-local --use-compress-program=zstd -cf,,Directory,False,tar,."
        << "zstd" << true;
    // The z is found inside a group of short options, not just as an option by itself.
    QTest::newRow("-z in a cluster") << "True,tgz,--force-local -czf,,Directory,False,tar,."
                                     << "gzip" << true;
    QTest::newRow("-j") << "True,tbz,--force-local -c -j -f,,Directory,False,tar,."
                        << "bzip2" << true;
    QTest::newRow("--lzip") << "True,tar.lz,--force-local --lzip -cf,,Directory,False,tar,."
                            << "lzip" << true;
    // No option names the compressor: with -a, tar chooses zstd from the .tar.zst ending of the
    // archive.
    QTest::newRow("-a and the archive's suffix")
        << "True,tar.zst,--force-local -caf,,Directory,False,tar,."
        << "zstd" << true;
    // Not installed here: tar cannot run it, and the record says what it would have run.
    QTest::newRow("a compressor not installed")
        << "True,tar.lzo,--force-local --lzop -cf,,Directory,False,tar,."
        << "lzop" << false;
    QTest::newRow("no compression") << "True,tar,--force-local -cf,,Directory,False,tar,."
                                    << "" << true;
    QTest::newRow("not tar") << "True,zip,-r -q -y,,Directory,False,/usr/bin/zip,."
                             << "" << true;
}

void TestRunSession::recordsTheCompressorTarRan() {
    QFETCH(QString, row);
    QFETCH(QString, compressor);
    QFETCH(bool, installed);
    const RunRequest request = Request({row});
    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    platform::CancelToken cancel;
    const RunRecord record = RunSession(request, observer, libraries, cancel);
    QCOMPARE(record.rows.size(), 1);
    const RecordRow& recorded = record.rows[0];
    // A missing compressor makes tar fail, and so the whole row; the checks below show that the
    // record names it all the same.
    QCOMPARE(recorded.result.failed(), !installed);
    QVERIFY2(!recorded.archiverVersion.isEmpty(), "tar and zip come from Debian's packages");
    // An absent compressor is an empty optional, not an entry with an empty name; the return below
    // keeps the later lines from reading it.
    QCOMPARE(recorded.compressor.has_value(), !compressor.isEmpty());
    if (compressor.isEmpty())
        return;
    QCOMPARE(recorded.compressor->name, compressor);
    // Holds in both cases, because findExecutable gives an empty string for a program it cannot
    // find.
    QCOMPARE(recorded.compressor->path, QStandardPaths::findExecutable(compressor));
    QCOMPARE(recorded.compressor->path.isEmpty(), !installed);
    if (installed) {
        QVERIFY(!recorded.compressor->packageVersion.isEmpty());
        QCOMPARE(recorded.compressor->packageVersion, PackageVersionOf(recorded.compressor->path));
        // Guards against tar's own version being recorded for the compressor. It relies on the two
        // packages having different version strings.
        QVERIFY(recorded.compressor->packageVersion != recorded.archiverVersion);
    } else {
        QCOMPARE(recorded.compressor->packageVersion, QString());
    }
}

// A run stopped before it began runs nothing and asks for no versions, and still gives a record.
void TestRunSession::stoppedBeforeTheFirstRow() {
    const RunRequest request = Request({"True,zip,-r -q -y,,Directory,False,/usr/bin/zip,."});
    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    platform::CancelToken cancel;
    // The token is set before the session gets it, so the stop is already in force at the first
    // row.
    cancel.Cancel();
    const RunRecord record = RunSession(request, observer, libraries, cancel);
    QVERIFY(record.rows.isEmpty());
    QVERIFY(observer.results.isEmpty());
    QVERIFY(record.cancelled);
    QCOMPARE(record.folderName, QStringLiteral("入力 フォルダ"));
    // The archive would have been made beside the folder under the folder's name, so its absence
    // shows that zip never ran.
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".zip")));
}

QTEST_GUILESS_MAIN(TestRunSession)
#include "tst_run_session.moc"
