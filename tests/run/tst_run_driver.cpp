// SPDX-License-Identifier: GPL-3.0-or-later
// What the driver promises its front ends: the input counted first, the rows in order, the
// after-row step between the size and the report, and one launcher for the run.
#include "run_fixture.h"

#include "platform/archiver_library.h"
#include "platform/cancel_token.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Drives RunAllCommands with a shell script in place of an archiver and looks at what reaches the
// observer. EventLog and the after-row step write to one list of events, so their order relative
// to each other can be compared in a single check. init() runs before each test and makes a new
// sample folder, so an archive left by one test cannot satisfy another.
const QString kStandIn = QStringLiteral("\"" KALVENTO_RUN_TEST_DATA "/stand_in.sh\"");

// Notes every call in order, and what the after-row step saw.
class EventLog : public RecordingObserver {
public:
    QStringList events;
    // Like the two overrides below, calls the base class first so that the census and results are
    // still recorded, then adds its event.
    void InputMeasured(const platform::FolderCensus& census) override {
        RecordingObserver::InputMeasured(census);
        events << QStringLiteral("input");
    }
    void RowStarted(int ordinal, int rowCount, const QString& commandLine) override {
        RecordingObserver::RowStarted(ordinal, rowCount, commandLine);
        events << QStringLiteral("start %1/%2").arg(ordinal).arg(rowCount);
    }
    void RowFinished(const RowResult& result) override {
        RecordingObserver::RowFinished(result);
        events << QStringLiteral("finish %1").arg(result.ordinal);
    }
};

} // namespace

class TestRunDriver : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reportsInOrderWithTheAfterRowStep();
    void cancelledBeforeTheFirstRowRunsNothing();
    void aRowWithAProblemIsNotRun();

private:
    // Held by pointer so that init() can replace it; the assignment deletes the previous test's
    // directory along with its archives.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestRunDriver::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("入力 フォルダ"));
    QVERIFY(MakeSampleTree(m_folder));
}

void TestRunDriver::reportsInOrderWithTheAfterRowStep() {
    EventLog log;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunOptions options = TestRunOptions();
    QList<qint64> sizesSeen;
    const Qt::HANDLE runThread = QThread::currentThreadId();
    bool sameThread = true;
    // Works on the caller's locals by reference, which holds because the step runs during
    // RunAllCommands and on the same thread, as sameThread confirms. A failed QCOMPARE in here
    // leaves just the lambda: the test is marked as failed, but the run goes on.
    options.afterRow = [&](RowResult& result, const CompressJob& job) {
        log.events << QStringLiteral("after %1").arg(result.ordinal);
        sizesSeen << QFileInfo(result.archivePath).size();
        sameThread = sameThread && QThread::currentThreadId() == runThread;
        QCOMPARE(job.FolderPath, m_folder);
        // What the step adds reaches the front end with the row.
        result.detail += QStringLiteral("\nchecked");
    };
    RunContext context{log, libraries, nullptr, options};
    CompressJob job = NewJob(m_folder);
    // The middle row is not selected. It takes no number and is not in the total, so the third row
    // is reported as 2/2.
    const QList<CommandRow> rows =
        Rows({QStringLiteral("True,a,0 first,,Directory,False,%1,").arg(kStandIn),
              QStringLiteral("False,skipped,0 never,,Directory,False,%1,").arg(kStandIn),
              QStringLiteral("True,b,0 second-row,,Directory,False,%1,").arg(kStandIn)});

    QCOMPARE(RunAllCommands(job, rows, context), 2);
    QCOMPARE(log.events, (QStringList{"input", "start 1/2", "after 1", "finish 1", "start 2/2",
                                      "after 2", "finish 2"}));
    QVERIFY(sameThread);
    // Each size is one more than the length of the word in its row: "first" has 5 letters and
    // gives 6, "second-row" has 10 characters and gives 11. Two different sizes show that the step
    // saw each row's own archive.
    QCOMPARE(sizesSeen, (QList<qint64>{6, 11})); // the archive was there, made and measured
    QCOMPARE(log.results.at(0).sizeBytes, qint64(6));
    QVERIFY(log.results.at(1).detail.endsWith(QStringLiteral("\nchecked")));
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".skipped")));

    // The folder as counted before the first row: links not followed, the hidden file counted.
    QCOMPARE(log.censusCount, 1);
    QCOMPARE(log.census.files, qint64(5));
    QCOMPARE(log.census.folders, qint64(2));
    // One term for each of the five files, 43025 bytes in all; the links add nothing to the sum.
    QCOMPARE(log.census.bytes, qint64(40000 + 3000 + 7 + 13 + 5));
}

void TestRunDriver::cancelledBeforeTheFirstRowRunsNothing() {
    EventLog log;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    platform::CancelToken token;
    // Cancelled before the run begins, so no timing is involved. The input is still measured and
    // reported, but no row starts and the returned count is 0.
    token.Cancel();
    RunContext context{log, libraries, &token, TestRunOptions()};
    CompressJob job = NewJob(m_folder);
    QCOMPARE(RunAllCommands(job,
                            Rows({QStringLiteral("True,a,0 x,,Directory,False,%1,").arg(kStandIn)}),
                            context),
             0);
    QCOMPARE(log.events, QStringList{"input"});
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".a")));
}

void TestRunDriver::aRowWithAProblemIsNotRun() {
    EventLog log;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunContext context{log, libraries, nullptr, TestRunOptions()};
    CompressJob job = NewJob(m_folder);
    QList<CommandRow> rows =
        Rows({QStringLiteral("True,a,0 x,,Directory,False,%1,").arg(kStandIn),
              QStringLiteral("True,b,0 y,,Directory,False,%1,").arg(kStandIn)});
    // Set by hand on a row that is otherwise like the good one, so the problem text is the one
    // thing that can keep it from running.
    rows[0].problem = QStringLiteral("3 行目のセルが見出しより多くあります");

    // The bad row counts too: it is reported like a finished row, with its problem as the detail,
    // and the row after it still runs.
    QCOMPARE(RunAllCommands(job, rows, context), 2);
    const RowResult& bad = log.results.at(0);
    QCOMPARE(bad.status, RowResult::Status::BadRow);
    QCOMPARE(bad.detail, rows[0].problem);
    // -1 stands for not measured, which keeps it apart from a real size or time of 0.
    QCOMPARE(bad.sizeBytes, qint64(-1));
    QCOMPARE(bad.wallNs, qint64(-1));
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".a"))); // nothing ran
    QVERIFY(!log.results.at(1).failed());
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral(".b")));
}

QTEST_GUILESS_MAIN(TestRunDriver)
#include "tst_run_driver.moc"
