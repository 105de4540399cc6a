// SPDX-License-Identifier: GPL-3.0-or-later
// Counting the dropped folder: links are never followed, what cannot be read is named.
#include "platform/folder_census.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Write(const QString& path, qsizetype bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, 'x')) == bytes;
}

// Lowers the process's descriptor limit for its scope.
class FewDescriptors {
public:
    explicit FewDescriptors(rlim_t count) {
        getrlimit(RLIMIT_NOFILE, &m_before);
        rlimit few = m_before;
        few.rlim_cur = count;
        setrlimit(RLIMIT_NOFILE, &few);
    }
    ~FewDescriptors() { setrlimit(RLIMIT_NOFILE, &m_before); }

private:
    rlimit m_before{};
};

} // namespace

class TestFolderCensus : public QObject {
    Q_OBJECT
private slots:
    void counts();
    void linksAreNotFollowed();
    void unreadableEntriesAreNamed();
    void missingFolder();
    void deepAndWideTrees();
};

void TestFolderCensus::counts() {
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir().mkpath(root + "/sub dir/深い/empty"));
    QVERIFY(Write(root + "/a.bin", 1000));
    QVERIFY(Write(root + "/.hidden", 7));
    QVERIFY(Write(root + "/sub dir/メモ.txt", 0));
    QVERIFY(Write(root + "/sub dir/深い/b", 123456));
    QCOMPARE(mkfifo(QFile::encodeName(root + "/pipe").constData(), 0600), 0);

    const platform::FolderCensus census = platform::TakeFolderCensus(root);
    QVERIFY(census.readable);
    QCOMPARE(census.files, qint64(4));
    QCOMPARE(census.bytes, qint64(1000 + 7 + 0 + 123456));
    QCOMPARE(census.folders, qint64(3));
    QCOMPARE(census.links, qint64(0));
    QCOMPARE(census.others, qint64(1));
    QVERIFY(census.unreadable.isEmpty());
}

void TestFolderCensus::linksAreNotFollowed() {
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString root = dir.path();
    QVERIFY(Write(outside.filePath("big"), 50000));
    QVERIFY(Write(root + "/small", 10));
    QVERIFY(QFile::link(outside.path(), root + "/to a folder"));
    QVERIFY(QFile::link(outside.filePath("big"), root + "/to a file"));
    QVERIFY(QFile::link(root + "/nowhere", root + "/dangling"));
    QVERIFY(QFile::link(root, root + "/loop"));

    const platform::FolderCensus census = platform::TakeFolderCensus(root);
    QCOMPARE(census.files, qint64(1));
    QCOMPARE(census.bytes, qint64(10));
    QCOMPARE(census.folders, qint64(0));
    QCOMPARE(census.links, qint64(4));
    QVERIFY(census.unreadable.isEmpty());
}

void TestFolderCensus::unreadableEntriesAreNamed() {
    // Root reads every folder whatever its mode; a folder that cannot be opened is made by
    // running out of descriptors instead: one left is enough to open the folder, not to read it.
    QTemporaryDir dir;
    QVERIFY(Write(dir.filePath("f"), 5));
    platform::FolderCensus census;
    {
        FewDescriptors few(64);
        QList<int> held;
        for (int fd; (fd = dup(0)) >= 0;)
            held << fd;
        close(held.takeLast());
        census = platform::TakeFolderCensus(dir.path());
        for (int fd : held)
            close(fd);
    }
    QVERIFY(census.readable);
    QCOMPARE(census.unreadable, QStringList{QStringLiteral(".")});
    QCOMPARE(census.files, qint64(0));
}

void TestFolderCensus::missingFolder() {
    QTemporaryDir dir;
    const platform::FolderCensus census = platform::TakeFolderCensus(dir.filePath("gone"));
    QVERIFY(!census.readable);
    QCOMPARE(census.unreadable, QStringList{QStringLiteral(".")});
    QCOMPARE(census.files, qint64(0));
}

void TestFolderCensus::deepAndWideTrees() {
    // Deeper than a stack of recursive calls would like, and wider than the descriptors the
    // process may hold: folders still to read must not each keep one open.
    QTemporaryDir dir;
    QString deep = dir.path();
    for (int i = 0; i < 200; ++i)
        deep += QStringLiteral("/d");
    QVERIFY(QDir().mkpath(deep));
    QVERIFY(Write(deep + "/bottom", 1));
    constexpr int kWide = 300;
    for (int i = 0; i < kWide; ++i)
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("w%1").arg(i))));

    platform::FolderCensus census;
    {
        FewDescriptors few(64);
        census = platform::TakeFolderCensus(dir.path());
    }
    QCOMPARE(census.folders, qint64(200 + kWide));
    QCOMPARE(census.files, qint64(1));
    QVERIFY(census.unreadable.isEmpty());
}

QTEST_GUILESS_MAIN(TestFolderCensus)
#include "tst_folder_census.moc"
