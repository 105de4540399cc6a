// SPDX-License-Identifier: GPL-3.0-or-later
// Counting the dropped folder: links are never followed, what cannot be read is named.
#include "platform/folder_census.h"
#include "platform/shown_name.h"

#include "remove_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds folder trees of known make-up in temporary directories, takes a census of them and
// compares counts, sizes and unreadable names with what went in. Two helpers write the files, by
// Qt path or by raw bytes, and a scoped descriptor limit both provokes a failed read and shows
// that the walk keeps few folders open. The display of names is tested apart, by a table that
// pairs raw bytes with the text ShownName must give. The tests share no state, so their order does
// not matter.
bool Write(const QString& path, qsizetype bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, 'x')) == bytes;
}

// A file by the bytes of its name, which need not be UTF-8.
bool WriteAt(const QByteArray& path, qsizetype bytes) {
    // A QString path goes through Qt's name encoding, which cannot carry a lone \xe8 byte; open()
    // takes the bytes as they stand.
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const QByteArray data(bytes, 'x');
    const bool written = fd >= 0 && write(fd, data.constData(), size_t(bytes)) == bytes;
    // close() stands before written in the chain so that the descriptor is given back even after a
    // short write; the check of fd in front keeps -1 away from close().
    return fd >= 0 && close(fd) == 0 && written;
}

// Lowers the process's descriptor limit for its scope.
class FewDescriptors {
public:
    explicit FewDescriptors(rlim_t count) {
        getrlimit(RLIMIT_NOFILE, &m_before);
        rlimit few = m_before;
        // The hard limit stays as it was, so the destructor can raise the soft one again without
        // privileges. Descriptors already open stay open; new ones must be numbered below count.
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
    void namesThatAreNotUtf8();
    void sparseFiles();
    void shownName_data();
    void shownName();
};

void TestFolderCensus::counts() {
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir().mkpath(root + "/sub dir/深い/empty"));
    QVERIFY(Write(root + "/a.bin", 1000));
    QVERIFY(Write(root + "/.hidden", 7));
    QVERIFY(Write(root + "/sub dir/メモ.txt", 0));
    QVERIFY(Write(root + "/sub dir/深い/b", 123456));
    // A FIFO is neither file, folder nor link, so it lands in others. Opening one to read can
    // block for want of a writer.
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
    // Following either outside link would add 50000 bytes to the 10 expected.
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
        // Takes descriptors until no number below 64 is free; closing the last one afterwards
        // leaves a single slot for the census.
        for (int fd; (fd = dup(0)) >= 0;)
            held << fd;
        close(held.takeLast());
        census = platform::TakeFolderCensus(dir.path());
        // Given back before the checks, since a failing QVERIFY or QCOMPARE returns from the test
        // at once and would leave them taken.
        for (int fd : held)
            close(fd);
    }
    QVERIFY(census.readable);
    // "." is the counted folder itself. Here it could be opened but not listed, so readable holds
    // and "f" goes uncounted; in missingFolder the entry is the same but readable is false.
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
        // 64 lies below both the depth of 200 and the width of 300, so a walk that held a
        // descriptor per level or per waiting folder would run out and report unreadable entries.
        FewDescriptors few(64);
        census = platform::TakeFolderCensus(dir.path());
    }
    QCOMPARE(census.folders, qint64(200 + kWide));
    QCOMPARE(census.files, qint64(1));
    QVERIFY(census.unreadable.isEmpty());
}

void TestFolderCensus::namesThatAreNotUtf8() {
    // Two names that differ in a byte that is not UTF-8, and a folder whose name is not UTF-8:
    // every entry is read by the bytes the folder lists.
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    const RemovesTree cleanup(root);
    // Decoded to a QString, \xe8 and \xe9 would both become the replacement character, and the two
    // names would look the same.
    QVERIFY(WriteAt(root + "/caf\xe8.txt", 3));
    QVERIFY(WriteAt(root + "/caf\xe9.txt", 4));
    QCOMPARE(mkdir((root + "/inner\xff").constData(), 0755), 0);
    QVERIFY(WriteAt(root + "/inner\xff/x.bin", 50));
    QCOMPARE(mkdir((root + "/inner\xff/deeper\xfe").constData(), 0755), 0);
    QVERIFY(WriteAt(root + "/inner\xff/deeper\xfe/y.bin", 500));

    QList<QByteArray> paths;
    const platform::FolderCensus census = platform::TakeFolderCensus(
        dir.path(), [&](const platform::CensusEntry& entry) { paths << entry.path; });
    QVERIFY(census.unreadable.isEmpty());
    QCOMPARE(census.files, qint64(4));
    QCOMPARE(census.bytes, qint64(3 + 4 + 50 + 500));
    QCOMPARE(census.folders, qint64(2));
    // The order in which a folder lists its entries is not defined. Sorted by byte, a folder
    // precedes its contents, because its path is their prefix.
    std::sort(paths.begin(), paths.end());
    QCOMPARE(paths,
             (QList<QByteArray>{"caf\xe8.txt", "caf\xe9.txt", "inner\xff", "inner\xff/deeper\xfe",
                                "inner\xff/deeper\xfe/y.bin", "inner\xff/x.bin"}));
}

void TestFolderCensus::sparseFiles() {
    // Sparse files count at their length, and the census says how many there are and how much
    // of the disk they take.
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(Write(root + "/dense", 100000));
    QFile hole(root + "/hole only");
    // 3 GiB is more than a signed 32-bit integer holds, so a size squeezed into one would show.
    // The LL suffix keeps the shift itself from overflowing.
    QVERIFY(hole.open(QIODevice::WriteOnly) && hole.resize(3LL << 30));
    hole.close();
    QFile tail(root + "/data then hole");
    QVERIFY(tail.open(QIODevice::WriteOnly) && tail.write(QByteArray(8192, 'd')) == 8192 &&
            tail.resize(64 << 20));
    tail.close();
    struct stat info;
    QCOMPARE(stat(QFile::encodeName(root + "/data then hole").constData(), &info), 0);
    const qint64 tailAllocated = qint64(info.st_blocks) * 512;
    // Guards the premise: on a file system that fills holes with real blocks the test stops here,
    // not at a puzzling census figure.
    QVERIFY(tailAllocated >= 8192 && tailAllocated < (64 << 20));

    const platform::FolderCensus census = platform::TakeFolderCensus(root);
    QCOMPARE(census.files, qint64(3));
    QCOMPARE(census.bytes, qint64(100000) + (3LL << 30) + (64 << 20));
    QCOMPARE(census.sparseFiles, qint64(2));
    // "dense" is not sparse and the file that is all hole takes no blocks, so the sum is that of
    // "data then hole" alone.
    QCOMPARE(census.allocatedBytes, tailAllocated);
}

// The rule behind the rows: valid UTF-8 stays, other bytes and control characters become \x with
// two lowercase hex digits, and a backslash is doubled so that an escape cannot be confused with
// text.
void TestFolderCensus::shownName_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ASCII") << QByteArray("sub dir/a.txt") << "sub dir/a.txt";
    QTest::newRow("UTF-8, composed and not")
        << QStringLiteral("写真/cafe\u0301.jpg").toUtf8() << QStringLiteral("写真/cafe\u0301.jpg");
    QTest::newRow("four-byte UTF-8") << QByteArray("\xf0\x9f\x93\x81") << "📁";
    QTest::newRow("Latin-1 bytes") << QByteArray("caf\xe8.txt") << "caf\\xe8.txt";
    QTest::newRow("a folder not UTF-8") << QByteArray("inner\xff/x") << "inner\\xff/x";
    QTest::newRow("CP932") << QByteArray("\x93\xfa\x96\x7b") << "\\x93\\xfa\\x96{";
    QTest::newRow("cut short at the end") << QByteArray("a\xe3\x81") << "a\\xe3\\x81";
    // C0 AF spells "/" in two bytes where one is enough; decoding it would show a separator the
    // path does not have.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << "\\xc0\\xaf";
    QTest::newRow("an encoded surrogate") << QByteArray("\xed\xa0\x80") << "\\xed\\xa0\\x80";
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << "\\xf4\\x90\\x80\\x80";
    QTest::newRow("a backslash") << QByteArray("back\\slash") << "back\\\\slash";
    QTest::newRow("backslash and x as text, not a byte")
        << QByteArray("caf\\xe8.txt") << "caf\\\\xe8.txt";
    // C2 85 is valid UTF-8 for U+0085, a control character, so both its bytes are escaped. Escapes
    // have two digits: in \x0ab the b is text.
    QTest::newRow("control characters")
        << QByteArray("a\nb\tc\x7f\xc2\x85") << "a\\x0ab\\x09c\\x7f\\xc2\\x85";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestFolderCensus::shownName() {
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QCOMPARE(platform::ShownName(name), shown);
}

QTEST_GUILESS_MAIN(TestFolderCensus)
#include "tst_folder_census.moc"
