// SPDX-License-Identifier: GPL-3.0-or-later
// Archives made by the real archivers, read back and compared with the folder: what matches, what
// each kind of difference looks like, damaged, encrypted and unreadable archives, the time limit.
#include "verify_fixture.h"

#include "platform/cancel_token.h"
#include "platform/steady_clock.h"
#include "report/result_export.h"
#include "verify/archive_verifier.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>

namespace {

// Also the first part of each path when an archiver runs beside the folder, so the commands and
// m_folder have to use the same name.
const QString kFolderName = QStringLiteral("data");

// Gives each difference as its kind and path, such as "changed text.txt", in the order the
// verifier lists them; the expected lists in the data rows follow that order.
QStringList Texts(const Verification& verification) {
    QStringList texts;
    for (const Verification::Difference& difference : verification.differences)
        texts << DifferenceKindName(difference.kind) + u' ' + difference.path;
    return texts;
}

QString ResultName(Verification::Result result) {
    // There is no default, so that a compiler can warn when a result is added without a name here.
    switch (result) {
    case Verification::Result::NotChecked:
        return QStringLiteral("NotChecked");
    case Verification::Result::Match:
        return QStringLiteral("Match");
    case Verification::Result::Differs:
        return QStringLiteral("Differs");
    case Verification::Result::Unsupported:
        return QStringLiteral("Unsupported");
    case Verification::Result::Error:
        return QStringLiteral("Error");
    }
    return QString();
}

// The result with its reason, so that a failed comparison shows why.
QString Outcome(const Verification& verification) {
    // A verification stopped by its limit reads "Error: time limit". Comparing with the bare
    // "Match" or "Differs" therefore also checks that no reason was given.
    const QString name = ResultName(verification.result);
    return verification.reason.isEmpty() ? name : name + QStringLiteral(": ") + verification.reason;
}

// Takes bytes and not a QString, since one test uses a name that is not valid UTF-8 and could be
// altered on the way through a string.
bool Rename(const QByteArray& from, const QByteArray& to) {
    return std::rename(from.constData(), to.constData()) == 0;
}

} // namespace

// Nearly all tests take the same path: init() builds a fresh folder, Make() archives it, the test
// may then change the folder, and VerifyAgainstFolder() compares the archive with the folder as it
// is by then.
class TestArchiveVerifier : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void matchingArchives_data();
    void matchingArchives();
    void hardLinkedFiles_data();
    void hardLinkedFiles();
    void differingArchives_data();
    void differingArchives();
    void bareCompressedFile_data();
    void bareCompressedFile();
    void aFolderHoldingOneOfItsOwnName_data();
    void aFolderHoldingOneOfItsOwnName();
    void damagedArchives_data();
    void damagedArchives();
    void unsupportedArchives_data();
    void unsupportedArchives();
    void stoppedByTheTimeLimitOrACancel();
    void keepsTheFirstDifferencesAndCountsAll();

private:
    // Runs the archiver in the folder ("folder") or beside it ("parent").
    void Make(const QString& where, const QStringList& command);
    Verification VerifyAgainstFolder(const QString& archive, const QString& folder);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestArchiveVerifier::initTestCase() {
    // The thread's locale as a program gets it without setlocale: "C", where libarchive gives
    // no names for UTF-8 zip entries unless the verifier reads under UTF-8.
    std::setlocale(LC_ALL, "C");
}

void TestArchiveVerifier::init() {
    // Runs before each test and each data row. Replacing the pointer destroys the previous
    // directory and removes it from disk, so a changed folder or an old archive does not reach the
    // next row.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(kFolderName);
    QVERIFY(MakeVerifyTree(m_folder));
}

void TestArchiveVerifier::Make(const QString& where, const QStringList& command) {
    // RunArchiver's text is empty on success and otherwise becomes the failure's message. Any
    // place other than "folder" means the directory above it, where the archives are kept.
    const QString failure = RunArchiver(where == u"folder" ? m_folder : m_dir->path(), command);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The archive is a name within m_dir, while the folder is a full path. The snapshot is taken here,
// so what a test does to the folder after archiving counts as a difference.
Verification TestArchiveVerifier::VerifyAgainstFolder(const QString& archive,
                                                      const QString& folder) {
    FolderSnapshot snapshot;
    // QVERIFY leaves a function with a plain return, which one that returns a value cannot use, so
    // a failed snapshot ends the program instead.
    if (!snapshot.Take(folder))
        qFatal("snapshot: %s", qPrintable(snapshot.errorString()));
    return ArchiveVerifier().Verify(m_dir->filePath(archive), snapshot);
}

void TestArchiveVerifier::matchingArchives_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("archive");
    // The archive goes one level up, outside the folder being packed, or it could end up inside
    // itself. With -y zip stores links as links, which a full match needs.
    QTest::newRow("zip of .") << "folder" << QStringList{"zip", "-r", "-q", "-y", "../x.zip", "."}
                              << "x.zip";
    // Packed from the parent, each name starts with "data/"; packed as "." it does not. Both ways
    // have to match the same snapshot.
    QTest::newRow("zip of the folder")
        << "parent" << QStringList{"zip", "-r", "-q", "-y", "x.zip", kFolderName} << "x.zip";
    // -snl does for 7z what -y does for zip; tar keeps links without being told. -bd turns off the
    // progress display.
    QTest::newRow("7z of .") << "folder" << QStringList{"7z", "a", "-bd", "-snl", "../x.7z", "."}
                             << "x.7z";
    QTest::newRow("7z of the folder")
        << "parent" << QStringList{"7z", "a", "-bd", "-snl", "x.7z", kFolderName} << "x.7z";
    QTest::newRow("tar.gz of .") << "folder" << QStringList{"tar", "-czf", "../x.tar.gz", "."}
                                 << "x.tar.gz";
    QTest::newRow("tar.gz of the folder")
        << "parent" << QStringList{"tar", "-czf", "x.tar.gz", kFolderName} << "x.tar.gz";
    QTest::newRow("tar.xz of .") << "folder" << QStringList{"tar", "-cJf", "../x.tar.xz", "."}
                                 << "x.tar.xz";
    QTest::newRow("tar.zst of .") << "folder"
                                  << QStringList{"tar", "--zstd", "-cf", "../x.tar.zst", "."}
                                  << "x.tar.zst";
}

void TestArchiveVerifier::matchingArchives() {
    QFETCH(QString, where);
    QFETCH(QStringList, command);
    QFETCH(QString, archive);
    Make(where, command);
    FolderSnapshot snapshot;
    QVERIFY(snapshot.Take(m_folder));

    // uselocale with a zero argument changes nothing and returns the thread's current locale.
    // Reading archives may need a UTF-8 locale for a while, and the comparison after Verify checks
    // that the caller's own is back in place.
    const locale_t before = uselocale(locale_t(0));
    const Verification verification = ArchiveVerifier().Verify(m_dir->filePath(archive), snapshot);
    QCOMPARE(uselocale(locale_t(0)), before);

    QCOMPARE(Outcome(verification), QStringLiteral("Match"));
    // The difference lists are compared as texts, so that a failure shows which path was wrong.
    QCOMPARE(Texts(verification), QStringList());
    QCOMPARE(verification.differenceCount, 0);
    QVERIFY(verification.reason.isEmpty());
    QCOMPARE(verification.extractedBytes, snapshot.fileBytes()); // every file's bytes were read
    QVERIFY(verification.extractNs > 0);
    // Elapsed time must be above zero, but the CPU time spent on so small a folder may be counted
    // as zero.
    QVERIFY(verification.extractCpuUs >= 0);
}

// Two names of one file: tar keeps the bytes with the first name and links the second to it, cpio
// (newc) keeps them with the last name and gives the first none, zip and 7z store the bytes twice.
void TestArchiveVerifier::hardLinkedFiles_data() {
    QTest::addColumn<QStringList>("command"); // run in the folder
    QTest::addColumn<QString>("archive");
    QTest::newRow("tar") << QStringList{"tar", "-cf", "../x.tar", "."} << "x.tar";
    QTest::newRow("cpio newc") << QStringList{"bsdtar", "--format", "newc", "-cf", "../x.cpio", "."}
                               << "x.cpio";
    QTest::newRow("zip") << QStringList{"zip", "-r", "-q", "-y", "../x.zip", "."} << "x.zip";
    QTest::newRow("7z") << QStringList{"7z", "a", "-bd", "-snl", "../x.7z", "."} << "x.7z";
}

void TestArchiveVerifier::hardLinkedFiles() {
    QFETCH(QStringList, command);
    QFETCH(QString, archive);
    const QByteArray file = QFile::encodeName(m_folder + QStringLiteral("/sub/deep/file.txt"));
    // With these two, file.txt has three names in different folders, so an archiver comes upon
    // them at separate points of its walk. They have to exist before Make() runs.
    for (const char* name : {"/same.txt", "/sub/again.txt"})
        QVERIFY(link(file.constData(), (QFile::encodeName(m_folder) + name).constData()) == 0);
    Make(QStringLiteral("folder"), command);

    const Verification verification = VerifyAgainstFolder(archive, m_folder);
    // However the format spreads the bytes over the names, none of the three may show up as
    // changed or missing.
    QCOMPARE(Outcome(verification), QStringLiteral("Match"));
    QCOMPARE(Texts(verification), QStringList());
}

void TestArchiveVerifier::differingArchives_data() {
    QTest::addColumn<QStringList>("command"); // run in the folder
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("change"); // done to the folder around the archiving
    QTest::addColumn<QStringList>("differences");
    const QStringList zip{"zip", "-r", "-q", "-y", "../x.zip", "."};
    const QStringList tarGz{"tar", "-czf", "../x.tar.gz", "."};
    // The other rows build on these two commands by adding options, so each archive differs from a
    // matching one in a single respect.
    QTest::newRow("zip without the hidden file") << (zip + QStringList{"-x", ".*"}) << "x.zip"
                                                 << "" << QStringList{"missing .hidden"};
    // -D leaves out the entries for folders. A folder with files in it is still known from their
    // paths, so only the empty one is reported.
    QTest::newRow("zip without folder entries") << (zip + QStringList{"-D"}) << "x.zip"
                                                << "" << QStringList{"missing empty"};
    QTest::newRow("zip, a file changed since")
        << zip << "x.zip"
        << "change text.txt" << QStringList{"changed text.txt"};
    // Without -y zip stores what a link points to. Each link is reported once, under its own path,
    // with no further lines for what came in its place.
    QTest::newRow("zip that followed the links")
        << QStringList{"zip", "-r", "-q", "../x.zip", "."} << "x.zip"
        << "" << QStringList{"link_followed link", "link_followed sublink"};
    // The h in -chzf makes tar follow links, and the outcome has to be the same as with zip.
    QTest::newRow("tar.gz that followed the links")
        << QStringList{"tar", "-chzf", "../x.tar.gz", "."} << "x.tar.gz"
        << "" << QStringList{"link_followed link", "link_followed sublink"};
    // Only the link's target differs, and that has the same kind as changed file contents.
    QTest::newRow("7z, a link pointed elsewhere since")
        << QStringList{"7z", "a", "-bd", "-snl", "../x.7z", "."} << "x.7z"
        << "relink" << QStringList{"changed link"};
    // The archive still holds the file and the folder does not, so it is extra; its parent folders
    // remain and are not reported.
    QTest::newRow("tar.gz, a file removed since")
        << tarGz << "x.tar.gz"
        << "remove sub/deep/file.txt" << QStringList{"extra sub/deep/file.txt"};
    // One difference and not a missing file plus an extra one, given under the name the folder has
    // now.
    QTest::newRow("tar.gz, a file renamed since")
        << tarGz << "x.tar.gz"
        << "rename noise.bin" << QStringList{"name_changed moved.bin"};
    QTest::newRow("tar.gz, a file that became a folder")
        << tarGz << "x.tar.gz"
        << "file to folder" << QStringList{"type_changed text.txt"};
    QTest::newRow("tar.xz of a decomposed name")
        << QStringList{"tar", "-cJf", "../x.tar.xz", "."} << "x.tar.xz"
        << "decomposed name" << QStringList{"name_changed 日本語/ガイド.txt"};
    // Only the folder is reported: the file inside it, whose path differs merely through its
    // parent, adds no line of its own.
    QTest::newRow("tar.zst of a folder name in CP932")
        << QStringList{"tar", "--zstd", "-cf", "../x.tar.zst", "."} << "x.tar.zst"
        << "cp932 name" << QStringList{"name_changed 日本語"};
}

// Changes come in two kinds. The two name changes are made before archiving and undone after it,
// so the archive holds the unusual name and the folder the ordinary one; the others are made after
// archiving, so the archive holds the older state.
void TestArchiveVerifier::differingArchives() {
    QFETCH(QStringList, command);
    QFETCH(QString, archive);
    QFETCH(QString, change);
    QFETCH(QStringList, differences);
    const QByteArray japanese = QFile::encodeName(m_folder + QStringLiteral("/日本語"));
    const QByteArray composed = japanese + QStringLiteral("/ガイド.txt").toUtf8();
    // Form D splits a letter from its voicing mark, as ガ into カ and U+3099. The name looks the
    // same but has other bytes.
    const QByteArray decomposed =
        japanese + u'/' +
        QStringLiteral("ガイド.txt").normalized(QString::NormalizationForm_D).toUtf8();
    // Written as bytes because they are not valid UTF-8: 0x93 cannot start a character there.
    const QByteArray cp932 = QFile::encodeName(m_folder) + "/\x93\xfa\x96\x7b\x8c\xea";
    if (change == u"decomposed name")
        QVERIFY(Rename(composed, decomposed));
    if (change == u"cp932 name")
        QVERIFY(Rename(japanese, cp932));

    Make(QStringLiteral("folder"), command);

    // Has to be undone before the snapshot, or the folder and the archive would both have the same
    // unusual name and match.
    if (change == u"decomposed name")
        QVERIFY(Rename(decomposed, composed));
    if (change == u"cp932 name")
        QVERIFY(Rename(cp932, japanese));
    if (change == u"change text.txt")
        QVERIFY(WriteBytes(m_folder + QStringLiteral("/text.txt"), "other bytes"));
    // "remove " is 7 characters long; what follows is the path within the folder.
    if (change.startsWith(u"remove "))
        QVERIFY(QFile::remove(m_folder + u'/' + change.mid(7)));
    if (change == u"rename noise.bin")
        QVERIFY(QFile::rename(m_folder + QStringLiteral("/noise.bin"),
                              m_folder + QStringLiteral("/moved.bin")));
    if (change == u"file to folder") {
        // The file has to go first, since mkdir fails on a name that is taken.
        QVERIFY(QFile::remove(m_folder + QStringLiteral("/text.txt")));
        QVERIFY(QDir(m_folder).mkdir(QStringLiteral("text.txt")));
    }
    if (change == u"relink") {
        const QByteArray link = QFile::encodeName(m_folder + QStringLiteral("/link"));
        // symlink does not replace an existing name, so the old link is removed before the new one
        // is made.
        QVERIFY(unlink(link.constData()) == 0 && symlink("noise.bin", link.constData()) == 0);
    }

    const Verification verification = VerifyAgainstFolder(archive, m_folder);
    QCOMPARE(Outcome(verification), QStringLiteral("Differs"));
    QCOMPARE(Texts(verification), differences);
    // Equal sizes show that no difference was counted beyond those listed.
    QCOMPARE(verification.differenceCount, differences.size());
}

void TestArchiveVerifier::bareCompressedFile_data() {
    QTest::addColumn<QString>("compressor");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("changed");
    QTest::newRow("xz") << "xz"
                        << ".xz" << false;
    QTest::newRow("gzip") << "gzip"
                          << ".gz" << false;
    QTest::newRow("zstd") << "zstd"
                          << ".zst" << false;
    QTest::newRow("xz, the file changed since") << "xz"
                                                << ".xz" << true;
}

void TestArchiveVerifier::bareCompressedFile() {
    QFETCH(QString, compressor);
    QFETCH(QString, suffix);
    QFETCH(bool, changed);
    // A folder of its own beside the usual one, since a bare compressed file can match only a
    // folder with a single file in it.
    const QString folder = m_dir->filePath(QStringLiteral("single"));
    QVERIFY(QDir().mkpath(folder));
    // Hex text uses only sixteen different characters, so the compressors have something to
    // shorten.
    QVERIFY(WriteBytes(folder + QStringLiteral("/only.txt"), Noise(5000, 3).toHex()));
    const QString archive = QStringLiteral("only.txt") + suffix;
    // -c writes to standard output and leaves only.txt in place; without it the compressor would
    // delete the file the archive is compared with. The last argument is where that output goes,
    // outside the folder.
    const QString failure = RunArchiver(folder, {compressor, QStringLiteral("-c"), "only.txt"},
                                        m_dir->filePath(archive));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Changed only now, so the archive still holds the first contents.
    if (changed)
        QVERIFY(WriteBytes(folder + QStringLiteral("/only.txt"), "changed"));

    const Verification verification = VerifyAgainstFolder(archive, folder);
    QCOMPARE(Outcome(verification), QString(changed ? "Differs" : "Match"));
    QCOMPARE(Texts(verification), changed ? QStringList{"changed only.txt"} : QStringList());
}

// A folder that holds only a folder of its own name: zip of "." and tar from the parent give the
// same first names, and each must be read its own way.
void TestArchiveVerifier::aFolderHoldingOneOfItsOwnName_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("archive");
    QTest::newRow("zip of .") << "folder" << QStringList{"zip", "-r", "-q", "../x.zip", "."}
                              << "x.zip";
    // Both archives begin with "data/". In the zip that is the inner folder and "data/inner.txt"
    // comes next; in the tar it is the outer one, and the file is "data/data/inner.txt". Taking
    // off the first part would be wrong for the zip and is needed for the tar.
    QTest::newRow("tar of the folder")
        << "parent" << QStringList{"tar", "-cf", "x.tar", kFolderName} << "x.tar";
}

void TestArchiveVerifier::aFolderHoldingOneOfItsOwnName() {
    QFETCH(QString, where);
    QFETCH(QStringList, command);
    QFETCH(QString, archive);
    // Clears away the tree from init(), as the test needs a folder that holds nothing but its
    // namesake.
    QVERIFY(QDir(m_folder).removeRecursively());
    QVERIFY(QDir().mkpath(m_folder + u'/' + kFolderName));
    QVERIFY(WriteBytes(m_folder + u'/' + kFolderName + QStringLiteral("/inner.txt"), "inner"));
    Make(where, command);
    const Verification verification = VerifyAgainstFolder(archive, m_folder);
    QCOMPARE(Texts(verification), QStringList());
    QCOMPARE(Outcome(verification), QStringLiteral("Match"));
}

void TestArchiveVerifier::damagedArchives_data() {
    QTest::addColumn<QStringList>("command"); // run in the folder
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("damage");
    const QStringList zip{"zip", "-r", "-q", "-y", "../x.zip", "."};
    QTest::newRow("zip cut in half") << zip << "x.zip"
                                     << "truncate";
    QTest::newRow("tar.gz cut in half")
        << QStringList{"tar", "-czf", "../x.tar.gz", "."} << "x.tar.gz"
        << "truncate";
    QTest::newRow("7z with flipped bytes")
        << QStringList{"7z", "a", "-bd", "-snl", "../x.7z", "."} << "x.7z"
        << "flip";
    QTest::newRow("tar.xz with flipped bytes")
        << QStringList{"tar", "-cJf", "../x.tar.xz", "."} << "x.tar.xz"
        << "flip";
    QTest::newRow("zip with flipped bytes") << zip << "x.zip"
                                            << "flip";
    QTest::newRow("pax tar cut in half")
        << QStringList{"tar", "--format=pax", "-cf", "../x.tar", "."} << "x.tar"
        << "truncate";
    QTest::newRow("GNU tar with flipped bytes")
        << QStringList{"tar", "--format=gnu", "-cf", "../x.tar", "."} << "x.tar"
        << "flip";
    // No damage is done to this one: its bytes were never a zip, and only the name says so.
    QTest::newRow("random bytes named .zip")
        << QStringList{"cp", "noise.bin", "../x.zip"} << "x.zip"
        << "";
}

void TestArchiveVerifier::damagedArchives() {
    QFETCH(QStringList, command);
    QFETCH(QString, archive);
    QFETCH(QString, damage);
    Make(QStringLiteral("folder"), command);
    QFile file(m_dir->filePath(archive));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    if (damage == u"truncate")
        bytes.truncate(bytes.size() / 2);
    // Inverts every 997th byte in the middle third and leaves both ends alone, so the file still
    // starts like its format. In 3000 bytes that is the two at 1000 and 1997. Inverting, unlike
    // writing a random value, is sure to change the byte.
    if (damage == u"flip")
        for (qsizetype at = bytes.size() / 3; at < bytes.size() * 2 / 3; at += 997)
            bytes[at] = char(~bytes[at]);
    // After readAll the position is at the end, so it has to go back to 0, or the bytes would be
    // written behind a gap.
    QVERIFY(file.resize(0) && file.seek(0) && file.write(bytes) == bytes.size());
    file.close();

    const Verification verification = VerifyAgainstFolder(archive, m_folder);
    // Where the damage falls decides whether the archive breaks off or reads to the end with wrong
    // contents, so both results are accepted, but Match and Unsupported are not.
    QVERIFY2(verification.result == Verification::Result::Differs ||
                 verification.result == Verification::Result::Error,
             qPrintable(ResultName(verification.result) + u' ' + verification.reason));
    // An Error must say why, while Differs must not: there the differences are the explanation,
    // and the next check wants at least one.
    QCOMPARE(verification.reason.isEmpty(), verification.result == Verification::Result::Differs);
    QVERIFY(verification.result == Verification::Result::Error || verification.differenceCount > 0);
}

void TestArchiveVerifier::unsupportedArchives_data() {
    QTest::addColumn<QStringList>("command"); // run in the folder
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("reason"); // a word the reason holds
    QTest::newRow("encrypted zip")
        << QStringList{"zip", "-r", "-q", "-y", "-P", "secret", "../x.zip", "."} << "x.zip"
        << "encrypt";
    QTest::newRow("7z with encrypted data")
        << QStringList{"7z", "a", "-bd", "-snl", "-psecret", "../x.7z", "."} << "x.7z"
        << "encrypt";
    // -mhe=on encrypts the list of names as well, so this archive cannot even be listed, unlike
    // the one before. Both must give the same kind of reason.
    QTest::newRow("7z with encrypted names")
        << QStringList{"7z", "a", "-bd", "-snl", "-psecret", "-mhe=on", "../x.7z", "."} << "x.7z"
        << "encrypt";
    // -mx=0 stores without compressing, so the size that is split into volumes does not depend on
    // how well the data shrinks. The verifier is given the first volume.
    QTest::newRow("7z in volumes")
        << QStringList{"7z", "a", "-bd", "-snl", "-mx=0", "-v100k", "../x.7z", "."} << "x.7z.001"
        << "volume";
    // A plain text file under the name of an archive format, so no program for that format is
    // needed here.
    QTest::newRow("a format not read here")
        << QStringList{"cp", "text.txt", "../x.zpaq"} << "x.zpaq"
        << "format";
}

void TestArchiveVerifier::unsupportedArchives() {
    QFETCH(QStringList, command);
    QFETCH(QString, archive);
    QFETCH(QString, reason);
    Make(QStringLiteral("folder"), command);
    const Verification verification = VerifyAgainstFolder(archive, m_folder);
    QCOMPARE(ResultName(verification.result), QStringLiteral("Unsupported"));
    // Only one word of the reason is fixed, in any case, so its wording can change without
    // breaking the test.
    QVERIFY2(verification.reason.contains(reason, Qt::CaseInsensitive),
             qPrintable(verification.reason));
}

void TestArchiveVerifier::stoppedByTheTimeLimitOrACancel() {
    Make(QStringLiteral("folder"), {"tar", "-czf", "../x.tar.gz", "."});
    FolderSnapshot snapshot;
    QVERIFY(snapshot.Take(m_folder));
    const QString archive = m_dir->filePath(QStringLiteral("x.tar.gz"));

    // The limit is a point on the steady clock and not a duration. One nanosecond ago has passed
    // before the work begins, so the outcome does not depend on the machine's speed.
    const Verification late =
        ArchiveVerifier().Verify(archive, snapshot, platform::SteadyNowNs() - 1);
    QCOMPARE(ResultName(late.result), QStringLiteral("Error"));
    QCOMPARE(late.reason, QStringLiteral("time limit"));

    platform::CancelToken token;
    // Cancelled before Verify is called, so there is no race between the two. The verifier gets
    // only a pointer, and the token must live until the call is over.
    token.Cancel();
    const Verification cancelled = ArchiveVerifier(&token).Verify(archive, snapshot);
    QCOMPARE(ResultName(cancelled.result), QStringLiteral("Error"));
    QCOMPARE(cancelled.reason, QStringLiteral("cancelled"));
}

void TestArchiveVerifier::keepsTheFirstDifferencesAndCountsAll() {
    const QString folder = m_dir->filePath(QStringLiteral("many"));
    QVERIFY(QDir().mkpath(folder));
    // Measured from the limit itself, so that the test still goes 30 past it if the limit changes.
    const int files = ArchiveVerifier::kKeptDifferences + 30;
    // Five digits with leading zeros make the order of the names the same as that of the numbers,
    // which the checks on the first and last path rely on.
    for (int i = 0; i < files; ++i)
        QVERIFY(WriteBytes(folder + QStringLiteral("/f%1").arg(i, 5, 10, QChar(u'0')), "x"));
    // An empty list of files gives a valid tar with no entries, which tar refuses to make when it
    // is simply given no names. Every file in the folder is then missing from it.
    Make(QStringLiteral("parent"), {"tar", "-cf", "x.tar", "--files-from", "/dev/null"});

    const Verification verification = VerifyAgainstFolder(QStringLiteral("x.tar"), folder);
    QCOMPARE(Outcome(verification), QStringLiteral("Differs"));
    // The count goes on after the list is full. With a limit of 100 there would be 130 differences
    // counted and 100 kept, from f00000 to f00099.
    QCOMPARE(verification.differenceCount, files);
    QCOMPARE(verification.differences.size(), ArchiveVerifier::kKeptDifferences);
    QCOMPARE(verification.differences.first().path, QStringLiteral("f00000"));
    QCOMPARE(verification.differences.last().path,
             QStringLiteral("f%1").arg(ArchiveVerifier::kKeptDifferences - 1, 5, 10, QChar(u'0')));
}

QTEST_GUILESS_MAIN(TestArchiveVerifier)
#include "tst_archive_verifier.moc"
