// SPDX-License-Identifier: GPL-3.0-or-later
// The archiver-library route, with the test libraries of our own.
#include "run_fixture.h"

#include "platform/archiver_library.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(RowResult::Status)

class TestRunLibrary : public QObject {
    Q_OBJECT
private slots:
    void init();
    void callsTheLibraries_data();
    void callsTheLibraries();
    void libraryMissing_data();
    void libraryMissing();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestRunLibrary::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("写真"));
    QVERIFY(MakeSampleTree(m_folder));
}

void TestRunLibrary::callsTheLibraries_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("quote"); // around a path in the line, where it has a space
    QTest::newRow("plain name") << QStringLiteral("写真") << QString();
    // The library splits its line into words itself: a path with a space is quoted.
    QTest::newRow("name with a space") << QStringLiteral("写真 フォルダ") << QStringLiteral("\"");
}

void TestRunLibrary::callsTheLibraries() {
    QFETCH(QString, name);
    QFETCH(QString, quote);
    m_folder = m_dir->filePath(name);
    QVERIFY(MakeSampleTree(m_folder));
    const QSet<QString> entriesBefore = TreeEntries(m_folder);
    const QList<CommandRow> rows =
        Rows({"True,lzh,a,,Archive,True,Unlha,*", "False,zip,-r,,Directory,False,zip,.",
              "True,zip,-r,,Directory,False,zip,.", "True,cab,-a,,Directory/x,False,cab,*",
              "True,zip,-r,,Directory,False,Zip,."});
    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_TEST_LIBS));
    RunContext context{observer, libraries, nullptr, TestRunOptions()};
    CompressJob job = NewJob(m_folder);
    const QString currentBefore = QDir::currentPath();

    QCOMPARE(RunAllCommands(job, rows, context), 4);
    QCOMPARE(QDir::currentPath(), currentBefore);
    QCOMPARE(observer.results.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(observer.results.at(i).ordinal, i + 1);

    // The line as it went to the library is what the results show; a relative archive name
    // lands in the dropped folder, the current directory during the call; a library row is
    // never moved.
    const QString q = quote;
    const QStringList lines = {"a " + q + name + ".lzh" + q + " *",
                               "-r " + q + m_folder + ".zip" + q + " .",
                               "-a " + q + m_folder + "/x.cab" + q + " *"};
    const QList<QStringList> words = {{"a", name + ".lzh", "*"},
                                      {"-r", m_folder + ".zip", "."},
                                      {"-a", m_folder + "/x.cab", "*"}};
    const QStringList files = {m_folder + "/" + name + ".lzh", m_folder + ".zip",
                               m_folder + "/x.cab"};
    for (int i = 0; i < 3; ++i) {
        const RowResult& result = observer.results.at(i);
        QVERIFY2(!result.failed(), qPrintable(result.detail));
        QVERIFY(result.library);
        QCOMPARE(result.commandLine, lines.at(i));
        QCOMPARE(result.argv, words.at(i));
        QCOMPARE(ReadFile(files.at(i)), (lines.at(i) + u'\n' + m_folder + u'\n').toUtf8());
        QCOMPARE(result.sizeBytes, QFileInfo(files.at(i)).size());
        QCOMPARE(result.archivePath, files.at(i));
        // In our own process: its time and CPU are known, its memory cannot be told from ours.
        QVERIFY(result.wallNs > 0);
        QVERIFY(result.userCpuUs >= 0 && result.sysCpuUs >= 0);
        QCOMPARE(result.peakRssKb, qint64(-1));
        QCOMPARE(result.exitCode, 0);
    }
    QCOMPARE(observer.results.at(0).shownPath, name + ".lzh");
    QVERIFY(!QFileInfo::exists(m_folder + ".lzh"));
    // Nothing stray inside the folder: only the two archives made there.
    QCOMPARE(TreeEntries(m_folder), entriesBefore + QSet<QString>({name + ".lzh", "x.cab"}));

    // "Zip" is no keyword: a program of that name, which does not exist.
    QCOMPARE(observer.results.at(3).status, RowResult::Status::StartFailed);
    QVERIFY(!observer.results.at(3).library);
    QCOMPARE(observer.results.at(3).commandLine, "Zip -r " + m_folder + "_0.zip .");
    QCOMPARE(observer.results.at(3).argv.mid(1), (QStringList{"-r", m_folder + "_0.zip", "."}));
}

void TestRunLibrary::libraryMissing_data() {
    QTest::addColumn<QString>("libraryFolder");
    QTest::newRow("no library") << QString();
    QTest::newRow("no entry") << QStringLiteral(KALVENTO_TEST_LIBS "-noentry");
}

void TestRunLibrary::libraryMissing() {
    QFETCH(QString, libraryFolder);
    if (libraryFolder.isEmpty())
        libraryFolder = m_dir->filePath("empty");
    QVERIFY(QDir().mkpath(libraryFolder));
    const QList<CommandRow> rows =
        Rows({"True,cab,-a,,Directory,False,cab,*",
              "True,ok,0 ok,,Directory,False,\"" KALVENTO_RUN_TEST_DATA "/stand_in.sh\","});
    RecordingObserver observer;
    platform::ArchiverLibraries libraries(libraryFolder);
    RunContext context{observer, libraries, nullptr, TestRunOptions()};
    CompressJob job = NewJob(m_folder);

    QCOMPARE(RunAllCommands(job, rows, context), 2);
    const RowResult& failed = observer.results.at(0);
    QCOMPARE(failed.status, RowResult::Status::LibraryFailed);
    QCOMPARE(failed.sizeBytes, qint64(-1));
    QCOMPARE(failed.wallNs, qint64(-1));
    QVERIFY(failed.detail.contains(QStringLiteral("CAB32")));
    QVERIFY(!observer.results.at(1).failed());
}

QTEST_GUILESS_MAIN(TestRunLibrary)
#include "tst_run_library.moc"
