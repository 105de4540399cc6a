#include "process_runner.h"

#include "file_ops.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

using platform::ProcessRequest;
using platform::ProcessResult;
using End = platform::ProcessResult::End;

Q_DECLARE_METATYPE(ProcessResult::End)

namespace {

const QString kFixtures = QStringLiteral(KALVENTO_TEST_FIXTURES);

QString Tool(const QString& name) {
    return platform::FindProgram(name, QString());
}

ProcessRequest Request(const QString& program, const QStringList& arguments, const QString& folder,
                       const QString& log, int waitLimitMs = 60000) {
    ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    request.workingDirectory = folder;
    request.logFile = log;
    request.waitLimitMs = waitLimitMs;
    return request;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& content, bool executable = false) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// A process that has ended counts as gone even while it waits, a zombie, to be reaped.
bool IsGone(pid_t pid) {
    const QByteArray stat = ReadAll(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return true;
    const qsizetype close = stat.lastIndexOf(')');
    return close > 0 && stat.mid(close + 2, 1) == "Z";
}

pid_t ReadPid(const QString& path) {
    return static_cast<pid_t>(ReadAll(path).trimmed().toInt());
}

} // namespace

class TestProcessRunner : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void runsInWorkingDirectory_data();
    void runsInWorkingDirectory();
    void reportsHowItEnded_data();
    void reportsHowItEnded();
    void inputIsNullAndNothingElseIsInherited();
    void timeOutEndsTheWholeGroup();
    void cancelFromAnotherThreadEndsTheGroup();
    void cancelledTokenStartsNothing();
    void startFailures_data();
    void startFailures();
    void peakMemoryIsTheArchiversOwn();
    void reportsCpuTime();
    void muchOutputGoesToTheLog();
    void findProgram_data();
    void findProgram();

private:
    QTemporaryDir m_dir;
};

void TestProcessRunner::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(platform::DefaultLauncherPath()),
             qPrintable(platform::DefaultLauncherPath()));
    for (const char* tool : {"zip", "unzip", "pwd", "cat", "readlink", "ls", "true", "sh"})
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
    const QString archive = folder + QStringLiteral(".zip");
    const QString log = m_dir.filePath(folderName + QStringLiteral(".log"));

    ProcessResult zip =
        platform::RunProcess(Request(Tool("zip"), {"-r", archive, "."}, folder, log));
    QCOMPARE(zip.end, End::Exited);
    QCOMPARE(zip.exitCode, 0);
    QVERIFY2(ReadAll(log).contains("adding: a.txt"), ReadAll(log).constData());

    ProcessResult list =
        platform::RunProcess(Request(Tool("unzip"), {"-Z1", archive}, folder, log));
    QCOMPARE(list.end, End::Exited);
    QCOMPARE(list.exitCode, 0);
    const QStringList entries = QString::fromUtf8(ReadAll(log)).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(entries.contains(QStringLiteral("a.txt")), qPrintable(entries.join(' ')));
    QVERIFY2(entries.contains(QStringLiteral("サブ/b.txt")), qPrintable(entries.join(' ')));

    ProcessResult pwd = platform::RunProcess(Request(Tool("pwd"), {"-P"}, folder, log));
    QCOMPARE(pwd.end, End::Exited);
    QCOMPARE(QString::fromUtf8(ReadAll(log)).trimmed(), QDir(folder).canonicalPath());
}

void TestProcessRunner::reportsHowItEnded_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<ProcessResult::End>("end");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("termSignal");
    QTest::addColumn<QString>("logTail");
    QTest::newRow("fails with 3") << "fail.sh" << End::Exited << 3 << 0
                                  << "fail.sh: cannot make the archive";
    QTest::newRow("ends at once, no file") << "nofile.sh" << End::Exited << 0 << 0 << "";
    QTest::newRow("crashes") << "crash.sh" << End::Signalled << -1 << int(SIGSEGV)
                             << "crash.sh: about to crash";
}

void TestProcessRunner::reportsHowItEnded() {
    QFETCH(QString, script);
    QFETCH(ProcessResult::End, end);
    QFETCH(int, exitCode);
    QFETCH(int, termSignal);
    QFETCH(QString, logTail);
    const QString folder = m_dir.filePath(QStringLiteral("ended-") + script);
    QVERIFY(QDir().mkpath(folder));
    const QString log = m_dir.filePath(script + QStringLiteral(".log"));

    ProcessResult result =
        platform::RunProcess(Request(kFixtures + '/' + script, {"out.zip"}, folder, log));
    QCOMPARE(result.end, end);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.termSignal, termSignal);
    QCOMPARE(platform::TailOfFile(log, 1), logTail);
    QVERIFY(QDir(folder).isEmpty());
}

// An archiver that reads stdin gets end-of-file at once, and it inherits no descriptor beyond
// 0, 1 and 2, not even one that this process left open across exec.
void TestProcessRunner::inputIsNullAndNothingElseIsInherited() {
    const QString log = m_dir.filePath(QStringLiteral("stdin.log"));
    ProcessResult cat = platform::RunProcess(Request(Tool("cat"), {}, m_dir.path(), log));
    QCOMPARE(cat.end, End::Exited);
    QCOMPARE(cat.exitCode, 0);

    ProcessResult readlink =
        platform::RunProcess(Request(Tool("readlink"), {"/proc/self/fd/0"}, m_dir.path(), log));
    QCOMPARE(readlink.end, End::Exited);
    QCOMPARE(ReadAll(log).trimmed(), QByteArray("/dev/null"));

    const int leaky = open("/dev/null", O_RDONLY); // deliberately without O_CLOEXEC
    QVERIFY(leaky >= 0);
    ProcessResult ls =
        platform::RunProcess(Request(Tool("ls"), {"-1", "/proc/self/fd"}, m_dir.path(), log));
    close(leaky);
    QCOMPARE(ls.end, End::Exited);
    // ls holds 3 itself, for the folder it reads.
    QCOMPARE(ReadAll(log), QByteArray("0\n1\n2\n3\n"));
}

void TestProcessRunner::timeOutEndsTheWholeGroup() {
    const QString pidFile = m_dir.filePath(QStringLiteral("timeout.pid"));
    const QString log = m_dir.filePath(QStringLiteral("timeout.log"));
    // The bound only has to outlast the script's start; nothing here measures it.
    ProcessResult result = platform::RunProcess(
        Request(kFixtures + QStringLiteral("/hang.sh"), {pidFile}, m_dir.path(), log, 1500));
    QCOMPARE(result.end, End::TimedOut);
    const pid_t grandchild = ReadPid(pidFile);
    QVERIFY2(grandchild > 0, "hang.sh did not get to start its child within the bound");
    QTRY_VERIFY_WITH_TIMEOUT(IsGone(grandchild), 10000);
}

void TestProcessRunner::cancelFromAnotherThreadEndsTheGroup() {
    const QString pidFile = m_dir.filePath(QStringLiteral("cancel.pid"));
    const QString log = m_dir.filePath(QStringLiteral("cancel.log"));
    platform::CancelToken token;
    std::thread canceller([&] {
        for (int i = 0; i < 3000 && ReadPid(pidFile) <= 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        token.Cancel();
    });
    ProcessResult result = platform::RunProcess(
        Request(kFixtures + QStringLiteral("/hang.sh"), {pidFile}, m_dir.path(), log, 300000),
        &token);
    canceller.join();
    QCOMPARE(result.end, End::Cancelled);
    const pid_t grandchild = ReadPid(pidFile);
    QVERIFY(grandchild > 0);
    QTRY_VERIFY_WITH_TIMEOUT(IsGone(grandchild), 10000);
}

void TestProcessRunner::cancelledTokenStartsNothing() {
    const QString pidFile = m_dir.filePath(QStringLiteral("precancel.pid"));
    platform::CancelToken token;
    token.Cancel();
    QVERIFY(token.IsCancelled());
    ProcessResult result = platform::RunProcess(
        Request(kFixtures + QStringLiteral("/hang.sh"), {pidFile}, m_dir.path(), QString()),
        &token);
    QCOMPARE(result.end, End::Cancelled);
    QVERIFY(!platform::PathExists(pidFile));
}

void TestProcessRunner::startFailures_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("launcher");
    const QString dir = m_dir.path();
    const QString log = dir + QStringLiteral("/fail-start.log");
    QVERIFY(WriteFile(dir + QStringLiteral("/not-executable.sh"), "#!/bin/sh\nexit 0\n"));
    const QString truePath = Tool(QStringLiteral("true"));
    QTest::newRow("missing program") << dir + "/no-such-archiver" << dir << log << "";
    QTest::newRow("a folder") << dir << dir << log << "";
    QTest::newRow("not executable") << dir + "/not-executable.sh" << dir << log << "";
    QTest::newRow("relative name") << "bin/true"
                                   << "/usr" << log << "";
    QTest::newRow("missing working folder") << truePath << dir + "/no-such-folder" << log << "";
    QTest::newRow("log in a missing folder") << truePath << dir << dir + "/no/such.log"
                                             << "";
    QTest::newRow("missing launcher") << truePath << dir << log << dir + "/no-launcher";
    QTest::newRow("relative launcher") << truePath << dir << log << "kalvento-launcher";
}

void TestProcessRunner::startFailures() {
    QFETCH(QString, program);
    QFETCH(QString, folder);
    QFETCH(QString, log);
    QFETCH(QString, launcher);
    ProcessRequest request = Request(program, {}, folder, log);
    request.launcherPath = launcher;
    ProcessResult result = platform::RunProcess(request);
    QCOMPARE(result.end, End::StartFailed);
    QVERIFY(!result.error.isEmpty());
}

// A child started straight from this process would report this process's high-water mark.
void TestProcessRunner::peakMemoryIsTheArchiversOwn() {
    const size_t bytes = 256u << 20;
    std::vector<char> ballast(bytes);
    std::memset(ballast.data(), 1, bytes);
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    QVERIFY(own.ru_maxrss > 200 * 1024);

    ProcessResult result = platform::RunProcess(Request(Tool("true"), {}, m_dir.path(), QString()));
    QCOMPARE(result.end, End::Exited);
    QVERIFY(result.peakRssKb > 0);
    QVERIFY2(result.peakRssKb < 64 * 1024, qPrintable(QString::number(result.peakRssKb)));
    QVERIFY(ballast[bytes / 2] == 1);
}

void TestProcessRunner::reportsCpuTime() {
    ProcessResult result = platform::RunProcess(
        Request(Tool("sh"), {"-c", "i=0; while [ $i -lt 200000 ]; do i=$((i+1)); done"},
                m_dir.path(), QString()));
    QCOMPARE(result.end, End::Exited);
    QVERIFY(result.userCpuUs + result.sysCpuUs > 0);
}

void TestProcessRunner::muchOutputGoesToTheLog() {
    const QString folder = m_dir.filePath(QStringLiteral("chatty"));
    QVERIFY(QDir().mkpath(folder));
    const QString log = m_dir.filePath(QStringLiteral("chatty.log"));
    ProcessResult result = platform::RunProcess(
        Request(kFixtures + QStringLiteral("/chatty.sh"), {"-9", "made.zip"}, folder, log));
    QCOMPARE(result.end, End::Exited);
    QCOMPARE(result.exitCode, 0);
    QVERIFY(platform::FileLength(folder + QStringLiteral("/made.zip")) > 0);
    QVERIFY(platform::FileLength(log) > 2 * 1024 * 1024);
    QCOMPARE(platform::TailOfFile(log, 1), QStringLiteral("chatty.sh: done"));
}

void TestProcessRunner::findProgram_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withProgramFolder");
    QTest::addColumn<QString>("expected"); // @ stands for the test's folder
    QTest::newRow("program folder first") << "tool" << true << "@/prog/tool";
    QTest::newRow("then PATH") << "only-in-path" << true << "@/path/only-in-path";
    QTest::newRow("no program folder") << "tool" << false << "@/path/tool";
    QTest::newRow("system PATH folder") << "sh" << true << Tool("sh");
    QTest::newRow("not executable, found in PATH") << "plain" << true << "@/path/plain";
    QTest::newRow("a folder") << "adir" << true << "";
    QTest::newRow("current directory via '.' and ''") << "in-cwd" << true << "";
    QTest::newRow("relative PATH entry") << "in-relative" << true << "";
    QTest::newRow("missing") << "no-such-tool" << true << "";
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("slash, relative") << "sub/tool" << true << "@/prog/sub/tool";
    QTest::newRow("slash, dot") << "./tool" << true << "@/prog/tool";
    QTest::newRow("slash, relative, no folder") << "sub/tool" << false << "";
    QTest::newRow("absolute") << "@/path/tool" << true << "@/path/tool";
    QTest::newRow("absolute, not executable") << "@/prog/plain" << true << "";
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
    qputenv("PATH", "relative:.::" + QFile::encodeName(root) + "/path:" + oldPath);
    QVERIFY(QDir::setCurrent(root + QStringLiteral("/cwd")));
    const QString found = platform::FindProgram(name.replace('@', root),
                                                withProgramFolder ? root + "/prog" : QString());
    QDir::setCurrent(oldCwd);
    qputenv("PATH", oldPath);
    QCOMPARE(found, expected.replace('@', root));
}

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_process_runner.moc"
