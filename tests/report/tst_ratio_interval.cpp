// SPDX-License-Identifier: GPL-3.0-or-later
// The factor between two sets of times and its interval: the Mann–Whitney bounds against the
// published critical values (and counts made independently of the code, with exact integers), the
// interval's ends as the pair ratios they must be, and the cases without an interval.
#include "report/ratio_interval.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cmath>

Q_DECLARE_METATYPE(RatioInterval::Missing)

class TestRatioInterval : public QObject {
    Q_OBJECT
private slots:
    void exactBounds_data();
    void exactBounds();
    void approximatedBounds_data();
    void approximatedBounds();
    void intervalEnds_data();
    void intervalEnds();
    void noInterval_data();
    void noInterval();
    void turnedAroundIsTheInverse();
    void manyRunsAgreeWithEveryPair();
};

void TestRatioInterval::exactBounds_data() {
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("w");
    QTest::addColumn<double>("confidence");
    // Two-sided 5% critical values of U as the tables print them; -1 where none exists.
    QTest::newRow("2 and 2") << 2 << 2 << -1 << 1.0;
    QTest::newRow("3 and 3") << 3 << 3 << -1 << 1.0;
    QTest::newRow("3 and 4") << 3 << 4 << -1 << 1.0;
    QTest::newRow("2 and 7") << 2 << 7 << -1 << 1.0;
    QTest::newRow("2 and 8") << 2 << 8 << 0 << 0.955556;
    QTest::newRow("3 and 5") << 3 << 5 << 0 << 0.964286;
    QTest::newRow("4 and 4") << 4 << 4 << 0 << 0.971429;
    QTest::newRow("5 and 5") << 5 << 5 << 2 << 0.968254;
    QTest::newRow("6 and 6") << 6 << 6 << 5 << 0.958874;
    QTest::newRow("7 and 7") << 7 << 7 << 8 << 0.962121;
    QTest::newRow("8 and 8") << 8 << 8 << 13 << 0.950117;
    QTest::newRow("10 and 10") << 10 << 10 << 23 << 0.956743;
    QTest::newRow("4 and 10") << 4 << 10 << 5 << 0.964036;
    QTest::newRow("10 and 4") << 10 << 4 << 5 << 0.964036;
    QTest::newRow("20 and 20") << 20 << 20 << 127 << 0.950910;
    QTest::newRow("30 and 40") << 30 << 40 << 434 << 0.950930;
    QTest::newRow("50 and 51") << 50 << 51 << 986 << 0.950250;
    QTest::newRow("60 and 60") << 60 << 60 << 1426 << 0.950293;
    QTest::newRow("40 and 100") << 40 << 100 << 1575 << 0.950051;
    QTest::newRow("10 and 300") << 10 << 300 << 955 << 0.950153;
}

void TestRatioInterval::exactBounds() {
    QFETCH(int, m);
    QFETCH(int, n);
    QFETCH(int, w);
    QFETCH(double, confidence);
    const MannWhitneyBound bound = MannWhitneyBoundFor(m, n);
    QCOMPARE(bound.w, w);
    QVERIFY2(std::abs(bound.confidence - confidence) < 1e-6,
             qPrintable(QString::number(bound.confidence)));
}

void TestRatioInterval::approximatedBounds_data() {
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("exact"); // counted with exact integers outside the code
    QTest::newRow("100 and 101") << 100 << 101 << 4241;
    QTest::newRow("150 and 150") << 150 << 150 << 9777;
    QTest::newRow("20 and 600, lopsided") << 20 << 600 << 4458;
}

// Past the exact counts the normal approximation may be a little wider than the exact interval,
// never narrower.
void TestRatioInterval::approximatedBounds() {
    QFETCH(int, m);
    QFETCH(int, n);
    QFETCH(int, exact);
    const MannWhitneyBound bound = MannWhitneyBoundFor(m, n);
    QVERIFY2(bound.w <= exact && bound.w >= exact - 5, qPrintable(QString::number(bound.w)));
    QVERIFY(bound.confidence >= kIntervalConfidence);
}

void TestRatioInterval::intervalEnds_data() {
    QTest::addColumn<QList<double>>("before");
    QTest::addColumn<QList<double>>("after");
    QTest::addColumn<double>("estimate");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // 4 and 4: the interval runs from the least pair ratio to the greatest (2/8 to 16/1); the
    // estimate is the middle of the 16 ratios, 2 and 2.
    QTest::newRow("4 and 4, powers of two")
        << QList<double>{1, 2, 4, 8} << QList<double>{2, 4, 8, 16} << 2.0 << 0.25 << 16.0;
    // 5 and 5: the third least ratio (22/14) and the third greatest (28/11); the 13th of 25.
    QTest::newRow("5 and 5") << QList<double>{10, 11, 12, 13, 14}
                             << QList<double>{20, 22, 24, 26, 28} << 2.0 << 22.0 / 14 << 28.0 / 11;
    // The order the runs came in does not matter.
    QTest::newRow("5 and 5, shuffled")
        << QList<double>{13, 10, 14, 12, 11} << QList<double>{24, 28, 20, 26, 22} << 2.0
        << 22.0 / 14 << 28.0 / 11;
    QTest::newRow("equal runs") << QList<double>{1.5, 1.5, 1.5, 1.5}
                                << QList<double>{1.5, 1.5, 1.5, 1.5} << 1.0 << 1.0 << 1.0;
}

void TestRatioInterval::intervalEnds() {
    QFETCH(QList<double>, before);
    QFETCH(QList<double>, after);
    QFETCH(double, estimate);
    QFETCH(double, low);
    QFETCH(double, high);
    const std::optional<RatioInterval> ratio = EstimateRatio(before, after);
    QVERIFY(ratio);
    QCOMPARE(ratio->missing, RatioInterval::Missing::None);
    QVERIFY(ratio->estimate && ratio->low && ratio->high);
    QVERIFY(qFuzzyCompare(*ratio->estimate, estimate));
    QVERIFY(qFuzzyCompare(*ratio->low, low));
    QVERIFY(qFuzzyCompare(*ratio->high, high));
    QVERIFY(ratio->confidence >= kIntervalConfidence);
}

void TestRatioInterval::noInterval_data() {
    QTest::addColumn<QList<double>>("before");
    QTest::addColumn<QList<double>>("after");
    QTest::addColumn<RatioInterval::Missing>("missing");
    QTest::addColumn<double>("estimate"); // 0: none
    QTest::newRow("one run before") << QList<double>{2.0} << QList<double>{2.2, 2.4, 2.6}
                                    << RatioInterval::Missing::OneRun << 1.2;
    QTest::newRow("one run after") << QList<double>{1.0, 1.1, 1.2, 1.3, 1.4} << QList<double>{1.2}
                                   << RatioInterval::Missing::OneRun << 1.0;
    QTest::newRow("one run each") << QList<double>{0.5} << QList<double>{0.6}
                                  << RatioInterval::Missing::OneRun << 1.2;
    QTest::newRow("three runs each") << QList<double>{1, 1, 1} << QList<double>{2, 2, 2}
                                     << RatioInterval::Missing::TooFewRuns << 2.0;
    QTest::newRow("a run of 0") << QList<double>{0.0, 0.001, 0.001, 0.002}
                                << QList<double>{0.001, 0.001, 0.001, 0.001}
                                << RatioInterval::Missing::NotPositive << 0.0;
    QTest::newRow("a negative run after") << QList<double>{1, 1, 1, 1} << QList<double>{1, 1, 1, -1}
                                          << RatioInterval::Missing::NotPositive << 0.0;
}

void TestRatioInterval::noInterval() {
    QFETCH(QList<double>, before);
    QFETCH(QList<double>, after);
    QFETCH(RatioInterval::Missing, missing);
    QFETCH(double, estimate);
    const std::optional<RatioInterval> ratio = EstimateRatio(before, after);
    QVERIFY(ratio);
    QCOMPARE(ratio->missing, missing);
    QVERIFY(!ratio->low && !ratio->high);
    QCOMPARE(ratio->confidence, 0.0);
    QCOMPARE(bool(ratio->estimate), estimate > 0);
    if (estimate > 0)
        QVERIFY(qFuzzyCompare(*ratio->estimate, estimate));
    QVERIFY(!EstimateRatio({}, after));
    QVERIFY(!EstimateRatio(before, {}));
}

// Before and after swapped give the inverse factor and the inverse interval, ends exchanged.
void TestRatioInterval::turnedAroundIsTheInverse() {
    QRandomGenerator random(20261222);
    QList<double> before, after;
    for (int i = 0; i < 9; ++i)
        before << 1.0 + 0.1 * random.generateDouble();
    for (int i = 0; i < 7; ++i)
        after << 1.2 + 0.1 * random.generateDouble();
    const std::optional<RatioInterval> forth = EstimateRatio(before, after);
    const std::optional<RatioInterval> back = EstimateRatio(after, before);
    QVERIFY(forth && back && forth->low && back->low);
    QVERIFY(qFuzzyCompare(*forth->estimate, 1 / *back->estimate));
    QVERIFY(qFuzzyCompare(*forth->low, 1 / *back->high));
    QVERIFY(qFuzzyCompare(*forth->high, 1 / *back->low));
    QVERIFY(*forth->low > 1.0 && *forth->low < *forth->estimate && *forth->estimate < *forth->high);
}

// With many runs (past the exact counts) the ends are still the pair ratios at the bound's ranks,
// found here by making every pair and sorting them.
void TestRatioInterval::manyRunsAgreeWithEveryPair() {
    QRandomGenerator random(7);
    QList<double> before, after;
    for (int i = 0; i < 200; ++i)
        before << 0.5 + random.generateDouble();
    for (int i = 0; i < 150; ++i)
        after << 0.6 + random.generateDouble();
    QList<double> ratios;
    for (double b : before)
        for (double a : after)
            ratios << a / b;
    std::sort(ratios.begin(), ratios.end());
    const MannWhitneyBound bound = MannWhitneyBoundFor(200, 150);
    QVERIFY(bound.w > 0);
    const std::optional<RatioInterval> ratio = EstimateRatio(before, after);
    QVERIFY(ratio && ratio->low && ratio->high);
    QVERIFY(qFuzzyCompare(*ratio->low, ratios[bound.w]));
    QVERIFY(qFuzzyCompare(*ratio->high, ratios[ratios.size() - 1 - bound.w]));
    const qsizetype middle = ratios.size() / 2; // 30,000 pairs: the middle two
    QVERIFY(qFuzzyCompare(*ratio->estimate, std::sqrt(ratios[middle - 1] * ratios[middle])));
}

QTEST_GUILESS_MAIN(TestRatioInterval)
#include "tst_ratio_interval.moc"
