// SPDX-License-Identifier: GPL-3.0-or-later
// kalvento-cli compare through the binary: results files written here from runs with chosen
// samples, the exit statuses a script gates on, every refused command line and input, the formats,
// and a folder named compare still being a folder.
#include "process_run.h"
#include "report/result_export.h"
#include "report/run_record.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds pairs of synthetic run records, saves them as JSON in a fresh temporary folder and runs
// the kalvento-cli binary on them as a separate process. The samples are computed rather than
// measured, so the expected verdict follows from the numbers and not from the machine's speed.
// Status 1 is expected when the tar row is found slower, 0 when it is not, and 2 when the
// comparison is refused or its result cannot be written. The data methods hold placeholders such
// as BEFORE and DIR, which the test bodies replace with real paths, since the folder's name is not
// known before init() has run. The history test first imports the same files into a database, then
// expects the output that comparing the files gives.
const QString kCli = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-cli");

using CliRun = ProcessRun;

// The two optional arguments serve the tests that need them: a working directory where relative
// names such as ./compare and ./12 must resolve, and a file for standard output where writing to
// it has to fail.
CliRun RunCli(const QStringList& arguments, const QString& workingDirectory = {},
              const QString& stdoutFile = {}) {
    return RunProcess(kCli, arguments, workingDirectory, {}, stdoutFile, 60000);
}

// count runs spread evenly over ±0.3% of median.
QList<double> Tight(double median, int count = 10) {
    QList<double> values;
    // The spread is fixed, not random: with ten values and a median of 1.0 the factor climbs in
    // equal steps from 0.997 at i = 0 to 1.003 at i = 9. Medians 3% apart therefore give ranges
    // that do not overlap, 0.997 to 1.003 against about 1.027 to 1.033. A single value has to be
    // the median itself, because the formula would divide zero by zero and yield NaN.
    for (int i = 0; i < count; ++i)
        values << (count == 1 ? median : median * (1 + 0.003 * (2.0 * i / (count - 1) - 1)));
    return values;
}

// Runs of one machine's noise, some 4% either way.
QList<double> Noisy(QRandomGenerator& random, double median, int count) {
    QList<double> values;
    for (int i = 0; i < count; ++i) {
        // The sum of three uniform draws from 0 up to 1 is roughly bell-shaped, with mean 1.5 and
        // standard deviation 0.5. Less 1.5 and times 0.08, that gives a deviation of 4% and never
        // more than 12% either way: u = 2.0 with a median of 0.4 gives 0.416.
        const double u =
            random.generateDouble() + random.generateDouble() + random.generateDouble();
        values << median * (1 + 0.08 * (u - 1.5));
    }
    return values;
}

// A run of two rows, tar and zip, with the given wall times for tar (zip's stay at 0.05 s); the
// archives are numbered as a later run numbers them.
RunRecord Record(const QList<double>& tarSeconds, int number) {
    RunRecord record;
    record.kalventoVersion = QStringLiteral("1.1");
    record.folderName = QStringLiteral("photos");
    record.input.files = 3;
    record.input.bytes = 5004;
    // Taken from the tar samples so that the plan agrees with the rows; zip is given the same
    // number of samples below.
    record.plan.repeats = int(tarSeconds.size());
    // Appends one finished row to the record. It captures by reference, so the calls below fill
    // the same record in order, tar first and zip second, and the JSON checks in formats() rely on
    // that order.
    const auto row = [&](const char* ext, const char* exe, const char* option,
                         const QList<double>& seconds) {
        RecordRow row;
        row.cells =
            MakeCommandRow(1, QStringLiteral("True"), QString::fromUtf8(ext),
                           QString::fromUtf8(option), QString(), QStringLiteral("Directory"),
                           QStringLiteral("False"), QString::fromUtf8(exe), QStringLiteral("."));
        RowResult& r = row.result;
        // Counted before the row is appended, hence the + 1: tar gets 1 and zip gets 2.
        r.ordinal = int(record.rows.size()) + 1;
        r.ext = row.cells.ext;
        // A negative number gives the plain name and any other is appended: -1 makes
        // /tmp/photos.tar and 0 makes /tmp/photos_0.tar. These paths are just text in the record;
        // nothing here creates the archives.
        r.archivePath = r.shownPath =
            QStringLiteral("/tmp/photos%1.%2")
                .arg(number < 0 ? QString() : QStringLiteral("_%1").arg(number), r.ext);
        // The archive's path is part of the command line, so the before and after records differ
        // here even for the same row. The tests still expect both rows to match, so matching must
        // not depend on this text.
        r.commandLine =
            QStringLiteral("%1 %2 %3 .").arg(row.cells.exe, row.cells.option, r.archivePath);
        r.sizeBytes = 10'240;
        for (double s : seconds) {
            RowSample sample;
            // Seconds become whole nanoseconds, 0.05 s giving 50,000,000. Rounding matters because
            // a product such as 0.05 * 1.003 * 1e9 need not be an exact integer in floating point,
            // and plain truncation could lose one.
            sample.wallNs = std::llround(s * 1e9);
            // Microseconds, at 90% of the wall time: 1.0 s gives 900,000. CPU time thus scales
            // with the wall time, and size and memory stay constant, so wall time is what sets the
            // two records apart.
            sample.userCpuUs = std::llround(s * 0.9e6);
            sample.sysCpuUs = 0;
            sample.peakRssKb = 2048;
            sample.sizeBytes = r.sizeBytes;
            r.samples << sample;
        }
        record.rows << row;
    };
    row("tar", "tar", "--force-local -cf", tarSeconds);
    // The zip row is the control. Its samples are identical in both records whenever the counts
    // are equal, so its verdict must stay at no change whatever is done to tar.
    row("zip", "/usr/bin/zip", "-r -q", Tight(0.05, int(tarSeconds.size())));
    return record;
}

} // namespace

// QTest calls init() before each data row as well as each plain test, so no test sees files left
// by another. The tests write their own inputs through Record() and Save() and share nothing but
// m_dir.
class TestCliCompare : public QObject {
    Q_OBJECT
private slots:
    void init();
    void exitStatus_data();
    void exitStatus();
    void badUsage_data();
    void badUsage();
    void nameNotUtf8();
    void formats_data();
    void formats();
    void help();
    void stdoutFullFails();
    void aFolderNamedCompare();
    void runsOfTheHistory_data();
    void runsOfTheHistory();

private:
    // The record saved as JSON into the temporary folder.
    QString Save(const RunRecord& record, const QString& name);

    // Owns the folder with all the files of the current test. Assigning a new one in init()
    // deletes the previous folder, so a path kept from an earlier test is no longer valid.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCliCompare::init() {
    // A fresh folder also means a fresh history database, which is why runsOfTheHistory() can
    // count on the imported runs being numbered 1 and 2 for every data row.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestCliCompare::Save(const RunRecord& record, const QString& name) {
    const QString path = m_dir->filePath(name);
    // A failed write returns an empty path instead of stopping the test, since QVERIFY can only
    // return from a function without a result. The failure then shows up as a refused command line
    // in the caller.
    return WriteFile(path, ExportRecord(record, ExportFormat::Json)) ? path : QString();
}

void TestCliCompare::exitStatus_data() {
    QTest::addColumn<QList<double>>("before");
    QTest::addColumn<QList<double>>("after");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("tarVerdict"); // the tar row's last word in the text table
    QTest::newRow("10% slower") << Tight(1.0) << Tight(1.1) << QStringList{} << 1 << "slower";
    QTest::newRow("10% faster") << Tight(1.0) << Tight(0.9) << QStringList{} << 0 << "faster";
    {
        // The fixed seed gives the same samples on every run, so this case cannot pass one day and
        // fail the next. Both lists come from one generator, one after the other, so they differ
        // from each other while sharing a median of 0.4.
        QRandomGenerator random(2026);
        const QList<double> before = Noisy(random, 0.4, 12);
        const QList<double> after = Noisy(random, 0.4, 12);
        QTest::newRow("noise") << before << after << QStringList{} << 0 << "no change";
    }
    // This row and the three after it use the same samples and change just the threshold. At 3%
    // slower, the default and 0.05 let the change pass with status 0, while 0% and 2.5% turn it
    // into status 1.
    QTest::newRow("3% slower, within 5%")
        << Tight(1.0) << Tight(1.03) << QStringList{} << 0 << "no change";
    QTest::newRow("3% slower, threshold 0%")
        << Tight(1.0) << Tight(1.03) << QStringList{"--threshold", "0%"} << 1 << "slower";
    QTest::newRow("3% slower, threshold 2.5%")
        << Tight(1.0) << Tight(1.03) << QStringList{"--threshold=2.5%"} << 1 << "slower";
    QTest::newRow("3% slower, threshold 0.05")
        << Tight(1.0) << Tight(1.03) << QStringList{"--threshold", "0.05"} << 0 << "no change";
    // One run a side: no noise measured, so no gate fails on it; the table says so.
    QTest::newRow("30% slower, one run each")
        << Tight(1.0, 1) << Tight(1.3, 1) << QStringList{} << 0 << "slower*";
}

void TestCliCompare::exitStatus() {
    QFETCH(QList<double>, before);
    QFETCH(QList<double>, after);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, tarVerdict);
    // The numbers -1 and 0 give the two records different archive names, as two successive runs in
    // one place would have.
    const QString beforePath = Save(Record(before, -1), QStringLiteral("before.json"));
    const QString afterPath = Save(Record(after, 0), QStringLiteral("after.json"));
    const CliRun run =
        RunCli(QStringList{QStringLiteral("compare"), beforePath, afterPath} + options);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QVERIFY2(run.exitCode == exitCode, run.out + run.err);
    QCOMPARE(run.err, QByteArray());
    // The table's lines, their cells apart by two spaces or more: the tar row ends in its verdict
    // and status, zip's in no change.
    QStringList tar, zip;
    // Splitting at two or more spaces keeps a cell such as "no change" whole; a split at single
    // spaces would break the verdict in two.
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    for (const QString& line : QString::fromUtf8(run.out).split(u'\n')) {
        if (line.startsWith(QStringLiteral("tar ")))
            tar = line.split(gap);
        if (line.startsWith(QStringLiteral("zip ")))
            zip = line.split(gap);
    }
    // If no line began with "tar ", the list is empty and this comparison fails, so a missing row
    // cannot pass unnoticed.
    QCOMPARE(tar.mid(tar.size() - 2), (QStringList{tarVerdict, QStringLiteral("ok")}));
    // The asterisk depends on the number of runs and not on a change, so the untouched zip row
    // carries it too when there is one run a side.
    const QString unchanged =
        before.size() == 1 ? QStringLiteral("no change*") : QStringLiteral("no change");
    QCOMPARE(zip.mid(zip.size() - 2), (QStringList{unchanged, QStringLiteral("ok")}));
    QVERIFY(run.out.contains("2 matched rows"));
}

// In the arguments, BEFORE and AFTER stand for two sound results files, DIR for the folder
// around them.
void TestCliCompare::badUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no files") << QStringList{} << "compare wants two runs, not 0";
    QTest::newRow("one file") << QStringList{"BEFORE"} << "compare wants two runs, not 1";
    QTest::newRow("three files") << QStringList{"BEFORE", "AFTER", "AFTER"}
                                 << "compare wants two runs, not 3";
    QTest::newRow("missing before")
        << QStringList{"DIR/none.json", "AFTER"} << "Cannot read DIR/none.json: No such file";
    QTest::newRow("missing after")
        << QStringList{"BEFORE", "DIR/none.json"} << "Cannot read DIR/none.json: No such file";
    QTest::newRow("a folder") << QStringList{"DIR", "AFTER"} << "Cannot read DIR: Is a folder";
    // A device and a FIFO must be refused before they are read: /dev/zero never ends, and opening
    // a FIFO for reading normally blocks until something opens it for writing.
    QTest::newRow("a device") << QStringList{"BEFORE", "/dev/zero"}
                              << "Cannot read /dev/zero: Not a regular file";
    QTest::newRow("a FIFO") << QStringList{"DIR/results.fifo", "AFTER"}
                            << "Cannot read DIR/results.fifo: Not a regular file";
    QTest::newRow("not JSON") << QStringList{"DIR/notes.txt", "AFTER"}
                              << "DIR/notes.txt is not Kalvento's results: ";
    QTest::newRow("JSON of something else")
        << QStringList{"BEFORE", "DIR/other.json"} << "DIR/other.json is not Kalvento's results: ";
    QTest::newRow("a newer layout")
        << QStringList{"BEFORE", "DIR/newer.json"} << "DIR/newer.json is not Kalvento's results: ";
    QTest::newRow("a damaged row") << QStringList{"DIR/damaged.json", "AFTER"}
                                   << "DIR/damaged.json is not Kalvento's results: ";
    const QString threshold = QStringLiteral("--threshold wants a percentage from 0% up to 100% "
                                             "(5%) or a fraction from 0 up to 1 (0.05), not '%1'.");
    // Without a percent sign 5 would mean 500%, which is out of range, so the message adds a hint.
    // The upper bound is excluded as well: 100% is refused further down.
    QTest::newRow("a bare 5") << QStringList{"BEFORE", "AFTER", "--threshold", "5"}
                              << threshold.arg("5") + " A number without % is a fraction";
    QTest::newRow("a word as threshold")
        << QStringList{"BEFORE", "AFTER", "--threshold", "some"} << threshold.arg("some");
    QTest::newRow("a negative threshold")
        << QStringList{"BEFORE", "AFTER", "--threshold=-1%"} << threshold.arg("-1%");
    QTest::newRow("all of it") << QStringList{"BEFORE", "AFTER", "--threshold", "100%"}
                               << threshold.arg("100%");
    QTest::newRow("no threshold given")
        << QStringList{"BEFORE", "AFTER", "--threshold"} << "Missing value after '--threshold'";
    QTest::newRow("unknown format")
        << QStringList{"BEFORE", "AFTER", "--format", "xml"}
        << "Unknown format 'xml': use text, csv, json, markdown or html.";
    // Options of a normal run are not accepted after compare. The message has to name the option,
    // not complain about the number of files because of the stray 3.
    QTest::newRow("a run's option")
        << QStringList{"BEFORE", "AFTER", "--runs", "3"} << "Unknown option 'runs'";
}

void TestCliCompare::badUsage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString before = Save(Record(Tight(1.0), -1), QStringLiteral("before.json"));
    const QString after = Save(Record(Tight(1.0), 0), QStringLiteral("after.json"));
    QVERIFY(mkfifo(QFile::encodeName(m_dir->filePath(QStringLiteral("results.fifo"))).constData(),
                   0600) == 0);
    QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("notes.txt")), "tar is fast\n"));
    QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("other.json")), "{\"rows\": []}\n"));
    // A saved file edited: a layout from a later version, and a row whose status is no status.
    QJsonObject saved =
        QJsonDocument::fromJson(ExportRecord(Record(Tight(1.0), -1), ExportFormat::Json)).object();
    // One object is edited twice. The first edit changes the schema number alone, so newer.json is
    // otherwise a sound file and its refusal can be put down to the layout.
    saved.insert(QStringLiteral("schema"), 99);
    QVERIFY(
        WriteFile(m_dir->filePath(QStringLiteral("newer.json")), QJsonDocument(saved).toJson()));
    // The number goes back to 1 so that damaged.json is not refused for its schema. What remains
    // wrong is the status of its first row.
    saved.insert(QStringLiteral("schema"), 1);
    QJsonArray rows = saved.value(QStringLiteral("rows")).toArray();
    QJsonObject first = rows[0].toObject();
    first.insert(QStringLiteral("status"), QStringLiteral("fine"));
    // QJsonArray and QJsonObject hand out copies, so the edited row has to be put back into the
    // array and the array into the object. Without both steps the file would be written undamaged.
    rows[0] = first;
    saved.insert(QStringLiteral("rows"), rows);
    QVERIFY(
        WriteFile(m_dir->filePath(QStringLiteral("damaged.json")), QJsonDocument(saved).toJson()));
    // Applied to the expected message as well as to the arguments, because the errors quote the
    // path as it was given.
    const auto expand = [&](QString text) {
        return text.replace(QStringLiteral("BEFORE"), before)
            .replace(QStringLiteral("AFTER"), after)
            .replace(QStringLiteral("DIR"), m_dir->path());
    };
    QStringList expanded{QStringLiteral("compare")};
    for (const QString& argument : arguments)
        expanded << expand(argument);

    const CliRun run = RunCli(expanded);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    const QString err = QString::fromUtf8(run.err);
    // Just the start is compared, so the expected texts may stop before the reason that the system
    // or the parser adds. The next check holds the whole error to a single line.
    QVERIFY2(err.startsWith(QStringLiteral("kalvento-cli: ") + expand(message)), qPrintable(err));
    QCOMPARE(err.count(u'\n'), 1);
}

// Such a name would not come back from a QString unchanged: it is refused, not read as another.
void TestCliCompare::nameNotUtf8() {
    const QString before = Save(Record(Tight(1.0), -1), QStringLiteral("before.json"));
    const QByteArray bad = QFile::encodeName(m_dir->path()) + "/bad\377.json";
    // A hard link gives the sound results file a second name. Its contents are readable and valid,
    // so the name is the one thing that can be refused. The byte \377 never occurs in UTF-8.
    QVERIFY(::link(QFile::encodeName(before).constData(), bad.constData()) == 0);
    // QTemporaryDir cannot remove a name that is not UTF-8.
    const auto removeBad = qScopeGuard([&bad] { ::unlink(bad.constData()); });
    QProcess shell;
    // QProcess takes its arguments as QString, which cannot carry the raw byte, so a shell makes
    // it: printf turns the characters \377 into that byte. The "sh" after the script becomes $0,
    // which leaves the binary as $1, the sound file as $2 and the folder as $3. With exec the
    // binary replaces the shell, so the status read below is its own.
    shell.start(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral(R"sh(exec "$1" compare "$2" "$(printf '%s/bad\377.json' "$3")")sh"),
                 QStringLiteral("sh"), kCli, before, m_dir->path()});
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(shell.exitCode(), 2);
    QCOMPARE(shell.readAllStandardOutput(), QByteArray());
    const QByteArray err = shell.readAllStandardError();
    QVERIFY2(err.contains("is not valid UTF-8: give the file another name."), err);
}

void TestCliCompare::formats_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("csv") << "csv" << QByteArray("match,ext,exe,option,from,to,parameters,");
    QTest::newRow("markdown") << "markdown" << QByteArray("# Kalvento comparison\n");
    QTest::newRow("json") << "json" << QByteArray("{");
    // The page in kalvento-cli's language.
    QTest::newRow("html") << "html" << QByteArray("<!DOCTYPE html>\n<html lang=\"en\">");
    // Upper case on purpose: format names are accepted in any case. The 5.0 kB comes from the 5004
    // bytes set in Record().
    QTest::newRow("text, named") << "TEXT" << QByteArray("before: photos, 3 files, 5.0 kB;");
}

// Every format carries the verdicts; the exit status is the same whatever the format.
void TestCliCompare::formats() {
    QFETCH(QString, format);
    QFETCH(QByteArray, start);
    const QString before = Save(Record(Tight(1.0), -1), QStringLiteral("before.json"));
    const QString after = Save(Record(Tight(1.2), 0), QStringLiteral("after.json"));
    const CliRun run =
        RunCli({QStringLiteral("compare"), before, after, QStringLiteral("--format"), format});
    // The after record is 20% slower than the before one, well over the default threshold, so 1 is
    // due in all formats.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith(start), run.out.left(200));
    if (format == QLatin1String("json")) {
        const QJsonObject top = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(top.value(QStringLiteral("slower")).toBool(), true);
        const QJsonArray rows = top.value(QStringLiteral("rows")).toArray();
        QCOMPARE(rows.size(), 2);
        // Rows come in the order in which Record() added them, tar first. The JSON verdicts are
        // fixed words, so no change is written no_change here, unlike in the text table.
        QCOMPARE(rows[0].toObject().value(QStringLiteral("verdict")).toString(), "slower");
        QCOMPARE(rows[1].toObject().value(QStringLiteral("verdict")).toString(), "no_change");
    } else {
        QVERIFY(run.out.contains("slower"));
    }
}

void TestCliCompare::help() {
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const CliRun run = RunCli({QStringLiteral("compare"), option});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith("Usage: kalvento-cli compare BEFORE AFTER [--threshold 5%]"),
                 run.out);
        QVERIFY(run.out.contains("--threshold <THRESHOLD>"));
        QCOMPARE(run.err, QByteArray());
    }
    // The run's own help names the subcommand.
    QVERIFY(RunCli({QStringLiteral("--help")}).out.contains("kalvento-cli compare BEFORE AFTER"));
}

// A result that cannot be written is no verdict: the status is not 0 or 1.
void TestCliCompare::stdoutFullFails() {
    const QString before = Save(Record(Tight(1.0), -1), QStringLiteral("before.json"));
    const QString after = Save(Record(Tight(1.0), 0), QStringLiteral("after.json"));
    // Every write to /dev/full fails with "no space left on device". The two records have equal
    // samples, so without that failure the status would be 0, and a script would take lost output
    // for a pass.
    const CliRun run =
        RunCli({QStringLiteral("compare"), before, after}, QString(), QStringLiteral("/dev/full"));
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("Cannot write to standard output."), run.err);
}

// Only the first word is the subcommand: a folder named compare is ./compare, and is run (here
// listed) like any other.
void TestCliCompare::aFolderNamedCompare() {
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("compare")));
    const QString table = m_dir->filePath(QStringLiteral("table.csv"));
    QVERIFY(WriteFile(table, "select,ext,option,Doc,to,move,exe,from\r\n"
                             "True,tar,--force-local -cf,,Directory,False,tar,.\r\n"));
    // The working directory is the folder that holds compare, so ./compare resolves to it. The
    // same arguments follow without the ./ and must be read as the subcommand, which knows neither
    // --list nor --table.
    const CliRun listed = RunCli(
        {QStringLiteral("./compare"), QStringLiteral("--list"), QStringLiteral("--table"), table},
        m_dir->path());
    QVERIFY2(listed.exitCode == 0, listed.err);
    QVERIFY2(listed.out.contains("tar"), listed.out);
    const CliRun refused = RunCli(
        {QStringLiteral("compare"), QStringLiteral("--list"), QStringLiteral("--table"), table},
        m_dir->path());
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("Unknown options: list, table."), refused.err);
}

// In the arguments, BEFORE and AFTER stand for the two results files, DB for a history holding
// them as runs 1 and 2 (imported through the binary), DIR for the folder around them, the current
// one; 12 is a file there holding the earlier run.
void TestCliCompare::runsOfTheHistory_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // stderr's start; empty: the files' comparison's text
    QTest::newRow("two run numbers") << QStringList{"1", "2", "--history-db", "DB"} << 1 << "";
    QTest::newRow("a number, then a file")
        << QStringList{"--history-db", "DB", "1", "AFTER"} << 1 << "";
    QTest::newRow("a file, then a number")
        << QStringList{"BEFORE", "2", "--history-db=DB"} << 1 << "";
    // A bare 12 would be taken as a run number, and the ./ makes it a path. The file holds the
    // same record as BEFORE, so the output must match the comparison of the files.
    QTest::newRow("a file named by digits, as ./12")
        << QStringList{"./12", "2", "--history-db", "DB"} << 1 << "";
    QTest::newRow("a number the history has not")
        << QStringList{"1", "9", "--history-db", "DB"} << 2 << "No run 9 in the history.";
    // The database named here does not exist beforehand. The answer must be the same as for a
    // history that lacks the run, not an error about the file.
    QTest::newRow("a history with nothing in it")
        << QStringList{"1", "AFTER", "--history-db", "DIR/none.sqlite"} << 2
        << "No run 1 in the history.";
    QTest::newRow("a history that is no database")
        << QStringList{"BEFORE", "2", "--history-db", "DIR/notes.txt"} << 2
        << "DIR/notes.txt is not an SQLite database";
    QTest::newRow("a password in the history's URL")
        << QStringList{"1", "2", "--history-db", "postgresql://kai:secret@db/bench"} << 2
        << "--history-db: ";
    QTest::newRow("an empty history option") << QStringList{"1", "2", "--history-db", ""} << 2
                                             << "--history-db wants a file or a postgresql:// URL.";
}

// Runs of the history and saved files, in any mix, compare as the files themselves do.
void TestCliCompare::runsOfTheHistory() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString before = Save(Record(Tight(1.0), -1), QStringLiteral("before.json"));
    const QString after = Save(Record(Tight(1.1), 0), QStringLiteral("after.json"));
    QVERIFY(!Save(Record(Tight(1.0), -1), QStringLiteral("12")).isEmpty());
    QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("notes.txt")), "tar is fast\n"));
    const QString db = m_dir->filePath(QStringLiteral("history.sqlite"));
    // The order of the files matters: before is imported first and becomes run 1, after becomes
    // run 2, and the data rows refer to them by these numbers.
    const CliRun imported =
        RunCli({QStringLiteral("import"), QStringLiteral("--history-db"), db, before, after});
    QVERIFY2(imported.exitCode == 0, imported.err);
    // The plain comparison of the two files is the reference for the rows that succeed. Its status
    // is 1 because after is 10% slower, which is also the status those rows expect.
    const CliRun files = RunCli({QStringLiteral("compare"), before, after});
    QCOMPARE(files.exitCode, 1);

    QStringList expanded{QStringLiteral("compare")};
    for (QString argument : arguments)
        expanded << argument.replace(QStringLiteral("BEFORE"), before)
                        .replace(QStringLiteral("AFTER"), after)
                        .replace(QStringLiteral("DB"), db)
                        .replace(QStringLiteral("DIR"), m_dir->path());
    // Run from the temporary folder so that ./12 is found there; the other paths are absolute.
    const CliRun run = RunCli(expanded, m_dir->path());
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QVERIFY2(run.exitCode == exitCode, run.err);
    if (exitCode != 2) {
        QCOMPARE(run.err, QByteArray());
        // Compared byte for byte, so the output may not show whether a run came from a file or
        // from the history.
        QCOMPARE(run.out, files.out);
        return;
    }
    QCOMPARE(run.out, QByteArray());
    message.replace(QStringLiteral("DIR"), m_dir->path());
    QVERIFY2(run.err.startsWith("kalvento-cli: " + message.toUtf8()), run.err);
    QCOMPARE(run.err.count('\n'), 1);
}

QTEST_GUILESS_MAIN(TestCliCompare)
#include "tst_cli_compare.moc"
