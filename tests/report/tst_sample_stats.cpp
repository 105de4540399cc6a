// SPDX-License-Identifier: GPL-3.0-or-later
// Statistics of a row's counted runs.
#include "report/sample_stats.h"

#include <QTest>

#include <cmath>

class TestSampleStats : public QObject {
    Q_OBJECT
private slots:
    void stats_data();
    void stats();
    void nothing();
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
    QTest::newRow("even count") << QList<double>{2, 4, 1, 3} << 2.5 << std::sqrt(5.0 / 3) << 2.5
                                << 1.0 << 4.0 << QList<int>{} << false;
    QTest::newRow("equal values") << QList<double>{7, 7, 7, 7} << 7.0 << 0.0 << 7.0 << 7.0 << 7.0
                                  << QList<int>{} << false;
    // Median 1.0, deviations 0, 0.1, 0.1, 0.1, 9: MAD 0.1; only 10 lies beyond 3 MADs.
    QTest::newRow("an outlier")
        << QList<double>{1.0, 1.1, 0.9, 10.0, 1.1} << 2.82
        << std::sqrt((1.82 * 1.82 + 1.72 * 1.72 + 1.92 * 1.92 + 7.18 * 7.18 + 1.72 * 1.72) / 4)
        << 1.1 << 0.9 << 10.0 << QList<int>{3} << false;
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
    QCOMPARE(stats->values, values);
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
    QVERIFY(!Stats({}));
}

void TestSampleStats::rowStatsLeaveOutWarmups() {
    RowResult result;
    const auto sample = [](qint64 ms, qint64 peakKb, bool warmup) {
        RowSample s;
        s.wallNs = ms * 1'000'000;
        s.userCpuUs = ms * 500;
        s.sysCpuUs = ms * 100;
        s.peakRssKb = peakKb;
        s.warmup = warmup;
        return s;
    };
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
    stats = StatsOf(result);
    QVERIFY(!stats.peakBytes);
    QVERIFY(stats.wallSeconds);
}

QTEST_GUILESS_MAIN(TestSampleStats)
#include "tst_sample_stats.moc"
