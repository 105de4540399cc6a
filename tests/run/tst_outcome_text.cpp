/*
 * Checks the texts made from a row's outcome: its wall time in whole seconds, and its archive size
 * or, without one, a word for the failure. Both tests are driven by data rows and need no files or
 * processes, since an outcome is built from just a status and a size.
 */
#include "outcome_text.h"

#include <QTest>

// Needed for the status column, whose values Qt Test stores as QVariants.
Q_DECLARE_METATYPE(RowOutcome::Status)

class TestOutcomeText : public QObject {
    Q_OBJECT
private slots:
    void timeText_data();
    void timeText();
    void sizeText_data();
    void sizeText();
};

void TestOutcomeText::timeText_data() {
    QTest::addColumn<qint64>("wallMs");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << qint64(0) << "0";
    QTest::newRow("under half a second") << qint64(499) << "0";
    // Times round to the nearest second, with halves going up: 499 ms gives 0, 500 gives 1 and
    // 1499 still gives 1.
    QTest::newRow("half a second") << qint64(500) << "1";
    QTest::newRow("just under two") << qint64(1499) << "1";
    QTest::newRow("the wait bound") << qint64(100000) << "100";
    QTest::newRow("a day and more") << qint64(90000000) << "90000";
}

void TestOutcomeText::timeText() {
    QFETCH(qint64, wallMs);
    QFETCH(QString, text);
    QCOMPARE(TimeTextFromMs(wallMs), text);
}

void TestOutcomeText::sizeText_data() {
    using Status = RowOutcome::Status;
    QTest::addColumn<Status>("status");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << Status::Ok << qint64(1234) << "1234";
    QTest::newRow("empty archive") << Status::Ok << qint64(0) << "0";
    QTest::newRow("beyond 32 bits") << Status::Ok << qint64(5000000000) << "5000000000";
    // A size of zero or more is shown whatever the status. The same ExitFailed gives 77 here and
    // the error text below, where the size is -1.
    QTest::newRow("failed, archive left") << Status::ExitFailed << qint64(77) << "77";
    QTest::newRow("moved failed") << Status::MoveFailed << qint64(10) << "10";
    QTest::newRow("start failed") << Status::StartFailed << qint64(-1) << "起動失敗";
    QTest::newRow("library failed") << Status::LibraryFailed << qint64(-1) << "読込失敗";
    QTest::newRow("no archive") << Status::NoArchive << qint64(-1) << "作成されず";
    QTest::newRow("exit failed") << Status::ExitFailed << qint64(-1) << "エラー終了";
    QTest::newRow("crashed") << Status::Crashed << qint64(-1) << "異常終了";
    QTest::newRow("timed out") << Status::TimedOut << qint64(-1) << "時間切れ";
    QTest::newRow("cancelled") << Status::Cancelled << qint64(-1) << "中止";
}

void TestOutcomeText::sizeText() {
    QFETCH(RowOutcome::Status, status);
    QFETCH(qint64, size);
    QFETCH(QString, text);
    RowOutcome outcome;
    outcome.status = status;
    outcome.sizeBytes = size;
    QCOMPARE(SizeTextFor(outcome), text);
}

QTEST_GUILESS_MAIN(TestOutcomeText)
#include "tst_outcome_text.moc"
