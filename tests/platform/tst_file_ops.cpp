// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_ops.h"
#include "platform/folder_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::MoveResult;

Q_DECLARE_METATYPE(platform::MoveResult)

namespace {

// Creates the file or empties an existing one. False when it cannot be opened, for example because
// its folder is missing, or when fewer bytes are taken than given.
bool WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Gives empty bytes for a missing file, a folder and an empty file alike, so a comparison through
// it cannot tell these apart.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One change to the folder at `folder`, as a process of this machine makes it; `elsewhere` is a
// folder on the same file system.
bool Change(const QString& change, const QString& folder, const QString& elsewhere) {
    const QString in = folder + u'/';
    // The system's rename replaces an existing target, which QFile::rename refuses to do and
    // "renamed over another" depends on.
    const auto renamed = [](const QString& from, const QString& to) {
        return std::rename(QFile::encodeName(from), QFile::encodeName(to)) == 0;
    };
    if (change == "file made")
        return WriteFile(in + "new.txt", "n");
    if (change == "folder made")
        return QDir().mkdir(in + "new");
    if (change == "link made")
        return QFile::link(in + "nowhere", in + "link");
    if (change == "hard link made")
        return link(QFile::encodeName(in + "a.txt"), QFile::encodeName(in + "hard.txt")) == 0;
    if (change == "file removed")
        return QFile::remove(in + "a.txt");
    if (change == "renamed inside")
        return renamed(in + "a.txt", in + "b.txt");
    // Two names become one: a.txt goes and .hidden stays, now with the content of a.txt.
    if (change == "renamed over another")
        return renamed(in + "a.txt", in + ".hidden");
    // The names end as they began, yet the table expects MayHaveChanged to be true: it answers for
    // what happened in the folder, not for a difference in the result.
    if (change == "made and removed")
        return WriteFile(in + "new.txt", "n") && QFile::remove(in + "new.txt");
    if (change == "many made") { // more events than one reading of them takes
        for (int i = 0; i < 500; ++i)
            if (!WriteFile(in + QString::number(i) + ".txt", "m"))
                return false;
        return true;
    }
    if (change == "moved out")
        return renamed(in + "a.txt", elsewhere + "/a.txt");
    // The file is written elsewhere first, so the folder sees only the arrival by rename and no
    // file being created.
    if (change == "moved in")
        return WriteFile(elsewhere + "/c.txt", "c") && renamed(elsewhere + "/c.txt", in + "c.txt");
    if (change == "folder removed")
        return QDir(folder).removeRecursively();
    // The old folder lives on under elsewhere, so a watch on it stays valid but no longer belongs
    // to this path.
    if (change == "another folder in its place") // the same names, but not the same folder
        return renamed(folder, elsewhere + "/old") && QDir().mkpath(in + "sub") &&
               WriteFile(in + "a.txt", "a") && WriteFile(in + ".hidden", "h");
    if (change == "folder above renamed") // no event reaches the folder's own watch
        return renamed(QFileInfo(folder).path(), elsewhere + "/above") && QDir().mkpath(folder);
    if (change == "file written")
        return WriteFile(in + "a.txt", "more");
    // Adds a name to sub, not to the folder itself, whose own entries stay a.txt, .hidden and sub.
    if (change == "file made deeper")
        return WriteFile(in + "sub/deeper.txt", "d");
    // A change name not handled above gives false, so a misspelled row fails instead of passing as
    // one that changes nothing.
    return change == "nothing";
}

} // namespace

class TestFileOps : public QObject {
    Q_OBJECT

private slots:
    void init();
    void removesLockedFoldersInLockedFolders();
    void pathExists_data();
    void pathExists();
    void fileLength_data();
    void fileLength();
    void moveNoReplace_data();
    void moveNoReplace();
    void folderNamesFollowChanges_data();
    void folderNamesFollowChanges();

private:
    // A fresh folder per test function holding: file.txt (5 bytes), empty.txt, .hidden, folder/,
    // dangling -> nowhere, to-file -> file.txt.
    std::unique_ptr<QTemporaryDir> m_dir;
    // An empty name stays empty instead of becoming the temporary folder's path, so the "empty
    // path" row really passes an empty path.
    QString At(const QString& name) const { return name.isEmpty() ? name : m_dir->filePath(name); }
};

// QtTest runs this before each row, so a file moved by one row is back in place for the next.
void TestFileOps::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(WriteFile(At("file.txt"), "hello"));
    QVERIFY(WriteFile(At("empty.txt"), ""));
    QVERIFY(WriteFile(At(".hidden"), "h"));
    QVERIFY(QDir().mkpath(At("folder")));
    // The first argument is the target, the second the link made. Nothing named nowhere is
    // created, so the link leads nowhere.
    QVERIFY(QFile::link(At("nowhere"), At("dangling")));
    QVERIFY(QFile::link(At("file.txt"), At("to-file")));
}

void TestFileOps::pathExists_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("file") << "file.txt" << true;
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("hidden file") << ".hidden" << true;
    // The link itself takes the name, so it counts as existing although following it finds
    // nothing.
    QTest::newRow("dangling link") << "dangling" << true;
    QTest::newRow("link to a file") << "to-file" << true;
    QTest::newRow("missing") << "missing.zip" << false;
    QTest::newRow("empty path") << "" << false;
}

void TestFileOps::pathExists() {
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QCOMPARE(platform::PathExists(At(name)), exists);
}

void TestFileOps::fileLength_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("length");
    QTest::newRow("file") << "file.txt" << qint64(5);
    QTest::newRow("empty file") << "empty.txt" << qint64(0);
    // The link is followed: 5 is the length of file.txt, not of the link.
    QTest::newRow("link to a file") << "to-file" << qint64(5);
    // 5 GiB and one byte, 5368709121, does not fit in 32 bits. The cast comes before the shift
    // because 5 << 30 would already overflow an int.
    QTest::newRow("over 4 GiB") << "big.bin" << (qint64(5) << 30) + 1;
    // -1 marks a path without a file length, which keeps it apart from the 0 of an empty file.
    QTest::newRow("folder") << "folder" << qint64(-1);
    QTest::newRow("dangling link") << "dangling" << qint64(-1);
    QTest::newRow("missing") << "missing.zip" << qint64(-1);
}

void TestFileOps::fileLength() {
    QFETCH(QString, name);
    QFETCH(qint64, length);
    if (name == "big.bin") { // sparse, so it costs no disk
        QFile big(At(name));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(length));
    }
    QCOMPARE(platform::FileLength(At(name)), length);
}

void TestFileOps::moveNoReplace_data() {
    QTest::addColumn<bool>("byLink");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<MoveResult>("result");
    // The eight cases run once for each way of moving, 16 rows in all, since both functions must
    // give the same results.
    for (bool byLink : {false, true}) {
        const char* how = byLink ? "link: " : "rename: ";
        auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(how + QString(name)));
        };
        row("moved") << byLink << "file.txt"
                     << "moved.txt" << MoveResult::Moved;
        row("into a folder") << byLink << "file.txt"
                             << "folder/file.txt" << MoveResult::Moved;
        row("onto a file") << byLink << "file.txt"
                           << "empty.txt" << MoveResult::DestinationExists;
        row("onto a hidden file") << byLink << "file.txt"
                                  << ".hidden" << MoveResult::DestinationExists;
        row("onto a folder") << byLink << "file.txt"
                             << "folder" << MoveResult::DestinationExists;
        // A check that follows the link would find the name free, though the link occupies it.
        row("onto a dangling link") << byLink << "file.txt"
                                    << "dangling" << MoveResult::DestinationExists;
        // The system reports a missing source and a missing destination folder with the same
        // error, so the two rows from here on make sure that they are told apart.
        row("source missing") << byLink << "missing.zip"
                              << "moved.zip" << MoveResult::SourceMissing;
        row("destination folder missing") << byLink << "file.txt"
                                          << "no/such/x.txt" << MoveResult::Failed;
    }
}

// Whatever the outcome, nothing at the destination is ever replaced.
void TestFileOps::moveNoReplace() {
    QFETCH(bool, byLink);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(MoveResult, result);
    // Read before the move, to compare with afterwards. It is empty where the destination is a
    // folder, a dangling link or missing.
    const QByteArray destinationBefore = ReadAll(At(to));
    QString error;
    const MoveResult got = byLink ? platform::MoveByLinkNoReplace(At(from), At(to), &error)
                                  : platform::MoveNoReplace(At(from), At(to), &error);
    QCOMPARE(got, result);
    // The error text is set exactly when the move did not happen.
    QCOMPARE(error.isEmpty(), result == MoveResult::Moved);
    if (result == MoveResult::Moved) {
        QVERIFY(!platform::PathExists(At(from)));
        QCOMPARE(ReadAll(At(to)), QByteArray("hello"));
    } else {
        QCOMPARE(ReadAll(At(to)), destinationBefore);
        if (result != MoveResult::SourceMissing)
            QCOMPARE(ReadAll(At(from)), QByteArray("hello"));
    }
    // Needed beside the content comparison, which sees empty bytes both for the dangling link and
    // for nothing at all.
    QVERIFY(QFileInfo(At("dangling")).isSymLink());
}

void TestFileOps::folderNamesFollowChanges_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("namesChange");
    for (const char* change :
         {"file made", "folder made", "link made", "hard link made", "file removed",
          "renamed inside", "renamed over another", "made and removed", "many made", "moved out",
          "moved in", "folder removed", "another folder in its place", "folder above renamed"})
        QTest::newRow(change) << QString(change) << true;
    for (const char* change : {"file written", "file made deeper", "nothing"})
        QTest::newRow(change) << QString(change) << false;
}

// The names FolderNames keeps are what a reading of the folder gives, after any change; and a
// folder whose names did not change is not read again.
void TestFileOps::folderNamesFollowChanges() {
    QFETCH(QString, change);
    QFETCH(bool, namesChange);
    const QString folder = At("above/folder");
    const QString elsewhere = At("elsewhere");
    QVERIFY(QDir().mkpath(folder + "/sub") && QDir().mkpath(elsewhere));
    QVERIFY(WriteFile(folder + "/a.txt", "a") && WriteFile(folder + "/.hidden", "h"));
    platform::FolderNames names;
    // The first reading, which also starts the watch. Hidden files and folders count as names; the
    // entries . and .. do not.
    QCOMPARE(names.Current(folder), (QSet<QString>{"a.txt", ".hidden", "sub"}));
    QVERIFY(!names.MayHaveChanged(folder));

    QVERIFY(Change(change, folder, elsewhere));
    // Asked before Current(), because reading the folder again turns the answer back to false, as
    // the check further down expects.
    QCOMPARE(names.MayHaveChanged(folder), namesChange);
    QCOMPARE(names.Current(folder), platform::EntryNames(folder));
    // Read again, the folder is watched again, whichever folder the path now leads to.
    if (QFileInfo::exists(folder)) {
        QVERIFY(!names.MayHaveChanged(folder));
        // A second change shows that the watch moved along with the path. After "folder above
        // renamed", a watch still on the old folder would not notice later.txt, and Current()
        // would return a set without it.
        QVERIFY(WriteFile(folder + "/later.txt", "l"));
        QVERIFY(names.MayHaveChanged(folder));
        QCOMPARE(names.Current(folder), platform::EntryNames(folder));
    }
}

// A tree whose folders are locked (no permissions) inside one another, as an archiver's
// extraction may leave it, goes whole. Root enters every folder whatever its bits, so as root the
// removal runs as nobody, who owns the tree.
void TestFileOps::removesLockedFoldersInLockedFolders() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString top = dir.filePath(QStringLiteral("out"));
    // Listed from the outside in; the locking loop below relies on this order.
    const QStringList folders{top, top + QStringLiteral("/a"), top + QStringLiteral("/a/b"),
                              top + QStringLiteral("/a/b/c")};
    QVERIFY(QDir().mkpath(folders.last()));
    QFile file(folders.last() + QStringLiteral("/f"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    file.close();
    const bool root = geteuid() == 0;
    if (root) {
        // The temporary folder is open to its owner only, here root. Removing out from it takes
        // write and search permission on it, which the other user gets this way.
        QVERIFY(chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
        for (const QString& path : folders + QStringList{file.fileName()})
            QVERIFY(lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
    }
    // Deepest first, c, then b, then a: once a is locked, a user other than root can no longer
    // reach what lies in it. Index 0, the top folder, keeps its permissions.
    for (qsizetype i = folders.size() - 1; i >= 1; --i)
        QVERIFY(chmod(QFile::encodeName(folders[i]).constData(), 0) == 0);
    bool removed = false;
    if (root) {
        // Only the child gives up root, which a process cannot take back afterwards; the test
        // process keeps it for the remaining tests and for deleting the temporary folder.
        const pid_t child = fork();
        if (child == 0) {
            // The groups go before the user: after setuid the process no longer has the right to
            // change them.
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
            // _exit ends the child without running the exit handlers it inherited from the test
            // process. The code carries the result: 0 removed, 1 not removed, 2 could not change
            // user.
            _exit(platform::RemoveTree(top) ? 0 : 1);
        }
        int status = -1;
        // A failed fork gives -1, and waitpid(-1) would wait for any child, so child is tested
        // first.
        QVERIFY(child > 0 && waitpid(child, &status, 0) == child);
        // The exit code means something only if the child ended by itself; one killed by a signal
        // counts as not removed.
        removed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    } else {
        removed = platform::RemoveTree(top);
    }
    QVERIFY(removed);
    QVERIFY(!QFileInfo::exists(top));
}

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_file_ops.moc"
