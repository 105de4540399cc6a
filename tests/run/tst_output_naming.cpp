// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/output_naming.h"

#include "platform/name_reservations.h"

#include "platform/folder_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Entries made before naming, as "kind:path" with kind f (file), d (folder) or l (a link that
// points nowhere); in paths and expectations {T} is the test's folder, {F} the dropped folder.
class TestOutputNaming : public QObject {
    Q_OBJECT
private slots:
    void init();
    void picks_data();
    void picks();
    void numberingRestartsPerRow();
    void listingFollowsTheFolder_data();
    void listingFollowsTheFolder();
    void relativeNamesUseTheFolder();
    void anotherRunHoldsTheName_data();
    void anotherRunHoldsTheName();

private:
    QString expand(QString text) const;
    void make(const QStringList& entries) const;
    CompressJob newJob() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

// Qt Test calls this before every test function and every data row, so each starts with an empty
// folder of its own. Replacing m_dir destroys the previous QTemporaryDir, which removes its tree.
void TestOutputNaming::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("my photos"));
    QVERIFY(QDir().mkpath(m_folder));
}

// {F} lies directly below {T}, so {F}_0.zip becomes the test folder's path plus /my photos_0.zip.
// The text is taken by value because replace() changes it in place.
QString TestOutputNaming::expand(QString text) const {
    return text.replace(QLatin1String("{F}"), m_folder)
        .replace(QLatin1String("{T}"), m_dir->path());
}

// The first character of an entry is its kind, and mid(2) skips it and the colon. A QVERIFY that
// fails here marks the test as failed but returns from this helper only.
void TestOutputNaming::make(const QStringList& entries) const {
    for (const QString& entry : entries) {
        const QString path = expand(entry.mid(2));
        switch (entry.at(0).toLatin1()) {
        case 'f': {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("user data");
            break;
        }
        case 'd':
            QVERIFY(QDir().mkpath(path));
            break;
        case 'l':
            // No test creates "nowhere", so the link dangles. QFile::exists() follows links and
            // would report such a name as free.
            QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("nowhere")), path));
            break;
        default:
            QFAIL("unknown entry kind");
        }
    }
}

// Leaves MovedPath and ArchivePath unset: the tests that look at the moved path set it first, and
// picking fills in the archive path.
CompressJob TestOutputNaming::newJob() const {
    CompressJob job;
    job.FolderPath = m_folder;
    job.FolderName = QStringLiteral("my photos");
    return job;
}

// The first candidate is the plain name, followed by _0, _1 and so on. suffixed tells whether a
// number was needed, and movedPath stays at {F}.zip in the rows that do not move.
void TestOutputNaming::picks_data() {
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("move");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("archivePath");
    QTest::addColumn<QString>("movedPath");
    QTest::addColumn<bool>("suffixed");

    const QString beside = QStringLiteral("{F}.zip");
    QTest::newRow("free first candidate")
        << "Directory" << false << QStringList{} << "{F}.zip" << beside << false;
    QTest::newRow("first taken") << "Directory" << false << QStringList{"f:{F}.zip"} << "{F}_0.zip"
                                 << beside << true;
    QTest::newRow("first free wins over a later one")
        << "Directory" << false << QStringList{"f:{F}_0.zip"} << "{F}.zip" << beside << false;
    QTest::newRow("several taken")
        << "Directory" << false << QStringList{"f:{F}.zip", "f:{F}_0.zip", "f:{F}_1.zip"}
        << "{F}_2.zip" << beside << true;
    // The lowest free number is used, not the one after the highest: with the plain name and _1
    // taken, the pick is _0.
    QTest::newRow("a gap is used")
        << "Directory" << false << QStringList{"f:{F}.zip", "f:{F}_1.zip"} << "{F}_0.zip" << beside
        << true;
    QTest::newRow("a folder counts as taken")
        << "Directory" << false << QStringList{"d:{F}.zip"} << "{F}_0.zip" << beside << true;
    QTest::newRow("a dangling link counts as taken")
        << "Directory" << false << QStringList{"l:{F}.zip"} << "{F}_0.zip" << beside << true;
    QTest::newRow("a hidden file counts as taken")
        << "Directory/.Archive" << false << QStringList{"f:{F}/.my photos.zip"}
        << "{F}/.my photos_0.zip" << beside << true;
    // The extension is added after the template, and the number goes between them: {T}/out gives
    // out.zip, then out_0.zip.
    QTest::newRow("no placeholder, absolute")
        << "{T}/out" << false << QStringList{"f:{T}/out.zip"} << "{T}/out_0.zip" << beside << true;
    // The relative name is looked up inside the folder but stays relative in ArchivePath.
    QTest::newRow("relative, inside the folder")
        << "Archive" << false << QStringList{"f:{F}/my photos.zip"} << "my photos_0.zip" << beside
        << true;
    QTest::newRow("move, both free")
        << "Archive" << true << QStringList{} << "my photos.zip" << beside << false;
    // Both ends of a move share one number. Only the destination is taken here, yet the name
    // inside the folder becomes _0 as well.
    QTest::newRow("move, destination taken")
        << "Archive" << true << QStringList{"f:{F}.zip"} << "my photos_0.zip"
        << "{F}_0.zip" << true;
    QTest::newRow("move, source inside the folder taken")
        << "Archive" << true << QStringList{"f:{F}/my photos.zip"} << "my photos_0.zip"
        << "{F}_0.zip" << true;
    // The plain name fails at the destination and _0 fails inside the folder, so _1 is the first
    // number free at both ends.
    QTest::newRow("move, each end taken at a different number")
        << "Archive" << true << QStringList{"f:{F}.zip", "f:{F}/my photos_0.zip"}
        << "my photos_1.zip"
        << "{F}_1.zip" << true;
    QTest::newRow("move, a folder at the destination")
        << "Directory/Archive" << true << QStringList{"d:{F}.zip"} << "{F}/my photos_0.zip"
        << "{F}_0.zip" << true;
}

void TestOutputNaming::picks() {
    QFETCH(QString, to);
    QFETCH(bool, move);
    QFETCH(QStringList, existing);
    QFETCH(QString, archivePath);
    QFETCH(QString, movedPath);
    QFETCH(bool, suffixed);
    make(existing);

    CommandRow row;
    row.to = expand(to);
    row.ext = QStringLiteral("zip");
    CompressJob job = newJob();
    // The destination starts as the unnumbered name beside the folder; a move then numbers it
    // together with the archive path.
    job.MovedPath = job.FolderPath + QStringLiteral(".zip");
    ExpandOutputBase(job, row);
    platform::FolderNames names;
    NumberHints hints;
    platform::NameReservations reservations;
    reservations.SetKeptFolder(job.FolderPath);
    NamePicking picking{names, hints, reservations};
    if (move)
        PickNameForMove(job, row, picking);
    else
        PickFreeName(job, row, picking);
    QCOMPARE(job.ArchivePath, expand(archivePath));
    QCOMPARE(job.MovedPath, expand(movedPath));
    QCOMPARE(job.Suffixed, suffixed);
}

void TestOutputNaming::numberingRestartsPerRow() {
    make({"f:{F}.zip"});
    CommandRow row;
    row.to = QStringLiteral("Directory");
    row.ext = QStringLiteral("zip");
    CompressJob job = newJob();
    platform::FolderNames names;
    NumberHints hints;
    platform::NameReservations reservations;
    reservations.SetKeptFolder(job.FolderPath);
    NamePicking picking{names, hints, reservations};
    // Nothing is written between the passes, so the second must get _0 again: the name this run
    // already holds does not count as taken. The flag is cleared and the base expanded afresh so
    // that each pass starts from the template.
    for (int pass = 0; pass < 2; ++pass) {
        job.Suffixed = false;
        ExpandOutputBase(job, row);
        PickFreeName(job, row, picking);
        QCOMPARE(job.ArchivePath, expand("{F}_0.zip"));
        QVERIFY(job.Suffixed);
    }
}

// The numbered names are looked up in the run's listing of the folder, kept across rows with
// the number below which all were taken: what was made there since the last pick counts at once,
// and a name that went frees its number again.
void TestOutputNaming::listingFollowsTheFolder_data() {
    QTest::addColumn<bool>("move");
    QTest::newRow("made beside the folder") << false;
    QTest::newRow("made inside, moved beside") << true;
}

void TestOutputNaming::listingFollowsTheFolder() {
    QFETCH(bool, move);
    make({"f:{F}.zip", "f:{F}_0.zip"});
    CommandRow row;
    row.to = move ? QStringLiteral("Archive") : QStringLiteral("Directory");
    row.move = move;
    row.ext = QStringLiteral("zip");
    CompressJob job = newJob();
    // The listing, hints and reservations live through all the picks below, because the test is
    // about what they carry from one pick to the next.
    platform::FolderNames names;
    NumberHints hints;
    platform::NameReservations reservations;
    reservations.SetKeptFolder(job.FolderPath);
    NamePicking picking{names, hints, reservations};
    // The name beside the folder that the row is given.
    const auto pick = [&] {
        // The job is reused, so the results of the previous pick are reset before the next one.
        job.Suffixed = false;
        job.MovedPath = job.FolderPath + QStringLiteral(".zip");
        ExpandOutputBase(job, row);
        if (move)
            PickNameForMove(job, row, picking);
        else
            PickFreeName(job, row, picking);
        return move ? job.MovedPath : job.ArchivePath;
    };
    // The plain name and _0 exist, which leaves _1. The file, folder and link made next take 1 to
    // 3, so the pick after them is 4.
    QCOMPARE(pick(), expand("{F}_1.zip"));
    make({"f:{F}_1.zip", "d:{F}_2.zip", "l:{F}_3.zip"});
    QCOMPARE(pick(), expand("{F}_4.zip"));
    if (move) // inside the folder, the same number must be free too
        make({"f:{F}/my photos_4.zip"});
    // A taken number further up must not push the pick past the gap. Without a move 4 is still
    // free; with one, 4 is taken inside the folder, which leaves 5.
    make({"f:{F}_6.zip"});
    QCOMPARE(pick(), expand(move ? "{F}_5.zip" : "{F}_4.zip"));
    if (move) { // the number that was taken only inside the folder is free again
        QVERIFY(QFile::remove(expand("{F}/my photos_4.zip")));
        QCOMPARE(pick(), expand("{F}_4.zip"));
    }
    // Removing _0 must bring the pick back below the numbers already passed, so a remembered lower
    // limit cannot simply grow.
    QVERIFY(QFile::remove(expand("{F}_0.zip")));
    QCOMPARE(pick(), expand("{F}_0.zip"));
    // A rename frees a name just as a removal does. With _0 made again, the plain name, 0, 1, 3
    // and 6 are taken, so 2 is the lowest free number.
    QVERIFY(QFile::rename(expand("{F}_2.zip"), expand("{T}/elsewhere.zip")));
    make({"f:{F}_0.zip"});
    QCOMPARE(pick(), expand("{F}_2.zip"));
}

void TestOutputNaming::relativeNamesUseTheFolder() {
    // A file of the same name in the current directory must not make the name look taken.
    const QString previous = QDir::currentPath();
    // The current directory becomes the folder's parent, where a my photos.zip is made. A lookup
    // of the relative name from there would find it and wrongly pick _0.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    make({"f:{T}/my photos.zip"});
    CommandRow row;
    row.to = QStringLiteral("Archive");
    row.ext = QStringLiteral("zip");
    CompressJob job = newJob();
    ExpandOutputBase(job, row);
    platform::FolderNames names;
    NumberHints hints;
    platform::NameReservations reservations;
    reservations.SetKeptFolder(job.FolderPath);
    NamePicking picking{names, hints, reservations};
    PickFreeName(job, row, picking);
    // Restored before the comparisons, since a failing one returns at once and would leave later
    // tests in a directory that is due to be removed.
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(job.ArchivePath, QStringLiteral("my photos.zip"));
    QCOMPARE(job.Suffixed, false);
    QCOMPARE(ResolveInFolder(job, job.ArchivePath), m_folder + QStringLiteral("/my photos.zip"));
}

// A run at the same time holds names it has not yet written: this run numbers past them, and
// takes them once that run has let them go.
void TestOutputNaming::anotherRunHoldsTheName_data() {
    QTest::addColumn<bool>("move");
    QTest::newRow("made beside the folder") << false;
    QTest::newRow("made inside, moved beside") << true;
}

void TestOutputNaming::anotherRunHoldsTheName() {
    QFETCH(bool, move);
    CommandRow row;
    row.to = move ? QStringLiteral("Archive") : QStringLiteral("Directory");
    row.move = move;
    row.ext = QStringLiteral("zip");
    platform::FolderNames names;
    // Each set of reservations and hints plays the part of one run, while the listing is shared.
    // The job is new on each call, so nothing but those arguments carries over between picks.
    const auto pick = [&](platform::NameReservations& reservations, NumberHints& hints) {
        CompressJob job = newJob();
        job.MovedPath = job.FolderPath + QStringLiteral(".zip");
        ExpandOutputBase(job, row);
        reservations.SetKeptFolder(job.FolderPath);
        NamePicking picking{names, hints, reservations};
        if (move)
            PickNameForMove(job, row, picking);
        else
            PickFreeName(job, row, picking);
        return move ? job.MovedPath : job.ArchivePath;
    };
    platform::NameReservations first;
    platform::NameReservations second;
    NumberHints firstHints;
    NumberHints secondHints;
    // No archive is written in this test, so the later numbers come from the reservations alone:
    // the first run holds the plain name, the second _0 and the third _1.
    QCOMPARE(pick(first, firstHints), expand("{F}.zip"));
    QCOMPARE(pick(second, secondHints), expand("{F}_0.zip"));
    QCOMPARE(pick(first, firstHints), expand("{F}.zip")); // its own, still
    NumberHints thirdHints;
    platform::NameReservations third;
    QCOMPARE(pick(third, thirdHints), expand("{F}_1.zip"));
    // The first run lets go while the second and third keep their numbers, so the plain name is
    // the one that becomes free for the fourth.
    first.ReleaseAll();
    NumberHints fourthHints;
    platform::NameReservations fourth;
    QCOMPARE(pick(fourth, fourthHints), expand("{F}.zip"));
    // Nothing but the markers was made, and nothing inside the folder.
    QCOMPARE(QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// Runs without a GUI application, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOutputNaming)
#include "tst_output_naming.moc"
