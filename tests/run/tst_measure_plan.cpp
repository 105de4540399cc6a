// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/measure_plan.h"

#include <QTest>

#include <climits>

class TestMeasurePlan : public QObject {
    Q_OBJECT
private slots:
    void bounds_data();
    void bounds();
};

// Whatever counts arrive (an INI edited by hand, a caller that did not check), the run's counts
// stay within the bounds and their sums cannot overflow.
void TestMeasurePlan::bounds_data() {
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("warmup");
    QTest::addColumn<bool>("inBounds");
    QTest::addColumn<int>("boundedRepeats");
    QTest::addColumn<int>("boundedWarmup");

    QTest::newRow("the default") << 1 << 0 << true << 1 << 0;
    QTest::newRow("the upper bounds") << 1000 << 100 << true << 1000 << 100;
    QTest::newRow("no runs") << 0 << 0 << false << 1 << 0;
    QTest::newRow("a run past the bound") << 1001 << 0 << false << 1000 << 0;
    QTest::newRow("a warm-up past the bound") << 1 << 101 << false << 1 << 100;
    QTest::newRow("a negative warm-up") << 3 << -1 << false << 3 << 0;
    QTest::newRow("int's ends") << INT_MAX << INT_MAX << false << 1000 << 100;
    QTest::newRow("int's other ends") << INT_MIN << INT_MIN << false << 1 << 0;
}

void TestMeasurePlan::bounds() {
    QFETCH(int, repeats);
    QFETCH(int, warmup);
    QFETCH(bool, inBounds);
    QFETCH(int, boundedRepeats);
    QFETCH(int, boundedWarmup);

    MeasurePlan plan;
    plan.repeats = repeats;
    plan.warmup = warmup;
    plan.interleave = false;
    plan.cache = CacheState::Cold;
    QCOMPARE(plan.InBounds(), inBounds);
    const MeasurePlan bounded = plan.Bounded();
    QVERIFY(bounded.InBounds());
    QCOMPARE(bounded.repeats, boundedRepeats);
    QCOMPARE(bounded.warmup, boundedWarmup);
    QCOMPARE(bounded.interleave, false);
    QCOMPARE(bounded.cache, CacheState::Cold);
    QCOMPARE(plan.RunsPerRow(), boundedRepeats + boundedWarmup);
    // A table of 100,000 rows at the most of every count.
    QCOMPARE(plan.TotalRuns(100000), qint64(100000) * (boundedRepeats + boundedWarmup));
}

QTEST_GUILESS_MAIN(TestMeasurePlan)
#include "tst_measure_plan.moc"
