// SPDX-License-Identifier: GPL-3.0-or-later
// Sweeps through kalvento-cli: a row's values each a row of the results, --sweep in place of a
// row's own, --list showing what runs, and malformed sweeps failing their row alone.
#include "process_run.h"
#include "test_files.h"
#include "test_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the built command-line program as a separate process and judges it by its exit code, its
// JSON rows, its printed lines and the files it leaves. init() gives every test function and data
// row a fresh folder, Table() writes the CSV table beside the folder to be packed, and RunCli()
// starts the program on both. Tests that ask for JSON decode it through RowsOf(), while the list
// and error tests read the plain output. Table() and the expected paths rest on the members init()
// sets.
const QString kCli = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-cli");
// Row strings in the tests fill these nine columns by position. In
// "True,tar,-cf,,Directory,False,tar,.," the doubled comma is an empty Doc and the last comma
// leaves sweep empty.
const QString kHeader = QStringLiteral("select,ext,option,Doc,to,move,exe,from,sweep");

using Run = ProcessRun;

Run RunCli(const QStringList& arguments) {
    return RunProcess(kCli, TestHistoryArguments() + arguments);
}

} // namespace

class TestCliSweep : public QObject {
    Q_OBJECT
private slots:
    void init();
    void eachValueIsARow();
    void sweepGivenOnTheCommandLine();
    void listShowsWhatRuns();
    void badSweepsOnTheCommandLine_data();
    void badSweepsOnTheCommandLine();

private:
    QString Table(const QStringList& rows);
    QJsonArray RowsOf(const Run& run);

    // Replacing the pointer deletes the previous folder with the table and archives in it, so no
    // test sees another's files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestCliSweep::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A subfolder, because archives are named after it and land beside it: photos.l1.tar.gz stays
    // inside the temporary folder and goes with it.
    m_folder = m_dir->filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(m_folder));
    QByteArray text;
    // Gives the same text on every run: 0 919 838 757 and so on. 7919 shares no factor with 1000,
    // so the numbers repeat only after 1000 steps.
    for (int i = 0; i < 2000; ++i)
        text += QByteArray::number(i * 7919 % 1000) + ' ';
    QVERIFY(WriteFile(m_folder + QStringLiteral("/a.txt"), text));
}

// Writes over the table of an earlier call in the same test. A failed write returns an empty path.
QString TestCliSweep::Table(const QStringList& rows) {
    const QString path = m_dir->filePath(QStringLiteral("table.csv"));
    return WriteFile(path, ((QStringList{kHeader} + rows).join(QStringLiteral("\r\n")) +
                            QStringLiteral("\r\n"))
                               .toUtf8())
               ? path
               : QString();
}

// Output that is not JSON gives an empty array, so the callers' comparisons fail instead of
// crashing.
QJsonArray TestCliSweep::RowsOf(const Run& run) {
    return QJsonDocument::fromJson(run.out)[QStringLiteral("rows")].toArray();
}

// Three levels of one row and a malformed sweep: four rows, each of the levels with its own
// archive named from to, checked, and the malformed one failed with its reason.
void TestCliSweep::eachValueIsARow() {
    const QString table = Table(
        {QStringLiteral("True,tar.gz,--force-local -I \"gzip -{level}\" -cf,,Directory.l{level},"
                        "False,tar,.,level=1 5 9"),
         QStringLiteral("True,tar,--force-local -cf,,Directory,False,tar,.,level=9..1"),
         QStringLiteral("True,none,--force-local -cf,,Directory.{nolevel},False,tar,.,")});
    const Run run = RunCli({m_folder, "--table", table, "--format", "json", "--quiet"});
    QCOMPARE(run.exitCode, 1); // the malformed row
    const QJsonArray rows = RowsOf(run);
    // Three levels, one row for the malformed sweep and one for the row without a sweep: 3 + 1 +
    // 1.
    QCOMPARE(rows.size(), 5);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject row = rows[i].toObject();
        // Values are compared as text: i = 1 picks "5", not the number 5.
        const QString level = QStringLiteral("159").mid(i, 1);
        QCOMPARE(row["status"].toString(), QStringLiteral("ok"));
        // All three results point back to the first table row, counted from 1.
        QCOMPARE(row["table_row"].toInt(), 1);
        QCOMPARE(row["ext"].toString(), QStringLiteral("tar.gz"));
        QCOMPARE(row["parameters"].toObject(), (QJsonObject{{"level", level}}));
        QCOMPARE(row["archive_path"].toString(), m_folder + ".l" + level + ".tar.gz");
        // The quoted part of the option cell stays one argument, without its quotes: "gzip -5" for
        // the second level.
        QCOMPARE(row["argv"].toArray()[3].toString(), "gzip -" + level);
        QCOMPARE(row["verification"]["result"].toString(), QStringLiteral("match"));
        // The cell is reported as written in the table, not cut down to this row's value.
        QCOMPARE(row["cells"]["sweep"].toString(), QStringLiteral("level=1 5 9"));
    }
    QCOMPARE(rows[3]["status"].toString(), QStringLiteral("bad_row"));
    QVERIFY2(rows[3]["detail"].toString().contains(QStringLiteral("9..1")),
             qPrintable(rows[3]["detail"].toString()));
    // A row without a sweep cell keeps its braces: {nolevel} is part of its name.
    QCOMPARE(rows[4]["status"].toString(), QStringLiteral("ok"));
    QCOMPARE(rows[4]["parameters"].toObject(), QJsonObject());
    QCOMPARE(rows[4]["archive_path"].toString(), m_folder + ".{nolevel}.none");
}

// --sweep gives a row's parameter other values, and gives a row without a sweep one; a row that
// does not use the name is left alone. A name taken twice by the expansion numbers the archive.
void TestCliSweep::sweepGivenOnTheCommandLine() {
    // The first row's 1..9 gives way to 2 and 3, the second has {level} but no sweep, and the
    // third never uses the name: 2 + 2 + 1 results.
    const QString table = Table(
        {QStringLiteral("True,tar.gz,--force-local -I \"gzip -{level}\" -cf,,Directory.l{level},"
                        "False,tar,.,level=1..9"),
         QStringLiteral("True,tar.bz2,--force-local -I \"bzip2 -{level}\" -cf,,Directory,False,"
                        "tar,.,"),
         QStringLiteral("True,tar,--force-local -cf,,Directory,False,tar,.,")});
    const Run run = RunCli({m_folder, "--table", table, "--sweep", "level=2 3", "--format", "json",
                            "--quiet", "--no-verify"});
    QCOMPARE(run.exitCode, 0);
    const QJsonArray rows = RowsOf(run);
    QStringList made;
    // The last row has no level, so its middle part is empty and "tar  photos.tar" keeps two
    // spaces.
    for (const QJsonValue& row : rows)
        made << row["ext"].toString() + u' ' + row["parameters"]["level"].toString() + u' ' +
                    QFileInfo(row["archive_path"].toString()).fileName();
    QCOMPARE(made, (QStringList{"tar.gz 2 photos.l2.tar.gz", "tar.gz 3 photos.l3.tar.gz",
                                "tar.bz2 2 photos.tar.bz2", "tar.bz2 3 photos_0.tar.bz2",
                                "tar  photos.tar"}));
}

void TestCliSweep::listShowsWhatRuns() {
    const QString table = Table(
        {QStringLiteral("True,tar.zst,-I \"zstd -{level} -T{threads}\" -cf,,Directory,False,tar,"
                        ".,level=1 19 threads=1 max"),
         QStringLiteral("False,tar.xz,-I \"xz -{level}\" -cf,,Directory,False,tar,.,level=0..9"),
         QStringLiteral("True,tar,-cf,,Directory,False,tar,.,level=x..y")});
    // Nothing is packed for the checks here, and the malformed third row still leaves the exit
    // code at 0.
    const Run run = RunCli({m_folder, "--table", table, "--list", "--runs", "3"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 7);
    // The second parameter changes first: level stays 1 while threads moves on. The text stops
    // before the value that max becomes, so the test does not depend on it.
    QVERIFY2(lines[2].trimmed().startsWith(QStringLiteral("sweep: 4 rows: level=1 threads=1, "
                                                          "level=1 threads=")),
             qPrintable(lines[2]));
    // This row is not selected, yet its sweep is still spelled out.
    QVERIFY2(lines[4].contains(QStringLiteral("sweep: 10 rows: level=0, level=1,")),
             qPrintable(lines[4]));
    QVERIFY2(lines[5].contains(QStringLiteral("malformed sweep")), qPrintable(lines[5]));
    // The first row counts 2 x 2 = 4 and the malformed one counts 1, which makes 5 rows and, at 3
    // runs each, 15. The unselected row adds nothing.
    QCOMPARE(lines[6], QStringLiteral("selected: 2 table rows, 5 rows to run, 15 runs (3 each)"));
}

void TestCliSweep::badSweepsOnTheCommandLine_data() {
    QTest::addColumn<QString>("sweep");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "1..3"
                             << "--sweep 1..3: ";
    // A table cell may name two parameters, but one --sweep takes a single name.
    QTest::newRow("two names") << "level=1 threads=2"
                               << "--sweep wants one NAME=VALUES";
    QTest::newRow("too many") << "level=1..1001"
                              << "--sweep level=1..1001: ";
}

void TestCliSweep::badSweepsOnTheCommandLine() {
    QFETCH(QString, sweep);
    QFETCH(QString, message);
    // The row itself is good, so the refusal can only come from --sweep.
    const QString table = Table({QStringLiteral("True,tar,-cf,,Directory,False,tar,.,")});
    const Run run = RunCli({m_folder, "--table", table, "--sweep", sweep});
    // A bad option gives 2, where a malformed table row gives 1.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromUtf8(run.err).startsWith(QStringLiteral("kalvento-cli: ") + message),
             run.err.constData());
    // No archive shows that the good row was not run either.
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".tar")));
}

QTEST_GUILESS_MAIN(TestCliSweep)
#include "tst_cli_sweep.moc"
