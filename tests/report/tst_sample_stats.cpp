// SPDX-License-Identifier: GPL-3.0-or-later
// Statistics of a row's counted runs.
#include "report/sample_stats.h"

#include <QTest>

#include <cmath>

// Checks Stats, StatsOf and their rule for outliers against figures worked out by hand. The
// data-driven tests each pair a `_data` method, which fills a table, with a method that runs once
// per row, fetches the columns by name and compares the result. Outliers are given as places in
// the input list, not as values. The last test builds a whole row result instead, to see which
// runs are counted and how the raw units become seconds and bytes.
class TestSampleStats : public QObject {
    Q_OBJECT
private slots:
    void stats_data();
    void stats();
    void nothing();
    void outliers_data();
    void outliers();
    void rowStatsLeaveOutWarmups();
};

void TestSampleStats::stats_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("stddev");
    QTest::addColumn<double>("median");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QList<int>>("outliers");
    QTest::addColumn<bool>("firstSlow");
    QTest::newRow("one value") << QList<double>{2.5} << 2.5 << 0.0 << 2.5 << 2.5 << 2.5
                               << QList<int>{} << false;
    QTest::newRow("odd count") << QList<double>{2, 1, 3} << 2.0 << 1.0 << 2.0 << 1.0 << 3.0
                               << QList<int>{} << false;
    // The deviation divides by one less than the count: squares 2.25 + 0.25 + 0.25 + 2.25 make 5,
    // over 3. With an even count the median is the mean of the middle two, 2 and 3.
    QTest::newRow("even count") << QList<double>{2, 4, 1, 3} << 2.5 << std::sqrt(5.0 / 3) << 2.5
                                << 1.0 << 4.0 << QList<int>{} << false;
    QTest::newRow("equal values") << QList<double>{7, 7, 7, 7} << 7.0 << 0.0 << 7.0 << 7.0 << 7.0
                                  << QList<int>{} << false;
    // Median 1.0, deviations 0, 0.1, 0.1, 0.1, 9: MAD 0.1; only 10 lies beyond 3 MADs.
    QTest::newRow("an outlier")
        << QList<double>{1.0, 1.1, 0.9, 10.0, 1.1} << 2.82
        << std::sqrt((1.82 * 1.82 + 1.72 * 1.72 + 1.92 * 1.92 + 7.18 * 7.18 + 1.72 * 1.72) / 4)
        << 1.1 << 0.9 << 10.0 << QList<int>{3} << false;
    // Here the outlier at place 0 is also the first run, so firstSlow is set; in the row above, an
    // outlier at place 3 leaves it false.
    QTest::newRow("a slow first run")
        << QList<double>{3.0, 1.0, 1.1, 0.9} << 1.5 << std::sqrt((2.25 + 0.25 + 0.16 + 0.36) / 3)
        << 1.05 << 0.9 << 3.0 << QList<int>{0} << true;
}

void TestSampleStats::stats() {
    QFETCH(QList<double>, values);
    QFETCH(double, mean);
    QFETCH(double, stddev);
    QFETCH(double, median);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QList<int>, outliers);
    QFETCH(bool, firstSlow);
    const std::optional<SampleStats> stats = Stats(values);
    QVERIFY(stats);
    QCOMPARE(stats->count, values.size());
    // The values must come back in input order, though a median needs them ordered; the rows with
    // unsorted input would show a list sorted in place.
    QCOMPARE(stats->values, values);
    // qFuzzyCompare is relative and fails against zero, so 1 is added to both sides; a deviation
    // of 0.0 is expected in two rows.
    QVERIFY(qFuzzyCompare(1 + stats->mean, 1 + mean));
    QVERIFY2(qFuzzyCompare(1 + stats->stddev, 1 + stddev),
             qPrintable(QString::number(stats->stddev)));
    QVERIFY(qFuzzyCompare(1 + stats->median, 1 + median));
    QCOMPARE(stats->min, min);
    QCOMPARE(stats->max, max);
    QCOMPARE(stats->outliers, outliers);
    QCOMPARE(stats->firstSlow, firstSlow);
}

void TestSampleStats::nothing() {
    // No values give an empty optional, not statistics full of zeros.
    QVERIFY(!Stats({}));
}

// Ordinary noise is flagged by no rule worth its name; only a value far beyond it is.
void TestSampleStats::outliers_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("resolution");
    QTest::addColumn<QList<int>>("outliers");

    // 420 wall times of 1 s, normal with a standard deviation of 2% (Box-Muller over a fixed
    // linear congruential sequence): 3 MADs flagged some 4% of them.
    QList<double> ordinary;
    // The fixed seed makes each run of the test see the same 420 values; the unsigned arithmetic
    // wraps at 64 bits by definition.
    quint64 state = 12345;
    const auto uniform = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 53 bits, which a double holds exactly. The added half keeps the result
        // above zero, where the logarithm below would be infinite.
        return (double(state >> 11) + 0.5) / double(1ULL << 53);
    };
    for (int i = 0; i < 420; ++i) {
        // Two separate statements fix the order of the two draws; inside one expression it would
        // be unspecified and the sequence could vary.
        const double radius = std::sqrt(-2 * std::log(uniform()));
        const double angle = 2 * 3.14159265358979 * uniform();
        ordinary << 1.0 + 0.02 * radius * std::cos(angle);
    }
    QTest::newRow("ordinary noise") << ordinary << 1e-9 << QList<int>{};
    QList<double> withSpike = ordinary;
    // 2.0 lies 50 standard deviations above the mean of 1.0. It must be flagged alone, without
    // drawing in its ordinary neighbours.
    withSpike[100] = 2.0;
    QTest::newRow("a run twice as long") << withSpike << 1e-9 << QList<int>{100};
    // The MAD is 0.1e6, so 100.8e6 is 8 MADs away, yet its 0.8e6 is within 1% of the median, 1e6,
    // and so it is not flagged.
    QTest::newRow("memory 0.8% above the median")
        << QList<double>{100e6, 100.1e6, 100e6, 99.9e6, 100.8e6} << 1024.0 << QList<int>{};
    // Most values equal: the MAD is 0, and a difference within 1% is still no outlier.
    QTest::newRow("equal but one, within 1%")
        << QList<double>{5.0, 5.0, 5.0, 5.0, 5.04} << 1e-9 << QList<int>{};
    // With a MAD of 0 the 1% margin decides: it is 0.05 here, and 5.5 is off by 0.5.
    QTest::newRow("equal but one, beyond 1%")
        << QList<double>{5.0, 5.0, 5.0, 5.0, 5.5} << 1e-9 << QList<int>{4};
    // One microsecond of CPU on a median of one is the measure's own step.
    QTest::newRow("within the resolution")
        << QList<double>{1e-6, 1e-6, 2e-6, 1e-6, 1e-6} << 1e-6 << QList<int>{};
}

void TestSampleStats::outliers() {
    QFETCH(QList<double>, values);
    QFETCH(double, resolution);
    QFETCH(QList<int>, outliers);
    const std::optional<SampleStats> stats = Stats(values, resolution);
    QVERIFY(stats);
    QCOMPARE(stats->outliers, outliers);
}

void TestSampleStats::rowStatsLeaveOutWarmups() {
    RowResult result;
    // Processor time is split 500 to 100 between user and system, so a run of 200 ms has 0.12 s
    // only if both parts are added.
    const auto sample = [](qint64 ms, qint64 peakKb, bool warmup) {
        RowSample s;
        s.wallNs = ms * 1'000'000;
        s.userCpuUs = ms * 500;
        s.sysCpuUs = ms * 100;
        s.peakRssKb = peakKb;
        s.warmup = warmup;
        return s;
    };
    // The warm-up is extreme on purpose: counted in, it would move the wall median from 0.2 to
    // 0.25 s and the memory median from 6 to 7 KB.
    result.samples = {sample(900, 10, true), sample(100, 4, false), sample(300, 8, false),
                      sample(200, 6, false)};
    RowStats stats = StatsOf(result);
    QVERIFY(stats.wallSeconds && stats.cpuSeconds && stats.peakBytes);
    QCOMPARE(stats.wallSeconds->count, 3);
    QVERIFY(qFuzzyCompare(stats.wallSeconds->median, 0.2));
    QVERIFY(qFuzzyCompare(stats.cpuSeconds->median, 0.12));
    QCOMPARE(stats.peakBytes->median, 6 * 1024.0);

    // A measure unknown in one run is unknown: a library row's memory.
    result.samples[2].peakRssKb = -1;
    // Place 2 is a counted run, not the warm-up. Its unknown memory voids the whole memory
    // measure, with no median over the other two, while wall time stays.
    stats = StatsOf(result);
    QVERIFY(!stats.peakBytes);
    QVERIFY(stats.wallSeconds);
}

QTEST_GUILESS_MAIN(TestSampleStats)
#include "tst_sample_stats.moc"
