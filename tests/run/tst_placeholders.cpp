// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/placeholders.h"

#include <QTest>

// Runs ExpandPlaceholders over a table of texts and compares the whole result with the expected
// string. QTest pairs expands_data() with expands() by name: the first fills the table, the second
// then runs once for each row, fetching its columns by name. The rows pin down that the words
// Directory and Archive match whatever their case and even inside a longer word, and that inserted
// values are not expanded again.
class TestPlaceholders : public QObject {
    Q_OBJECT
private slots:
    void expands_data();
    void expands();
};

void TestPlaceholders::expands_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folderPath");
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("expected");

    const QString path = QStringLiteral("/home/u/photos");
    const QString name = QStringLiteral("photos");
    QTest::newRow("no placeholder") << "-r -9 ." << path << name << "-r -9 .";
    QTest::newRow("empty") << "" << path << name << "";
    QTest::newRow("Directory") << "Directory.zip" << path << name << "/home/u/photos.zip";
    QTest::newRow("lower case") << "directory/archive" << path << name << "/home/u/photos/photos";
    QTest::newRow("upper case") << "DIRECTORY/ARCHIVE" << path << name << "/home/u/photos/photos";
    QTest::newRow("mixed case") << "dIrEcToRy/aRcHiVe" << path << name << "/home/u/photos/photos";
    // No separator is put between two values: /home/u/photos and photos simply join up.
    QTest::newRow("adjacent") << "DirectoryArchive" << path << name << "/home/u/photosphotos";
    QTest::newRow("adjacent, other order")
        << "ArchiveDirectory" << path << name << "photos/home/u/photos";
    QTest::newRow("inside a word") << "-x!Archive.7z" << path << name << "-x!photos.7z";
    QTest::newRow("every occurrence") << "Archive Archive" << path << name << "photos photos";
    // Archiv and Director each lack a letter and stay as they are. Archives holds the whole
    // placeholder, so it becomes photos plus the left-over s.
    QTest::newRow("near misses") << "Archiv Director Archives" << path << name
                                 << "Archiv Director photoss";
    // The inserted path itself holds a placeholder word. Replacing Directory first and then
    // Archive over the result would give /home/u/photos/photos.
    QTest::newRow("archive in the folder's path")
        << "-C Directory ."
        << "/home/u/Archive/photos" << name << "-C /home/u/Archive/photos .";
    QTest::newRow("directory in the folder's path")
        << "Directory.tar"
        << "/srv/directory/photos" << name << "/srv/directory/photos.tar";
    QTest::newRow("folder named Archive") << "Directory/Archive.zip"
                                          << "/tmp/Archive"
                                          << "Archive"
                                          << "/tmp/Archive/Archive.zip";
    // The opposite order: replacing Archive first and then Directory would turn the inserted name
    // into /tmp/directory.zip. With the rows above, this rules out two separate passes in either
    // order.
    QTest::newRow("folder named directory") << "Archive.zip"
                                            << "/tmp/directory"
                                            << "directory"
                                            << "directory.zip";
    QTest::newRow("spaces") << "-C Directory"
                            << "/tmp/my photos"
                            << "my photos"
                            << "-C /tmp/my photos";
    QTest::newRow("Japanese") << "Directory/Archive.7z"
                              << "/tmp/写真 2024"
                              << "写真 2024"
                              << "/tmp/写真 2024/写真 2024.7z";
    QTest::newRow("Japanese around") << "書庫Archive書庫" << path << name << "書庫photos書庫";
}

void TestPlaceholders::expands() {
    QFETCH(QString, text);
    QFETCH(QString, folderPath);
    QFETCH(QString, folderName);
    QFETCH(QString, expected);
    QCOMPARE(ExpandPlaceholders(text, folderPath, folderName), expected);
}

QTEST_GUILESS_MAIN(TestPlaceholders)
#include "tst_placeholders.moc"
