// SPDX-License-Identifier: GPL-3.0-or-later
// The folder as the verifier compares archives with it: every entry by type, links as links, and
// each file's bytes hashed whole, also past the read block.
#include "verify_fixture.h"

#include "remove_tree.h"

#include "verify/folder_snapshot.h"

#include "platform/cancel_token.h"

#include <QTemporaryDir>
#include <QTest>

#include <xxhash.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Takes a FolderSnapshot of trees built on disk and compares its entries, link targets, sizes and
// hashes with what was written there. Qt Test calls the private slots in the order of their
// declaration, and each makes its own temporary folder and snapshot, so no state passes between
// them. Two slots check a full reading, the other two a Take that returns false and leaves no
// entries. A failed check returns from its slot at once, so later lines can build on earlier ones.
class TestFolderSnapshot : public QObject {
    Q_OBJECT
private slots:
    void describesEveryEntry();
    void keepsNamesAsBytes();
    void aFolderThatCannotBeRead();
    void aStopEndsTheReading();
};

void TestFolderSnapshot::describesEveryEntry() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("data"));
    QVERIFY(MakeVerifyTree(folder));
    const QByteArray large = Noise(3 * (1 << 20) + 123, 11); // several read blocks and a rest
    QVERIFY(WriteBytes(folder + QStringLiteral("/large.bin"), large));

    FolderSnapshot snapshot;
    // The trailing slash must not change the result: folderName() is still the last part of the
    // path, not empty.
    QVERIFY(snapshot.Take(folder + u'/'));
    QCOMPARE(snapshot.folderName(), QByteArray("data"));
    QVERIFY(snapshot.unreadable().isEmpty());
    // Byte order puts sub/deep before sublink, as the slash (0x2F) sorts below the letter l
    // (0x6C), and the Japanese names last, as their UTF-8 bytes lie above 0x7F.
    QList<QByteArray> names;
    for (const FolderSnapshot::Entry& entry : snapshot.entries())
        names << snapshot.name(entry).toByteArray();
    // The folder link is not followed: nothing below it. The entries are in the order of their
    // names' bytes.
    QCOMPARE(names, (QList<QByteArray>{".hidden", "empty", "large.bin", "link", "noise.bin", "sub",
                                       "sub/deep", "sub/deep/file.txt", "sublink", "text.txt",
                                       QStringLiteral("日本語").toUtf8(),
                                       QStringLiteral("日本語/ガイド.txt").toUtf8()}));
    // find() gives a pointer; the list of names compared above has shown that these entries exist
    // before it is dereferenced.
    QCOMPARE(snapshot.find("empty")->type, FolderSnapshot::Type::Folder);
    QCOMPARE(snapshot.find("sublink")->type, FolderSnapshot::Type::Symlink);
    QCOMPARE(snapshot.linkTarget(*snapshot.find("sublink")), QByteArrayView("sub"));
    QCOMPARE(snapshot.linkTarget(*snapshot.find("link")), QByteArrayView("text.txt"));
    // Only a whole name is found, not the beginning of one: sub/deep/file.txt exists.
    QVERIFY(!snapshot.find("sub/deep/file"));

    const FolderSnapshot::Entry& file = *snapshot.find("large.bin");
    QCOMPARE(file.type, FolderSnapshot::Type::File);
    QVERIFY(file.hashed);
    QCOMPARE(file.size, qint64(large.size()));
    // One call over the buffer in memory gives the reference; a block dropped, repeated or taken
    // out of order would give the snapshot another hash.
    const XXH128_hash_t whole = XXH3_128bits(large.constData(), std::size_t(large.size()));
    QCOMPARE(file.hash.low, quint64(whole.low64));
    QCOMPARE(file.hash.high, quint64(whole.high64));
    QVERIFY(!(snapshot.find("noise.bin")->hash == file.hash));
    // Six terms for the six files: 3145851 + 7 + 13 + 5 + 300000 + 260000 = 3705876. Folders and
    // link targets add nothing.
    QCOMPARE(snapshot.fileBytes(), qint64(large.size() + 7 + 13 + 5 + 300000 + 13 * 20000));
}

void TestFolderSnapshot::keepsNamesAsBytes() {
    // Names that are not UTF-8 stay apart, each with its own bytes, and a folder so named is read.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.filePath(QStringLiteral("data")));
    // Declared after dir, so it is destroyed before dir is.
    const RemovesTree cleanup(QFile::encodeName(dir.path()));
    QVERIFY(mkdir(folder.constData(), 0755) == 0);
    // Plain system calls take the name's bytes as they are, where a QString could not carry a byte
    // that is not UTF-8. The descriptor is closed even after a short write, and that still counts
    // as a failure.
    const auto put = [&](const QByteArray& name, const QByteArray& bytes) {
        const int fd =
            open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const bool written =
            fd >= 0 && write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        return fd >= 0 && close(fd) == 0 && written;
    };
    QVERIFY(put("caf\xe8.txt", "e8"));
    QVERIFY(put("caf\xe9.txt", "e9"));
    QVERIFY(mkdir((folder + "/inner\xff").constData(), 0755) == 0);
    QVERIFY(put("inner\xff/x.txt", "inner"));
    QVERIFY(symlink("caf\xe8.txt", (folder + "/link").constData()) == 0);

    FolderSnapshot snapshot;
    QVERIFY(snapshot.Take(QFile::decodeName(folder)));
    QVERIFY(snapshot.unreadable().isEmpty());
    QCOMPARE(snapshot.entries().size(), std::size_t(5));
    const FolderSnapshot::Entry* e8 = snapshot.find("caf\xe8.txt");
    const FolderSnapshot::Entry* e9 = snapshot.find("caf\xe9.txt");
    QVERIFY(e8 && e9 && e8 != e9);
    // Both files hold two bytes, so their sizes cannot tell them apart; the differing hashes show
    // that each name led to its own file.
    QVERIFY(e8->hashed && e9->hashed && !(e8->hash == e9->hash));
    QCOMPARE(snapshot.find("inner\xff")->type, FolderSnapshot::Type::Folder);
    QCOMPARE(snapshot.find("inner\xff/x.txt")->size, qint64(5));
    QCOMPARE(snapshot.linkTarget(*snapshot.find("link")), QByteArrayView("caf\xe8.txt"));
    // 2 + 2 + 5 = 9: the link to a two-byte file is not counted as a second copy of it.
    QCOMPARE(snapshot.fileBytes(), qint64(2 + 2 + 5));
}

void TestFolderSnapshot::aFolderThatCannotBeRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FolderSnapshot snapshot;
    // The path is never created, so Take itself fails, and its message has to name the folder.
    QVERIFY(!snapshot.Take(dir.filePath(QStringLiteral("gone"))));
    QVERIFY(snapshot.errorString().contains(QStringLiteral("gone")));
    QVERIFY(snapshot.entries().empty());
}

void TestFolderSnapshot::aStopEndsTheReading() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("data"));
    QVERIFY(MakeVerifyTree(folder));
    platform::CancelToken cancel;
    // Cancelled before Take starts, so the outcome does not hang on timing; the tree itself is
    // complete, which leaves the token as the reason for the failure.
    cancel.Cancel();
    FolderSnapshot snapshot;
    QVERIFY(!snapshot.Take(folder, &cancel));
    QCOMPARE(snapshot.errorString(), QStringLiteral("cancelled"));
    QVERIFY(snapshot.entries().empty());
    QCOMPARE(snapshot.fileBytes(), 0);
}

QTEST_GUILESS_MAIN(TestFolderSnapshot)
#include "tst_folder_snapshot.moc"
