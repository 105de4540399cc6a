// SPDX-License-Identifier: GPL-3.0-or-later
// kalvento-cli end to end: the real binary through QProcess, on a folder and a table made here,
// with stand-in archivers and real ones (tar, zip).
#include "fifo_reader.h"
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
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCli = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-cli");
const QString kHeader = QStringLiteral("select,ext,option,Doc,to,move,exe,from");
const QString kData = QStringLiteral(KALVENTO_CLI_TEST_DATA);
const QString kFixtures = QStringLiteral(KALVENTO_TEST_FIXTURES);
// stand_in.sh STATUS TEXT ARCHIVE [OTHER]
const QString kStandIn = QStringLiteral(KALVENTO_RUN_TEST_DATA "/stand_in.sh");

// Rows that make real archives beside the folder.
const QString kTarRow = QStringLiteral("True,tar,--force-local -cf,,Directory,False,tar,.");
// A bare "zip" with a to calls the archiver library; the program is named by its path.
const QString kZipRow = QStringLiteral("True,zip,-r -q -y,,Directory,False,/usr/bin/zip,.");

using CliRun = ProcessRun;

CliRun RunCli(const QStringList& arguments, const QProcessEnvironment& environment = {},
              const QString& workingDirectory = {}) {
    return RunProcess(kCli, TestHistoryArguments() + arguments, workingDirectory, environment);
}

// The text table's lines after the input line and the header, split at runs of spaces.
QList<QStringList> TableRows(const QByteArray& text) {
    QStringList lines = QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts);
    QList<QStringList> rows;
    for (int i = 2; i < lines.size(); ++i)
        rows << lines[i].split(u' ', Qt::SkipEmptyParts);
    return rows;
}

// What is at the path itself, links not followed; 0 when nothing is.
mode_t TypeAt(const QString& path) {
    struct stat entry {};
    return lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & S_IFMT : 0;
}

// Whether a process is there and not a zombie waiting for its parent.
bool Running(qint64 pid) {
    const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return false;
    const qsizetype end = stat.lastIndexOf(')');
    return end > 0 && stat.size() > end + 2 && stat[end + 2] != 'Z';
}

// The parent's pid, the fourth field of /proc/PID/stat; -1 when the process is gone.
qint64 ParentOf(qint64 pid) {
    const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype end = stat.lastIndexOf(')');
    const QList<QByteArray> fields = stat.mid(end + 2).split(' ');
    return end > 0 && fields.size() > 1 ? fields[1].toLongLong() : -1;
}

quint64 SignalBit(int signal) {
    return quint64(1) << (signal - 1);
}

// What waits in a pipe to be read.
int Queued(int fd) {
    int bytes = -1;
    return ioctl(fd, FIONREAD, &bytes) == 0 ? bytes : -1;
}

// The signals the process has handlers for, from the SigCgt line of /proc/PID/status.
quint64 CaughtSignals(pid_t pid) {
    const QByteArray status = ReadFile(QStringLiteral("/proc/%1/status").arg(pid));
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

// Starts kalvento-cli with SIGINT, SIGTERM and SIGHUP at their defaults, whatever this test was
// started with, but for ignored, which it finds ignored (0: none).
void StartWithStopSignals(QProcess& process, const QStringList& arguments, int ignored = 0) {
    process.setChildProcessModifier([ignored] {
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            std::signal(signal, signal == ignored ? SIG_IGN : SIG_DFL);
    });
    process.start(kCli, TestHistoryArguments() + arguments);
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void init();
    void linksQtCoreOnly();
    void badUsage_data();
    void badUsage();
    void mistypedOptionIsNamed_data();
    void mistypedOptionIsNamed();
    void nameNotUtf8_data();
    void nameNotUtf8();
    void relativeNamesStartingWithAColon();
    void exitStatus_data();
    void exitStatus();
    void fullStdoutFails_data();
    void fullStdoutFails();
    void onlyRunsTheFormatsAsked();
    void listRunsNothing();
    void listNeedsNoFolder();
    void aColumnTheHeaderLacksIsEmpty();
    void repeatsAreSamplesInJson();
    void noVerifyReadsNothingBack();
    void quietPrintsOnlyTheResult_data();
    void quietPrintsOnlyTheResult();
    void outputReplacesTheFile_data();
    void outputReplacesTheFile();
    void outputIntoADevice_data();
    void outputIntoADevice();
    void outputIntoAFifo_data();
    void outputIntoAFifo();
    void outputDashIsStdout_data();
    void outputDashIsStdout();
    void stopSignalEndsTheRunAndWritesTheRecord_data();
    void stopSignalEndsTheRunAndWritesTheRecord();
    void signalWhileWritingTheRecord_data();
    void signalWhileWritingTheRecord();

private:
    // The table under kHeader, one line a row.
    QString Table(const QStringList& rows, const QString& name = QStringLiteral("table.csv"));

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder; // the folder to archive
    QString m_table;  // a table of two real rows
};

void TestCli::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/sub dir")));
    QVERIFY(WriteFile(m_folder + QStringLiteral("/a.txt"), QByteArray(5000, 'a')));
    QVERIFY(WriteFile(m_folder + QStringLiteral("/sub dir/b.txt"), "bee\n"));
    m_table = Table({kTarRow, kZipRow});
}

QString TestCli::Table(const QStringList& rows, const QString& name) {
    const QString path = m_dir->filePath(name);
    const QString text = (QStringList{kHeader} + rows).join(QStringLiteral("\r\n")) + "\r\n";
    return WriteFile(path, text.toUtf8()) ? path : QString();
}

void TestCli::linksQtCoreOnly() {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {kCli});
    QVERIFY(ldd.waitForFinished());
    const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    QVERIFY2(libraries.contains(QStringLiteral("libQt6Core")), qPrintable(libraries));
    QVERIFY2(!libraries.contains(QStringLiteral("libQt6Gui")), qPrintable(libraries));
    QVERIFY2(!libraries.contains(QStringLiteral("libQt6Widgets")), qPrintable(libraries));
}

// In the arguments, FOLDER stands for the folder to archive, TABLE for a table of two real rows,
// DIR for the temporary folder around them.
void TestCli::badUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("no folder") << QStringList{"--table", "TABLE"} << "No folder given";
    QTest::newRow("two folders") << QStringList{"FOLDER", "DIR", "--table", "TABLE"}
                                 << "One folder only";
    QTest::newRow("missing folder")
        << QStringList{"DIR/none", "--table", "TABLE"} << "No such folder: DIR/none";
    // --list needs no folder, but one given is checked as for a run.
    QTest::newRow("missing folder, listed")
        << QStringList{"DIR/none", "--table", "TABLE", "--list"} << "No such folder: DIR/none";
    QTest::newRow("two folders, listed")
        << QStringList{"FOLDER", "DIR", "--table", "TABLE", "--list"} << "One folder only";
    QTest::newRow("a file") << QStringList{"TABLE", "--table", "TABLE"} << "Not a folder: TABLE";
    QTest::newRow("the root") << QStringList{"/", "--table", "TABLE"}
                              << "The root folder cannot be archived";
    QTest::newRow("the root, spelt long")
        << QStringList{"//..//", "--table", "TABLE"} << "The root folder cannot be archived";
    QTest::newRow("a link to the root")
        << QStringList{"DIR/root", "--table", "TABLE"} << "The root folder cannot be archived";
    QTest::newRow("unreadable folder")
        << QStringList{"DIR/locked", "--table", "TABLE"} << "The folder cannot be read: DIR/locked";
    QTest::newRow("unknown option")
        << QStringList{"FOLDER", "--table", "TABLE", "--fast"} << "Unknown option 'fast'";
    QTest::newRow("option without its value")
        << QStringList{"FOLDER", "--table"} << "Missing value after '--table'";
    // The plan's bounds, as the window has them; no count may overflow the run's arithmetic.
    const QString runs = QStringLiteral("--runs wants a whole number from 1 to 1000, not '%1'");
    const QString warmup = QStringLiteral("--warmup wants a whole number from 0 to 100, not '%1'");
    QTest::newRow("no runs") << QStringList{"FOLDER", "--table", "TABLE", "--runs", "0"}
                             << runs.arg("0");
    QTest::newRow("runs past the bound")
        << QStringList{"FOLDER", "--table", "TABLE", "--runs", "1001"} << runs.arg("1001");
    QTest::newRow("runs at int's end, with a warm-up")
        << QStringList{"FOLDER", "--table", "TABLE", "--runs", "2147483647", "--warmup", "1"}
        << runs.arg("2147483647");
    QTest::newRow("runs past int")
        << QStringList{"FOLDER", "--table", "TABLE", "--runs", "4294967297"}
        << runs.arg("4294967297");
    QTest::newRow("runs not a number")
        << QStringList{"FOLDER", "--table", "TABLE", "--runs", "2x"} << runs.arg("2x");
    QTest::newRow("negative warm-up")
        << QStringList{"FOLDER", "--table", "TABLE", "--warmup=-1"} << warmup.arg("-1");
    QTest::newRow("warm-ups past the bound")
        << QStringList{"FOLDER", "--table", "TABLE", "--warmup", "101"} << warmup.arg("101");
    QTest::newRow("no time") << QStringList{"FOLDER", "--table", "TABLE", "--timeout", "0"}
                             << "--timeout wants whole seconds";
    QTest::newRow("cold and warm") << QStringList{"FOLDER", "--table", "TABLE", "--cold", "--warm"}
                                   << "--cold and --warm cannot be used together";
    QTest::newRow("unknown format")
        << QStringList{"FOLDER", "--table", "TABLE", "--format", "xml"} << "Unknown format 'xml'";
    QTest::newRow("empty only") << QStringList{"FOLDER", "--table", "TABLE", "--only", ","}
                                << "--only wants at least one format";
    QTest::newRow("only a format no row has")
        << QStringList{"FOLDER", "--table", "TABLE", "--only", "zip,rar"}
        << "No selected row of the table has the format 'rar'";
    QTest::newRow("no table") << QStringList{"FOLDER", "--table", "DIR/none.csv"}
                              << "Cannot read the command table DIR/none.csv: ";
    QTest::newRow("unreadable table") << QStringList{"FOLDER", "--table", "DIR/broken.csv"}
                                      << "Cannot read the command table DIR/broken.csv: ";
    // Neither read without end nor waited for: only a regular file is a table.
    QTest::newRow("a device as the table")
        << QStringList{"FOLDER", "--table", "/dev/zero"}
        << "Cannot read the command table /dev/zero: Not read: it is not a regular file";
    QTest::newRow("a FIFO as the table")
        << QStringList{"FOLDER", "--table", "DIR/table.fifo"}
        << "Cannot read the command table DIR/table.fifo: Not read: it is not a regular file";
    QTest::newRow("nothing selected") << QStringList{"FOLDER", "--table", "DIR/none_selected.csv"}
                                      << "No row of the command table is selected";
    QTest::newRow("output in a missing folder")
        << QStringList{"FOLDER", "--table", "TABLE", "--output", "DIR/none/out.json"}
        << "--output: no such folder: DIR/none";
    QTest::newRow("output is a folder")
        << QStringList{"FOLDER", "--table", "TABLE", "--output", "DIR"}
        << "--output names a folder";
}

void TestCli::badUsage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    if (QByteArray(QTest::currentDataTag()) == "unreadable folder") {
        if (geteuid() == 0)
            QSKIP("root reads every folder");
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("locked"))));
        QVERIFY(chmod(QFile::encodeName(m_dir->filePath(QStringLiteral("locked"))), 0) == 0);
    }
    QVERIFY(QFile::link(QStringLiteral("/"), m_dir->filePath(QStringLiteral("root"))));
    QVERIFY(mkfifo(QFile::encodeName(m_dir->filePath(QStringLiteral("table.fifo"))).constData(),
                   0600) == 0);
    // An empty line ends the table early: the store refuses it and says where.
    QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("broken.csv")),
                      (kHeader + "\r\n\r\n" + kTarRow + "\r\n").toUtf8()));
    Table({kTarRow.mid(4).prepend(QStringLiteral("False"))}, QStringLiteral("none_selected.csv"));
    // In one pass: a path put in is not searched again (a temporary folder's name may hold "DIR").
    const auto expand = [this](const QString& text) {
        static const QRegularExpression names(QStringLiteral("FOLDER|TABLE|DIR"));
        QString expanded;
        qsizetype at = 0;
        for (const QRegularExpressionMatch& name : names.globalMatch(text)) {
            expanded += text.mid(at, name.capturedStart() - at);
            expanded += name.captured() == u"FOLDER"  ? m_folder
                        : name.captured() == u"TABLE" ? m_table
                                                      : m_dir->path();
            at = name.capturedEnd();
        }
        return expanded + text.mid(at);
    };
    for (QString& argument : arguments)
        argument = expand(argument);
    message = expand(message);
    const QStringList before = Entries(m_dir->path());

    const CliRun run = RunCli(arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.startsWith(QStringLiteral("kalvento-cli: ") + message), qPrintable(err));
    QCOMPARE(err.count(u'\n'), 1);
    QVERIFY2(!err.endsWith(QStringLiteral(": \n")), qPrintable(err)); // a reason follows a colon
    QCOMPARE(Entries(m_dir->path()), before);                         // nothing ran
    chmod(QFile::encodeName(m_dir->filePath(QStringLiteral("locked"))), 0700);
}

// A long option that is not one of ours is refused with the one it most likely meant, when one
// stands out; otherwise with no guess.
void TestCli::mistypedOptionIsNamed_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const auto meant = [](const char* given, const char* option) {
        return QStringLiteral("Unknown option '%1'. Did you mean --%2?")
            .arg(QLatin1String(given), QLatin1String(option));
    };
    QTest::newRow("a letter left out") << QStringList{"--wrmup", "1"} << meant("wrmup", "warmup");
    QTest::newRow("a letter too many") << QStringList{"--quiett"} << meant("quiett", "quiet");
    QTest::newRow("a letter replaced") << QStringList{"--wxrm"} << meant("wxrm", "warm");
    QTest::newRow("letters swapped")
        << QStringList{"--no-verfiy"} << meant("no-verfiy", "no-verify");
    QTest::newRow("two edits") << QStringList{"--no-intrleve"}
                               << meant("no-intrleve", "no-interleave");
    QTest::newRow("its value after =")
        << QStringList{"--ouptut=x.json"} << meant("ouptut", "output");
    QTest::newRow("letter case") << QStringList{"--Quiet"} << meant("Quiet", "quiet");
    QTest::newRow("the start of one") << QStringList{"--run", "3"} << meant("run", "runs");
    QTest::newRow("the start of one, long")
        << QStringList{"--no-int"} << meant("no-int", "no-interleave");
    QTest::newRow("the start of two")
        << QStringList{"--no"} << QStringLiteral("Unknown option 'no'.");
    QTest::newRow("two edits in four letters")
        << QStringList{"--fast"} << QStringLiteral("Unknown option 'fast'.");
    QTest::newRow("far from every one")
        << QStringList{"--repeat", "3"} << QStringLiteral("Unknown option 'repeat'.");
    QTest::newRow("two unknown") << QStringList{"--tabel", "--fast"}
                                 << QStringLiteral("Unknown options: tabel, fast.");
    QTest::newRow("a short one") << QStringList{"-x"} << QStringLiteral("Unknown option 'x'.");
}

void TestCli::mistypedOptionIsNamed() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QStringList before = Entries(m_dir->path());
    const CliRun run = RunCli(QStringList{m_folder, "--table", m_table} + arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("kalvento-cli: ") + message + u'\n');
    QCOMPARE(Entries(m_dir->path()), before);
}

// A name whose bytes are not UTF-8 would not reach the archivers as it is. QProcess hands over
// text only, so the shell makes the bytes.
void TestCli::nameNotUtf8_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    QTest::newRow("the folder")
        << R"sh(cd "$1" && exec "$2" "$1/$(printf 'bad\377')" --table "$3")sh"
        << "is not valid UTF-8, so it cannot be handed to the archivers unchanged";
    QTest::newRow("the current folder, for a relative name")
        << R"sh(cd "$1/$(printf 'bad\377')" && exec "$2" ok --table "$3")sh"
        << "The current folder's path is not valid UTF-8";
}

void TestCli::nameNotUtf8() {
    QFETCH(QString, script);
    QFETCH(QString, message);
    const QByteArray bad = QFile::encodeName(m_dir->path()) + "/bad\377";
    QVERIFY(mkdir(bad.constData(), 0700) == 0);
    QVERIFY(mkdir((bad + "/ok").constData(), 0700) == 0);
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {"-c", script, "sh", m_dir->path(), kCli, m_table});
    QVERIFY(shell.waitForFinished(60000));
    rmdir((bad + "/ok").constData()); // QTemporaryDir cannot name them
    rmdir(bad.constData());
    QCOMPARE(shell.exitCode(), 2);
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".tar")));
}

// Qt takes a name that starts with ':' for one of its own resources; given on the command line it
// is a name in the current folder like any other.
void TestCli::relativeNamesStartingWithAColon() {
    // QDir::filePath would take such a name for an absolute one as well.
    const QString dir = m_dir->path() + u'/';
    QVERIFY(QDir().mkpath(dir + QStringLiteral(":photos")));
    QVERIFY(WriteFile(dir + QStringLiteral(":photos/a.txt"), "alpha\n"));
    QVERIFY(QFile::copy(Table({kTarRow}), dir + QStringLiteral(":table.csv")));
    const CliRun run =
        RunCli({":photos", "--table", ":table.csv", "--output", ":result.txt"}, {}, m_dir->path());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(QFileInfo(dir + QStringLiteral(":photos.tar")).size() > 0);
    QCOMPARE(ReadFile(dir + QStringLiteral(":result.txt")), run.out);
}

// 0 when every row succeeded (a row that ran once where repeats were asked did), 1 when one failed.
void TestCli::exitStatus_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("statuses");

    QTest::newRow("tar and zip") << QStringList{kTarRow, kZipRow} << QStringList() << 0
                                 << QStringList{"ok", "ok"};
    QTest::newRow("an archiver fails")
        << QStringList{kTarRow,
                       QStringLiteral("True,bad,,,Directory,False,%1/fail.sh,").arg(kFixtures),
                       kZipRow}
        << QStringList() << 1 << QStringList{"ok", "exit_failed", "ok"};
    QTest::newRow("a program not found")
        << QStringList{QStringLiteral("True,none,-x,,Directory,False,no-such-program,."), kZipRow}
        << QStringList() << 1 << QStringList{"start_failed", "ok"};
    QTest::newRow("a crash")
        << QStringList{QStringLiteral("True,sig,,,,False,%1/crash.sh,").arg(kFixtures)}
        << QStringList() << 1 << QStringList{"crashed"};
    // Its archive name was taken before the run: it runs once, and that is no failure.
    QTest::newRow("ran once of two")
        << QStringList{QStringLiteral("True,self,0 new ../photos.self,,,False,%1,").arg(kStandIn),
                       kTarRow}
        << QStringList{"--runs", "2"} << 0 << QStringList{"not_repeated", "ok"};
}

void TestCli::exitStatus() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, statuses);
    QVERIFY(WriteFile(m_folder + QStringLiteral(".self"), "taken\n"));

    const CliRun run = RunCli(QStringList{m_folder, "--table", Table(rows)} + arguments);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.err, QByteArray()); // no progress when stderr is no terminal
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.value(0).startsWith(QStringLiteral("photos: 2 files, 5.0 kB")),
             qPrintable(lines.value(0)));
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("format ")), qPrintable(lines.value(1)));
    for (const char* column : {"size (B)", "ratio", "time (s)", "CPU (s)", "peak (MB)", "status"})
        QVERIFY2(lines.value(1).contains(QLatin1String(column)), qPrintable(lines.value(1)));
    const QList<QStringList> table = TableRows(run.out);
    QCOMPARE(table.size(), statuses.size());
    for (int i = 0; i < table.size(); ++i) {
        QCOMPARE(table[i].last(), statuses[i]);
        // Columns line up: each line is as long as the header up to its status.
        QCOMPARE(
            lines[i + 2].indexOf(table[i].last(), lines[i + 2].size() - table[i].last().size()),
            lines[1].indexOf(QStringLiteral("status")));
    }
    for (int i = 0; i < table.size(); ++i)
        if (statuses[i] == QStringLiteral("ok"))
            QCOMPARE(table[i][table[i].size() - 2], QStringLiteral("match"));
    if (statuses.first() == QStringLiteral("ok") && rows.first() == kTarRow) {
        const qint64 size = QFileInfo(m_folder + QStringLiteral(".tar")).size();
        QVERIFY(size > 5000);
        QCOMPARE(table[0][1], QString::number(size));
    }
}

// A result that cannot reach standard output (a full disk) is a failure, said on stderr.
void TestCli::fullStdoutFails_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("the text table") << QStringList();
    QTest::newRow("json") << QStringList{"--format", "json"};
    QTest::newRow("--list") << QStringList{"--list"};
}

void TestCli::fullStdoutFails() {
    QFETCH(QStringList, arguments);
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(kCli, TestHistoryArguments() +
                            QStringList{m_folder, "--table", Table({kTarRow})} + arguments);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    // With an export on stdout the table's lines go to stderr, before the message.
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.endsWith("\nkalvento-cli: Cannot write to standard output.\n") ||
                 err == "kalvento-cli: Cannot write to standard output.\n",
             err.constData());
}

void TestCli::onlyRunsTheFormatsAsked() {
    const QString table =
        Table({kTarRow, kZipRow, QStringLiteral("True,one,0 x,,Directory,False,%1,").arg(kStandIn),
               QStringLiteral("False,two,0 y,,Directory,False,%1,").arg(kStandIn),
               QStringLiteral("True,zip,-r -q -0,,../other,False,/usr/bin/zip,.")});
    const CliRun run = RunCli({m_folder, "--table", table, "--only", "zip,one", "--only", "zip"});
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> rows = TableRows(run.out);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0][0], QStringLiteral("zip"));
    QCOMPARE(rows[1][0], QStringLiteral("one"));
    QCOMPARE(rows[2][0], QStringLiteral("zip"));
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".tar")));
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".two")));
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral(".zip")));
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral(".one")));
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("other.zip"))));

    // A format that only an unselected row has is refused.
    const CliRun refused = RunCli({m_folder, "--table", table, "--only", "two"});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".two")));
}

// Every row, selected or not, with whether its program or library would be found by the run.
void TestCli::listRunsNothing() {
    const QString table =
        Table({kTarRow, QStringLiteral("False,zip,-r,,Directory,False,zip,."),
               QStringLiteral("True,none,,,Directory,False,no-such-program,."),
               QStringLiteral("True,own,,,Directory,False,%1/fail.sh,").arg(kFixtures),
               QStringLiteral("True,lzh,a,,Directory,False,Unlha,*"),
               QStringLiteral("False,cab,-a,,Directory,False,cab,*"),
               QStringLiteral("True,bare,,,,False,zip,-r ../bare.zip ."),
               QStringLiteral("True,comma,-cf,a doc,Directory,False,tar,.,a value too many"),
               // Looked up once each, the rows after the first of a program say the same; a row
               // without exe names its program in its option.
               QStringLiteral("True,again,,,Directory,False,no-such-program,."),
               QStringLiteral("True,lzh2,a,,Directory,False,Unlha,*"),
               QStringLiteral("True,noexe,tar -cf,,,False,,."),
               QStringLiteral("True,noexe2,zip -r,,,False,,."),
               QStringLiteral("True,tar2,-cf,,Directory,False,tar,.")});
    // The test libraries: UNLHA32 and ZIP32J load; the CAB32 found first has no entry.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                       QStringLiteral(KALVENTO_TEST_LIBS "-noentry:" KALVENTO_TEST_LIBS));
    const QStringList before = Entries(m_dir->path());

    const CliRun run = RunCli({m_folder, "--table", table, "--list", "--only", "zip"}, environment);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(Entries(m_dir->path()), before);
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines[0].split(u' ', Qt::SkipEmptyParts),
             QStringList({"row", "select", "ext", "found", "program"}));
    const auto cells = [&](int row) { return lines[row].split(u' ', Qt::SkipEmptyParts); };
    QCOMPARE(cells(1).mid(0, 4), QStringList({"1", "yes", "tar", "yes"}));
    QVERIFY2(cells(1)[4].endsWith(QStringLiteral("/tar")) && QFileInfo(cells(1)[4]).isAbsolute(),
             qPrintable(lines[1]));
    QCOMPARE(cells(2).mid(0, 4), QStringList({"2", "no", "zip", "yes"}));
    QCOMPARE(cells(3), QStringList({"3", "yes", "none", "no", "no-such-program"}));
    QCOMPARE(cells(4), QStringList({"4", "yes", "own", "yes", kFixtures + "/fail.sh"}));
    QCOMPARE(cells(5), QStringList({"5", "yes", "lzh", "yes", "library", "Unlha"}));
    QCOMPARE(cells(6), QStringList({"6", "no", "cab", "no", "library", "cab"}));
    // Without a to, zip is a program, not the library.
    QCOMPARE(cells(7).mid(0, 4), QStringList({"7", "yes", "bare", "yes"}));
    QVERIFY2(cells(7)[4].endsWith(QStringLiteral("/zip")), qPrintable(lines[7]));
    QCOMPARE(cells(8).mid(0, 4), QStringList({"8", "yes", "comma", "yes"}));
    QVERIFY2(lines[8].contains(QStringLiteral("malformed row")), qPrintable(lines[8]));
    QCOMPARE(cells(9), QStringList({"9", "yes", "again", "no", "no-such-program"}));
    QCOMPARE(cells(10), QStringList({"10", "yes", "lzh2", "yes", "library", "Unlha"}));
    QCOMPARE(cells(11), QStringList({"11", "yes", "noexe", "yes", cells(1)[4]}));
    QCOMPARE(cells(12), QStringList({"12", "yes", "noexe2", "yes", cells(7)[4]}));
    QCOMPARE(cells(13), QStringList({"13", "yes", "tar2", "yes", cells(1)[4]}));
    QCOMPARE(lines[14],
             QStringLiteral("selected: 11 table rows, 11 rows to run, 11 runs (1 each)"));
}

// Without a folder the listing is the one a folder gets, sweeps expanded; nothing is made anywhere.
void TestCli::listNeedsNoFolder() {
    const QString table = m_dir->filePath(QStringLiteral("sweep.csv"));
    QVERIFY(WriteFile(table, "select,ext,option,Doc,to,move,exe,from,sweep\r\n"
                             "True,tar,--force-local -cf,,Directory,False,tar,.,\r\n"
                             "False,zip,-r,,Directory,False,zip,.,\r\n"
                             "True,tar.gz,-I \"gzip -{level}\" -cf,,Directory.l{level},False,tar,.,"
                             "level=1..3\r\n"));
    const QStringList before = Entries(m_dir->path());
    const CliRun alone = RunCli({"--list", "--table", table, "--runs", "2"}, {}, m_dir->path());
    QCOMPARE(alone.exitCode, 0);
    QCOMPARE(alone.err, QByteArray());
    const CliRun withFolder = RunCli({m_folder, "--list", "--table", table, "--runs", "2"});
    QCOMPARE(alone.out, withFolder.out);
    const QStringList lines = QString::fromUtf8(alone.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 6);
    QVERIFY2(lines[4].contains(QStringLiteral("sweep: 3 rows: level=1, level=2, level=3")),
             qPrintable(lines[4]));
    QCOMPARE(lines[5], QStringLiteral("selected: 2 table rows, 4 rows to run, 8 runs (2 each)"));
    QCOMPARE(Entries(m_dir->path()), before);
}

// --runs 3 after a warm-up: three counted samples and the warm-up in the JSON, which alone goes to
// stdout; the table goes to stderr. Rows keep the cells of the table row they came from.
// A table without the from column: the row's command has nothing where it would be (the table's
// answer for a missing field, the boolean false, would read "False").
void TestCli::aColumnTheHeaderLacksIsEmpty() {
    const QString path = m_dir->filePath(QStringLiteral("no-from.csv"));
    QVERIFY(WriteFile(
        path, "select,ext,option,Doc,to,move,exe\r\nTrue,tar,-cf,,Directory,False,tar\r\n"));
    const CliRun run = RunCli({m_folder, "--table", path, "--format", "json", "--no-verify"});
    const QJsonArray rows = QJsonDocument::fromJson(run.out).object().value("rows").toArray();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].toObject().value("command").toString(),
             QStringLiteral("tar -cf %1.tar ").arg(m_folder));
}

void TestCli::repeatsAreSamplesInJson() {
    const QString table =
        Table({kTarRow, QStringLiteral("False,zip,-r,,Directory,False,zip,."), kZipRow});
    const CliRun run = RunCli({m_folder, "--table", table, "--runs", "3", "--warmup", "1",
                               "--format", "json", "--no-interleave", "--warm"});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonObject record = QJsonDocument::fromJson(run.out, &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(record[QStringLiteral("options")][QStringLiteral("repeats")].toInt(), 3);
    QCOMPARE(record[QStringLiteral("options")][QStringLiteral("warmup")].toInt(), 1);
    QCOMPARE(record[QStringLiteral("options")][QStringLiteral("interleave")].toBool(), false);
    QCOMPARE(record[QStringLiteral("input")][QStringLiteral("folder")].toString(), "photos");
    QCOMPARE(record[QStringLiteral("input")][QStringLiteral("files")].toInt(), 2);
    QVERIFY(!record[QStringLiteral("kalvento_version")].toString().isEmpty());
    QVERIFY(!record[QStringLiteral("date")].toString().isEmpty());
    const QJsonArray rows = record[QStringLiteral("rows")].toArray();
    QCOMPARE(rows.size(), 2);
    const QList<int> tableRows{1, 3};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject row = rows[i].toObject();
        QCOMPARE(row[QStringLiteral("ordinal")].toInt(), i + 1);
        QCOMPARE(row[QStringLiteral("table_row")].toInt(), tableRows[i]);
        QCOMPARE(row[QStringLiteral("cells")][QStringLiteral("ext")].toString(),
                 i == 0 ? "tar" : "zip");
        QCOMPARE(row[QStringLiteral("status")].toString(), "ok");
        // Asked of dpkg after the run: tar and zip come from Debian packages.
        if (!QStandardPaths::findExecutable(QStringLiteral("dpkg-query")).isEmpty())
            QVERIFY(!row[QStringLiteral("archiver_version")].toString().isEmpty());
        QCOMPARE(row[QStringLiteral("wall_s")][QStringLiteral("samples")].toArray().size(), 3);
        const QJsonArray runs = row[QStringLiteral("runs")].toArray();
        QCOMPARE(runs.size(), 4);
        QCOMPARE(runs[0][QStringLiteral("warmup")].toBool(), true);
        QCOMPARE(runs[3][QStringLiteral("warmup")].toBool(), false);
        // Read back once, after the last run: the archive holds the folder.
        const QJsonObject check = row[QStringLiteral("verification")].toObject();
        QCOMPARE(check[QStringLiteral("result")].toString(), "match");
        QCOMPARE(check[QStringLiteral("differences")].toArray().size(), 0);
        QVERIFY(row[QStringLiteral("extract_s")][QStringLiteral("median")].toDouble(-1) >= 0);
    }
    // Three counted runs: the time shows its spread.
    const QList<QStringList> lines = TableRows(run.err);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].contains(QStringLiteral("±")), qPrintable(run.err));
}

// Switched off, no archive is read back: the check is null in the record and "-" in the table.
void TestCli::noVerifyReadsNothingBack() {
    const QString table = Table({kTarRow});
    const CliRun json = RunCli({m_folder, "--table", table, "--no-verify", "--format", "json"});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject row =
        QJsonDocument::fromJson(json.out).object()[QStringLiteral("rows")][0].toObject();
    QVERIFY(row[QStringLiteral("verification")][QStringLiteral("result")].isNull());
    QVERIFY(row[QStringLiteral("extract_s")].isNull());
    const CliRun text = RunCli({m_folder, "--table", table, "--no-verify"});
    QCOMPARE(text.exitCode, 0);
    const QList<QStringList> lines = TableRows(text.out);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].mid(lines[0].size() - 3), (QStringList{"-", "-", "ok"}));
}

void TestCli::quietPrintsOnlyTheResult_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("printed");
    QTest::newRow("text") << "text" << false;
    QTest::newRow("csv") << "csv" << true;
}

void TestCli::quietPrintsOnlyTheResult() {
    QFETCH(QString, format);
    QFETCH(bool, printed);
    const CliRun run = RunCli({m_folder, "--table", m_table, "--quiet", "--format", format});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(!run.out.isEmpty(), printed);
    if (printed)
        QCOMPARE(run.out.count("\r\n"), 3); // the header and two rows
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral(".zip")));
}

void TestCli::outputReplacesTheFile_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("start"); // how the file begins
    QTest::newRow("text") << "text" << QByteArray("photos: 2 files");
    QTest::newRow("csv") << "csv" << QByteArray("ext,");
    QTest::newRow("json") << "json" << QByteArray("{");
    QTest::newRow("markdown") << "markdown" << QByteArray("# Kalvento results");
}

// The file is replaced at once; the table still goes to stdout as rows finish.
void TestCli::outputReplacesTheFile() {
    QFETCH(QString, format);
    QFETCH(QByteArray, start);
    const QString output = m_dir->filePath(QStringLiteral("result.out"));
    QVERIFY(WriteFile(output, QByteArray(100000, 'o')));
    const QStringList before = Entries(m_dir->path());

    const CliRun run = RunCli({m_folder, "--table", m_table, "--format", format, "--output",
                               QStringLiteral("%1/../result.out").arg(m_folder)});
    QCOMPARE(run.exitCode, 0);
    const QByteArray written = ReadFile(output);
    QVERIFY2(written.startsWith(start), written.left(200).constData());
    QVERIFY(!written.contains("ooo"));
    QVERIFY(written.contains("zip"));
    QCOMPARE(TableRows(run.out).size(), 2);
    if (format == QStringLiteral("text"))
        QCOMPARE(written, run.out);
    // Only the archives are new beside the file: no temporary file is left.
    QStringList expected = before + QStringList{"photos.tar", "photos.zip"};
    expected.sort();
    QCOMPARE(Entries(m_dir->path()), expected);
}

void TestCli::outputIntoADevice_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message"); // the end of stderr
    QTest::newRow("/dev/null") << "/dev/null" << 0 << QByteArray();
    QTest::newRow("/dev/full")
        << "/dev/full" << 1
        << QByteArray("kalvento-cli: Cannot write /dev/full: No space left on device\n");
}

// A device is written into: run as root (as CI is), replacing it would have put a regular file in
// its place for the whole system.
void TestCli::outputIntoADevice() {
    QFETCH(QString, device);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    const CliRun run =
        RunCli({m_folder, "--table", m_table, "--format", "json", "--output", device});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.endsWith(message), run.err.constData());
    QCOMPARE(TypeAt(device), mode_t(S_IFCHR));
    QCOMPARE(TableRows(run.out).size(), 2);
}

void TestCli::outputIntoAFifo_data() {
    QTest::addColumn<bool>("read");
    QTest::newRow("being read") << true;
    QTest::newRow("nobody reading") << false;
}

// A FIFO gets the export as a pipe would; one that nobody reads fails the write at once instead
// of keeping the program waiting.
void TestCli::outputIntoAFifo() {
    QFETCH(bool, read);
    const QString fifo = m_dir->filePath(QStringLiteral("results.fifo"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::unique_ptr<FifoReader> reader;
    if (read) {
        reader = std::make_unique<FifoReader>(fifo);
        QVERIFY(reader->isOpen());
    }
    const CliRun run = RunCli({m_folder, "--table", m_table, "--format", "json", "--output", fifo});
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(TypeAt(fifo), mode_t(S_IFIFO));
    QCOMPARE(TableRows(run.out).size(), 2);
    if (read) {
        QCOMPARE(run.exitCode, 0);
        const QJsonDocument json = QJsonDocument::fromJson(reader->Finish());
        QCOMPARE(json.object()[QStringLiteral("rows")].toArray().size(), 2);
    } else {
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QStringLiteral("kalvento-cli: Cannot write %1: No process is reading the "
                                         "FIFO\n")
                              .arg(fifo)
                              .toUtf8());
    }
}

void TestCli::outputDashIsStdout_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("json") << "json";
    QTest::newRow("text") << "text";
}

// "--output -" is no --output at all: json alone on stdout with the table on stderr, the text
// table on stdout; and no file named "-" in the current folder.
void TestCli::outputDashIsStdout() {
    QFETCH(QString, format);
    const QStringList arguments{m_folder, "--table", m_table, "--format", format};
    const CliRun plain = RunCli(arguments, {}, m_dir->path());
    QVERIFY(QFile::remove(m_folder + QStringLiteral(".tar")));
    QVERIFY(QFile::remove(m_folder + QStringLiteral(".zip")));
    const CliRun dash = RunCli(arguments + QStringList{"--output", "-"}, {}, m_dir->path());
    QCOMPARE(dash.exitCode, 0);
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(TableRows(dash.out).size(), TableRows(plain.out).size());
    QCOMPARE(TableRows(dash.err).size(), TableRows(plain.err).size());
    if (format == QStringLiteral("json")) {
        QJsonParseError error{};
        const QJsonDocument json = QJsonDocument::fromJson(dash.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json.object()[QStringLiteral("rows")].toArray().size(), 2);
        QCOMPARE(TableRows(dash.err).size(), 2);
    } else {
        QCOMPARE(TableRows(dash.out).size(), 2);
        QCOMPARE(dash.err, QByteArray());
    }
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("-"))));
}

// SIGINT (Ctrl-C), SIGTERM and SIGHUP alike, during a slow row, also the first: the archiver and
// its child are ended, its partial archive goes, the rows not yet run are not run, what finished
// and the stopped row are printed and written, and the status is 128 + the signal's number.
void TestCli::stopSignalEndsTheRunAndWritesTheRecord_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("rowBefore"); // a row that finishes before the slow one
    QTest::addColumn<QString>("format");
    QTest::newRow("SIGINT after a row, text") << int(SIGINT) << true << "text";
    QTest::newRow("SIGTERM after a row") << int(SIGTERM) << true << "json";
    QTest::newRow("SIGHUP after a row") << int(SIGHUP) << true << "json";
    QTest::newRow("SIGINT in the first row") << int(SIGINT) << false << "json";
    QTest::newRow("SIGTERM in the first row") << int(SIGTERM) << false << "json";
}

void TestCli::stopSignalEndsTheRunAndWritesTheRecord() {
    QFETCH(int, signal);
    QFETCH(bool, rowBefore);
    QFETCH(QString, format);
    const QString pids = m_dir->filePath(QStringLiteral("pids"));
    const QString slowRow =
        QStringLiteral("True,slow,%1,,Directory,False,%2/slow_with_grandchild.sh,")
            .arg(pids, kData);
    const QString table =
        Table(rowBefore ? QStringList{kTarRow, slowRow, kZipRow} : QStringList{slowRow, kZipRow});
    const QString output = m_dir->filePath(QStringLiteral("result.out"));
    QProcess process;
    StartWithStopSignals(process,
                         {m_folder, "--table", table, "--format", format, "--output", output});
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pids), 60000);
    const QStringList started = QString::fromLatin1(ReadFile(pids)).split(u' ');
    QCOMPARE(started.size(), 2);
    const qint64 archiver = started[0].toLongLong();
    const qint64 grandchild = started[1].trimmed().toLongLong();
    const qint64 launcher = ParentOf(archiver);
    QVERIFY(Running(archiver) && Running(grandchild));
    QCOMPARE(ParentOf(launcher), process.processId());
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral(".slow")));
    // The finished row is out before the run ends.
    if (rowBefore)
        QTRY_VERIFY(process.bytesAvailable() > 0 && TableRows(process.peek(4096)).size() == 1);

    QCOMPARE(kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + signal);
    QTRY_VERIFY(!Running(archiver));
    QTRY_VERIFY(!Running(grandchild));
    QTRY_VERIFY(!Running(launcher));
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".slow")));
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".zip")));
    QCOMPARE(QFileInfo::exists(m_folder + QStringLiteral(".tar")), rowBefore);

    QStringList expected =
        rowBefore ? QStringList{"tar ok", "slow cancelled"} : QStringList{"slow cancelled"};
    const QByteArray out = process.readAllStandardOutput();
    QStringList printed;
    for (const QStringList& row : TableRows(out))
        printed << row.first() + u' ' + row.last();
    QCOMPARE(printed, expected);
    const QByteArray written = ReadFile(output);
    if (format == QStringLiteral("text")) {
        QCOMPARE(written, out);
    } else {
        QJsonParseError error;
        const QJsonObject record = QJsonDocument::fromJson(written, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QStringList recorded;
        for (const QJsonValue& row : record[QStringLiteral("rows")].toArray())
            recorded << row[QStringLiteral("cells")][QStringLiteral("ext")].toString() + u' ' +
                            row[QStringLiteral("status")].toString();
        QCOMPARE(recorded, expected);
    }
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.startsWith(QStringLiteral("kalvento-cli: Stopped")), qPrintable(err));
}

void TestCli::signalWhileWritingTheRecord_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");  // 0: none
    QTest::addColumn<int>("ignored"); // ignored from the start, and sent before the first
    QTest::newRow("SIGTERM") << int(SIGTERM) << 0 << 0;
    QTest::newRow("SIGINT twice") << int(SIGINT) << int(SIGINT) << 0;
    QTest::newRow("SIGTERM, then SIGHUP") << int(SIGTERM) << int(SIGHUP) << 0;
    QTest::newRow("SIGHUP, then SIGINT") << int(SIGHUP) << int(SIGINT) << 0;
    QTest::newRow("SIGHUP ignored (nohup), then SIGTERM") << int(SIGTERM) << 0 << int(SIGHUP);
}

// The record goes into a FIFO that is full and not read, so the program is held inside its write.
// A first stop signal then lets the record be written whole, and the status says it came; a
// second one, of any of the three, ends the program at once, by that signal. One that was ignored
// when the program started stays ignored.
void TestCli::signalWhileWritingTheRecord() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, ignored);
    const QString fifo = m_dir->filePath(QStringLiteral("results.fifo"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int reader = open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const auto closeReader = qScopeGuard([reader] { close(reader); });
    const int capacity = fcntl(reader, F_SETPIPE_SZ, 4096);
    QVERIFY(capacity > 0);
    // Twenty runs' samples make a record several times that size.
    QProcess process;
    StartWithStopSignals(process,
                         {m_folder, "--table", Table({kTarRow}), "--runs", "20", "--no-verify",
                          "--format", "json", "--output", fifo},
                         ignored);
    QVERIFY(process.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(Queued(reader), capacity, 60000);
    const pid_t cli = pid_t(process.processId());
    const quint64 stopSignals = SignalBit(SIGINT) | SignalBit(SIGTERM) | SignalBit(SIGHUP);
    const quint64 ignoredBit = ignored != 0 ? SignalBit(ignored) : 0;
    QCOMPARE(CaughtSignals(cli) & stopSignals, stopSignals & ~ignoredBit);
    if (ignored != 0) {
        QCOMPARE(kill(cli, ignored), 0);
        QCOMPARE(CaughtSignals(cli) & stopSignals, stopSignals & ~ignoredBit);
    }

    QCOMPARE(kill(cli, first), 0);
    // Once the first is taken, none of the three is caught any more.
    QTRY_COMPARE(CaughtSignals(cli) & stopSignals, quint64(0));
    QCOMPARE(process.state(), QProcess::Running);
    if (second != 0) {
        QCOMPARE(kill(cli, second), 0);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(process.exitCode(), second);
        return;
    }
    QByteArray written;
    for (;;) {
        pollfd wanted{reader, POLLIN, 0};
        QVERIFY(poll(&wanted, 1, 30000) == 1);
        char buffer[65536];
        const ssize_t n = read(reader, buffer, sizeof buffer);
        if (n == 0)
            break;
        QVERIFY(n > 0 || errno == EAGAIN || errno == EINTR);
        if (n > 0)
            written.append(buffer, n);
    }
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + first);
    QJsonParseError error;
    const QJsonObject record = QJsonDocument::fromJson(written, &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonArray rows = record[QStringLiteral("rows")].toArray();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][QStringLiteral("status")].toString(), QStringLiteral("ok"));
    QCOMPARE(rows[0][QStringLiteral("runs")].toArray().size(), 20);
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
