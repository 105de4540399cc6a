// SPDX-License-Identifier: GPL-3.0-or-later
// The one whole-file writer: regular files replaced at once, devices and FIFOs written into, and
// what it refuses, each with its kind and reason.
#include "common/whole_file_writer.h"

#include "fifo_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(WholeFileWriter::Failure)

namespace {

using Failure = WholeFileWriter::Failure;

QByteArray ContentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What is at the path itself, links not followed; 0 when nothing is.
mode_t TypeAt(const QString& path) {
    struct stat entry {};
    return lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & S_IFMT : 0;
}

int ModeOf(const QString& path) {
    struct stat entry {};
    return stat(QFile::encodeName(path).constData(), &entry) == 0 ? int(entry.st_mode & 07777) : -1;
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A listening Unix socket at the path, as a daemon leaves one; -1 when it could not be made.
int BindSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return -1;
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

class TestWholeFileWriter : public QObject {
    Q_OBJECT
private slots:
    void replacesAtOnce_data();
    void replacesAtOnce();
    void refused_data();
    void refused();
    void fifoBeingReadGetsTheBytes();
    void fifoWithoutReaderFails();
    void devNullWrittenInto();
    void fileSizeLimitLeavesTheOldFile_data();
    void fileSizeLimitLeavesTheOldFile();
};

void TestWholeFileWriter::replacesAtOnce_data() {
    QTest::addColumn<QString>("name");   // what is written to, in the temporary folder
    QTest::addColumn<QString>("target"); // the file that holds the bytes afterwards
    QTest::addColumn<int>("mode");       // the target's mode before, or -1 for a new file
    QTest::newRow("a new file") << "新しい, \"1\".json"
                                << "新しい, \"1\".json" << -1;
    QTest::newRow("a file of mode 0640") << "run.csv"
                                         << "run.csv" << 0640;
    QTest::newRow("a file of mode 0604") << "run.csv"
                                         << "run.csv" << 0604;
    QTest::newRow("a link to a file") << "link.ini"
                                      << "real/table.ini" << 0640;
    QTest::newRow("a link to a link") << "link2.ini"
                                      << "real/table.ini" << 0600;
}

// A reader that opened the old file goes on reading the old bytes, the mode stays, a link stays
// a link, and no temporary file is left beside the target.
void TestWholeFileWriter::replacesAtOnce() {
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(int, mode);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("real")));
    QVERIFY(
        QFile::link(QStringLiteral("real/table.ini"), folder.filePath(QStringLiteral("link.ini"))));
    QVERIFY(QFile::link(QStringLiteral("link.ini"), folder.filePath(QStringLiteral("link2.ini"))));
    const QString targetPath = folder.filePath(target);
    int reader = -1;
    if (mode >= 0) {
        QVERIFY(Put(targetPath, "old bytes"));
        QCOMPARE(chmod(QFile::encodeName(targetPath).constData(), mode_t(mode)), 0);
        reader = open(QFile::encodeName(targetPath).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(reader >= 0);
    }
    const QStringList before = Entries(folder.path()) + Entries(folder.filePath("real"));

    WholeFileWriter writer;
    QVERIFY2(writer.Write(folder.filePath(name), "new bytes"), qPrintable(writer.errorString()));
    QCOMPARE(writer.failure(), Failure::None);
    QCOMPARE(ContentOf(targetPath), QByteArray("new bytes"));
    if (mode >= 0) {
        QCOMPARE(ModeOf(targetPath), mode);
        char old[32] = {};
        QCOMPARE(pread(reader, old, sizeof old, 0), ssize_t(9));
        QCOMPARE(QByteArray(old), QByteArray("old bytes"));
        close(reader);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        QCOMPARE(ModeOf(targetPath), int(0666 & ~mask));
    }
    if (name != target)
        QCOMPARE(TypeAt(folder.filePath(name)), mode_t(S_IFLNK));
    QStringList after = before;
    if (mode < 0)
        after << name;
    after.sort();
    QStringList now = Entries(folder.path()) + Entries(folder.filePath("real"));
    now.sort();
    QCOMPARE(now, after);
}

void TestWholeFileWriter::refused_data() {
    QTest::addColumn<QString>("name"); // in the temporary folder; empty: no name at all
    QTest::addColumn<Failure>("failure");
    QTest::newRow("no name") << "" << Failure::NoFileName;
    QTest::newRow("a folder") << "folder" << Failure::IsFolder;
    QTest::newRow("a link to a folder") << "folder-link" << Failure::IsFolder;
    QTest::newRow("a dangling link") << "dangling" << Failure::DanglingLink;
    QTest::newRow("a socket") << "socket" << Failure::IsSocket;
    QTest::newRow("a file where a folder should be") << "plain/run.json" << Failure::CannotOpen;
    QTest::newRow("a folder that is not there") << "missing/run.json" << Failure::CannotReplace;
}

// Each refusal has its kind and a reason, and nothing in the folder changes: the dangling link's
// target is not created, the socket stays a socket.
void TestWholeFileWriter::refused() {
    QFETCH(QString, name);
    QFETCH(Failure, failure);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QFile::link(QStringLiteral("folder"), folder.filePath(QStringLiteral("folder-link"))));
    QVERIFY(QFile::link(QStringLiteral("gone.json"), folder.filePath(QStringLiteral("dangling"))));
    QVERIFY(Put(folder.filePath(QStringLiteral("plain")), "plain"));
    const int socket = BindSocket(folder.filePath(QStringLiteral("socket")));
    QVERIFY(socket >= 0);
    const QStringList before = Entries(folder.path());

    WholeFileWriter writer;
    QVERIFY(!writer.Write(name.isEmpty() ? QString() : folder.filePath(name), "{}\n"));
    close(socket);
    QCOMPARE(writer.failure(), failure);
    QVERIFY(!writer.errorString().isEmpty());
    QCOMPARE(Entries(folder.path()), before);
    QCOMPARE(TypeAt(folder.filePath(QStringLiteral("socket"))), mode_t(S_IFSOCK));
    QCOMPARE(TypeAt(folder.filePath(QStringLiteral("dangling"))), mode_t(S_IFLNK));
    QCOMPARE(ContentOf(folder.filePath(QStringLiteral("plain"))), QByteArray("plain"));
}

// More than a pipe holds, so the write must block for the reader: the FIFO is opened without
// waiting, but written to as a blocking descriptor.
void TestWholeFileWriter::fifoBeingReadGetsTheBytes() {
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("results.fifo"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray bytes;
    for (int i = 0; bytes.size() < 300'000; ++i)
        bytes += QByteArray::number(i) + '\n';
    FifoReader reader(fifo);
    QVERIFY(reader.isOpen());
    WholeFileWriter writer;
    const bool written = writer.Write(fifo, bytes);
    QCOMPARE(reader.Finish(), bytes);
    QVERIFY2(written, qPrintable(writer.errorString()));
    QCOMPARE(TypeAt(fifo), mode_t(S_IFIFO));
    QCOMPARE(Entries(folder.path()), QStringList{QStringLiteral("results.fifo")});
}

// Nobody has the FIFO open: the write fails at once with its reason instead of waiting for ever.
void TestWholeFileWriter::fifoWithoutReaderFails() {
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("results.fifo"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    WholeFileWriter writer;
    QVERIFY(!writer.Write(fifo, "{}\n"));
    QCOMPARE(writer.failure(), Failure::NoReader);
    QVERIFY(writer.errorString().contains(QStringLiteral("FIFO")));
    QCOMPARE(TypeAt(fifo), mode_t(S_IFIFO));
    QCOMPARE(Entries(folder.path()), QStringList{QStringLiteral("results.fifo")});
}

// Written into, directly and through a link; as root, replacing it would have put a regular file
// in the device's place for the whole system.
void TestWholeFileWriter::devNullWrittenInto() {
    QTemporaryDir folder;
    const QString link = folder.filePath(QStringLiteral("null"));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
    const QStringList before = Entries(QStringLiteral("/dev"));
    for (const QString& path : {QStringLiteral("/dev/null"), link}) {
        WholeFileWriter writer;
        QVERIFY2(writer.Write(path, QByteArray(100'000, 'x')), qPrintable(writer.errorString()));
        QCOMPARE(TypeAt(QStringLiteral("/dev/null")), mode_t(S_IFCHR));
    }
    QCOMPARE(TypeAt(link), mode_t(S_IFLNK));
    QCOMPARE(Entries(QStringLiteral("/dev")), before);
}

void TestWholeFileWriter::fileSizeLimitLeavesTheOldFile_data() {
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<int>("size");
    QTest::newRow("an old file, 10,000 bytes") << true << 10'000;
    QTest::newRow("an old file, 100,000 bytes") << true << 100'000;
    QTest::newRow("a new file") << false << 10'000;
}

// In a child that starts with SIGXFSZ's default action, as a fresh program does: the writer must
// keep the signal from ending it, fail the write, and leave the old file (or none) behind.
void TestWholeFileWriter::fileSizeLimitLeavesTheOldFile() {
    QFETCH(bool, oldFile);
    QFETCH(int, size);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("run.json"));
    if (oldFile)
        QVERIFY(Put(path, "old results"));
    const QByteArray bytes(size, 'x');

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        WholeFileWriter writer;
        const bool written = writer.Write(path, bytes);
        _exit(written ? 3 : writer.failure() == Failure::CannotWrite ? 0 : 4);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(
        !WIFSIGNALED(status),
        qPrintable(
            QStringLiteral("killed by signal %1").arg(WIFSIGNALED(status) ? WTERMSIG(status) : 0)));
    QCOMPARE(WEXITSTATUS(status), 0); // failed, and said it was the write
    QCOMPARE(Entries(folder.path()),
             oldFile ? QStringList{QStringLiteral("run.json")} : QStringList());
    if (oldFile)
        QCOMPARE(ContentOf(path), QByteArray("old results"));
}

QTEST_GUILESS_MAIN(TestWholeFileWriter)
#include "tst_whole_file_writer.moc"
