// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/archiver_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using platform::ArchiverLibraries;
using platform::LibraryCallResult;

namespace {

// Built by tests/fixtures/test_archiver_library: each entry writes, into the file named by the
// command line's second word, the command line and the current directory.
const QString kTestLibs = QStringLiteral(KALVENTO_TEST_LIBS);
const QString kTestLibsWithoutEntry = QStringLiteral(KALVENTO_TEST_LIBS "-noentry");

// A file that cannot be opened gives an empty list, so callers see a missing record as a wrong
// number of lines. Empty parts are dropped, so a newline at the end of the file adds no entry.
QStringList Lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TestArchiverLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void callsTheEntryInTheWorkingDirectory_data();
    void callsTheEntryInTheWorkingDirectory();
    void passesTheReturnCodeOn();
    void notCalled_data();
    void notCalled();
    void concurrentCallsEachSeeTheirOwnDirectory();

private:
    // One folder for the whole class, not one per row, so the test functions use differently named
    // folders inside it.
    QTemporaryDir m_dir;
};

// Runs once before the other tests, and a failure here skips them all: libraries that were not
// built show up by name instead of as failed calls.
void TestArchiverLibrary::initTestCase() {
    QVERIFY(m_dir.isValid());
    for (const char* name : {"libUNLHA32.so", "libZIP32J.so", "libCAB32.so"})
        QVERIFY2(QFile::exists(kTestLibs + '/' + name), name);
}

void TestArchiverLibrary::callsTheEntryInTheWorkingDirectory_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("archive"); // relative to the working folder
    QTest::newRow("zip") << "zip"
                         << "work"
                         << "-a out.zip *"
                         << "out.zip";
    QTest::newRow("Unlha, Japanese") << "Unlha"
                                     << "日本語 フォルダ"
                                     << "a 書庫.lzh *.*"
                                     << "書庫.lzh";
    // Only the command line's words are split at spaces: the second word is sub/x.cab despite the
    // leading blanks, yet the first line of the record must hold the string with every space kept.
    QTest::newRow("cab, runs of spaces") << "cab"
                                         << "with spaces"
                                         << "  -r   sub/x.cab   a b"
                                         << "sub/x.cab";
}

void TestArchiverLibrary::callsTheEntryInTheWorkingDirectory() {
    QFETCH(QString, keyword);
    QFETCH(QString, folderName);
    QFETCH(QString, commandLine);
    QFETCH(QString, archive);
    const QString folder = m_dir.filePath(folderName);
    // Creates the working folder and, inside it, the sub folder that the cab row's archive is
    // written into.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    const QString before = QDir::currentPath();

    ArchiverLibraries libraries(kTestLibs);
    LibraryCallResult result = libraries.Call(keyword, commandLine, folder);
    QVERIFY2(result.called, qPrintable(result.error));
    QCOMPARE(result.returnCode, 0);
    QCOMPARE(QDir::currentPath(), before);
    // The archive name is relative, so finding the record under the folder shows that the entry
    // ran there. The second line is compared with the canonical path because the current directory
    // is reported with symbolic links resolved.
    QCOMPARE(Lines(folder + '/' + archive),
             QStringList({commandLine, QDir(folder).canonicalPath()}));
}

// With only one word there is no file name to write to, and the entry answers 1. That still counts
// as called: result.called tells whether the entry ran, returnCode what it answered.
void TestArchiverLibrary::passesTheReturnCodeOn() {
    ArchiverLibraries libraries(kTestLibs);
    LibraryCallResult result =
        libraries.Call(QStringLiteral("zip"), QStringLiteral("oneword"), m_dir.path());
    QVERIFY(result.called);
    QCOMPARE(result.returnCode, 1);
}

void TestArchiverLibrary::notCalled_data() {
    QTest::addColumn<QString>("programFolder"); // @: an empty folder, #: one with a broken library
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<QString>("currentFolder");
    QTest::addColumn<QString>("reasonHolds");
    // The folder above the test libraries. As the current folder it is where the relative name
    // testlibs would be looked up, so that row fails if a relative program folder is accepted.
    const QString build = QDir(kTestLibs + QStringLiteral("/..")).absolutePath();
    // clang-format off
    QTest::newRow("not a keyword (letter case)")
        << kTestLibs << "Zip" << "" << kTestLibs << "Zip";
    QTest::newRow("only in the current folder")
        << "@" << "zip" << "" << kTestLibs << "ZIP32J";
    QTest::newRow("relative program folder")
        << "testlibs" << "cab" << "" << build << "CAB32";
    QTest::newRow("broken file in the program folder")
        << "#" << "zip" << "" << kTestLibs << "libZIP32J.so";
    QTest::newRow("library without its entry")
        << kTestLibsWithoutEntry << "cab" << "" << kTestLibs << "Cab";
    QTest::newRow("missing working folder")
        << kTestLibs << "zip" << "no-such-folder" << kTestLibs << "";
    // clang-format on
}

// No library call, no file, the current directory unchanged. The current directory holds test
// libraries, and the other cases have loaded them by now: none may stand in for a library that
// the given folder lacks.
void TestArchiverLibrary::notCalled() {
    QFETCH(QString, programFolder);
    QFETCH(QString, keyword);
    QFETCH(QString, workingFolder);
    QFETCH(QString, currentFolder);
    QFETCH(QString, reasonHolds);
    QTemporaryDir empty, broken;
    QVERIFY(empty.isValid() && broken.isValid());
    QFile garbage(broken.filePath(QStringLiteral("libZIP32J.so")));
    QVERIFY(garbage.open(QIODevice::WriteOnly) && garbage.write("not a library") > 0);
    // Closed before the call so that the text is in the file, not still in QFile's buffer, when
    // the loader reads it.
    garbage.close();
    const QString folder = empty.filePath(workingFolder);
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(currentFolder));
    // The temporary folders exist only while this function runs, so the data table names them by a
    // sign that is replaced here.
    if (programFolder == "@" || programFolder == "#")
        programFolder = programFolder == "@" ? empty.path() : broken.path();
    // From here until the current directory is restored there are no checks: a failing one would
    // return early and leave the directory changed for the tests that follow.
    ArchiverLibraries libraries(programFolder);
    LibraryCallResult result = libraries.Call(keyword, QStringLiteral("-a out.zip *"), folder);
    const QString during = QDir::currentPath();
    QDir::setCurrent(before);
    QVERIFY(!result.called);
    QVERIFY(!result.error.isEmpty());
    QVERIFY2(result.error.contains(reasonHolds), qPrintable(result.error));
    QCOMPARE(during, QDir(currentFolder).absolutePath());
    // Also shows that the missing working folder was not created to make the call possible.
    QVERIFY(QDir(empty.path()).isEmpty());
    // Where out.zip would have landed had the entry run without changing the directory first.
    QVERIFY(!QFile::exists(currentFolder + QStringLiteral("/out.zip")));
}

// The current directory belongs to the process: two threads calling at once must not see each
// other's working folder.
void TestArchiverLibrary::concurrentCallsEachSeeTheirOwnDirectory() {
    // Both threads share this one object, so its calls have to keep each other out while the
    // directory is changed.
    ArchiverLibraries libraries(kTestLibs);
    // Counted instead of checked on the spot, because a QtTest check inside the lambda would only
    // return from the lambda. The main thread checks the sum after both joins.
    std::atomic<int> wrong{0};
    auto run = [&](const QString& folder) {
        for (int i = 0; i < 100; ++i) {
            LibraryCallResult result =
                libraries.Call(QStringLiteral("zip"), QStringLiteral("-a out.txt"), folder);
            const QStringList lines = Lines(folder + QStringLiteral("/out.txt"));
            // The size is tested before lines[1] is read, as a record that went to the other
            // thread's folder may leave this list empty.
            if (!result.called || lines.size() != 2 || lines[1] != folder)
                ++wrong;
        }
    };
    const QString first = QDir(m_dir.filePath(QStringLiteral("one"))).absolutePath();
    const QString second = QDir(m_dir.filePath(QStringLiteral("two"))).absolutePath();
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
    const QString before = QDir::currentPath();
    // canonicalPath() gives an empty string for a folder that does not exist, so both are created
    // first. The lambda then compares the result with the resolved path in the record.
    std::thread a(run, QDir(first).canonicalPath());
    std::thread b(run, QDir(second).canonicalPath());
    a.join();
    b.join();
    QCOMPARE(wrong.load(), 0);
    QCOMPARE(QDir::currentPath(), before);
}

QTEST_GUILESS_MAIN(TestArchiverLibrary)
#include "tst_archiver_library.moc"
