// SPDX-License-Identifier: GPL-3.0-or-later
// The Pareto front over size and time, the rows picked for a purpose, and what the picks read as.
#include "report/trade_off.h"

#include <QTest>

#include <optional>

// Checks the front over size and time, the three picks made from a list of points, and the
// sentences written about them. Points and picks are tied together by places in the input list, so
// the expected results are indices, with -1 for no pick. The tables carry lists of points and the
// time measure as columns, which Qt Test can only store once both are declared as metatypes. Each
// `_data` method fills the rows that its namesake then runs one at a time; the text test passes
// real picks on to the wording.
Q_DECLARE_METATYPE(QList<TradeOffPoint>)
Q_DECLARE_METATYPE(TradeOffTime)

namespace {

// Without a third argument the extraction time is unknown, which is not the same as zero: some
// rows depend on that difference. The format matters only where texts are compared.
TradeOffPoint P(qint64 size, double seconds, std::optional<double> extract = std::nullopt,
                const char* format = "x") {
    TradeOffPoint p;
    p.format = QString::fromUtf8(format);
    p.sizeBytes = size;
    p.compressSeconds = seconds;
    p.extractSeconds = extract;
    return p;
}

// A point whose archive, read back, does not hold the folder.
TradeOffPoint Differing(qint64 size, double seconds) {
    TradeOffPoint p = P(size, seconds);
    p.differs = true;
    return p;
}

} // namespace

class TestTradeOff : public QObject {
    Q_OBJECT
private slots:
    void front_data();
    void front();
    void recommend_data();
    void recommend();
    void texts_data();
    void texts();
};

void TestTradeOff::front_data() {
    QTest::addColumn<QList<TradeOffPoint>>("points");
    QTest::addColumn<TradeOffTime>("time");
    QTest::addColumn<QList<int>>("front");
    const TradeOffTime compress = TradeOffTime::Compress;
    QTest::newRow("no points") << QList<TradeOffPoint>{} << compress << QList<int>{};
    QTest::newRow("one point") << QList<TradeOffPoint>{P(100, 1)} << compress << QList<int>{0};
    // The front is listed from the quickest to the smallest, not in input order: 1 s at place 2, 2
    // s at place 1, 3 s at place 0.
    QTest::newRow("all on the front, ordered by time")
        << QList<TradeOffPoint>{P(100, 3), P(200, 2), P(300, 1)} << compress << QList<int>{2, 1, 0};
    QTest::newRow("dominated in both")
        << QList<TradeOffPoint>{P(200, 2), P(100, 1)} << compress << QList<int>{1};
    QTest::newRow("as fast, but larger")
        << QList<TradeOffPoint>{P(200, 1), P(100, 1)} << compress << QList<int>{1};
    QTest::newRow("as small, but slower")
        << QList<TradeOffPoint>{P(100, 2), P(100, 1)} << compress << QList<int>{1};
    // Neither of two equal points beats the other, so both stay, in input order after the quicker
    // one.
    QTest::newRow("equal points are both on it")
        << QList<TradeOffPoint>{P(100, 1), P(300, 0.5), P(100, 1)} << compress
        << QList<int>{1, 0, 2};
    QTest::newRow("equal points both beaten")
        << QList<TradeOffPoint>{P(100, 2), P(100, 2), P(50, 1)} << compress << QList<int>{2};
    // Place 2 is beaten by place 1 (300 in 0.5 s against 400 in 0.6 s) and place 4 by place 3. The
    // slowest point stays because nothing is as small as its size of 0.
    QTest::newRow("mixed") << QList<TradeOffPoint>{P(500, 0.1), P(300, 0.5), P(400, 0.6),
                                                   P(100, 2),   P(120, 3),   P(0, 9)}
                           << compress << QList<int>{0, 1, 3, 5};
    // Place 0 is the smallest, but without an extraction time it can't be ranked; the equal
    // compression times play no part.
    QTest::newRow("extraction time, unknown left out")
        << QList<TradeOffPoint>{P(100, 1), P(200, 1, 0.5), P(300, 1, 0.2)} << TradeOffTime::Extract
        << QList<int>{2, 1};
    // The sums are 2, 0.7 and 2.1 s. Place 2 is larger and slower than place 0, and place 3 is
    // left out, since half a sum is not taken for the whole.
    QTest::newRow("compression and extraction added")
        << QList<TradeOffPoint>{P(100, 1, 1), P(200, 0.5, 0.2), P(150, 2, 0.1), P(90, 0.1)}
        << TradeOffTime::CompressAndExtract << QList<int>{1, 0};
    // Place 1 would beat both others; left out, it must not push them off the front either.
    QTest::newRow("an archive that differs is never on it")
        << QList<TradeOffPoint>{P(200, 2), Differing(100, 1), P(300, 1.5)} << compress
        << QList<int>{2, 0};
    QTest::newRow("no extraction times")
        << QList<TradeOffPoint>{P(100, 1), P(200, 2)} << TradeOffTime::Extract << QList<int>{};
}

void TestTradeOff::front() {
    QFETCH(QList<TradeOffPoint>, points);
    QFETCH(TradeOffTime, time);
    QFETCH(QList<int>, front);
    QCOMPARE(ParetoFront(points, time), front);
}

void TestTradeOff::recommend_data() {
    QTest::addColumn<QList<TradeOffPoint>>("points");
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("smallest");
    QTest::addColumn<int>("fastest");
    QTest::addColumn<int>("transfer"); // -1: no transfer pick
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("extractKnown");
    QTest::newRow("no points") << QList<TradeOffPoint>{} << 10.0 << -1 << -1 << -1 << 0.0 << false;
    // Speed is in millions of bytes per second: 0.5 s to compress, 2'000'000 / 10e6 = 0.2 s to
    // transfer and 0.25 s to extract make 0.95 s.
    QTest::newRow("one point") << QList<TradeOffPoint>{P(2'000'000, 0.5, 0.25)} << 10.0 << 0 << 0
                               << 0 << 0.95 << true;
    QTest::newRow("size tie goes to the faster")
        << QList<TradeOffPoint>{P(100, 2), P(100, 1), P(300, 0.5)} << 10.0 << 1 << 2 << 2
        << 0.5000300 << false;
    QTest::newRow("time tie goes to the smaller")
        << QList<TradeOffPoint>{P(300, 1), P(200, 1), P(100, 2)} << 10.0 << 2 << 1 << 1 << 1.0000200
        << false;
    QTest::newRow("equal points: the earlier")
        << QList<TradeOffPoint>{P(100, 1), P(100, 1)} << 10.0 << 0 << 0 << 0 << 1.00001 << false;
    // At 100 MB/s the large archive takes 0.1 + 0.01 = 0.11 s, the small one 1.0 + 0.002 s.
    QTest::newRow("fast link: the quick one")
        << QList<TradeOffPoint>{P(1'000'000, 0.1), P(200'000, 1.0)} << 100.0 << 1 << 0 << 0 << 0.11
        << false;
    // The same two points at 0.1 MB/s: 0.1 + 10 = 10.1 s against 1.0 + 2 = 3.0 s, so the pick
    // turns round.
    QTest::newRow("slow link: the small one")
        << QList<TradeOffPoint>{P(1'000'000, 0.1), P(200'000, 1.0)} << 0.1 << 1 << 0 << 1 << 3.0
        << false;
    // Totals are 5.2 and 0.5 s, so place 1 wins the transfer. The fastest pick looks at
    // compression alone and stays at place 0.
    QTest::newRow("extraction counts")
        << QList<TradeOffPoint>{P(1'000'000, 0.1, 5.0), P(2'000'000, 0.2, 0.1)} << 10.0 << 0 << 0
        << 1 << 0.5 << true;
    // Unlike on the front, an unknown time does not exclude a point here: place 1 totals 0.2 + 0.1
    // = 0.3 s against 0.7 s, and extractKnown tells that the sum is incomplete.
    QTest::newRow("unknown extraction counts as none")
        << QList<TradeOffPoint>{P(1'000'000, 0.1, 0.5), P(1'000'000, 0.2)} << 10.0 << 0 << 0 << 1
        << 0.3 << false;
    QTest::newRow("an archive that differs is not picked")
        << QList<TradeOffPoint>{Differing(100, 0.1), P(1'000'000, 0.5), P(2'000'000, 0.2)} << 10.0
        << 1 << 2 << 2 << 0.4 << false;
    QTest::newRow("only archives that differ")
        << QList<TradeOffPoint>{Differing(100, 0.1)} << 10.0 << -1 << -1 << -1 << 0.0 << false;
    // Without a positive speed there is no transfer time to compute, so only that pick is missing;
    // the other two don't need it.
    QTest::newRow("no speed") << QList<TradeOffPoint>{P(100, 1)} << 0.0 << 0 << 0 << -1 << 0.0
                              << false;
    QTest::newRow("negative speed")
        << QList<TradeOffPoint>{P(100, 1)} << -5.0 << 0 << 0 << -1 << 0.0 << false;
}

void TestTradeOff::recommend() {
    QFETCH(QList<TradeOffPoint>, points);
    QFETCH(double, speed);
    QFETCH(int, smallest);
    QFETCH(int, fastest);
    QFETCH(int, transfer);
    QFETCH(double, total);
    QFETCH(bool, extractKnown);
    const TradeOffPicks picks = Recommend(points, speed);
    QCOMPARE(picks.smallest, smallest);
    QCOMPARE(picks.fastest, fastest);
    QCOMPARE(picks.transfer.has_value(), transfer >= 0);
    // Rows without a transfer pick end here, so their total and extractKnown columns are only
    // fillers. Past this point the index is known not to be negative.
    if (!picks.transfer)
        return;
    const TransferPick& t = *picks.transfer;
    QCOMPARE(t.place, transfer);
    QCOMPARE(t.extractKnown, extractKnown);
    const TradeOffPoint& p = points[transfer];
    QCOMPARE(t.compressSeconds, p.compressSeconds);
    QCOMPARE(t.transferSeconds, double(p.sizeBytes) / (speed * 1e6));
    QCOMPARE(t.extractSeconds, p.extractSeconds.value_or(0.0));
    // QCOMPARE allows a small relative error for doubles, which the sum of three rounded parts
    // needs.
    QCOMPARE(t.totalSeconds, total);
}

void TestTradeOff::texts_data() {
    QTest::addColumn<QList<TradeOffPoint>>("points");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QStringList>("lines");
    TradeOffPoint xz = P(1'234'567, 2.5, 0.1, "tar.xz");
    xz.ratioPercent = 12.345;
    TradeOffPoint gz = P(12'000'000, 0.5, 0.1, "tar.gz");
    gz.ratioPercent = 60.0;
    TradeOffPoint zip = P(20'000'000, 0.123, 0.2, "zip");
    zip.ratioPercent = 80.0;
    // Each line names a different point: xz is smallest, zip is fastest, and gz wins the transfer
    // with 1.8 s against about 2.32 for zip and 2.72 for xz. Ratios are cut to one decimal,
    // seconds to three.
    QTest::newRow("every figure known")
        << QList<TradeOffPoint>{zip, xz, gz} << 10.0
        << QStringList{"最小の書庫: tar.xz（1,234,567 バイト、圧縮率 12.3%）",
                       "最速: zip（0.123 秒）",
                       "転送 10 MB/s なら: tar.gz（圧縮 0.500 秒 + 転送 1.200 秒 + 展開 0.100 秒"
                       " = 1.800 秒）"};
    // An unset ratio drops out of the brackets, and the unknown extraction is replaced by a note
    // that it is not included. 999 bytes at 2.5 MB/s take 0.0004 s, shown as 0.000.
    QTest::newRow("input and extraction not known")
        << QList<TradeOffPoint>{P(999, 0.25, std::nullopt, "7z")} << 2.5
        << QStringList{"最小の書庫: 7z（999 バイト）", "最速: 7z（0.250 秒）",
                       "転送 2.5 MB/s なら: 7z（圧縮 0.250 秒 + 転送 0.000 秒 = 0.250 秒、"
                       "展開時間は測っていないので含めていません）"};
    // One point may hold two picks and is then named in both lines; the transfer line is dropped,
    // not filled with a zero.
    QTest::newRow("no speed") << QList<TradeOffPoint>{xz} << 0.0
                              << QStringList{"最小の書庫: tar.xz（1,234,567 バイト、圧縮率 12.3%）",
                                             "最速: tar.xz（2.500 秒）"};
    QTest::newRow("no points") << QList<TradeOffPoint>{} << 10.0 << QStringList{};
}

void TestTradeOff::texts() {
    QFETCH(QList<TradeOffPoint>, points);
    QFETCH(double, speed);
    QFETCH(QStringList, lines);
    // The picks are places in the list, so the texts must be given the same points and the same
    // speed that Recommend saw.
    QCOMPARE(RecommendationTexts(points, Recommend(points, speed), speed), lines);
}

// The guiless main sets up only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestTradeOff)
#include "tst_trade_off.moc"
