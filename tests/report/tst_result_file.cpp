// SPDX-License-Identifier: GPL-3.0-or-later
// Saving results: a file is replaced at once or not at all, and a failure says why.
#include "report/result_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray ContentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFd(int fd) {
    QByteArray bytes(64, '\0');
    const ssize_t got = pread(fd, bytes.data(), bytes.size(), 0);
    bytes.resize(got < 0 ? 0 : got);
    return bytes;
}

} // namespace

class TestResultFile : public QObject {
    Q_OBJECT
private slots:
    void createsAFile();
    void replacesAtOnce();
    void failsWithAReason_data();
    void failsWithAReason();
    void fileSizeLimit_data();
    void fileSizeLimit();
};

void TestResultFile::createsAFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("結果, \"1\".json"));
    QString error = QStringLiteral("left over");
    QVERIFY(SaveResultFile(path, "{}\n", &error));
    QCOMPARE(ContentOf(path), QByteArray("{}\n"));
    QVERIFY(SaveResultFile(folder.filePath(QStringLiteral("empty.csv")), QByteArray(), nullptr));
    QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("empty.csv"))).size(), 0);
}

// A reader that opened the old file goes on reading the old bytes: the new file takes the
// name at once, and no temporary file is left beside it.
void TestResultFile::replacesAtOnce() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("run.md"));
    QVERIFY(Write(path, "old results"));
    const int reader = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(reader >= 0);
    QString error;
    QVERIFY2(SaveResultFile(path, "new results", &error), qPrintable(error));
    QCOMPARE(ContentOf(path), QByteArray("new results"));
    QCOMPARE(ReadFd(reader), QByteArray("old results"));
    close(reader);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("run.md")});
}

void TestResultFile::failsWithAReason_data() {
    QTest::addColumn<QString>("place"); // a folder below the temporary one, or an absolute path
    QTest::addColumn<QString>("name");
    QTest::newRow("a read-only folder") << "locked"
                                        << "run.json";
    // Where even root cannot create a file.
    QTest::newRow("a folder of /proc") << "/proc"
                                       << "kalvento-run.json";
    QTest::newRow("a folder that is not there") << "missing/deeper"
                                                << "run.json";
    QTest::newRow("a file where the folder should be") << "plain"
                                                       << "run.json";
    QTest::newRow("a folder at the path") << ""
                                          << "taken";
    QTest::newRow("no name") << ""
                             << "";
}

void TestResultFile::failsWithAReason() {
    QFETCH(QString, place);
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("locked")));
    QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken")));
    QVERIFY(Write(folder.filePath(QStringLiteral("plain")), "x"));
    if (place == QLatin1String("locked") && geteuid() == 0)
        QSKIP("root writes into a read-only folder");

    const QString base = place.startsWith(u'/') ? place : folder.filePath(place);
    const QString path = name.isEmpty() ? QString() : QDir(base).filePath(name);
    QString error;
    QVERIFY(!SaveResultFile(path, "{}\n", &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)) && error.size() > path.size() + 5,
             qPrintable(error));
    QVERIFY(!QFileInfo(path).isFile());
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("taken"))).isDir());
    QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                          QFileDevice::WriteOwner | QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

// Past the file size limit the save fails, the program lives on, and the old file stays whole:
// also a result that fits in one write buffer, whose failure would show only when it is flushed.
void TestResultFile::fileSizeLimit_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("10,000 bytes") << 10'000;
    QTest::newRow("100,000 bytes") << 100'000;
}

void TestResultFile::fileSizeLimit() {
    QFETCH(int, size);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("run.json"));
    QVERIFY(Write(path, "old results"));
    struct rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limit = saved;
    limit.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    QString error;
    const bool saved_ = SaveResultFile(path, QByteArray(size, 'x'), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(!saved_);
    QVERIFY2(error.contains(path), qPrintable(error));
    QCOMPARE(ContentOf(path), QByteArray("old results"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("run.json")});
}

QTEST_GUILESS_MAIN(TestResultFile)
#include "tst_result_file.moc"
