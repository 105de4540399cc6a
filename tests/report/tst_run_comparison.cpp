// SPDX-License-Identifier: GPL-3.0-or-later
// Two runs compared: verdicts from recorded samples (a real slowdown, noise, too few runs), rows
// matched by their cells and a sweep's values across numbered archive paths, sizes, the
// extraction's source, rows only in one run, and the threshold as the user writes it.
#include "report/run_comparison.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

// Builds pairs of recorded runs in memory and checks how CompareRuns pairs their rows and judges
// each pair. The helpers go from the inside out: Tight or Noisy makes the times, Row or Swept
// turns them into a row with samples, and Run collects rows into a record. A ratio is the later
// value over the earlier one, so above 1 is slower. A verdict rests either on an interval around
// that ratio or, with too few runs, on the threshold alone, and the tests keep these two apart
// throughout. ThresholdOfText is checked on its own at the end.
Q_DECLARE_METATYPE(ComparisonVerdict)

namespace {

// A row of tar with the given option, its counted runs' wall times (CPU 0.9 of them), its archive
// numbered as a later run numbers it: photos.tar, photos_0.tar, ...
RecordRow Row(const QString& option, const QList<double>& wall, int number = -1,
              qint64 size = 10'000) {
    // The cells hold nothing of the archive's path, so two rows with one option have equal cells
    // whatever number they were given. That is what the matching tests rely on.
    RecordRow row;
    row.cells = MakeCommandRow(1, QStringLiteral("True"), QStringLiteral("tar"), option, QString(),
                               QStringLiteral("Directory"), QStringLiteral("False"),
                               QStringLiteral("tar"), QStringLiteral("."));
    RowResult& r = row.result;
    r.ext = row.cells.ext;
    // A negative number gives the unnumbered name, used for the earlier run; 0 and up give
    // photos_0.tar and so on for the later one.
    const QString archive = number < 0 ? QStringLiteral("/home/kai/photos.tar")
                                       : QStringLiteral("/home/kai/photos_%1.tar").arg(number);
    r.argv = QStringList{QStringLiteral("/usr/bin/tar")} + option.split(u' ') +
             QStringList{archive, QStringLiteral(".")};
    r.commandLine = r.argv.join(u' ');
    r.archivePath = r.shownPath = archive;
    r.sizeBytes = size;
    for (double seconds : wall) {
        RowSample sample;
        sample.wallNs = std::llround(seconds * 1e9);
        // CPU time is in microseconds and wall time in nanoseconds: 1.0 s becomes 900,000 us and
        // 1,000,000,000 ns. System time is 0, so a test that overwrites userCpuUs sets the whole
        // CPU time.
        sample.userCpuUs = std::llround(seconds * 0.9e6);
        sample.sysCpuUs = 0;
        sample.peakRssKb = 2048;
        // Each sample repeats the size of the row, so the size never varies between the runs of
        // one row.
        sample.sizeBytes = size;
        r.samples << sample;
    }
    return row;
}

RecordRow Swept(const SweepValues& values, const QList<double>& wall, int number = -1) {
    // The option keeps its placeholders and is the same for all swept rows, so nothing but the
    // parameter values can tell them apart.
    RecordRow row = Row(QStringLiteral("-I \"zstd -{level} -T{threads}\" -cf"), wall, number);
    row.cells.sweep = QStringLiteral("level=1..19 threads=1 4");
    row.cells.swept = true;
    // The values are set on the cells and on the result alike, so that the two halves of the
    // record agree.
    row.cells.parameters = values;
    row.result.parameters = values;
    return row;
}

RunRecord Run(const QList<RecordRow>& rows) {
    RunRecord record;
    record.folderName = QStringLiteral("photos");
    record.rows = rows;
    // Ordinals count from 1, while the before and after fields checked below are indexes from 0.
    for (int i = 0; i < record.rows.size(); ++i)
        record.rows[i].result.ordinal = i + 1;
    return record;
}

// count times around median, spread evenly over ±spread of it.
QList<double> Tight(double median, int count = 10, double spread = 0.003) {
    // With the defaults the factor runs from 0.997 to 1.003 in ten even steps, symmetric about the
    // median, and without any randomness. The count has to be at least 2, since count - 1 is a
    // divisor; tests with a single run write the list out instead.
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values << median * (1 + spread * (2.0 * i / (count - 1) - 1));
    return values;
}

// Times of one machine's noise: a share of some 4% (the sum of three uniform draws).
QList<double> Noisy(QRandomGenerator& random, double median, int count) {
    // The sum u lies between 0 and 3 around a mean of 1.5 with a standard deviation of 0.5, so the
    // factor deviates by 0.08 * 0.5 = 4% and never by more than 12%. The generator is taken by
    // reference so that a second call continues the sequence and draws other times.
    QList<double> values;
    for (int i = 0; i < count; ++i) {
        const double u =
            random.generateDouble() + random.generateDouble() + random.generateDouble();
        values << median * (1 + 0.08 * (u - 1.5));
    }
    return values;
}

// The order is level, then threads; the sweep test swaps the two to show that order does not
// count.
SweepValues Values(int level, int threads) {
    return {{QStringLiteral("level"), QString::number(level)},
            {QStringLiteral("threads"), QString::number(threads)}};
}

} // namespace

// Each slot builds its own records, so they share no state and can run in any order.
class TestRunComparison : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void rowVerdictFromItsMeasures_data();
    void rowVerdictFromItsMeasures();
    void matchedAcrossNumberedArchives();
    void sweepRowsMatchedByTheirValues();
    void alikeRowsMatchedInOrder();
    void sizes();
    void failedRowHasNoTimes();
    void extractionSource();
    void threshold_data();
    void threshold();
};

// thresholdOnly tells that no interval backed the verdict. anySlower is the answer for the run as
// a whole and is true only for a slowdown that an interval supports.
void TestRunComparison::verdicts_data() {
    QTest::addColumn<QList<double>>("before");
    QTest::addColumn<QList<double>>("after");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<ComparisonVerdict>("verdict");
    QTest::addColumn<bool>("thresholdOnly");
    QTest::addColumn<bool>("anySlower");
    using V = ComparisonVerdict;
    // The ratio is 1.1 and the runs vary by 0.3% either way, so the whole interval lies beyond
    // 1.05.
    QTest::newRow("10% slower, tight runs")
        << Tight(1.0) << Tight(1.1) << 0.05 << V::Slower << false << true;
    QTest::newRow("10% faster, tight runs")
        << Tight(1.0) << Tight(0.9) << 0.05 << V::Faster << false << false;
    // This pair and the next use the same times and differ in the threshold alone: 1.03 is inside
    // 1.05, but clear of 1.0 when the threshold is 0.
    QTest::newRow("3% slower, within the threshold")
        << Tight(1.0) << Tight(1.03) << 0.05 << V::NoChange << false << false;
    QTest::newRow("3% slower, no threshold")
        << Tight(1.0) << Tight(1.03) << 0.0 << V::Slower << false << true;
    {
        // The fixed seed makes the draws repeatable. The two lists are drawn in separate
        // statements, so the first ten times always go to before.
        QRandomGenerator random(42);
        const QList<double> before = Noisy(random, 2.0, 10);
        const QList<double> after = Noisy(random, 2.0, 10);
        QTest::newRow("noise: both drawn alike")
            << before << after << 0.05 << V::NoChange << false << false;
        // Even with a threshold of 0 a chance difference between the medians must not become a
        // verdict, so here the interval alone has to hold it back.
        QTest::newRow("noise: both drawn alike, no threshold")
            << before << after << 0.0 << V::NoChange << false << false;
    }
    // The medians are 15% apart, but the runs spread so widely that the interval reaches below
    // 1.05: not beyond the noise.
    QTest::newRow("15% slower in wide noise") << QList<double>{1.0, 1.5, 2.0, 1.2, 1.8, 0.9}
                                              << QList<double>{1.15, 1.725, 2.3, 1.38, 2.07, 1.035}
                                              << 0.05 << V::NoChange << false << false;
    // The ratio of 1.3 is past the threshold, yet one run on either side is enough to rule out an
    // interval. The row is called slower but anySlower stays false, so a single measurement cannot
    // flag the run.
    QTest::newRow("one run before: the threshold alone")
        << QList<double>{1.0} << Tight(1.3, 5) << 0.05 << V::Slower << true << false;
    QTest::newRow("one run each, within the threshold")
        << QList<double>{1.0} << QList<double>{1.02} << 0.05 << V::NoChange << true << false;
    // Together with the next row this marks the boundary: three runs a side leave only the
    // threshold, four give an interval. The ratio of 0.8 is the same in both, so only
    // thresholdOnly changes.
    QTest::newRow("three runs each: too few for an interval")
        << Tight(1.0, 3) << Tight(0.8, 3) << 0.05 << V::Faster << true << false;
    QTest::newRow("four runs each: enough")
        << Tight(1.0, 4) << Tight(0.8, 4) << 0.05 << V::Faster << false << false;
}

void TestRunComparison::verdicts() {
    QFETCH(QList<double>, before);
    QFETCH(QList<double>, after);
    QFETCH(double, threshold);
    QFETCH(ComparisonVerdict, verdict);
    QFETCH(bool, thresholdOnly);
    QFETCH(bool, anySlower);
    const QString option = QStringLiteral("--force-local -cf");
    // The later row is numbered 0, so its archive differs from the earlier one and the pair still
    // has to be found.
    const RunComparison comparison =
        CompareRuns(Run({Row(option, before)}), Run({Row(option, after, 0)}), threshold);
    QCOMPARE(comparison.rows.size(), 1);
    const RowComparison& row = comparison.rows[0];
    QCOMPARE(row.wall.verdict, verdict);
    QCOMPARE(row.wall.thresholdOnly, thresholdOnly);
    QCOMPARE(row.wall.beforeRuns, before.size());
    QCOMPARE(row.wall.afterRuns, after.size());
    // QVERIFY leaves the slot on failure, which protects the dereference of the ratio further
    // down.
    QVERIFY(row.wall.ratio);
    // CPU is 0.9 of each wall time (to the microsecond): the same factor, the same verdict.
    QCOMPARE(row.cpu.verdict, verdict);
    // Rounding CPU times to whole microseconds shifts the ratio slightly, so the two are held to
    // 1e-5 and not to equality.
    QVERIFY(std::abs(*row.cpu.ratio / *row.wall.ratio - 1) < 1e-5);
    QCOMPARE(row.verdict, verdict);
    QCOMPARE(row.thresholdOnly, thresholdOnly);
    QCOMPARE(comparison.AnySlower(), anySlower);
    // The interval object is there even when no interval could be formed; it is its bounds that
    // are empty then, exactly when thresholdOnly is set.
    QCOMPARE(bool(row.wall.interval->low), !thresholdOnly);
    if (row.wall.interval->low)
        QVERIFY(*row.wall.interval->low <= *row.wall.ratio &&
                *row.wall.ratio <= *row.wall.interval->high);
}

// Fixes the order in which a row takes its verdict from wall time, CPU and extraction: slower by
// an interval first, then faster by an interval, then slower by the threshold alone, and no change
// when none of them says otherwise.
void TestRunComparison::rowVerdictFromItsMeasures_data() {
    QTest::addColumn<QList<double>>("afterWall");
    QTest::addColumn<QList<double>>("afterCpu");
    QTest::addColumn<double>("afterReading"); // libarchive's, one value; 0.1 before
    QTest::addColumn<ComparisonVerdict>("verdict");
    QTest::addColumn<bool>("thresholdOnly");
    using V = ComparisonVerdict;
    // Before: wall Tight(1.0), CPU Tight(0.9), the reading 0.1 s.
    QTest::newRow("faster in wall time, slower in CPU: slower")
        << Tight(0.8) << Tight(1.1) << 0.1 << V::Slower << false;
    // CPU drops from 0.9 to 0.7 s, a ratio of 0.78. One measure that moved outweighs another that
    // did not.
    QTest::newRow("no change in wall time, faster in CPU: faster")
        << Tight(1.0) << Tight(0.7) << 0.1 << V::Faster << false;
    // The reading doubles from 0.1 to 0.2 s but is one value a side, so it yields to the two
    // measures at 0.8 that have intervals.
    QTest::newRow("faster by its interval before slower by the threshold alone")
        << Tight(0.8) << Tight(0.72) << 0.2 << V::Faster << false;
    // With wall time and CPU unchanged the doubled reading decides, and the row inherits its
    // thresholdOnly mark.
    QTest::newRow("slower by the threshold alone, nothing else")
        << Tight(1.0) << Tight(0.9) << 0.2 << V::Slower << true;
    QTest::newRow("no change anywhere") << Tight(1.0) << Tight(0.9) << 0.1 << V::NoChange << false;
}

void TestRunComparison::rowVerdictFromItsMeasures() {
    QFETCH(QList<double>, afterWall);
    QFETCH(QList<double>, afterCpu);
    QFETCH(double, afterReading);
    QFETCH(ComparisonVerdict, verdict);
    QFETCH(bool, thresholdOnly);
    // Sets a matching verification along with its time, and works on a copy so that the row passed
    // in can be reused.
    const auto read = [](RecordRow row, double seconds) {
        row.result.verification.result = Verification::Result::Match;
        row.result.verification.extractNs = std::llround(seconds * 1e9);
        return row;
    };
    const QString option = QStringLiteral("-cf");
    RecordRow after = read(Row(option, afterWall), afterReading);
    // Replaces the CPU times that Row derived from the wall times. Both lists come from Tight with
    // its default count, so each index has a sample; a longer CPU list would run past the end.
    for (int i = 0; i < afterCpu.size(); ++i)
        after.result.samples[i].userCpuUs = std::llround(afterCpu[i] * 1e6);
    const RunComparison comparison =
        CompareRuns(Run({read(Row(option, Tight(1.0)), 0.1)}), Run({after}));
    QCOMPARE(comparison.rows.size(), 1);
    // Neither row has an extraction by the archiver, so this confirms that the reading is the
    // third measure in play.
    QCOMPARE(comparison.rows[0].extractionSource, ExtractionSource::Reading);
    QCOMPARE(comparison.rows[0].verdict, verdict);
    QCOMPARE(comparison.rows[0].thresholdOnly, thresholdOnly);
}

// A later run numbers its archives past the earlier run's: the command lines differ, the rows
// are the same. A row whose option changed is another row.
void TestRunComparison::matchedAcrossNumberedArchives() {
    const QString cf = QStringLiteral("--force-local -cf");
    const QString czf = QStringLiteral("--force-local -czf");
    // The earlier run has -cf at 0 and -czf at 1. The later one has them at 2 and 0, with the
    // unmatched -cJf between them, so pairing by position would fail.
    const RunRecord before = Run({Row(cf, Tight(1.0)), Row(czf, Tight(2.0))});
    const RunRecord after =
        Run({Row(czf, Tight(2.0), 1), Row(QStringLiteral("-cJf"), Tight(3.0), 1),
             Row(cf, Tight(1.1), 0)});
    // Guards the premise of the test: were the command lines equal, matching by them would pass as
    // well.
    QVERIFY(before.rows[0].result.commandLine != after.rows[2].result.commandLine);
    const RunComparison comparison = CompareRuns(before, after);
    // Pairs come in the order of the earlier run, 0 with 2 and 1 with 0, and a row without a
    // partner is listed by its index in its own run.
    QCOMPARE(comparison.rows.size(), 2);
    QCOMPARE(comparison.rows[0].before, 0);
    QCOMPARE(comparison.rows[0].after, 2);
    QCOMPARE(comparison.rows[0].verdict, ComparisonVerdict::Slower);
    QCOMPARE(comparison.rows[1].before, 1);
    QCOMPARE(comparison.rows[1].after, 0);
    QCOMPARE(comparison.rows[1].verdict, ComparisonVerdict::NoChange);
    QCOMPARE(comparison.onlyBefore, QList<int>{});
    QCOMPARE(comparison.onlyAfter, QList<int>{1});
}

// A sweep's rows are told apart by their values, whatever order they ran or were named in; a value
// one run lacks leaves its row alone.
void TestRunComparison::sweepRowsMatchedByTheirValues() {
    // The two rows at level 19 differ only in threads, so a match on level alone could pair the
    // wrong one.
    const RunRecord before =
        Run({Swept(Values(1, 1), Tight(0.1)), Swept(Values(9, 1), Tight(0.5)),
             Swept(Values(19, 1), Tight(3.0)), Swept(Values(19, 4), Tight(1.0))});
    // Values returns a fresh list, so the swap affects this one row only.
    SweepValues reordered = Values(1, 1);
    std::swap(reordered[0], reordered[1]); // threads=1 level=1
    const RunRecord after =
        Run({Swept(Values(19, 1), Tight(3.6), 0), Swept(reordered, Tight(0.1), 0),
             Swept(Values(5, 1), Tight(0.3), 0), Swept(Values(9, 1), Tight(0.4), 0)});
    // Level 1 goes from 0.1 to 0.1 s, level 9 from 0.5 to 0.4 s (0.8) and level 19 on one thread
    // from 3.0 to 3.6 s (1.2), which gives one verdict of each kind.
    const RunComparison comparison = CompareRuns(before, after);
    QCOMPARE(comparison.rows.size(), 3);
    const QList<std::pair<int, int>> pairs{{comparison.rows[0].before, comparison.rows[0].after},
                                           {comparison.rows[1].before, comparison.rows[1].after},
                                           {comparison.rows[2].before, comparison.rows[2].after}};
    // The expected list stands in its own parentheses because the commas inside the braces would
    // otherwise split the macro's arguments.
    QCOMPARE(pairs, (QList<std::pair<int, int>>{{0, 1}, {1, 3}, {2, 0}}));
    QCOMPARE(comparison.rows[0].verdict, ComparisonVerdict::NoChange);
    QCOMPARE(comparison.rows[1].verdict, ComparisonVerdict::Faster);
    QCOMPARE(comparison.rows[2].verdict, ComparisonVerdict::Slower);
    // Level 19 on four threads ran only before, and level 5 only after; neither is paired with its
    // nearest neighbour.
    QCOMPARE(comparison.onlyBefore, QList<int>{3});
    QCOMPARE(comparison.onlyAfter, QList<int>{2});
}

// Rows with equal cells pair first with first and second with second, and the surplus third row
// stays alone. The times differ by row, so a crossed pair would show a ratio of 2 or 0.5 instead
// of no change.
void TestRunComparison::alikeRowsMatchedInOrder() {
    const QString cf = QStringLiteral("-cf");
    const RunComparison comparison =
        CompareRuns(Run({Row(cf, Tight(1.0)), Row(cf, Tight(2.0)), Row(cf, Tight(3.0))}),
                    Run({Row(cf, Tight(1.0), 0), Row(cf, Tight(2.0), 1)}));
    QCOMPARE(comparison.rows.size(), 2);
    QCOMPARE(comparison.rows[0].after, 0);
    QCOMPARE(comparison.rows[1].after, 1);
    QCOMPARE(comparison.rows[1].verdict, ComparisonVerdict::NoChange);
    QCOMPARE(comparison.onlyBefore, QList<int>{2});
}

// Sizes are compared to the byte, whatever the times say.
void TestRunComparison::sizes() {
    const QString cf = QStringLiteral("-cf");
    const QString czf = QStringLiteral("-czf");
    // Times are the same throughout, and the second row grows from 3,000 to 3,001 bytes. No
    // threshold applies to sizes, so one byte counts as a change while the verdict stays at no
    // change.
    const RunComparison comparison =
        CompareRuns(Run({Row(cf, Tight(1.0), -1, 10'240), Row(czf, Tight(1.0), -1, 3'000)}),
                    Run({Row(cf, Tight(1.0), 0, 10'240), Row(czf, Tight(1.0), 0, 3'001)}));
    QCOMPARE(comparison.rows.size(), 2);
    QCOMPARE(comparison.rows[0].sizeChanged, false);
    QCOMPARE(comparison.rows[0].sizeBefore, 10'240);
    QCOMPARE(comparison.rows[1].sizeChanged, true);
    QCOMPARE(comparison.rows[1].sizeBefore, 3'000);
    QCOMPARE(comparison.rows[1].sizeAfter, 3'001);
    QCOMPARE(comparison.rows[1].verdict, ComparisonVerdict::NoChange);
}

// A row that failed in one run has no times to compare; its archive's absence is a change of size.
void TestRunComparison::failedRowHasNoTimes() {
    const QString cf = QStringLiteral("-cf");
    // The failed row keeps ten samples of 0.1 s on purpose: if the status were ignored, it would
    // pass for ten times faster.
    RecordRow failed = Row(cf, Tight(0.1), 0);
    failed.result.status = RowResult::Status::ExitFailed;
    failed.result.sizeBytes = -1;
    const RunComparison comparison = CompareRuns(Run({Row(cf, Tight(1.0))}), Run({failed}));
    QCOMPARE(comparison.rows.size(), 1);
    const RowComparison& row = comparison.rows[0];
    QCOMPARE(row.wall.verdict, ComparisonVerdict::Unknown);
    // Only the failed side loses its value. The earlier time and its count of ten runs are still
    // reported, but there is no ratio without both.
    QVERIFY(!row.wall.ratio && !row.wall.after && row.wall.before);
    QCOMPARE(row.wall.beforeRuns, 10);
    QCOMPARE(row.verdict, ComparisonVerdict::Unknown);
    QVERIFY(row.sizeChanged);
    // A size of -1 is compared like any other, so the missing archive differs from the earlier
    // 10,000 bytes.
    QCOMPARE(row.sizeAfter, -1);
    // An unknown verdict does not count as a slowdown, so a caller that looks at AnySlower alone
    // does not learn of the failure.
    QVERIFY(!comparison.AnySlower());
}

// The archiver's own extraction where both rows have one; libarchive's reading, one value a side,
// where either lacks it; nothing where neither has both.
void TestRunComparison::extractionSource() {
    const QString cf = QStringLiteral("-cf");
    const auto withUnpack = [](RecordRow row, const QList<double>& seconds) {
        // The unpack result is optional and absent from what Row returns; emplace creates it and
        // the reference fills it in place.
        UnpackResult& unpack = row.result.unpack.emplace();
        for (double s : seconds) {
            RowSample sample;
            sample.wallNs = std::llround(s * 1e9);
            sample.userCpuUs = sample.sysCpuUs = 1000;
            unpack.samples << sample;
        }
        return row;
    };
    const auto withReading = [](RecordRow row, double seconds) {
        row.result.verification.result = Verification::Result::Match;
        row.result.verification.extractNs = std::llround(seconds * 1e9);
        return row;
    };
    const RecordRow plain = Row(cf, Tight(1.0));
    {
        // Both sides have both sources, and the archiver's own wins: 0.6 over 0.5 is 1.2, whereas
        // the equal readings would show no change. Wall and CPU times are equal too, so the slower
        // row verdict comes from the extraction.
        const RunComparison own =
            CompareRuns(Run({withUnpack(withReading(plain, 0.1), Tight(0.5))}),
                        Run({withUnpack(withReading(plain, 0.1), Tight(0.6))}));
        QCOMPARE(own.rows[0].extractionSource, ExtractionSource::Own);
        QCOMPARE(own.rows[0].extraction.verdict, ComparisonVerdict::Slower);
        QCOMPARE(own.rows[0].extraction.thresholdOnly, false);
        QCOMPARE(own.rows[0].extraction.afterRuns, 10);
        QCOMPARE(own.rows[0].verdict, ComparisonVerdict::Slower);
    }
    {
        // The later row has no extraction of its own, so both sides switch to the reading and the
        // earlier 0.5 s goes unused. Mixing the sources would give 0.4 and look faster, where the
        // readings give 2.0.
        const RunComparison reading = CompareRuns(
            Run({withUnpack(withReading(plain, 0.1), Tight(0.5))}), Run({withReading(plain, 0.2)}));
        QCOMPARE(reading.rows[0].extractionSource, ExtractionSource::Reading);
        QVERIFY(qFuzzyCompare(*reading.rows[0].extraction.ratio, 2.0));
        QCOMPARE(reading.rows[0].extraction.verdict, ComparisonVerdict::Slower);
        QCOMPARE(reading.rows[0].extraction.thresholdOnly, true);
        // The reason for the absent bounds is recorded: a reading is a single value, so it counts
        // as one run.
        QCOMPARE(reading.rows[0].extraction.interval->missing, RatioInterval::Missing::OneRun);
    }
    {
        // The unpack result is present with ten samples but its status is a failure, which makes
        // it unusable, and no reading exists to fall back on.
        RecordRow failedUnpack = withUnpack(plain, Tight(0.5));
        failedUnpack.result.unpack->status = UnpackResult::Status::ExitFailed;
        const RunComparison none =
            CompareRuns(Run({withUnpack(plain, Tight(0.5))}), Run({failedUnpack}));
        QCOMPARE(none.rows[0].extractionSource, ExtractionSource::None);
        QCOMPARE(none.rows[0].extraction.verdict, ComparisonVerdict::Unknown);
        // An unknown extraction leaves the row's verdict to wall time and CPU, unlike a failed
        // row, where nothing could be compared.
        QCOMPARE(none.rows[0].verdict, ComparisonVerdict::NoChange);
    }
}

// A threshold is a fraction from 0 up to but not including 1. With a percent sign the number is
// divided by 100, so 2.5% is 0.025; without one it is taken as it stands, so 5 is out of range.
// Spaces around the text are ignored, and the decimal mark is a point.
void TestRunComparison::threshold_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("threshold"); // -1: refused
    QTest::newRow("percent") << QStringLiteral("5%") << 0.05;
    QTest::newRow("fraction") << QStringLiteral("0.05") << 0.05;
    QTest::newRow("a part of a percent") << QStringLiteral("2.5%") << 0.025;
    QTest::newRow("zero") << QStringLiteral("0") << 0.0;
    QTest::newRow("zero percent") << QStringLiteral("0%") << 0.0;
    QTest::newRow("spaces around") << QStringLiteral(" 10% ") << 0.1;
    QTest::newRow("just under all") << QStringLiteral("99.5%") << 0.995;
    QTest::newRow("a bare 5 would be 500%") << QStringLiteral("5") << -1.0;
    QTest::newRow("one") << QStringLiteral("1") << -1.0;
    QTest::newRow("all of it") << QStringLiteral("100%") << -1.0;
    QTest::newRow("negative percent") << QStringLiteral("-1%") << -1.0;
    QTest::newRow("negative fraction") << QStringLiteral("-0.05") << -1.0;
    QTest::newRow("a word") << QStringLiteral("abc") << -1.0;
    QTest::newRow("empty") << QString() << -1.0;
    QTest::newRow("a sign alone") << QStringLiteral("%") << -1.0;
    QTest::newRow("two signs") << QStringLiteral("5%%") << -1.0;
    QTest::newRow("a comma") << QStringLiteral("0,05") << -1.0;
    // A NaN is neither below 0 nor above 1, so a range check written as two rejections would let
    // it through.
    QTest::newRow("not a number") << QStringLiteral("nan") << -1.0;
    QTest::newRow("infinite") << QStringLiteral("inf%") << -1.0;
}

void TestRunComparison::threshold() {
    QFETCH(QString, text);
    QFETCH(double, threshold);
    const std::optional<double> read = ThresholdOfText(text);
    // Zero is a valid threshold and must be present, so the check is on whether a value exists and
    // not on the value itself. The comparison after it allows for the rounding of the division by
    // 100.
    QCOMPARE(bool(read), threshold >= 0);
    if (read)
        QVERIFY(std::abs(*read - threshold) < 1e-12);
}

// As a console test it needs no display, and the moc output for the class above is included right
// after it.
QTEST_GUILESS_MAIN(TestRunComparison)
#include "tst_run_comparison.moc"
