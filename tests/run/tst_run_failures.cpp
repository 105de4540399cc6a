// SPDX-License-Identifier: GPL-3.0-or-later
// Archivers that misbehave: every one gets its result row and the run goes on.
#include "run_fixture.h"

#include "platform/archiver_library.h"
#include "platform/cancel_token.h"
#include "platform/name_reservations.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <thread>

// Runs real child processes that hang, crash, exit non-zero or leave litter through
// RunAllCommands, then compares the RowResult of each row with the files left on disk. Before each
// data row, init builds a fresh sample folder; a _data slot fills the columns that the slot of the
// same name fetches. RecordingObserver gathers the results during the run, and the checks read
// them afterwards, in row order. Where a good row follows the bad one, its result shows that the
// run went on. Status is declared as a metatype here because it serves as a data column.
Q_DECLARE_METATYPE(RowResult::Status)

namespace {

using Status = RowResult::Status;

// The quotes are part of the returned text, so it can be used as the program field of a row just
// as it is.
QString Fixture(const char* name) {
    return u'"' + QStringLiteral(KALVENTO_TEST_FIXTURES) + u'/' + QLatin1String(name) + u'"';
}

// stand_in.sh STATUS TEXT ARCHIVE [OTHER]
const QString kStandIn = QStringLiteral("\"" KALVENTO_RUN_TEST_DATA "/stand_in.sh\"");

// A row that always works, to show that the run went on.
const QString kGoodRow = QStringLiteral("True,ok,0 ok,,Directory,False,%1,").arg(kStandIn);

// Builds one line of the command table with its fourth and last fields empty. Row("f", "",
// "Directory", false, exe) gives True,f,,,Directory,False,exe, with the trailing comma. The texts
// go in with a single arg call, so a percent sign inside one of them is not taken for a place
// marker.
QString Row(const QString& ext, const QString& option, const QString& to, bool move,
            const QString& exe) {
    return QStringLiteral("True,%1,%2,,%3,%4,%5,")
        .arg(ext, option, to, move ? QStringLiteral("True") : QStringLiteral("False"), exe);
}

// Cancels the run once the hanging archiver has written its file, from another thread, as the
// window does when it is closed.
class CancellingObserver : public RecordingObserver {
public:
    // The run is given a pointer to this token, so the observer has to outlive RunAllCommands.
    platform::CancelToken token;
    std::thread canceller;
    // Must be set before the run starts; RowStarted reads it when row 1 begins.
    QString watched;

    // Starts the canceller for row 1 only. The early return also matters for the thread member:
    // assigning to a std::thread that is still joinable ends the program.
    void RowStarted(int ordinal, int rowCount, const QString& commandLine) override {
        RecordingObserver::RowStarted(ordinal, rowCount, commandLine);
        if (ordinal != 1)
            return;
        const QString file = watched;
        // The path is captured by value, so the thread shares only the token with the observer.
        canceller = std::thread([this, file] {
            // Waits for content, not mere existence: a missing file and an empty one both have
            // size 0. A new QFileInfo each time avoids a remembered size. After 3000 waits of 10
            // ms, about 30 s, it cancels anyway, so the thread always ends.
            for (int i = 0; i < 3000 && !QFileInfo(file).size(); ++i)
                QThread::msleep(10);
            token.Cancel();
        });
    }
    // Destroying a joinable std::thread ends the program, and a failed check leaves the test
    // function early, so the join belongs here. The members are still alive while this body runs,
    // so the thread can finish using the token.
    ~CancellingObserver() override {
        if (canceller.joinable())
            canceller.join();
    }
};

} // namespace

class TestRunFailures : public QObject {
    Q_OBJECT
private slots:
    void init();
    void failureGetsItsRow_data();
    void failureGetsItsRow();
    void moveNeverReplaces_data();
    void moveNeverReplaces();
    void cancelStopsTheRun();
    void cleanUpAfterAFailedRow_data();
    void cleanUpAfterAFailedRow();
    void ownNameOfTheCommand_data();
    void ownNameOfTheCommand();

private:
    // Owns the temporary folder on disk; replacing or destroying it removes the folder with all
    // that the last test left.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    // What the folder held before the run; an equal set afterwards means that nothing was added or
    // lost inside.
    QSet<QString> m_entries;
};

// Qt Test calls this before every test function and again for every data row, so no row sees files
// of the one before. The folder name has a space and non-ASCII letters, which puts both into every
// path the tests build.
void TestRunFailures::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("作業 フォルダ"));
    QVERIFY(MakeSampleTree(m_folder));
    m_entries = TreeEntries(m_folder);
}

// The detail column is a piece of text that the result's detail must contain, not the whole of it.
void TestRunFailures::failureGetsItsRow_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<Status>("status");
    QTest::addColumn<bool>("archiveStays");
    QTest::addColumn<QString>("detail");

    // The 1500 in the expected text is the waitLimitMs that failureGetsItsRow sets; change both
    // together.
    QTest::newRow("hangs") << Row("h", "", "Directory", false, Fixture("hang.sh"))
                           << Status::TimedOut << false << "1500 ミリ秒で打ち切りました";
    QTest::newRow("crashes") << Row("c", "", "Directory", false, Fixture("crash.sh"))
                             << Status::Crashed << false << "crash.sh: about to crash";
    QTest::newRow("makes no file") << Row("n", "", "Directory", false, Fixture("nofile.sh"))
                                   << Status::NoArchive << false << "作成されませんでした";
    // The one row here that succeeds: its detail must still carry the archiver's output.
    QTest::newRow("prints a lot") << Row("t", "", "Directory", false, Fixture("chatty.sh"))
                                  << Status::Ok << true << "chatty.sh: done";
    QTest::newRow("fails") << Row("f", "", "Directory", false, Fixture("fail.sh"))
                           << Status::ExitFailed << false << "fail.sh: cannot make the archive";
    QTest::newRow("fails after writing") << Row("w", "3 partial", "Directory", false, kStandIn)
                                         << Status::ExitFailed << true << "stand_in.sh: wrote";
    QTest::newRow("no such program")
        << Row("m", "a", "Directory", false, "kalvento-missing-program") << Status::StartFailed
        << false << "kalvento-missing-program";
}

void TestRunFailures::failureGetsItsRow() {
    QFETCH(QString, row);
    QFETCH(Status, status);
    QFETCH(bool, archiveStays);
    QFETCH(QString, detail);

    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunOptions options = TestRunOptions();
    // Keeps the hanging archiver to a second and a half.
    options.waitLimitMs = 1500;
    RunContext context{observer, libraries, nullptr, options};
    CompressJob job = NewJob(m_folder);

    // The count includes failed rows, even one whose program could not be started.
    QCOMPARE(RunAllCommands(job, Rows({row, kGoodRow}), context), 2);
    QCOMPARE(observer.results.size(), 2);
    const RowResult& failed = observer.results.at(0);
    QVERIFY2(failed.status == status, qPrintable(failed.detail));
    QVERIFY2(failed.detail.contains(detail), qPrintable(failed.detail));
    // The path is filled in even when no archive exists, so a failed row can still show the name
    // it was meant to make.
    QVERIFY(failed.shownPath.startsWith(m_folder + u'.'));
    const QFileInfo archive(failed.shownPath);
    if (archiveStays) {
        QVERIFY(archive.isFile());
        QCOMPARE(failed.sizeBytes, archive.size());
        QCOMPARE(failed.archivePath, failed.shownPath);
    } else {
        // -1 stands for no archive, so it cannot be confused with an archive of 0 bytes.
        QCOMPARE(failed.sizeBytes, qint64(-1));
        QVERIFY(failed.archivePath.isEmpty());
        QVERIFY2(!archive.exists(), "a partial archive was left behind");
    }
    if (status == Status::Crashed)
        QCOMPARE(failed.termSignal, 11);
    if (status == Status::ExitFailed)
        QCOMPARE(failed.exitCode, 3);
    // Nothing ran, so there is no time to report; the other failures all had a process to measure.
    if (status == Status::StartFailed)
        QCOMPARE(failed.wallNs, qint64(-1));
    else
        QVERIFY(failed.wallNs > 0);

    const RowResult& next = observer.results.at(1);
    QVERIFY2(!next.failed(), qPrintable(next.detail));
    QCOMPARE(next.ordinal, 2);
    // The good row's option is "0 ok": exit status 0, and the text ok, which ends up in the file
    // with a line feed.
    QCOMPARE(ReadFile(next.shownPath), QByteArray("ok\n"));
    QCOMPARE(TreeEntries(m_folder), m_entries); // no log, nothing else, inside the folder
}

void TestRunFailures::moveNeverReplaces_data() {
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("made");   // where the archive is made, inside the folder
    QTest::addColumn<QString>("before"); // a file of the user's inside the folder, or empty

    // The archiver itself puts a file where the archive is to be moved.
    QTest::newRow("destination appeared") << "Archive"
                                          << "../Archive.mv"
                                          << "作業 フォルダ.mv"
                                          << "";
    // An unsuffixed move takes the file named after the folder; here that file is the user's.
    QTest::newRow("move source is the user's file") << "Directory/out"
                                                    << ""
                                                    << "out.mv"
                                                    << "作業 フォルダ.mv";
}

// Both cases must end as MoveFailed with the new archive still inside the folder and the file in
// its way untouched. The contents tell the files apart: "made" is the archive, "theirs" the file
// that appeared at the destination, "mine" the user's.
void TestRunFailures::moveNeverReplaces() {
    QFETCH(QString, to);
    QFETCH(QString, from);
    QFETCH(QString, made);
    QFETCH(QString, before);
    // Written before the run, so the file is already there when the row begins.
    if (!before.isEmpty())
        QVERIFY(WriteFile(m_folder + u'/' + before, "mine\n"));
    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunContext context{observer, libraries, nullptr, TestRunOptions()};
    CompressJob job = NewJob(m_folder);

    const QList<CommandRow> rows =
        Rows({QStringLiteral("True,mv,0 made,,%1,True,%2,%3").arg(to, kStandIn, from), kGoodRow});
    QCOMPARE(RunAllCommands(job, rows, context), 2);
    const RowResult& outcome = observer.results.at(0);
    const QString inside = m_folder + u'/' + made;
    QCOMPARE(outcome.status, Status::MoveFailed);
    // After a failed move the result must name the place where the archive really is, not the one
    // it was meant for.
    QCOMPARE(outcome.shownPath, inside);
    QCOMPARE(outcome.archivePath, inside);
    QCOMPARE(ReadFile(inside), QByteArray("made\n"));
    QCOMPARE(outcome.sizeBytes, qint64(5));
    if (before.isEmpty())
        QCOMPARE(ReadFile(m_folder + QStringLiteral(".mv")), QByteArray("theirs\n"));
    else
        QCOMPARE(ReadFile(m_folder + u'/' + before), QByteArray("mine\n"));
    QVERIFY(!observer.results.at(1).failed());
}

// Cancels while the first row's archiver hangs with its file partly written. That row still gets a
// result, its partial file is removed and the second row never starts.
void TestRunFailures::cancelStopsTheRun() {
    CancellingObserver observer;
    observer.watched = m_folder + QStringLiteral("/作業 フォルダ.h"); // made inside, then moved
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunContext context{observer, libraries, &observer.token, TestRunOptions()};
    CompressJob job = NewJob(m_folder);

    const QList<CommandRow> rows =
        Rows({Row("h", "", "Archive", true, Fixture("hang.sh")), kGoodRow});
    // One of two rows: the good row is neither run nor counted.
    QCOMPARE(RunAllCommands(job, rows, context), 1);
    QCOMPARE(observer.results.size(), 1);
    const RowResult& cancelled = observer.results.at(0);
    QCOMPARE(cancelled.status, Status::Cancelled);
    QCOMPARE(cancelled.sizeBytes, qint64(-1));
    QCOMPARE(TreeEntries(m_folder), m_entries); // the partial archive inside went
    // The move must not have happened either, so nothing may stand beside the folder.
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(".h")));
}

// The archiveAt paths are relative to the temporary folder, while extra is relative to the sample
// folder inside it.
void TestRunFailures::cleanUpAfterAFailedRow_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("move");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("archiveAt"); // where the archive is afterwards; empty: nowhere
    QTest::addColumn<QString>("extra");     // what the archiver left beside, relative to the folder

    // The test body compares these two texts with its own list of places, so the spelling has to
    // stay the same in both.
    const QString inside = QStringLiteral("作業 フォルダ/作業 フォルダ.x");
    const QString beside = QStringLiteral("作業 フォルダ.x");
    // A crashed, timed-out or stopped row's archive is its own and half made: it goes, unmoved.
    QTest::newRow("crash") << "crash" << false << Status::Crashed << ""
                           << "";
    QTest::newRow("crash of a move row") << "crash" << true << Status::Crashed << ""
                                         << "";
    QTest::newRow("time-out leaves a temporary file") << "hang" << false << Status::TimedOut << ""
                                                      << "../zi12345";
    QTest::newRow("time-out of a move row") << "hang" << true << Status::TimedOut << ""
                                            << "../zi12345";
    // tar and 7z end non-zero on warnings and still leave a usable archive: kept, not moved.
    QTest::newRow("non-zero exit of a move row")
        << "exit" << true << Status::ExitFailed << inside << "";
    QTest::newRow("non-zero exit") << "exit" << false << Status::ExitFailed << beside << "";
    // What else appears is named, never removed: it may be another program's.
    QTest::newRow("success with litter inside")
        << "litter" << false << Status::Ok << beside << "stray.tmp";
    QTest::newRow("moved, litter beside")
        << "litter" << true << Status::Ok << beside << "../stray.tmp";
}

// Runs a single row of misbehave.sh, with the mode as its option and the litter's path as its last
// field, then checks where the archive is, what the result says of it, and that the litter is both
// kept and named.
void TestRunFailures::cleanUpAfterAFailedRow() {
    QFETCH(QString, mode);
    QFETCH(bool, move);
    QFETCH(Status, status);
    QFETCH(QString, archiveAt);
    QFETCH(QString, extra);
    const QString script = QStringLiteral("\"" KALVENTO_RUN_TEST_DATA "/misbehave.sh\"");
    const QString row =
        QStringLiteral("True,x,%1,,%2,%3,%4,\"%5\"")
            .arg(mode, move ? "Archive" : "Directory", move ? "True" : "False", script, extra);
    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunOptions options = TestRunOptions();
    options.waitLimitMs = 1500;
    RunContext context{observer, libraries, nullptr, options};
    CompressJob job = NewJob(m_folder);

    QCOMPARE(RunAllCommands(job, Rows({row}), context), 1);
    const RowResult& result = observer.results.at(0);
    QVERIFY2(result.status == status, qPrintable(result.detail));
    const QString parent = m_dir->path() + u'/';
    // Looks at both possible places, so an archive in the wrong one is noticed too. For a move row
    // that exits non-zero, the inside path must exist and the one beside must not; with archiveAt
    // empty, neither may.
    for (const QString& place :
         {QStringLiteral("作業 フォルダ/作業 フォルダ.x"), QStringLiteral("作業 フォルダ.x")})
        QCOMPARE(QFileInfo::exists(parent + place), place == archiveAt);
    if (archiveAt.isEmpty()) {
        QCOMPARE(result.sizeBytes, qint64(-1));
        QVERIFY(result.archivePath.isEmpty());
    } else {
        QCOMPARE(result.archivePath, parent + archiveAt);
        QCOMPARE(result.shownPath, parent + archiveAt);
        QCOMPARE(result.sizeBytes, qint64(8));
    }
    if (!extra.isEmpty()) {
        // Folds the dots away: ../zi12345 becomes zi12345 beside the sample folder. Only the file
        // name is looked for in the detail.
        const QString left = QDir::cleanPath(m_folder + u'/' + extra);
        QCOMPARE(ReadFile(left), QByteArray("extra\n"));
        QVERIFY2(result.detail.contains(QFileInfo(left).fileName()), qPrintable(result.detail));
    }
}

// A row whose command names its archive itself (no to): an archive already there counts only if
// the command changed it, and a name another run holds is waited for, up to the time limit.
void TestRunFailures::ownNameOfTheCommand_data() {
    QTest::addColumn<QString>("exe");
    QTest::addColumn<bool>("oldArchive");
    QTest::addColumn<int>("heldMs"); // how long another run holds the name; -1: it never lets go
    QTest::addColumn<Status>("status");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("made") << kStandIn << false << 0 << Status::Ok << QByteArray("new\n");
    QTest::newRow("an old one, replaced")
        << kStandIn << true << 0 << Status::Ok << QByteArray("new\n");
    // /bin/true succeeds without touching the file, so a good exit status alone must not make the
    // old archive count as this row's.
    QTest::newRow("an old one, left as it was")
        << "/bin/true" << true << 0 << Status::NoArchive << QByteArray("old\n");
    // Nothing is made here, so the expected content is empty.
    QTest::newRow("held by another run to the limit")
        << kStandIn << false << -1 << Status::NameHeld << QByteArray();
    QTest::newRow("held by another run for a moment")
        << kStandIn << false << 300 << Status::Ok << QByteArray("new\n");
}

void TestRunFailures::ownNameOfTheCommand() {
    QFETCH(QString, exe);
    QFETCH(bool, oldArchive);
    QFETCH(int, heldMs);
    QFETCH(Status, status);
    QFETCH(QByteArray, content);
    const QString archive = m_folder + QStringLiteral(".x");
    if (oldArchive)
        QVERIFY(WriteFile(archive, "old\n"));
    // Plays the other run: a separate set of reservations that takes the name before
    // RunAllCommands asks for it.
    platform::NameReservations other;
    other.SetKeptFolder(m_folder);
    // Declared outside the block so that it can be joined after the run; the thread uses other by
    // reference and must be finished before other goes.
    std::thread release;
    if (heldMs != 0) {
        QCOMPARE(other.Reserve({archive}), platform::NameReservations::Outcome::Reserved);
        if (heldMs > 0)
            release = std::thread([&other, heldMs] {
                QThread::msleep(heldMs);
                other.ReleaseAll();
            });
    }

    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunOptions options = TestRunOptions();
    // A name that is never released costs only 400 ms of waiting, while a hold of 300 ms ends well
    // within 5000 ms.
    options.waitLimitMs = heldMs < 0 ? 400 : 5000;
    RunContext context{observer, libraries, nullptr, options};
    const QList<CommandRow> rows = Rows({"True,x,0 new Directory.x,,,False," + exe + ","});
    QCOMPARE(RunAllCommands(NewJob(m_folder), rows, context), 1);
    // Once joined, the reservation is surely released, so the marker check at the end cannot come
    // too early.
    if (release.joinable())
        release.join();
    const RowResult& result = observer.results.at(0);
    QVERIFY2(result.status == status, qPrintable(result.detail));
    QCOMPARE(ReadFile(archive), content);
    QCOMPARE(result.sizeBytes, status == Status::Ok ? qint64(content.size()) : qint64(-1));
    // The path is empty for every status but Ok, even where an untouched old archive still lies
    // there.
    QCOMPARE(result.archivePath.isEmpty(), status != Status::Ok);
    if (status == Status::NameHeld)
        QCOMPARE(result.wallNs, qint64(-1)); // nothing ran
    // No marker is left beside the folder by the run.
    if (heldMs >= 0)
        QVERIFY(!QFile::exists(other.MarkerPath(archive)));
}

// Runs with a QCoreApplication, so the tests need no display. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRunFailures)
#include "tst_run_failures.moc"
