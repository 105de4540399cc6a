// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed comparison of two runs as text, CSV, JSON, Markdown and HTML, byte for byte, and the
// JSON's keys as other programs read them.
#include "report/comparison_export.h"

#include "comparison_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Checks the comparison's writers and the lookup of a format by name or path. snapshot and
// jsonKeys both start from the shared Fixture(), the first comparing bytes with stored files, the
// second parsing the JSON and reading single values; a change to the fixture therefore touches
// both. formats needs no comparison. The data tables carry a format as an int, so that -1 can
// stand for a case outside ExportFormat.
Q_DECLARE_METATYPE(ExportFormat)

using comparison_fixture::Fixture;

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
    QTest::newRow("html") << int(ExportFormat::Html) << "comparison.html";
}

void TestComparisonExport::snapshot() {
    QFETCH(int, format);
    QFETCH(QString, expected);
    // The macro has to be a string literal, since it is joined to the "/" at compile time.
    QFile file(QStringLiteral(KALVENTO_REPORT_DATA "/") + expected);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray wanted = file.readAll();
    const RunComparison comparison = Fixture();
    // The sign is tested before the cast, so -1 never becomes an ExportFormat.
    const QByteArray actual = format < 0 ? ComparisonText(comparison).toUtf8()
                                         : ExportComparison(comparison, ExportFormat(format));
    // The output is written before the comparisons because a failing QCOMPARE returns from the
    // function at once.
    if (actual != wanted) {
        // Left for a diff against the expected file.
        QFile out(QDir::temp().filePath(expected + QStringLiteral(".actual")));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        // Compared by lines first, so that a failure names the first line that differs instead of
        // showing two whole documents. The byte comparison after it still fails where decoding
        // hides a difference, such as two invalid UTF-8 sequences that both decode to the
        // replacement character.
        QCOMPARE(QString::fromUtf8(actual).split(u'\n'), QString::fromUtf8(wanted).split(u'\n'));
        QCOMPARE(actual, wanted);
    }
}

// The layout other programs rely on: every row and measure has every key, whatever is known.
void TestComparisonExport::jsonKeys() {
    // Output that does not parse gives an empty object, which the comparison of the top keys then
    // reports.
    const QJsonObject top =
        QJsonDocument::fromJson(ExportComparison(Fixture(), ExportFormat::Json)).object();
    // QJsonObject returns its keys sorted, so the expected lists here must be in alphabetical
    // order too. The comparison is exact: an added key fails as well as a missing one.
    const QStringList topKeys{"after",       "before", "confidence", "method", "only_after",
                              "only_before", "rows",   "schema",     "slower", "threshold"};
    QCOMPARE(top.keys(), topKeys);
    QCOMPARE(top.value("slower").toBool(), true);
    QCOMPARE(top.value("threshold").toDouble(), 0.05);
    QCOMPARE(top.value("before").toObject().value("date").toString(), "2026-12-22T09:30:00+09:00");
    const QJsonArray rows = top.value("rows").toArray();
    // Also guards the fixed indexes below, up to rows[4]: a wrong count ends the test here.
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
        // The unpack measure has one key more than wall and cpu. Sorting moves "source" from the
        // end to its place between "ratio" and "threshold_only".
        QStringList unpackKeys = measureKeys + QStringList{"source"};
        unpackKeys.sort();
        QCOMPARE(row.value("unpack").toObject().keys(), unpackKeys);
    }
    const QJsonObject slower = rows[0].toObject();
    QCOMPARE(slower.value("parameters").toObject().value("level").toString(), "1");
    QCOMPARE(slower.value("verdict").toString(), "slower");
    QCOMPARE(slower.value("wall").toObject().value("verdict").toString(), "slower");
    // Even the low end of the interval lies beyond 1.05, which is 1 plus the threshold of 0.05.
    QVERIFY(slower.value("wall").toObject().value("low").toDouble() > 1.05);
    QCOMPARE(slower.value("unpack").toObject().value("source").toString(), "own");
    // The row as a whole is slower although its unpacking shows no change.
    QCOMPARE(slower.value("unpack").toObject().value("verdict").toString(), "no_change");
    const QJsonObject once = rows[3].toObject(); // zip -r -9, a run each
    QCOMPARE(once.value("wall").toObject().value("no_interval").toString(), "one_run");
    // Null, not Undefined, which is what value() gives for an absent key: the key is there and
    // holds no number.
    QCOMPARE(once.value("wall").toObject().value("low").type(), QJsonValue::Null);
    // Without an interval there is still a verdict, and threshold_only marks it as such.
    QCOMPARE(once.value("verdict").toString(), "slower");
    QCOMPARE(once.value("threshold_only").toBool(), true);
    const QJsonObject failed = rows[4].toObject();
    QCOMPARE(failed.value("status").toObject().value("after").toString(), "exit_failed");
    QCOMPARE(failed.value("size").toObject().value("after").type(), QJsonValue::Null);
    // A size known before and null after counts as changed.
    QCOMPARE(failed.value("size").toObject().value("changed").toBool(), true);
    QCOMPARE(failed.value("wall").toObject().value("no_interval").toString(), "not_measured");
    // Checked first because the next comparison reads element 0.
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
    // Upper case in both columns: neither the name nor the suffix may depend on case.
    QTest::newRow("json, upper case") << "JSON"
                                      << "A.JSON" << int(ExportFormat::Json);
    QTest::newRow("markdown") << "markdown"
                              << "a.md" << int(ExportFormat::Markdown);
    QTest::newRow("markdown, long") << "Markdown"
                                    << "a.markdown" << int(ExportFormat::Markdown);
    QTest::newRow("html") << "html"
                          << "a.html" << int(ExportFormat::Html);
    QTest::newRow("htm, upper case") << "HTML"
                                     << "A.HTM" << int(ExportFormat::Html);
    // Text has a snapshot above but no ExportFormat, so both lookups must give nothing.
    QTest::newRow("text is not an export") << "text"
                                           << "a.txt" << -1;
    QTest::newRow("other") << "xml"
                           << "a.doc" << -1;
}

// One expected value serves both lookups, so the name and the path in a data row must mean the
// same format.
void TestComparisonExport::formats() {
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(int, format);
    // The second branch is wrapped in an optional because nullopt and a bare ExportFormat have no
    // common type for the conditional.
    const std::optional<ExportFormat> expected =
        format < 0 ? std::nullopt : std::optional(ExportFormat(format));
    QCOMPARE(ComparisonFormatOfName(name), expected);
    QCOMPARE(ComparisonFormatOfPath(path), expected);
}

QTEST_GUILESS_MAIN(TestComparisonExport)
#include "tst_comparison_export.moc"
