// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process_runner.h"

#include "platform/file_ops.h"
#include "platform/steady_clock.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using platform::Launcher;
using platform::ProcessRequest;
using platform::ProcessResult;
using End = platform::ProcessResult::End;

// Runs real programs through the launcher and checks the ProcessResult that comes back: how the
// program ended, the tail of its output, its time and memory, and how many descendants had to be
// ended. Tests that interrupt a run share a pattern: the program writes its pid to a file, a
// helper thread waits for that file and then acts, and the test joins the thread before it checks
// the result. FindProgram is tested apart, with PATH and the current directory swapped for the
// call. The metatypes let requests and ends travel through the data tables.
Q_DECLARE_METATYPE(ProcessResult::End)
Q_DECLARE_METATYPE(ProcessRequest)

namespace {

// Both macros must come from the build as string literals, because QStringLiteral builds its data
// at compile time.
const QString kFixtures = QStringLiteral(KALVENTO_TEST_FIXTURES);
const QString kData = QStringLiteral(KALVENTO_PLATFORM_TEST_DATA);

// Searches PATH alone, as no program folder is given. An empty result means not found, which
// initTestCase turns into a failure for the tools it lists.
QString Tool(const QString& name) {
    return platform::FindProgram(name, QString());
}

// The default limit of one minute is there to end a run that hangs; tests about time limits or
// cancelling pass their own.
ProcessRequest Request(const QString& program, const QStringList& arguments, const QString& folder,
                       int waitLimitMs = 60000) {
    ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    request.workingDirectory = folder;
    request.waitLimitMs = waitLimitMs;
    return request;
}

ProcessRequest Shell(const QString& script, const QStringList& arguments, const QString& folder,
                     int waitLimitMs = 60000) {
    // After -c and the script, sh takes the next argument as $0. The extra "sh" fills that place,
    // so the first of the caller's arguments is $1 in the script.
    return Request(QStringLiteral("/bin/sh"), QStringList{"-c", script, "sh"} + arguments, folder,
                   waitLimitMs);
}

// A missing file and an empty one give the same empty result. ReadPids and IsGone rely on that: no
// file means no pids yet, and no stat means no process.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& content, bool executable = false) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    // Closed before it is made executable: closing flushes the content, and Linux refuses to
    // execute a file that is still open for writing.
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// Gone for good: ended and reaped.
bool NoSuchProcess(pid_t pid) {
    // Signal 0 delivers nothing and just tests whether the pid exists. A zombie still exists, so
    // ESRCH proves that the process was reaped too.
    return kill(pid, 0) != 0 && errno == ESRCH;
}

// Ended, though perhaps still waiting, a zombie, for a parent that is not ours to reap it.
bool IsGone(pid_t pid) {
    const QByteArray stat = ReadAll(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return true;
    // The program's name stands in parentheses and may itself hold spaces or a ")", so the search
    // runs from the end. In "42 (a) b) Z 1" the last ")" is followed by a space and then the
    // state, hence close + 2.
    const qsizetype close = stat.lastIndexOf(')');
    return close > 0 && stat.mid(close + 2, 1) == "Z";
}

QList<pid_t> ReadPids(const QString& path) {
    QList<pid_t> pids;
    // Text that is no number converts to 0 and is skipped, as is the empty piece after the final
    // newline.
    for (const QByteArray& line : ReadAll(path).split('\n'))
        if (const int pid = line.trimmed().toInt(); pid > 0)
            pids << pid;
    return pids;
}

// For a helper thread: a bounded wait until the program under test has written its pid.
pid_t WaitForPid(const QString& path) {
    // 1000 rounds of 10 ms make about ten seconds. On -1 the callers' threads go on to cancel or
    // signal all the same, so that the run they watch does not wait for its full limit.
    for (int i = 0; i < 1000; ++i) {
        if (const QList<pid_t> pids = ReadPids(path); !pids.isEmpty())
            return pids.front();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

QStringList Entries(const QString& folder) {
    // Hidden and System bring in dot files, FIFOs, sockets and broken links, so that a leftover of
    // an unusual kind is seen as well. The result is sorted by name, which comparisons with fixed
    // lists depend on.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// The slots run in the order declared here and share m_dir, so each test uses file names of its
// own below it. A reused pid file would make WaitForPid return at once with an old number.
class TestProcessRunner : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void runsInWorkingDirectory_data();
    void runsInWorkingDirectory();
    void reportsHowItEnded_data();
    void reportsHowItEnded();
    void inputIsNullAndNothingElseIsInherited();
    void programStartsWithDefaults_data();
    void programStartsWithDefaults();
    void wallTimeIsTheLaunchersSpan();
    void endsWhatTheProgramLeft_data();
    void endsWhatTheProgramLeft();
    void keepsOnlyTheTailOfMuchOutput();
    void timeOutEndsTheProgramAndItsDescendants();
    void cancelFromAnotherThreadEndsThem();
    void cancelledTokenStartsNothing();
    void endingLetsThemCleanUp_data();
    void endingLetsThemCleanUp();
    void termIgnoredIsKilledAfterTheGrace();
    void cancelledZipLeavesNoTemporaryFile();
    void rowsShareOneLauncher();
    void killedLauncherFailsOnlyItsRow();
    void launcherKilledBetweenRowsIsReplaced();
    void unresponsiveLauncherIsKilledWithItsGroup();
    void startFailures_data();
    void startFailures();
    void peakMemoryIsTheArchiversOwn();
    void reportsCpuTime();
    void findProgram_data();
    void findProgram();

private:
    QTemporaryDir m_dir;
};

// When a check fails here, Qt Test does not run the other tests, so a missing launcher or tool is
// reported once, by name, and not as a row of odd failures.
void TestProcessRunner::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(platform::DefaultLauncherPath()),
             qPrintable(platform::DefaultLauncherPath()));
    for (const char* tool :
         {"zip", "unzip", "pwd", "cat", "readlink", "ls", "true", "sh", "seq", "setsid", "sleep"})
        QVERIFY2(!Tool(QLatin1String(tool)).isEmpty(), tool);
}

void TestProcessRunner::runsInWorkingDirectory_data() {
    QTest::addColumn<QString>("folderName");
    QTest::newRow("plain") << QStringLiteral("plain");
    QTest::newRow("spaces") << QStringLiteral("with  two spaces");
    QTest::newRow("japanese") << QStringLiteral("日本語のフォルダ");
    QTest::newRow("japanese and spaces") << QStringLiteral("写真 2024 夏");
}

// A real archiver, given relative sources, archives the working directory's contents.
void TestProcessRunner::runsInWorkingDirectory() {
    QFETCH(QString, folderName);
    const QString folder = m_dir.filePath(folderName);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/サブ")));
    QVERIFY(WriteFile(folder + QStringLiteral("/a.txt"), "alpha\n"));
    QVERIFY(WriteFile(folder + QStringLiteral("/サブ/b.txt"), "beta\n"));
    // Beside the folder, not in it: zip is told to pack "." and would otherwise find its own
    // archive there. The path is absolute because the program runs in another directory.
    const QString archive = folder + QStringLiteral(".zip");
    Launcher launcher;

    ProcessResult zip = launcher.Run(Request(Tool("zip"), {"-r", archive, "."}, folder));
    QCOMPARE(zip.end, End::Exited);
    QCOMPARE(zip.exitCode, 0);
    QVERIFY2(zip.outputTail.contains("adding: a.txt"), zip.outputTail.constData());

    // -Z1 prints bare entry names, one to a line, so the output can be split and compared without
    // parsing a table.
    ProcessResult list = launcher.Run(Request(Tool("unzip"), {"-Z1", archive}, folder));
    QCOMPARE(list.end, End::Exited);
    QCOMPARE(list.exitCode, 0);
    const QStringList entries = QString::fromUtf8(list.outputTail).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(entries.contains(QStringLiteral("a.txt")), qPrintable(entries.join(' ')));
    QVERIFY2(entries.contains(QStringLiteral("サブ/b.txt")), qPrintable(entries.join(' ')));

    // -P resolves links, and so does canonicalPath; a temporary directory reached through a link
    // would otherwise give two spellings of one place.
    ProcessResult pwd = launcher.Run(Request(Tool("pwd"), {"-P"}, folder));
    QCOMPARE(pwd.end, End::Exited);
    QCOMPARE(QString::fromUtf8(pwd.outputTail).trimmed(), QDir(folder).canonicalPath());
}

// Exit code and signal exclude each other: a program that exits has termSignal 0, one ended by a
// signal has exitCode -1.
void TestProcessRunner::reportsHowItEnded_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ProcessResult::End>("end");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("termSignal");
    QTest::addColumn<QByteArray>("output");
    const QString sh = QStringLiteral("/bin/sh");
    QTest::newRow("fails with 3") << kFixtures + "/fail.sh" << QStringList{"out.zip"} << End::Exited
                                  << 3 << 0 << QByteArray("fail.sh: cannot make the archive\n");
    QTest::newRow("ends at once, no file") << kFixtures + "/nofile.sh" << QStringList{"out.zip"}
                                           << End::Exited << 0 << 0 << QByteArray();
    // 255 is the largest code a program can exit with. It has to come back as an ordinary exit,
    // not as a failure to start.
    QTest::newRow("fails with 255") << sh << QStringList{"-c", "echo last words; exit 255"}
                                    << End::Exited << 255 << 0 << QByteArray("last words\n");
    QTest::newRow("crashes") << kFixtures + "/crash.sh" << QStringList{"out.zip"} << End::Signalled
                             << -1 << int(SIGSEGV) << QByteArray("crash.sh: about to crash\n");
    // The shell signals itself, so the end is Signalled; Cancelled and TimedOut are for runs that
    // the runner cut short.
    QTest::newRow("terminated") << sh << QStringList{"-c", "kill -TERM $$"} << End::Signalled << -1
                                << int(SIGTERM) << QByteArray();
}

void TestProcessRunner::reportsHowItEnded() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(ProcessResult::End, end);
    QFETCH(int, exitCode);
    QFETCH(int, termSignal);
    QFETCH(QByteArray, output);
    const QString folder = m_dir.filePath(QStringLiteral("ended-") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));

    ProcessResult result = platform::RunProcess(Request(program, arguments, folder));
    QCOMPARE(result.end, end);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.termSignal, termSignal);
    QCOMPARE(result.outputTail, output);
    QCOMPARE(result.descendantsEnded, 0);
    // The folder was made for this row and was empty, so neither the program nor the runner left a
    // file in the working directory.
    QVERIFY(QDir(folder).isEmpty());
}

// An archiver that reads stdin gets end-of-file at once, and neither it nor the launcher keeps a
// descriptor beyond their own, not even one that this process left open across exec.
void TestProcessRunner::inputIsNullAndNothingElseIsInherited() {
    // Has to be open before the first Run, because that is when the launcher's process starts and
    // could inherit it.
    const int leaky = open("/dev/null", O_RDONLY); // deliberately without O_CLOEXEC
    QVERIFY(leaky >= 0);
    Launcher launcher;
    ProcessResult cat = launcher.Run(Request(Tool("cat"), {}, m_dir.path()));
    ProcessResult readlink =
        launcher.Run(Request(Tool("readlink"), {"/proc/self/fd/0"}, m_dir.path()));
    ProcessResult ls = launcher.Run(Request(Tool("ls"), {"-1", "/proc/self/fd"}, m_dir.path()));
    // Read between rows, while the launcher is alive and no program of ours is running, so the
    // list shows what it holds at rest.
    const QStringList launcherFds =
        Entries(QStringLiteral("/proc/%1/fd").arg(launcher.LauncherPid()));
    // Closed ahead of the checks, since a failing one leaves the function.
    close(leaky);

    QCOMPARE(cat.end, End::Exited);
    QCOMPARE(cat.exitCode, 0);
    QCOMPARE(readlink.outputTail, QByteArray("/dev/null\n"));
    QCOMPARE(ls.end, End::Exited);
    // ls holds 3 itself, for the folder it reads.
    QCOMPARE(ls.outputTail, QByteArray("0\n1\n2\n3\n"));
    // stdin, our stdout and stderr, its command and report pipes.
    QCOMPARE(launcherFds, (QStringList{"0", "1", "2", "3", "4"}));
}

// The launcher ignores SIGPIPE and blocks every signal while it starts a program, and it waits
// for our requests under another scheduling policy; none of that may reach the program, on the
// first row or on a later one.
void TestProcessRunner::programStartsWithDefaults_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");
    // grep reads its own status, so it prints the masks it was started with. Each hex digit covers
    // four signals: SIGPIPE, number 13, left ignored would show as 0000000000001000.
    QTest::newRow("no signal blocked or ignored")
        << Tool("grep") << QStringList{"-E", "^Sig(Blk|Ign):", "/proc/self/status"}
        << QByteArray("SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
    // The policy is the 41st field of stat; awk's own name has no space to shift it.
    QTest::newRow("normal scheduling policy")
        << Tool("awk") << QStringList{"{ print $41 }", "/proc/self/stat"} << QByteArray("0\n");
}

void TestProcessRunner::programStartsWithDefaults() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);
    Launcher launcher;
    // The first round starts the launcher; the second goes to one that has already run a program
    // and waited for a request.
    for (int row = 0; row < 2; ++row) {
        const ProcessResult result = launcher.Run(Request(program, arguments, m_dir.path()));
        QCOMPARE(result.end, End::Exited);
        QCOMPARE(result.outputTail, expected);
    }
}

// The launcher's span lies within ours, on the same clock, and covers what the program did.
void TestProcessRunner::wallTimeIsTheLaunchersSpan() {
    Launcher launcher;
    for (const QString& seconds : {QStringLiteral("0"), QStringLiteral("0.2")}) {
        // Taken before the request goes out, so our span also covers the start of the launcher in
        // the first round and can only be longer than the one reported.
        const qint64 before = platform::SteadyNowNs();
        ProcessResult result = launcher.Run(Request(Tool("sleep"), {seconds}, m_dir.path()));
        const qint64 ours = platform::SteadyNowNs() - before;
        QCOMPARE(result.end, End::Exited);
        QVERIFY2(result.wallNs > 0, qPrintable(QString::number(result.wallNs)));
        QVERIFY2(result.wallNs <= ours, qPrintable(QString::number(result.wallNs)));
        // sleep does not return early, so 0.2 must give at least 200000000 ns. For 0 this bound
        // says nothing, and the check that wallNs is above zero counts.
        QVERIFY2(result.wallNs >= qint64(seconds.toDouble() * 1e9),
                 qPrintable(QString::number(result.wallNs)));
    }
}

void TestProcessRunner::endsWhatTheProgramLeft_data() {
    QTest::addColumn<ProcessRequest>("request"); // @ stands for the pid file
    QTest::addColumn<int>("left");
    const QString folder = m_dir.path();
    QTest::newRow("nothing") << Shell("echo $$ > \"$1\"", {"@"}, folder) << 0;
    // The shell does not wait for its background jobs, so it exits while five sleeps still run. $!
    // is the pid of the latest job, appended line by line.
    QTest::newRow("five children in the background")
        << Shell("for i in 1 2 3 4 5; do sleep 300 & echo $! >> \"$1\"; done", {"@"}, folder) << 5;
    QTest::newRow("a child and its setsid child")
        << Request(kFixtures + "/leave_setsid_grandchild.sh", {"@"}, folder) << 2;
    QTest::newRow("a daemon") << Request(kFixtures + "/leave_daemon.sh", {"@"}, folder) << 1;
}

// Whatever the program leaves running is killed and reaped before the row ends, also when it
// left its process group and lost its parent; it still holds the output pipe until then.
void TestProcessRunner::endsWhatTheProgramLeft() {
    QFETCH(ProcessRequest, request);
    QFETCH(int, left);
    // The number left is what tells the rows' pid files apart: 0, 5, 2 and 1. A new row with a
    // number already used would share that file and append to old pids.
    const QString pidFile = m_dir.filePath(QStringLiteral("left-%1.pids").arg(left));
    // Replaces the sign wherever it occurs in an argument, script text included, so a script in
    // the table must not use @ for anything else.
    request.arguments.replaceInStrings(QStringLiteral("@"), pidFile);

    ProcessResult result = platform::RunProcess(request);
    QCOMPARE(result.end, End::Exited);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.descendantsEnded, left);
    const QList<pid_t> pids = ReadPids(pidFile);
    // With nothing left the file still holds one line, the pid of the shell itself, so 0 expects
    // one pid and 5 expects five.
    QCOMPARE(pids.size(), qMax(left, 1));
    for (pid_t pid : pids)
        QVERIFY2(NoSuchProcess(pid), qPrintable(QString::number(pid)));
}

// 100 MB of output: exactly its last 64 KiB come back, and nothing of it lands on disk.
void TestProcessRunner::keepsOnlyTheTailOfMuchOutput() {
    const QString folder = m_dir.filePath(QStringLiteral("much-output"));
    const QString temp = m_dir.filePath(QStringLiteral("much-output-tmp"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(temp));
    // Taken after both folders are made, so that the comparison at the end shows just what the run
    // added.
    const QStringList before = Entries(m_dir.path());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp)); // the launcher and the program get it
    // Counting to 13000000 with a newline after each number gives 105888897 bytes.
    const int last = 13000000;
    ProcessResult result = platform::RunProcess(
        Shell(QStringLiteral("seq 1 %1; echo done >&2").arg(last), {}, folder));
    qputenv("TMPDIR", oldTemp);

    QCOMPARE(result.end, End::Exited);
    QByteArray expected;
    // The last 10001 numbers have eight digits, nine bytes with the newline: 90009 bytes, more
    // than the tail keeps. Of 65536 bytes "done" and its newline take 5, leaving 7281 whole lines
    // and 2 bytes, so the tail begins inside a line.
    for (int n = last - 10000; n <= last; ++n)
        expected += QByteArray::number(n) + '\n';
    expected += "done\n";
    QCOMPARE(result.outputTail.size(), platform::kOutputTailBytes);
    QCOMPARE(result.outputTail, expected.right(platform::kOutputTailBytes));
    QCOMPARE(Entries(folder), QStringList());
    QCOMPARE(Entries(temp), QStringList());
    QCOMPARE(Entries(m_dir.path()), before);
}

void TestProcessRunner::timeOutEndsTheProgramAndItsDescendants() {
    const QString pidFile = m_dir.filePath(QStringLiteral("timeout.pid"));
    // The bound only has to outlast the script's start; nothing here measures it.
    ProcessResult result = platform::RunProcess(
        Request(kFixtures + QStringLiteral("/hang.sh"), {pidFile}, m_dir.path(), 1500));
    QCOMPARE(result.end, End::TimedOut);
    QVERIFY(result.wallNs > 0); // the launcher answered
    // The child of hang.sh is counted, hang.sh itself is not: it is the program, not a descendant.
    QCOMPARE(result.descendantsEnded, 1);
    const pid_t grandchild = WaitForPid(pidFile);
    QVERIFY2(grandchild > 0, "hang.sh did not get to start its child within the bound");
    QVERIFY(NoSuchProcess(grandchild));
}

void TestProcessRunner::cancelFromAnotherThreadEndsThem() {
    const QString pidFile = m_dir.filePath(QStringLiteral("cancel.pid"));
    platform::CancelToken token;
    // Waiting for the pid makes the cancel arrive while the program and its child are running. The
    // limit of five minutes is far off, so the end cannot be a timeout.
    std::thread canceller([&] {
        WaitForPid(pidFile);
        token.Cancel();
    });
    ProcessResult result = platform::RunProcess(
        Request(kFixtures + QStringLiteral("/hang.sh"), {pidFile}, m_dir.path(), 300000), &token);
    // Joined before the first check: a failing one returns, and destroying a thread that is still
    // joinable ends the whole process.
    canceller.join();
    QCOMPARE(result.end, End::Cancelled);
    QCOMPARE(result.descendantsEnded, 1);
    const pid_t grandchild = ReadPids(pidFile).value(0, -1);
    QVERIFY(grandchild > 0);
    QVERIFY(NoSuchProcess(grandchild));
}

void TestProcessRunner::cancelledTokenStartsNothing() {
    const QString pidFile = m_dir.filePath(QStringLiteral("precancel.pid"));
    platform::CancelToken token;
    token.Cancel();
    Launcher launcher;
    ProcessResult result = launcher.Run(
        Request(kFixtures + QStringLiteral("/hang.sh"), {pidFile}, m_dir.path()), &token);
    QCOMPARE(result.end, End::Cancelled);
    // -1 shows that not even the launcher was started; the cancelled token was noticed before
    // that.
    QCOMPARE(launcher.LauncherPid(), qint64(-1));
    QVERIFY(!platform::PathExists(pidFile));
}

void TestProcessRunner::endingLetsThemCleanUp_data() {
    QTest::addColumn<ProcessRequest>("request"); // @ stands for the pid file
    QTest::addColumn<bool>("timeLimit");         // ended at the time limit, else by a cancel
    const QString cleaner = kData + QStringLiteral("/cleans_up_on_term.sh");
    const QString folder = m_dir.path();
    const ProcessRequest archiver = Request(cleaner, {"@"}, folder);
    // Its parent is an archiver that does not clean up; SIGTERM ends it at once.
    const ProcessRequest child = Shell("\"$1\" \"$2\" & wait", {cleaner, "@"}, folder);
    QTest::newRow("the archiver, cancelled") << archiver << false;
    QTest::newRow("the archiver, at the time limit") << archiver << true;
    QTest::newRow("its child, cancelled") << child << false;
    QTest::newRow("its child, at the time limit") << child << true;
}

// On a cancel and at the time limit, the archiver and everything below it get SIGTERM before
// SIGKILL, and a moment in between to remove their temporary files.
void TestProcessRunner::endingLetsThemCleanUp() {
    QFETCH(ProcessRequest, request);
    QFETCH(bool, timeLimit);
    const QString pidFile =
        m_dir.filePath(QStringLiteral("cleanup-%1.pid").arg(QTest::currentDataTag()));
    request.arguments.replaceInStrings(QStringLiteral("@"), pidFile);
    // The bound only has to outlast the script's start; nothing here measures it.
    request.waitLimitMs = timeLimit ? 1500 : 300000;
    platform::CancelToken token;
    // The thread waits in the rows with a time limit too, but then does nothing, so one body
    // serves both ways of ending.
    std::thread canceller([&] {
        WaitForPid(pidFile);
        if (!timeLimit)
            token.Cancel();
    });
    ProcessResult result = platform::RunProcess(request, &token);
    canceller.join();
    QCOMPARE(result.end, timeLimit ? End::TimedOut : End::Cancelled);
    const pid_t cleaner = ReadPids(pidFile).value(0, -1);
    QVERIFY2(cleaner > 0, "the script did not get to start within the bound");
    QVERIFY(NoSuchProcess(cleaner));
    // SIGKILL cannot be caught, so a program sent nothing else would have no chance to remove its
    // own file.
    QVERIFY(!platform::PathExists(pidFile + QStringLiteral(".tmp")));
}

// A program that takes no notice of SIGTERM, nor its child, which ignores it, still ends: after
// the grace, by SIGKILL. The launcher answers well within the time we give it to end a row (it
// stays the same launcher, not one killed for not answering).
void TestProcessRunner::termIgnoredIsKilledAfterTheGrace() {
    const QString pidFile = m_dir.filePath(QStringLiteral("ignores-term.pid"));
    Launcher launcher;
    // A first run starts the launcher, so that its pid is known and can be compared after the
    // cancel.
    QCOMPARE(launcher.Run(Request(Tool("true"), {}, m_dir.path())).end, End::Exited);
    const qint64 launcherPid = launcher.LauncherPid();
    platform::CancelToken token;
    std::thread canceller([&] {
        WaitForPid(pidFile);
        token.Cancel();
    });
    // The shell notes SIGTERM and carries on; the signal interrupts wait, and the loop waits
    // again. Its child ignores SIGTERM, which lasts across exec into sleep. Both pids go into a
    // .new file that is then renamed, so WaitForPid finds either no file or both lines.
    ProcessResult result =
        launcher.Run(Shell("trap 'echo TERM >> \"$1.got\"' TERM; (trap '' TERM; exec sleep 1000) & "
                           "printf '%s\\n%s\\n' $$ $! > \"$1.new\"; mv \"$1.new\" \"$1\"; "
                           "while :; do wait; done",
                           {pidFile}, m_dir.path()),
                     &token);
    canceller.join();
    QCOMPARE(result.end, End::Cancelled);
    QCOMPARE(result.error, QString());
    QCOMPARE(launcher.LauncherPid(), launcherPid);
    QCOMPARE(result.descendantsEnded, 1);
    // One line means that the trap ran once: the program did get SIGTERM before the SIGKILL that
    // ended it.
    QCOMPARE(ReadAll(pidFile + QStringLiteral(".got")), QByteArray("TERM\n"));
    const QList<pid_t> pids = ReadPids(pidFile);
    QCOMPARE(pids.size(), 2);
    for (pid_t pid : pids)
        QVERIFY2(NoSuchProcess(pid), qPrintable(QString::number(pid)));
}

// zip writes into a temporary file beside the archive (zi + six characters) and renames it at the
// end; cancelled in the middle of 64 MB that do not compress, it removes that file itself.
void TestProcessRunner::cancelledZipLeavesNoTemporaryFile() {
    const QString folder = m_dir.filePath(QStringLiteral("zip-big"));
    // Apart from the folder being packed, so that zip does not pack its own output and what
    // appears here comes from zip.
    const QString beside = m_dir.filePath(QStringLiteral("zip-out"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(beside));
    QByteArray noise(32 << 20, Qt::Uninitialized);
    for (const char* name : {"a.bin", "b.bin"}) {
        // Fills the buffer afresh for each file, 8388608 numbers of four bytes, so the second file
        // does not repeat the first.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.data()),
                                              noise.size() / sizeof(quint32));
        QVERIFY(WriteFile(folder + u'/' + QLatin1String(name), noise));
    }
    platform::CancelToken token;
    bool seen = false;
    // Looks every 5 ms, up to 3000 times, and cancels even if nothing showed, so the run ends
    // either way. The test reads seen after join(), which makes the thread's write visible without
    // a lock.
    std::thread canceller([&] {
        for (int i = 0; i < 3000 && !seen; ++i) {
            for (const QString& entry : Entries(beside))
                seen = seen || entry.startsWith(QStringLiteral("zi"));
            if (!seen)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        token.Cancel();
    });
    ProcessResult result = platform::RunProcess(
        Request(Tool("zip"), {"-r", "-q", beside + QStringLiteral("/big.zip"), "."}, folder),
        &token);
    canceller.join();
    // Comes first because an empty folder proves nothing if zip had not yet begun to write.
    QVERIFY2(seen, "zip's temporary file never showed");
    QCOMPARE(result.end, End::Cancelled);
    QCOMPARE(Entries(beside), QStringList());
}

// One launcher for all rows, a start failure included; each row's output is its own; the
// launcher ends with its Launcher.
void TestProcessRunner::rowsShareOneLauncher() {
    qint64 pid = -1;
    {
        Launcher launcher;
        // Creating a Launcher starts no process; the first Run does.
        QCOMPARE(launcher.LauncherPid(), qint64(-1));
        ProcessResult one = launcher.Run(Shell("echo one", {}, m_dir.path()));
        pid = launcher.LauncherPid();
        QVERIFY(pid > 0);
        // A program that cannot be started fails its own row; the launcher has to survive it and
        // serve the next with the same pid.
        ProcessResult missing = launcher.Run(Request(m_dir.filePath("missing"), {}, m_dir.path()));
        ProcessResult two = launcher.Run(Shell("echo two >&2", {}, m_dir.path()));
        QCOMPARE(one.outputTail, QByteArray("one\n"));
        QCOMPARE(missing.end, End::StartFailed);
        QCOMPARE(two.end, End::Exited);
        QCOMPARE(two.outputTail, QByteArray("two\n"));
        QCOMPARE(launcher.LauncherPid(), pid);
    }
    // The launcher is a child of this process and would stay as a zombie if it were not reaped, so
    // the destructor must have waited for it.
    QVERIFY(NoSuchProcess(static_cast<pid_t>(pid)));
}

void TestProcessRunner::killedLauncherFailsOnlyItsRow() {
    const QString pidFile = m_dir.filePath(QStringLiteral("killed-launcher.pid"));
    Launcher launcher;
    QCOMPARE(launcher.Run(Request(Tool("true"), {}, m_dir.path())).end, End::Exited);
    const pid_t first = static_cast<pid_t>(launcher.LauncherPid());
    std::thread killer([&] {
        WaitForPid(pidFile);
        kill(first, SIGKILL);
    });
    // exec keeps the pid, so the number the shell wrote is that of sleep.
    ProcessResult killed =
        launcher.Run(Shell("echo $$ > \"$1\"; exec sleep 30", {pidFile}, m_dir.path()));
    killer.join();
    QCOMPARE(killed.end, End::LauncherFailed);
    QVERIFY2(killed.error.contains(QStringLiteral("ランチャーが異常終了しました")),
             qPrintable(killed.error));
    const pid_t sleeper = ReadPids(pidFile).value(0, -1);
    QVERIFY(sleeper > 0);
    // Its parent was killed, so another process reaps it, at a time we do not control: hence the
    // retries, and IsGone, which accepts a zombie. Ten seconds is well short of the 30 it would
    // sleep, so it cannot pass by running out.
    QTRY_VERIFY_WITH_TIMEOUT(IsGone(sleeper), 10000);

    ProcessResult next = launcher.Run(Shell("echo next", {}, m_dir.path()));
    QCOMPARE(next.end, End::Exited);
    QCOMPARE(next.outputTail, QByteArray("next\n"));
    QVERIFY(launcher.LauncherPid() > 0);
    QVERIFY(launcher.LauncherPid() != first);
}

// Found dead only when the next request is written: that must neither raise SIGPIPE here nor
// fail the row.
void TestProcessRunner::launcherKilledBetweenRowsIsReplaced() {
    Launcher launcher;
    QCOMPARE(launcher.Run(Request(Tool("true"), {}, m_dir.path())).end, End::Exited);
    const pid_t first = static_cast<pid_t>(launcher.LauncherPid());
    QCOMPARE(kill(first, SIGKILL), 0);
    siginfo_t info{};
    // Waits until the launcher is really dead, or the next request might still reach it. WNOWAIT
    // leaves the zombie in place, so that finding and reaping it remains the Launcher's task, as
    // the last check confirms.
    QCOMPARE(waitid(P_PID, static_cast<id_t>(first), &info, WEXITED | WNOWAIT), 0);

    ProcessResult next = launcher.Run(Shell("echo next", {}, m_dir.path()));
    QCOMPARE(next.end, End::Exited);
    QCOMPARE(next.outputTail, QByteArray("next\n"));
    QVERIFY(launcher.LauncherPid() != first);
    QVERIFY(NoSuchProcess(first));
}

// A launcher that cannot answer the request to end a row is killed with its process group, the
// program in it included, and the next row gets a new one.
void TestProcessRunner::unresponsiveLauncherIsKilledWithItsGroup() {
    const QString pidFile = m_dir.filePath(QStringLiteral("stopped-launcher.pid"));
    Launcher launcher;
    QCOMPARE(launcher.Run(Request(Tool("true"), {}, m_dir.path())).end, End::Exited);
    const pid_t first = static_cast<pid_t>(launcher.LauncherPid());
    std::thread stopper([&] {
        WaitForPid(pidFile);
        // SIGSTOP cannot be caught or ignored: the launcher stays alive with its pipes open but
        // answers nothing, unlike one that was killed.
        kill(first, SIGSTOP);
    });
    ProcessResult result = launcher.Run(
        Request(kFixtures + QStringLiteral("/hang.sh"), {pidFile}, m_dir.path(), 1500));
    stopper.join();
    // The row still counts as timed out, since that is why it was being ended; the trouble with
    // the launcher shows in the error text.
    QCOMPARE(result.end, End::TimedOut);
    QVERIFY(!result.error.isEmpty());
    // The killed launcher is not replaced at once. There is none until the next Run, at the end of
    // this test, starts one.
    QCOMPARE(launcher.LauncherPid(), qint64(-1));
    QVERIFY(NoSuchProcess(first));
    const pid_t grandchild = ReadPids(pidFile).value(0, -1);
    QVERIFY(grandchild > 0);
    QTRY_VERIFY_WITH_TIMEOUT(IsGone(grandchild), 10000);

    QCOMPARE(launcher.Run(Request(Tool("true"), {}, m_dir.path())).end, End::Exited);
}

void TestProcessRunner::startFailures_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<ProcessResult::End>("end");
    QTest::addColumn<QString>("reason"); // a part of the error text
    const QString dir = m_dir.path();
    QVERIFY(WriteFile(dir + QStringLiteral("/not-executable.sh"), "#!/bin/sh\nexit 0\n"));
    const QString truePath = Tool(QStringLiteral("true"));
    // Taken from strerror, so the expected text follows the wording of the C library instead of a
    // fixed phrase.
    const QString noEntry = QString::fromLocal8Bit(strerror(ENOENT));
    const QString noAccess = QString::fromLocal8Bit(strerror(EACCES));
    QTest::newRow("missing program")
        << dir + "/no-such-archiver" << dir << "" << End::StartFailed << noEntry;
    // Executing a folder is refused with EACCES, the same as a file without the execute bit.
    QTest::newRow("a folder") << dir << dir << "" << End::StartFailed << noAccess;
    QTest::newRow("not executable")
        << dir + "/not-executable.sh" << dir << "" << End::StartFailed << noAccess;
    // /usr/bin/true is usually there, so from /usr this name could be found. It must be refused
    // for being relative, and the error has to name it.
    QTest::newRow("relative name") << "bin/true"
                                   << "/usr"
                                   << "" << End::StartFailed << "bin/true";
    QTest::newRow("missing working folder") << truePath << dir + "/no-such-folder"
                                            << "" << End::StartFailed << noEntry;
    // A fault of the launcher ends as LauncherFailed even though the program is fine, so a caller
    // can tell the two apart.
    QTest::newRow("missing launcher")
        << truePath << dir << dir + "/no-launcher" << End::LauncherFailed << noEntry;
    QTest::newRow("relative launcher")
        << truePath << dir << "kalvento-launcher" << End::LauncherFailed << "kalvento-launcher";
    // true starts but exits without answering. No wording is fixed for this: contains() accepts
    // the empty reason, and the check for a non-empty error does the work.
    QTest::newRow("launcher that ends at once")
        << truePath << dir << truePath << End::LauncherFailed << "";
}

void TestProcessRunner::startFailures() {
    QFETCH(QString, program);
    QFETCH(QString, folder);
    QFETCH(QString, launcher);
    QFETCH(ProcessResult::End, end);
    QFETCH(QString, reason);
    ProcessResult result = platform::RunProcess(Request(program, {}, folder), nullptr, launcher);
    QCOMPARE(result.end, end);
    QVERIFY(!result.error.isEmpty());
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    // -1 stands for no measurement: the program did not run, and 0 could be taken for a very short
    // run.
    QCOMPARE(result.wallNs, qint64(-1));
}

// A child started straight from this process would report this process's high-water mark.
void TestProcessRunner::peakMemoryIsTheArchiversOwn() {
    const size_t bytes = 256u << 20;
    std::vector<char> ballast(bytes);
    // Writing to the memory makes its pages resident; memory that is merely reserved would not
    // raise the high-water mark.
    std::memset(ballast.data(), 1, bytes);
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    // Linux gives ru_maxrss in KiB, so this asks for more than 200 MiB. Without that the small
    // figure below would prove nothing.
    QVERIFY(own.ru_maxrss > 200 * 1024);

    ProcessResult result = platform::RunProcess(Request(Tool("true"), {}, m_dir.path()));
    QCOMPARE(result.end, End::Exited);
    QVERIFY(result.peakRssKb > 0);
    // 64 MiB is ample for true and far below the 256 MiB held here, so an inherited mark cannot
    // slip through.
    QVERIFY2(result.peakRssKb < 64 * 1024, qPrintable(QString::number(result.peakRssKb)));
    QVERIFY(ballast[bytes / 2] == 1);
}

void TestProcessRunner::reportsCpuTime() {
    // The loop uses nothing but shell built-ins, so the time is spent in the program itself and
    // not in children.
    ProcessResult result = platform::RunProcess(
        Shell("i=0; while [ $i -lt 200000 ]; do i=$((i+1)); done", {}, m_dir.path()));
    QCOMPARE(result.end, End::Exited);
    QVERIFY(result.userCpuUs >= 0 && result.sysCpuUs >= 0);
    // The sum is checked because either part alone may be 0 in so short a run.
    QVERIFY(result.userCpuUs + result.sysCpuUs > 0);
}
void TestProcessRunner::findProgram_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withProgramFolder");
    QTest::addColumn<QString>("expected"); // @ stands for the test's folder
    // tool exists in both prog and path, so this row shows which is asked first, and the third row
    // what happens without a program folder.
    QTest::newRow("program folder first") << "tool" << true << "@/prog/tool";
    QTest::newRow("then PATH") << "only-in-path" << true << "@/path/only-in-path";
    QTest::newRow("no program folder") << "tool" << false << "@/path/tool";
    QTest::newRow("system PATH folder") << "sh" << true << Tool("sh");
    // prog/plain lacks the execute bit and path/plain has it: an unusable match does not stop the
    // search.
    QTest::newRow("not executable, found in PATH") << "plain" << true << "@/path/plain";
    QTest::newRow("a folder") << "adir" << true << "";
    // The file is there and executable, so finding nothing shows that PATH entries meaning the
    // current directory are skipped.
    QTest::newRow("current directory via '.' and ''") << "in-cwd" << true << "";
    QTest::newRow("relative PATH entry") << "in-relative" << true << "";
    QTest::newRow("missing") << "no-such-tool" << true << "";
    QTest::newRow("empty") << "" << true << "";
    // A name with a slash is resolved against the program folder and not looked up in PATH;
    // without that folder it finds nothing.
    QTest::newRow("slash, relative") << "sub/tool" << true << "@/prog/sub/tool";
    QTest::newRow("slash, dot") << "./tool" << true << "@/prog/tool";
    QTest::newRow("slash, relative, no folder") << "sub/tool" << false << "";
    QTest::newRow("absolute") << "@/path/tool" << true << "@/path/tool";
    QTest::newRow("absolute, not executable") << "@/prog/plain" << true << "";
    // There is no such file in cwd, but path has one of that name. An absolute path is taken as it
    // is or not at all.
    QTest::newRow("absolute, not searched elsewhere") << "@/cwd/only-in-path" << true << "";
}

void TestProcessRunner::findProgram() {
    QFETCH(QString, name);
    QFETCH(bool, withProgramFolder);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    for (const char* folder : {"prog/sub", "prog/adir", "path", "cwd/relative"})
        QVERIFY(QDir().mkpath(root + '/' + folder));
    const QByteArray script = "#!/bin/sh\nexit 0\n";
    for (const char* file : {"prog/tool", "prog/sub/tool", "path/tool", "path/only-in-path",
                             "path/plain", "cwd/in-cwd", "cwd/relative/in-relative"})
        QVERIFY(WriteFile(root + '/' + file, script, true));
    QVERIFY(WriteFile(root + QStringLiteral("/prog/plain"), script));

    const QByteArray oldPath = qgetenv("PATH");
    const QString oldCwd = QDir::currentPath();
    // Splits into "relative", ".", an empty entry, the test's path folder and the old PATH. The
    // entries that must be ignored come first, so they would win if they were honoured; the old
    // ones stay for the row that looks for sh.
    qputenv("PATH", "relative:.::" + QFile::encodeName(root) + "/path:" + oldPath);
    QVERIFY(QDir::setCurrent(root + QStringLiteral("/cwd")));
    const QString found = platform::FindProgram(name.replace('@', root),
                                                withProgramFolder ? root + "/prog" : QString());
    // Directory and PATH are put back before the comparison, whose failure would return and leave
    // them changed for later tests.
    QDir::setCurrent(oldCwd);
    qputenv("PATH", oldPath);
    QCOMPARE(found, expected.replace('@', root));
}

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_process_runner.moc"
