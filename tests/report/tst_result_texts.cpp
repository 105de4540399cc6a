// SPDX-License-Identifier: GPL-3.0-or-later
// What a result row's numbers read as, and which of them are known.
#include "report/result_texts.h"
#include "report/row_measures.h"

#include <QTest>

#include <optional>

// Checks the texts and measures derived from a result row, mostly through table-driven Qt tests: a
// _data slot fills the table, and the slot of the same name runs once per row of it, builds a
// small result, census or verification, and compares the outcome exactly. Most columns use -1 for
// a value that is not known, which has to stay distinct from a real 0 all the way to the text. The
// metatype declarations let these types be stored in data columns, so they have to stand before
// the slots that use them.
Q_DECLARE_METATYPE(RowResult::Status)
Q_DECLARE_METATYPE(std::optional<double>)

using Status = RowResult::Status;

// Verification travels through a data column by value, so QFETCH hands the slot its own copy.
Q_DECLARE_METATYPE(Verification)

class TestResultTexts : public QObject {
    Q_OBJECT
private slots:
    void timeText_data();
    void timeText();
    void sizeText_data();
    void sizeText();
    void measures_data();
    void measures();
    void numberTexts();
    void inputTexts_data();
    void inputTexts();
    void sparseFilesInTheInput();
    void verificationDetail_data();
    void verificationDetail();
    void spreadText_data();
    void spreadText();
};

// Pins whole seconds rounded to the nearest, with halves going up: 499,999,999 ns reads 0, one
// nanosecond more reads 1, and 1,499,999,999 ns is still 1. A time of -1 reads 0 rather than a
// blank or a minus sign, and large values get no digit grouping.
void TestResultTexts::timeText_data() {
    QTest::addColumn<qint64>("wallNs");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing ran") << qint64(-1) << "0";
    QTest::newRow("under half a second") << qint64(499'999'999) << "0";
    QTest::newRow("half a second") << qint64(500'000'000) << "1";
    QTest::newRow("just under two") << qint64(1'499'999'999) << "1";
    QTest::newRow("the wait bound") << qint64(100'000'000'000) << "100";
    // 90,000 s is 9e13 ns, far past 32 bits, so a narrower integer on the way to the text would
    // show here.
    QTest::newRow("a day and more") << qint64(90'000'000'000'000) << "90000";
}

void TestResultTexts::timeText() {
    QFETCH(qint64, wallNs);
    QFETCH(QString, text);
    // Only wallNs is set, so the text must not depend on the status or on other fields of the row.
    RowResult result;
    result.wallNs = wallNs;
    QCOMPARE(TimeText(result), text);
}

// The size decides which text is shown: from 0 upwards it is printed as plain digits whatever the
// status, and at -1 the status text takes its place. The state column is checked separately, since
// StatusText does not depend on the size.
void TestResultTexts::sizeText_data() {
    QTest::addColumn<Status>("status");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("state");
    QTest::newRow("ok") << Status::Ok << qint64(1234) << "1234"
                        << "OK";
    // Zero bytes is a known size, so it must print as 0 and not fall through to the status text as
    // -1 does.
    QTest::newRow("empty archive") << Status::Ok << qint64(0) << "0"
                                   << "OK";
    QTest::newRow("beyond 32 bits") << Status::Ok << qint64(5000000000) << "5000000000"
                                    << "OK";
    // The status is a failure but 77 bytes were left on disk, so the number wins over the error
    // text. The later row with the same status and -1 shows the other branch.
    QTest::newRow("failed, archive left") << Status::ExitFailed << qint64(77) << "77"
                                          << "エラー終了";
    QTest::newRow("move failed") << Status::MoveFailed << qint64(10) << "10"
                                 << "移動失敗";
    QTest::newRow("start failed") << Status::StartFailed << qint64(-1) << "起動失敗"
                                  << "起動失敗";
    QTest::newRow("library failed") << Status::LibraryFailed << qint64(-1) << "読込失敗"
                                    << "読込失敗";
    QTest::newRow("no archive") << Status::NoArchive << qint64(-1) << "作成されず"
                                << "作成されず";
    QTest::newRow("exit failed") << Status::ExitFailed << qint64(-1) << "エラー終了"
                                 << "エラー終了";
    QTest::newRow("crashed") << Status::Crashed << qint64(-1) << "異常終了"
                             << "異常終了";
    QTest::newRow("timed out") << Status::TimedOut << qint64(-1) << "時間切れ"
                               << "時間切れ";
    QTest::newRow("cancelled") << Status::Cancelled << qint64(-1) << "中止"
                               << "中止";
    QTest::newRow("launcher failed") << Status::LauncherFailed << qint64(-1) << "ランチャー異常"
                                     << "ランチャー異常";
    QTest::newRow("bad row") << Status::BadRow << qint64(-1) << "行の形式不正"
                             << "行の形式不正";
}

void TestResultTexts::sizeText() {
    QFETCH(Status, status);
    QFETCH(qint64, size);
    QFETCH(QString, text);
    QFETCH(QString, state);
    RowResult result;
    result.status = status;
    result.sizeBytes = size;
    QCOMPARE(SizeText(result), text);
    QCOMPARE(StatusText(status), state);
}

// Inputs come first and the four expected measures last, and each row has to stream its values in
// the order of the addColumn calls. An empty optional means that the measure must be absent, which
// is not the same as 0.
void TestResultTexts::measures_data() {
    QTest::addColumn<Status>("status");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("wallNs");
    QTest::addColumn<qint64>("cpuUs"); // user and system each
    QTest::addColumn<qint64>("peakKb");
    QTest::addColumn<qint64>("input");
    QTest::addColumn<std::optional<double>>("ratio");
    QTest::addColumn<std::optional<double>>("speed");
    QTest::addColumn<std::optional<double>>("cpu");
    QTest::addColumn<std::optional<double>>("peak");
    const std::optional<double> none;
    // 250,000 of 1,000,000 bytes is 25%. One million input bytes in 0.5 s is 2 MB/s, so speed
    // counts the input and not the archive. CPU is 100,000 us twice, 0.2 s. The peak takes a kB as
    // 1024 bytes but an MB as a million: 1024 * 1024 / 1e6 = 1.048576.
    QTest::newRow("a quarter in half a second")
        << Status::Ok << qint64(250'000) << qint64(500'000'000) << qint64(100'000) << qint64(1024)
        << qint64(1'000'000) << std::optional(25.0) << std::optional(2.0) << std::optional(0.2)
        << std::optional(1.048576);
    // Zero CPU time is known and gives 0.0, while a peak of -1 gives no value. The speed, 100
    // bytes in one second, is 0.0001 MB/s.
    QTest::newRow("a library row: no memory")
        << Status::Ok << qint64(10) << qint64(1'000'000'000) << qint64(0) << qint64(-1)
        << qint64(100) << std::optional(10.0) << std::optional(0.0001) << std::optional(0.0)
        << none;
    // An input of 0 would be the divisor of the ratio, so there is none; the speed only has it as
    // numerator and is a real 0.0.
    QTest::newRow("empty input: no ratio")
        << Status::Ok << qint64(22) << qint64(1'000'000) << qint64(5) << qint64(100) << qint64(0)
        << none << std::optional(0.0) << std::optional(0.00001) << std::optional(0.1024);
    // With the input at -1 the speed goes too, unlike the empty input above; CPU and memory do not
    // need the input and stay.
    QTest::newRow("input not counted")
        << Status::Ok << qint64(22) << qint64(1'000'000) << qint64(5) << qint64(100) << qint64(-1)
        << none << none << std::optional(0.00001) << std::optional(0.1024);
    // The size, time and input are all known here, so it is the status alone that withholds ratio
    // and speed. What the process used is still reported: 2 * 1,000 us is 0.002 s.
    QTest::newRow("failed: time and memory, no ratio or speed")
        << Status::ExitFailed << qint64(50) << qint64(2'000'000'000) << qint64(1'000)
        << qint64(2048) << qint64(100) << none << none << std::optional(0.002)
        << std::optional(2.097152);
    QTest::newRow("nothing ran") << Status::StartFailed << qint64(-1) << qint64(-1) << qint64(-1)
                                 << qint64(-1) << qint64(100) << none << none << none << none;
}

void TestResultTexts::measures() {
    QFETCH(Status, status);
    QFETCH(qint64, size);
    QFETCH(qint64, wallNs);
    QFETCH(qint64, cpuUs);
    QFETCH(qint64, peakKb);
    QFETCH(qint64, input);
    QFETCH(std::optional<double>, ratio);
    QFETCH(std::optional<double>, speed);
    QFETCH(std::optional<double>, cpu);
    QFETCH(std::optional<double>, peak);
    RowResult result;
    result.status = status;
    result.sizeBytes = size;
    result.wallNs = wallNs;
    result.userCpuUs = cpuUs;
    result.sysCpuUs = cpuUs;
    result.peakRssKb = peakKb;
    const RowMeasures measures = MeasureRow(result, input);
    // Equal means both absent or both present and close. qFuzzyCompare is relative and unusable
    // when one side is 0, so both are shifted by 1, which makes the tolerance about 1e-12 in
    // absolute terms for small values.
    const auto same = [](std::optional<double> a, std::optional<double> b) {
        return a.has_value() == b.has_value() && (!a || qFuzzyCompare(1.0 + *a, 1.0 + *b));
    };
    QVERIFY(same(measures.ratioPercent, ratio));
    QVERIFY(same(measures.speedMBps, speed));
    QVERIFY(same(measures.cpuSeconds, cpu));
    QVERIFY(same(measures.peakMB, peak));
    // Size and wall time are passed on whenever they are known, even for a failed row, whose ratio
    // and speed are withheld.
    QCOMPARE(measures.sizeBytes.has_value(), size >= 0);
    QCOMPARE(measures.wallSeconds.has_value(), wallNs >= 0);
}

// Percent, speed and megabytes carry one decimal, seconds three. An absent value becomes an empty
// string, whereas a known 0.0 reads "0.0" and a time too short for the decimals reads "0.000".
void TestResultTexts::numberTexts() {
    QCOMPARE(PercentText(12.345), QStringLiteral("12.3%"));
    QCOMPARE(PercentText(std::nullopt), QString());
    QCOMPARE(SecondsText(0.0004), QStringLiteral("0.000"));
    QCOMPARE(SecondsText(1.23456), QStringLiteral("1.235"));
    QCOMPARE(SecondsText(std::nullopt), QString());
    QCOMPARE(SpeedText(45.66), QStringLiteral("45.7"));
    QCOMPARE(MegabytesText(std::nullopt), QString());
    QCOMPARE(MegabytesText(0.0), QStringLiteral("0.0"));
}

// Units are decimal, stepping at 1000: 999 stays in bytes without a decimal, 1000 becomes 1.0 kB.
// The file count is grouped by thousands.
void TestResultTexts::inputTexts_data() {
    QTest::addColumn<qint64>("files");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << qint64(0) << qint64(0) << "入力: 0 ファイル, 0 B";
    QTest::newRow("bytes") << qint64(1) << qint64(999) << "入力: 1 ファイル, 999 B";
    QTest::newRow("kilobytes") << qint64(12) << qint64(1000) << "入力: 12 ファイル, 1.0 kB";
    QTest::newRow("megabytes, grouped count")
        << qint64(1234) << qint64(56'700'000) << "入力: 1,234 ファイル, 56.7 MB";
    // 999.96 MB rounds to 1000.0 at one decimal, so the unit has to be chosen with the rounding in
    // mind, giving 1.0 GB.
    QTest::newRow("rounds up to the next unit")
        << qint64(1) << qint64(999'960'000) << "入力: 1 ファイル, 1.0 GB";
    QTest::newRow("terabytes") << qint64(2) << qint64(3'500'000'000'000)
                               << "入力: 2 ファイル, 3.5 TB";
}

void TestResultTexts::inputTexts() {
    QFETCH(qint64, files);
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    platform::FolderCensus census;
    census.files = files;
    census.bytes = bytes;
    QCOMPARE(InputSummaryText(census), text);
    QCOMPARE(UnreadableText(census), QString());

    // Twelve names exceed what is listed. The text is a heading with the full count, the first ten
    // names in order and a line for the remaining 2, hence 12 lines in all.
    for (int i = 0; i < 12; ++i)
        census.unreadable << QStringLiteral("locked %1").arg(i);
    const QStringList lines = UnreadableText(census).split(u'\n');
    QCOMPARE(lines.first(), QStringLiteral("読み取れなかった項目: 12"));
    QCOMPARE(lines.at(1), QStringLiteral("locked 0"));
    QCOMPARE(lines.last(), QStringLiteral("ほか 2 項目"));
    QCOMPARE(lines.size(), 12);
}

void TestResultTexts::sparseFilesInTheInput() {
    // The input counts a sparse file at its length; the tooltip says so, after what could not be
    // read.
    platform::FolderCensus census;
    census.files = 3;
    census.bytes = 3'221'225'472;
    census.sparseFiles = 1;
    // 8192 bytes on disk read as 8.2 kB, again in decimal units. The length of over 3 GB stays out
    // of this text.
    census.allocatedBytes = 8192;
    QCOMPARE(UnreadableText(census),
             QStringLiteral("入力の大きさは見かけの大きさです（スパースファイル 1 個、ディスク上 "
                            "8.2 kB）"));
    census.unreadable << QStringLiteral("inner\\xff/locked");
    QCOMPARE(UnreadableText(census).split(u'\n'),
             (QStringList{"読み取れなかった項目: 1", "inner\\xff/locked",
                          "入力の大きさは見かけの大きさです（スパースファイル 1 個、ディスク上 "
                          "8.2 kB）"}));
    // allocatedBytes keeps its 8192 here, so the note must hang on a positive sparseFiles count
    // and not on the bytes.
    census.sparseFiles = -1; // a result file saved before the census counted them
    census.unreadable.clear();
    QCOMPARE(UnreadableText(census), QString());
}

// A maxDifferences of -1 sets no limit. Streaming into a row copies the value, so match and
// differs can be changed between rows without touching the rows already added.
void TestResultTexts::verificationDetail_data() {
    QTest::addColumn<Verification>("verification");
    QTest::addColumn<int>("maxDifferences");
    QTest::addColumn<QString>("text");
    const QString note = QStringLiteral(
        "名前は Unicode の正規化（NFC）をそろえて比べました（正規化だけの違いは確かめられません）");
    Verification match;
    match.result = Verification::Result::Match;
    QTest::newRow("a match") << match << -1 << "";
    match.namesNormalised = true;
    QTest::newRow("a match, names compared normalised") << match << -1 << note;
    Verification differs;
    differs.result = Verification::Result::Differs;
    // One difference is kept but three were counted, so the text lists one and says 2 more. The
    // backslash is doubled in the source: the name holds the four characters \xe9 as text.
    differs.differences = {{Verification::Kind::Missing, QStringLiteral("caf\\xe9.txt"), {}}};
    differs.differenceCount = 3;
    QTest::newRow("differs") << differs << -1 << "書庫にない: caf\\xe9.txt\nほか 2 件";
    differs.namesNormalised = true;
    // The note on normalised names comes last, after the line that counts what was left out.
    QTest::newRow("differs, names compared normalised")
        << differs << -1 << "書庫にない: caf\\xe9.txt\nほか 2 件\n" + note;
    // A tooltip shows the first ones; the more it counts include the kept ones it left out.
    differs.namesNormalised = false;
    differs.differences << Verification::Difference{Verification::Kind::Extra, "b", {}}
                        << Verification::Difference{Verification::Kind::Changed, "c", {}};
    QTest::newRow("all kept") << differs << -1
                              << "書庫にない: caf\\xe9.txt\nフォルダにない: b\n"
                                 "内容が違う: c";
    // The limit hides one of three kept differences. The remainder is taken from the total against
    // the lines shown, 3 - 2 = 1, and not from the number kept.
    QTest::newRow("the first two of three")
        << differs << 2 << "書庫にない: caf\\xe9.txt\nフォルダにない: b\nほか 1 件";
}

void TestResultTexts::verificationDetail() {
    QFETCH(Verification, verification);
    QFETCH(int, maxDifferences);
    QFETCH(QString, text);
    QCOMPARE(VerificationDetailText(verification, maxDifferences), text);
}

void TestResultTexts::spreadText_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("text");
    QTest::newRow("one run: nothing to spread") << QList<double>{0.5} << "";
    QTest::newRow("equal runs")
        << QList<double>{0.25, 0.25, 0.25}
        << "中央値 0.250 ± 0.000 秒（3 回）\n平均 0.250、最小 0.250、最大 0.250";
    // The sum is 6.0, so the mean is 1.2, while the median stays at 1.0. The deviation divides by
    // n - 1: squared deviations of 0.8002 over 4 give a root of 0.447, where dividing by 5 would
    // give 0.400. Runs are numbered from 1, so index 0 is named as run 1, and being first as well
    // as slow adds the last line.
    QTest::newRow("an outlier, also first")
        << QList<double>{2.0, 1.0, 1.01, 0.99, 1.0}
        << "中央値 1.000 ± 0.447 秒（5 回）\n平均 1.200、最小 0.990、最大 2.000\n"
           "外れ値: 1 回目 (2.000 秒)\n"
           "1 回目がほかより遅くなっています（キャッシュが温まる前かもしれません）";
}

void TestResultTexts::spreadText() {
    QFETCH(QList<double>, values);
    QFETCH(QString, text);
    QCOMPARE(SpreadText(Stats(values), 1, 3, QStringLiteral("秒")), text);
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestResultTexts)
#include "tst_result_texts.moc"
