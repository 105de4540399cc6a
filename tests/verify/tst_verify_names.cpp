// SPDX-License-Identifier: GPL-3.0-or-later
// Names against ground truth: a folder with decomposed (NFD) names, names that are not UTF-8 (a
// file pair and a folder), a backslash in a name, names too long for ustar, links to such names
// and a dangling link is archived by each real archiver, extracted again by its own tool and
// compared byte for byte; the verifier's verdict must be what that extraction shows.
#include "verify_fixture.h"

#include "remove_tree.h"

#include "verify/archive_verifier.h"
#include "verify/folder_snapshot.h"

#include "platform/shown_name.h"

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What an entry of a tree is, for a byte-for-byte comparison: its type and bytes or link target.
struct Item {
    char type = '?'; // 'f', 'd', 'l'
    QByteArray bytes;
    friend bool operator==(const Item&, const Item&) = default;
};

QByteArray FileBytes(const QByteArray& path) {
    QByteArray bytes;
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(unreadable)";
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    close(fd);
    return bytes;
}

// Every entry below root by the bytes of its relative name, links not followed.
void Walk(const QByteArray& root, const QByteArray& relative, QMap<QByteArray, Item>& tree) {
    DIR* dir = opendir((relative.isEmpty() ? root : root + '/' + relative).constData());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = relative.isEmpty() ? name : relative + '/' + name;
        const QByteArray full = root + '/' + path;
        struct stat info;
        if (lstat(full.constData(), &info) != 0)
            continue;
        Item item;
        if (S_ISLNK(info.st_mode)) {
            char target[4096];
            const ssize_t n = readlink(full.constData(), target, sizeof target);
            item = {'l', QByteArray(target, int(qMax<ssize_t>(n, 0)))};
        } else if (S_ISDIR(info.st_mode)) {
            item.type = 'd';
            Walk(root, path, tree);
        } else {
            item = {'f', FileBytes(full)};
        }
        tree.insert(path, item);
    }
    closedir(dir);
}

QMap<QByteArray, Item> Tree(const QByteArray& root) {
    QMap<QByteArray, Item> tree;
    Walk(root, QByteArray(), tree);
    return tree;
}

// What an extraction lost, added or changed, as the verifier words it.
QStringList TreeDifferences(const QMap<QByteArray, Item>& folder,
                            const QMap<QByteArray, Item>& extracted) {
    QStringList differences;
    for (auto it = folder.begin(); it != folder.end(); ++it) {
        const auto found = extracted.constFind(it.key());
        if (found == extracted.cend())
            differences << QStringLiteral("missing ") + platform::ShownName(it.key());
        else if (!(*found == *it))
            differences << QStringLiteral("changed ") + platform::ShownName(it.key());
    }
    for (auto it = extracted.begin(); it != extracted.end(); ++it)
        if (!folder.contains(it.key()))
            differences << QStringLiteral("extra ") + platform::ShownName(it.key());
    differences.sort();
    return differences;
}

QStringList VerifierDifferences(const Verification& verification) {
    static const char* const kinds[] = {"missing", "extra",   "changed",
                                        "changed", "changed", "name_changed"};
    QStringList differences;
    for (const Verification::Difference& difference : verification.differences)
        differences << QLatin1String(kinds[int(difference.kind)]) + u' ' + difference.path;
    differences.sort();
    return differences;
}

// Runs a shell line in a folder with ARCHIVE set; empty when it ended with 0, else what it said.
QString RunShell(const QString& folder, const QString& line, const QString& archive) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ARCHIVE"), archive);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("bash"), {QStringLiteral("-c"), line});
    if (!process.waitForFinished(120000))
        return QStringLiteral("did not end: ") + line;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return line + QStringLiteral(": ") +
               QString::fromLocal8Bit(process.readAllStandardError() +
                                      process.readAllStandardOutput());
    return QString();
}

QString Outcome(const Verification& verification) {
    switch (verification.result) {
    case Verification::Result::NotChecked:
        return QStringLiteral("NotChecked");
    case Verification::Result::Match:
        return QStringLiteral("Match");
    case Verification::Result::Differs:
        return QStringLiteral("Differs");
    case Verification::Result::Unsupported:
        return QStringLiteral("Unsupported: ") + verification.reason;
    case Verification::Result::Error:
        return QStringLiteral("Error: ") + verification.reason;
    }
    return QString();
}

} // namespace

class TestVerifyNames : public QObject {
    Q_OBJECT
private slots:
    void agreesWithTheArchiversOwnExtraction_data();
    void agreesWithTheArchiversOwnExtraction();
};

void TestVerifyNames::agreesWithTheArchiversOwnExtraction_data() {
    QTest::addColumn<QString>("archive");   // its name beside the folder
    QTest::addColumn<QString>("create");    // run in the folder
    QTest::addColumn<QString>("extract");   // run in an empty folder
    QTest::addColumn<QStringList>("truth"); // what that extraction differs in, as found by running
    QTest::addColumn<bool>("normalised");   // the verifier had to compare names normalised

    const QString gnuTarX = QStringLiteral("tar -xf \"$ARCHIVE\"");
    const QString sevenZipX = QStringLiteral("7z x -snl -bd \"$ARCHIVE\" >/dev/null");
    const QString longFolder = platform::ShownName(kLongFolder);
    QTest::newRow("tar, GNU format")
        << "x.tar"
        << "tar --format=gnu -cf \"$ARCHIVE\" ." << gnuTarX << QStringList() << false;
    QTest::newRow("tar, pax format")
        << "x.tar"
        << "tar --format=pax -cf \"$ARCHIVE\" ." << gnuTarX << QStringList() << false;
    QTest::newRow("tar.gz, pax format")
        << "x.tar.gz"
        << "tar --format=pax -czf \"$ARCHIVE\" ." << gnuTarX << QStringList() << false;
    // ustar cannot hold a name of more than 100 bytes without a slash to split it at: tar leaves
    // such entries out and says so with exit 2.
    QTest::newRow("tar, ustar format, too long names left out")
        << "x.tar"
        << "tar --format=ustar -cf \"$ARCHIVE\" . 2>/dev/null || [ $? -eq 2 ]" << gnuTarX
        << QStringList{"missing " + QString::fromLatin1(kLongFile), "missing " + longFolder,
                       "missing " + longFolder + "/in.txt"}
        << false;
    QTest::newRow("tar without one of two names that only differ in a byte not UTF-8")
        << "x.tar"
        << "tar --format=gnu -cf \"$ARCHIVE\" --exclude=$'caf\\xe9.txt' ." << gnuTarX
        << QStringList{"missing caf\\xe9.txt"} << false;
    // tar -h follows the links: a dangling one it cannot follow is left out (exit 1), the others
    // are stored as the files they lead to.
    QTest::newRow("tar -h, a dangling link left out")
        << "x.tar"
        << "tar --format=gnu -chf \"$ARCHIVE\" . 2>/dev/null || [ $? -eq 1 ]" << gnuTarX
        << QStringList{"changed link-bytes", "changed link-nfd", "missing dangling"} << false;
    // bsdtar's own extraction normalises the names it writes (libarchive does), GNU tar's does not.
    QTest::newRow("tar by bsdtar, restricted pax")
        << "x.tar"
        << "bsdtar -cf \"$ARCHIVE\" . 2>/dev/null" << gnuTarX << QStringList() << false;
    // unzip 6.0 drops every 0xFF byte from a name as it extracts (its own fault: the archive holds
    // the byte, 7z x writes it), so unzip's row leaves that folder out of the archive.
    QTest::newRow("zip, extracted by 7z")
        << "x.zip"
        << "zip -r -q -y \"$ARCHIVE\" ." << sevenZipX << QStringList() << false;
    QTest::newRow("zip without a folder, extracted by unzip")
        << "x.zip"
        << "zip -r -q -y \"$ARCHIVE\" . -x $'inner\\xff*'"
        << "unzip -q \"$ARCHIVE\"" << QStringList{"missing inner\\xff", "missing inner\\xff/x.txt"}
        << false;
    QTest::newRow("zip by 7z, UTF-8 names flagged")
        << "x.zip"
        << "7z a -bd -tzip \"$ARCHIVE\" . >/dev/null" << sevenZipX << QStringList() << false;
    QTest::newRow("zip by bsdtar, every name flagged UTF-8")
        << "x.zip"
        << "bsdtar --format zip -cf \"$ARCHIVE\" . 2>/dev/null" << sevenZipX << QStringList()
        << false;
    QTest::newRow("7z") << "x.7z"
                        << "7z a -bd -snl \"$ARCHIVE\" . >/dev/null" << sevenZipX << QStringList()
                        << true;
    QTest::newRow("cpio, newc by bsdtar") << "x.cpio"
                                          << "bsdtar --format newc -cf \"$ARCHIVE\" . 2>/dev/null"
                                          << "bsdtar -xf \"$ARCHIVE\"" << QStringList() << false;
}

void TestVerifyNames::agreesWithTheArchiversOwnExtraction() {
    QFETCH(QString, archive);
    QFETCH(QString, create);
    QFETCH(QString, extract);
    QFETCH(QStringList, truth);
    QFETCH(bool, normalised);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const RemovesTree cleanup(QFile::encodeName(dir.path()));
    const QString folder = dir.filePath(QStringLiteral("data"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString archivePath = dir.filePath(archive);
    QVERIFY(MakeNamesTree(QFile::encodeName(folder)));
    QVERIFY(QDir().mkpath(out));

    QString failure = RunShell(folder, create, archivePath);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = RunShell(out, extract, archivePath);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList extracted =
        TreeDifferences(Tree(QFile::encodeName(folder)), Tree(QFile::encodeName(out)));
    QCOMPARE(extracted, truth);

    FolderSnapshot snapshot;
    QVERIFY(snapshot.Take(folder));
    const Verification verification = ArchiveVerifier().Verify(archivePath, snapshot);
    QCOMPARE(Outcome(verification), QString(extracted.isEmpty() ? "Match" : "Differs"));
    QCOMPARE(VerifierDifferences(verification), extracted);
    QCOMPARE(verification.differenceCount, extracted.size());
    QCOMPARE(verification.namesNormalised, normalised);
}

QTEST_GUILESS_MAIN(TestVerifyNames)
#include "tst_verify_names.moc"
