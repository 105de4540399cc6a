// SPDX-License-Identifier: GPL-3.0-or-later
// When the results say that the processor's clock may have moved.
#include "report/clock_check.h"

#include <QTest>

// Feeds ClockMayHaveMoved hand-built records and compares its answer with the one expected. Each
// line of warns_data gives a governor, wall times and whether the row failed; warns turns them
// into a record with a single row and asks once.
class TestClockCheck : public QObject {
    Q_OBJECT
private slots:
    void warns_data();
    void warns();
};

void TestClockCheck::warns_data() {
    QTest::addColumn<QString>("governor");
    QTest::addColumn<QList<qint64>>("wallMs"); // the counted runs of one row
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("warns");
    const QList<qint64> steady{100, 101, 99, 100};
    // Runs from 80 to 130 ms around the same 100, where steady stays within 99 to 101.
    const QList<qint64> spread{100, 130, 80, 100};
    QTest::newRow("powersave, steady") << "powersave" << steady << false << false;
    QTest::newRow("powersave, spread") << "powersave" << spread << false << true;
    QTest::newRow("schedutil, spread") << "schedutil" << spread << false << true;
    QTest::newRow("performance, spread") << "performance" << spread << false << false;
    QTest::newRow("no governor known, spread") << "" << spread << false << false;
    QTest::newRow("one run has no spread") << "powersave" << QList<qint64>{100} << false << false;
    // Same governor and times as the second case, which warns; the failed status alone turns the
    // answer to false.
    QTest::newRow("a failed row's spread") << "powersave" << spread << true << false;
}

void TestClockCheck::warns() {
    QFETCH(QString, governor);
    QFETCH(QList<qint64>, wallMs);
    QFETCH(bool, failed);
    QFETCH(bool, warns);
    RunRecord record;
    record.machine.cpuGovernor = governor;
    RecordRow row;
    for (qint64 ms : wallMs) {
        RowSample sample;
        // Milliseconds to nanoseconds: 130 becomes 130'000'000.
        sample.wallNs = ms * 1'000'000;
        row.result.samples << sample;
    }
    row.result.status = failed ? RowResult::Status::ExitFailed : RowResult::Status::Ok;
    record.rows << row;
    QCOMPARE(ClockMayHaveMoved(record), warns);
}

QTEST_GUILESS_MAIN(TestClockCheck)
#include "tst_clock_check.moc"
