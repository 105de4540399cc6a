// SPDX-License-Identifier: GPL-3.0-or-later
// The verifier as a front end installs it: the after-row step of a real run, which reads every
// good row's archive back and marks what differs, and leaves failed rows unchecked.
#include "run_fixture.h"

#include "verify/verify_step.h"

#include "platform/archiver_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs real command rows with VerifyStep set as options.afterRow and reads the verdicts from the
// results that the RecordingObserver collected. The verdict is kept apart from the row's status: a
// row that succeeded can differ from its folder, and one that exited non-zero is still compared if
// it left an archive. One slot calls the step directly on a hand-made result, to see how a folder
// that cannot be read is reported. Each slot builds its own folder, and the step must be given
// that same folder as the job.
class TestVerifyStep : public QObject {
    Q_OBJECT
private slots:
    void checksTheRowsOfARun();
    void aFolderThatCannotBeRead();
    void aNonZeroExitIsReadBack_data();
    void aNonZeroExitIsReadBack();
};

void TestVerifyStep::checksTheRowsOfARun() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("入力 フォルダ"));
    QVERIFY(MakeSampleTree(folder));
    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunOptions options = TestRunOptions();
    // The step is put into options before the context is made from them.
    options.afterRow = VerifyStep(folder, 100000);
    RunContext context{observer, libraries, nullptr, options};
    CompressJob job = NewJob(folder);
    // One row for each outcome: a complete archive, an archive lacking one file though tar exits
    // with 0, and a command that exits with 1 and writes nothing.
    const QList<CommandRow> rows =
        Rows({"True,zip,-r -q -y,,Directory,False,/usr/bin/zip,.",
              "True,tar.gz,--force-local --exclude=.hidden -czf,,Directory,False,tar,.",
              "True,zip,,,Directory,False,/bin/false,."});
    // The failed third row counts too, and it has a result like the others.
    QCOMPARE(RunAllCommands(job, rows, context), 3);
    QCOMPARE(observer.results.size(), 3);

    const Verification& zip = observer.results[0].verification;
    QCOMPARE(zip.result, Verification::Result::Match);
    QCOMPARE(zip.differenceCount, 0);
    // Wall time must have passed, but the CPU time may be 0 for so short an extraction.
    QVERIFY(zip.extractNs > 0);
    QVERIFY(zip.extractCpuUs >= 0);
    // 40000 + 3000 + 7 + 13 + 5 = 43025 bytes of file contents, not the size of the compressed
    // archive.
    QCOMPARE(zip.extractedBytes, qint64(40000 + 3000 + 7 + 13 + 5));

    // Marked, not failed: the row keeps its status and its numbers.
    const RowResult& tar = observer.results[1];
    QVERIFY(!tar.failed());
    QVERIFY(tar.sizeBytes > 0);
    QCOMPARE(tar.verification.result, Verification::Result::Differs);
    // Exactly one difference also shows that the rest of the tree was matched by name.
    QCOMPARE(tar.verification.differenceCount, 1);
    QCOMPARE(tar.verification.differences.first().kind, Verification::Kind::Missing);
    QCOMPARE(tar.verification.differences.first().path, QStringLiteral(".hidden"));

    const RowResult& failed = observer.results[2];
    QVERIFY(failed.failed());
    QCOMPARE(failed.verification.result, Verification::Result::NotChecked);
    // -1 stands for no extraction timed, which keeps it apart from a measured time.
    QCOMPARE(failed.verification.extractNs, qint64(-1));
}

void TestVerifyStep::aFolderThatCannotBeRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString archive = dir.filePath(QStringLiteral("x.zip"));
    // The archive path exists, so the error cannot come from a missing archive; the two bytes only
    // have to be there.
    QVERIFY(WriteFile(archive, "PK"));
    const VerifyStep step(dir.filePath(QStringLiteral("gone")), 1000);
    RowResult result;
    result.archivePath = archive;
    step(result, NewJob(dir.filePath(QStringLiteral("gone"))));
    QCOMPARE(result.verification.result, Verification::Result::Error);
    // The row's reason is the step's own message, so a reader of the results learns why no
    // comparison took place.
    QCOMPARE(result.verification.reason, step.errorString());
    QVERIFY(!step.errorString().isEmpty());
}

// The lossy cases end non-zero and still leave an archive: it is read back, and the check says
// what it lacks; the row keeps its status.
void TestVerifyStep::aNonZeroExitIsReadBack_data() {
    // Each case gives a command row and the one name that must be reported missing from its
    // archive.
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("missing");
    QTest::newRow("a link tar -h cannot follow")
        << "True,tar,--force-local -chf,,Directory,False,tar,."
        << "dangling";
    // 124 bytes with no slash inside, so ustar can neither hold the name in its 100-byte field nor
    // split it.
    QTest::newRow("a name too long for ustar")
        << "True,tar,--force-local --format=ustar -cf,,Directory,False,tar,."
        << QString(120, u'n') + ".txt";
}

void TestVerifyStep::aNonZeroExitIsReadBack() {
    QFETCH(QString, row);
    QFETCH(QString, missing);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("lossy"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteFile(folder + QStringLiteral("/a.txt"), "hello\n"));
    QVERIFY(WriteFile(folder + u'/' + QString(120, u'n') + QStringLiteral(".txt"), "long\n"));
    // The link is made although its target does not exist. Only the row with -h follows it and
    // loses it; without -h tar stores the link itself.
    QVERIFY(QFile::link(QStringLiteral("nowhere"), folder + QStringLiteral("/dangling")));
    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunOptions options = TestRunOptions();
    options.afterRow = VerifyStep(folder, 100000);
    RunContext context{observer, libraries, nullptr, options};
    QCOMPARE(RunAllCommands(NewJob(folder), Rows({row}), context), 1);
    const RowResult& result = observer.results.at(0);
    QCOMPARE(result.status, RowResult::Status::ExitFailed);
    // An archive with bytes in it is what sets this failure apart from the /bin/false row above,
    // which stays NotChecked.
    QVERIFY(result.sizeBytes > 0);
    QCOMPARE(result.verification.result, Verification::Result::Differs);
    // The expected name is searched for among all differences, so the test does not depend on
    // their order or number.
    bool found = false;
    for (const Verification::Difference& difference : result.verification.differences)
        found =
            found || (difference.kind == Verification::Kind::Missing && difference.path == missing);
    // value(0) gives a default Difference when the list is empty, so building the message cannot
    // fail where first() would.
    QVERIFY2(found, qPrintable(result.verification.differences.value(0).path));
}

QTEST_GUILESS_MAIN(TestVerifyStep)
#include "tst_verify_step.moc"
