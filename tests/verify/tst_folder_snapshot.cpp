// SPDX-License-Identifier: GPL-3.0-or-later
// The folder as the verifier compares archives with it: every entry by type, links as links, and
// each file's bytes hashed whole, also past the read block.
#include "verify_fixture.h"

#include "verify/folder_snapshot.h"

#include "platform/cancel_token.h"

#include <QTemporaryDir>
#include <QTest>

#include <xxhash.h>

class TestFolderSnapshot : public QObject {
    Q_OBJECT
private slots:
    void describesEveryEntry();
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
    QVERIFY(snapshot.Take(folder + u'/'));
    QCOMPARE(snapshot.folderName(), QStringLiteral("data"));
    QVERIFY(snapshot.unreadable().isEmpty());
    const QHash<QString, FolderSnapshot::Entry>& entries = snapshot.entries();
    QStringList names = entries.keys();
    names.sort();
    // The folder link is not followed: nothing below it.
    QCOMPARE(names, (QStringList{".hidden", "empty", "large.bin", "link", "noise.bin", "sub",
                                 "sub/deep", "sub/deep/file.txt", "sublink", "text.txt", "日本語",
                                 "日本語/ガイド.txt"}));
    QCOMPARE(entries["empty"].type, FolderSnapshot::Type::Folder);
    QCOMPARE(entries["sublink"].type, FolderSnapshot::Type::Symlink);
    QCOMPARE(entries["sublink"].linkTarget, QStringLiteral("sub"));
    QCOMPARE(entries["link"].linkTarget, QStringLiteral("text.txt"));

    const FolderSnapshot::Entry& file = entries["large.bin"];
    QCOMPARE(file.type, FolderSnapshot::Type::File);
    QVERIFY(file.hashed);
    QCOMPARE(file.size, qint64(large.size()));
    const XXH128_hash_t whole = XXH3_128bits(large.constData(), std::size_t(large.size()));
    QCOMPARE(file.hash.low, quint64(whole.low64));
    QCOMPARE(file.hash.high, quint64(whole.high64));
    QVERIFY(!(entries["noise.bin"].hash == file.hash));
    QCOMPARE(snapshot.fileBytes(), qint64(large.size() + 7 + 13 + 5 + 300000 + 13 * 20000));
}

void TestFolderSnapshot::aFolderThatCannotBeRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FolderSnapshot snapshot;
    QVERIFY(!snapshot.Take(dir.filePath(QStringLiteral("gone"))));
    QVERIFY(snapshot.errorString().contains(QStringLiteral("gone")));
    QVERIFY(snapshot.entries().isEmpty());
}

void TestFolderSnapshot::aStopEndsTheReading() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("data"));
    QVERIFY(MakeVerifyTree(folder));
    platform::CancelToken cancel;
    cancel.Cancel();
    FolderSnapshot snapshot;
    QVERIFY(!snapshot.Take(folder, &cancel));
    QCOMPARE(snapshot.errorString(), QStringLiteral("cancelled"));
    QVERIFY(snapshot.entries().isEmpty());
    QCOMPARE(snapshot.fileBytes(), 0);
}

QTEST_GUILESS_MAIN(TestFolderSnapshot)
#include "tst_folder_snapshot.moc"
