// The archiver-library route, with the test libraries of our own.
#include "run_fixture.h"

#include "archiver_library.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(RowResult::Status)

class TestRunLibrary : public QObject {
    Q_OBJECT
private slots:
    void init();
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
    // The test library splits its command line at spaces, so this folder's path has none.
    m_folder = m_dir->filePath(QStringLiteral("写真"));
    QVERIFY(MakeSampleTree(m_folder));
}

void TestRunLibrary::callsTheLibraries() {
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
    const QStringList lines = {"a 写真.lzh *", "-r " + m_folder + ".zip .",
                               "-a " + m_folder + "/x.cab *"};
    const QStringList files = {m_folder + "/写真.lzh", m_folder + ".zip", m_folder + "/x.cab"};
    for (int i = 0; i < 3; ++i) {
        const RowResult& result = observer.results.at(i);
        QVERIFY2(!result.failed(), qPrintable(result.detail));
        QVERIFY(result.library);
        QCOMPARE(result.commandLine, lines.at(i));
        QCOMPARE(result.argv, lines.at(i).split(u' '));
        QCOMPARE(ReadFile(files.at(i)), (lines.at(i) + u'\n' + m_folder + u'\n').toUtf8());
        QCOMPARE(result.sizeBytes, QFileInfo(files.at(i)).size());
        QCOMPARE(result.archivePath, files.at(i));
        // In our own process: its time and CPU are known, its memory cannot be told from ours.
        QVERIFY(result.wallNs > 0);
        QVERIFY(result.userCpuUs >= 0 && result.sysCpuUs >= 0);
        QCOMPARE(result.peakRssKb, qint64(-1));
        QCOMPARE(result.exitCode, 0);
    }
    QCOMPARE(observer.results.at(0).shownPath, QStringLiteral("写真.lzh"));
    QVERIFY(!QFileInfo::exists(m_folder + ".lzh"));

    // "Zip" is no keyword: a program of that name, which does not exist.
    QCOMPARE(observer.results.at(3).status, RowResult::Status::StartFailed);
    QVERIFY(!observer.results.at(3).library);
    QCOMPARE(observer.results.at(3).commandLine, "Zip -r " + m_folder + "_0.zip .");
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
