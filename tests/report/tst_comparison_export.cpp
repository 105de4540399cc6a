// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed comparison of two runs as text, CSV, JSON and Markdown, byte for byte, and the JSON's
// keys as other programs read them.
#include "report/comparison_export.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <cmath>

Q_DECLARE_METATYPE(ExportFormat)

namespace {

// count runs spread evenly over ±0.3% of median.
QList<double> Tight(double median, int count = 10) {
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values << (count == 1 ? median : median * (1 + 0.003 * (2.0 * i / (count - 1) - 1)));
    return values;
}

QList<RowSample> Samples(const QList<double>& seconds, qint64 size) {
    QList<RowSample> samples;
    for (double s : seconds) {
        RowSample sample;
        sample.wallNs = std::llround(s * 1e9);
        sample.userCpuUs = std::llround(s * 0.8e6);
        sample.sysCpuUs = std::llround(s * 0.1e6);
        sample.peakRssKb = 4096;
        sample.sizeBytes = size;
        samples << sample;
    }
    return samples;
}

RecordRow Row(const char* ext, const char* exe, const char* option, const QList<double>& wall,
              qint64 size, int number) {
    RecordRow row;
    row.cells =
        MakeCommandRow(1, QStringLiteral("True"), QString::fromUtf8(ext), QString::fromUtf8(option),
                       QString(), QStringLiteral("Directory"), QStringLiteral("False"),
                       QString::fromUtf8(exe), QStringLiteral("."));
    RowResult& r = row.result;
    r.ext = row.cells.ext;
    r.archivePath = r.shownPath =
        QStringLiteral("/home/kai/photos%1.%2")
            .arg(number < 0 ? QString() : u'_' + QString::number(number), r.ext);
    r.commandLine =
        QStringLiteral("%1 %2 %3 .").arg(row.cells.exe, row.cells.option, r.archivePath);
    r.sizeBytes = size;
    r.samples = Samples(wall, size);
    return row;
}

RecordRow Swept(int level, const QList<double>& wall, qint64 size, int number) {
    RecordRow row =
        Row("tar.zst", "tar", "--force-local -I \"zstd -{level}\" -cf", wall, size, number);
    row.cells.sweep = QStringLiteral("level=1 19");
    row.result.parameters =
        row.cells.parameters = {{QStringLiteral("level"), QString::number(level)}};
    row.cells.swept = true;
    return row;
}

void OwnExtraction(RecordRow& row, const QList<double>& seconds) {
    UnpackResult& unpack = row.result.unpack.emplace();
    unpack.samples = Samples(seconds, -1);
}

void Reading(RecordRow& row, double seconds) {
    row.result.verification.result = Verification::Result::Match;
    row.result.verification.extractNs = std::llround(seconds * 1e9);
}

RunRecord Record(int day, const QList<RecordRow>& rows) {
    RunRecord record;
    record.kalventoVersion = QStringLiteral("1.1");
    record.date = QDateTime(QDate(2026, 12, day), QTime(9, 30), QTimeZone(9 * 3600));
    record.machine.cpuModel = QStringLiteral("AMD EPYC 7763 64-Core Processor");
    record.machine.cores = 8;
    record.machine.kernel = QStringLiteral("Linux 6.1.0-18-amd64");
    record.folderName = QStringLiteral("photos");
    record.input.files = 248;
    record.input.bytes = 711'000;
    record.plan.repeats = 10;
    record.plan.warmup = 1;
    record.rows = rows;
    for (int i = 0; i < record.rows.size(); ++i)
        record.rows[i].result.ordinal = i + 1;
    return record;
}

// Before and after a change: level 1 got 10% slower, level 19 15% faster and three bytes larger,
// zip -1 stayed (its extraction only read back), zip -9 ran once each and took 20% longer,
// tar.gz failed after, tar.xz was left out and 7z added; the kernel was updated.
RunComparison Fixture() {
    RecordRow fast = Swept(1, Tight(0.100), 220'708, -1);
    OwnExtraction(fast, Tight(0.020));
    RecordRow best = Swept(19, Tight(1.000), 158'837, -1);
    OwnExtraction(best, Tight(0.016));
    RecordRow zip1 = Row("zip", "zip", "-r -1", Tight(0.030), 310'000, -1);
    Reading(zip1, 0.0050);
    const RecordRow zip9 = Row("zip", "zip", "-r -9", {0.500}, 304'670, -1);
    const RecordRow gz = Row("tar.gz", "tar", "--force-local -czf", Tight(0.060), 198'090, -1);
    const RecordRow xz = Row("tar.xz", "tar", "--force-local -cJf", Tight(0.360), 156'308, -1);
    const RunRecord before = Record(22, {fast, best, zip1, zip9, gz, xz});

    RecordRow fastAfter = Swept(1, Tight(0.110), 220'708, 0);
    OwnExtraction(fastAfter, Tight(0.020));
    RecordRow bestAfter = Swept(19, Tight(0.850), 158'840, 0);
    OwnExtraction(bestAfter, Tight(0.016));
    RecordRow zip1After = Row("zip", "zip", "-r -1", Tight(0.030), 310'000, 0);
    Reading(zip1After, 0.0051);
    const RecordRow zip9After = Row("zip", "zip", "-r -9", {0.600}, 304'670, 0);
    RecordRow gzAfter = Row("tar.gz", "tar", "--force-local -czf", Tight(0.001, 1), -1, 0);
    gzAfter.result.status = RowResult::Status::ExitFailed;
    const RecordRow sevenZ = Row("7z", "7z", "a -bd", Tight(0.120), 152'363, -1);
    RunRecord after = Record(23, {sevenZ, bestAfter, fastAfter, zip9After, zip1After, gzAfter});
    after.machine.kernel = QStringLiteral("Linux 6.1.0-21-amd64");
    return CompareRuns(before, after);
}

} // namespace

class TestComparisonExport : public QObject {
    Q_OBJECT
private slots:
    void snapshot_data();
    void snapshot();
    void jsonKeys();
    void formats_data();
    void formats();
};

void TestComparisonExport::snapshot_data() {
    QTest::addColumn<int>("format"); // -1: the text
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << -1 << "comparison.txt";
    QTest::newRow("csv") << int(ExportFormat::Csv) << "comparison.csv";
    QTest::newRow("json") << int(ExportFormat::Json) << "comparison.json";
    QTest::newRow("markdown") << int(ExportFormat::Markdown) << "comparison.md";
}

void TestComparisonExport::snapshot() {
    QFETCH(int, format);
    QFETCH(QString, expected);
    QFile file(QStringLiteral(KALVENTO_REPORT_DATA "/") + expected);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray wanted = file.readAll();
    const RunComparison comparison = Fixture();
    const QByteArray actual = format < 0 ? ComparisonText(comparison).toUtf8()
                                         : ExportComparison(comparison, ExportFormat(format));
    if (actual != wanted) {
        // Left for a diff against the expected file.
        QFile out(QDir::temp().filePath(expected + QStringLiteral(".actual")));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        QCOMPARE(QString::fromUtf8(actual).split(u'\n'), QString::fromUtf8(wanted).split(u'\n'));
        QCOMPARE(actual, wanted);
    }
}

// The layout other programs rely on: every row and measure has every key, whatever is known.
void TestComparisonExport::jsonKeys() {
    const QJsonObject top =
        QJsonDocument::fromJson(ExportComparison(Fixture(), ExportFormat::Json)).object();
    const QStringList topKeys{"after",       "before", "confidence", "method", "only_after",
                              "only_before", "rows",   "schema",     "slower", "threshold"};
    QCOMPARE(top.keys(), topKeys);
    QCOMPARE(top.value("slower").toBool(), true);
    QCOMPARE(top.value("threshold").toDouble(), 0.05);
    QCOMPARE(top.value("before").toObject().value("date").toString(), "2026-12-22T09:30:00+09:00");
    const QJsonArray rows = top.value("rows").toArray();
    QCOMPARE(rows.size(), 5);
    const QStringList measureKeys{"after_runs",  "after_s",  "before_runs",    "before_s",
                                  "confidence",  "estimate", "high",           "low",
                                  "no_interval", "ratio",    "threshold_only", "verdict"};
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        QCOMPARE(row.keys(), (QStringList{"cells", "cpu", "parameters", "size", "status",
                                          "threshold_only", "unpack", "verdict", "wall"}));
        QCOMPARE(row.value("cells").toObject().keys(),
                 (QStringList{"exe", "ext", "from", "option", "to"}));
        QCOMPARE(row.value("size").toObject().keys(), (QStringList{"after", "before", "changed"}));
        QCOMPARE(row.value("wall").toObject().keys(), measureKeys);
        QCOMPARE(row.value("cpu").toObject().keys(), measureKeys);
        QStringList unpackKeys = measureKeys + QStringList{"source"};
        unpackKeys.sort();
        QCOMPARE(row.value("unpack").toObject().keys(), unpackKeys);
    }
    const QJsonObject slower = rows[0].toObject();
    QCOMPARE(slower.value("parameters").toObject().value("level").toString(), "1");
    QCOMPARE(slower.value("verdict").toString(), "slower");
    QCOMPARE(slower.value("wall").toObject().value("verdict").toString(), "slower");
    QVERIFY(slower.value("wall").toObject().value("low").toDouble() > 1.05);
    QCOMPARE(slower.value("unpack").toObject().value("source").toString(), "own");
    QCOMPARE(slower.value("unpack").toObject().value("verdict").toString(), "no_change");
    const QJsonObject once = rows[3].toObject(); // zip -r -9, a run each
    QCOMPARE(once.value("wall").toObject().value("no_interval").toString(), "one_run");
    QCOMPARE(once.value("wall").toObject().value("low").type(), QJsonValue::Null);
    QCOMPARE(once.value("verdict").toString(), "slower");
    QCOMPARE(once.value("threshold_only").toBool(), true);
    const QJsonObject failed = rows[4].toObject();
    QCOMPARE(failed.value("status").toObject().value("after").toString(), "exit_failed");
    QCOMPARE(failed.value("size").toObject().value("after").type(), QJsonValue::Null);
    QCOMPARE(failed.value("size").toObject().value("changed").toBool(), true);
    QCOMPARE(failed.value("wall").toObject().value("no_interval").toString(), "not_measured");
    QCOMPARE(top.value("only_before").toArray().size(), 1);
    QCOMPARE(
        top.value("only_before").toArray()[0].toObject().value("cells").toObject().value("ext"),
        "tar.xz");
    QCOMPARE(top.value("only_after").toArray()[0].toObject().value("size_bytes").toInteger(),
             152'363);
}

void TestComparisonExport::formats_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format"); // -1: none
    QTest::newRow("csv") << "csv"
                         << "/tmp/a.csv" << int(ExportFormat::Csv);
    QTest::newRow("json, upper case") << "JSON"
                                      << "A.JSON" << int(ExportFormat::Json);
    QTest::newRow("markdown") << "markdown"
                              << "a.md" << int(ExportFormat::Markdown);
    QTest::newRow("markdown, long") << "Markdown"
                                    << "a.markdown" << int(ExportFormat::Markdown);
    // A record has more formats than a comparison: those are refused, not written as another.
    QTest::newRow("html") << "html"
                          << "a.html" << -1;
    QTest::newRow("text is not an export") << "text"
                                           << "a.txt" << -1;
    QTest::newRow("other") << "xml"
                           << "a.doc" << -1;
}

void TestComparisonExport::formats() {
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(int, format);
    const std::optional<ExportFormat> expected =
        format < 0 ? std::nullopt : std::optional(ExportFormat(format));
    QCOMPARE(ComparisonFormatOfName(name), expected);
    QCOMPARE(ComparisonFormatOfPath(path), expected);
}

QTEST_GUILESS_MAIN(TestComparisonExport)
#include "tst_comparison_export.moc"
