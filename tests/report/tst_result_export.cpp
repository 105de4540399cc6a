// SPDX-License-Identifier: GPL-3.0-or-later
// The exported files of a fixed run, byte for byte, and how a format is chosen.
#include "report/result_export.h"

#include "two_row_record.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Compares what ExportRecord makes of the fixed record from TwoRowRecord() with one stored file
// per format, byte for byte, and checks the lookups from a path, a format name or a status name to
// an enum value. Each _data function fills a table, and Qt Test runs the slot of the same name
// once per row. The metatype declarations let the enum and its optional travel through the table
// columns.
Q_DECLARE_METATYPE(ExportFormat)
Q_DECLARE_METATYPE(std::optional<ExportFormat>)

class TestResultExport : public QObject {
    Q_OBJECT
private slots:
    void snapshot_data();
    void snapshot();
    void formatOfPath_data();
    void formatOfPath();
    void formatOfName_data();
    void formatOfName();
    void everyStatusHasItsName();
};

void TestResultExport::snapshot_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("json") << ExportFormat::Json << "two_rows.json";
    QTest::newRow("csv") << ExportFormat::Csv << "two_rows.csv";
    QTest::newRow("markdown") << ExportFormat::Markdown << "two_rows.md";
    QTest::newRow("html") << ExportFormat::Html << "two_rows.html";
}

void TestResultExport::snapshot() {
    QFETCH(ExportFormat, format);
    QFETCH(QString, expected);
    // The macro must expand to a string literal, because it is joined with "/" at compile time.
    QFile file(QStringLiteral(KALVENTO_REPORT_DATA "/") + expected);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray wanted = file.readAll();
    const QByteArray actual = ExportRecord(TwoRowRecord(), format);
    if (actual != wanted) {
        // Left for a diff against the expected file.
        QFile out(QDir::temp().filePath(expected + QStringLiteral(".actual")));
        // If the copy cannot be written the test still fails, through the comparisons below.
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        // Lines first: the first differing line is the clearest message.
        QCOMPARE(QString::fromUtf8(actual).split(u'\n'), QString::fromUtf8(wanted).split(u'\n'));
        // Reached when the decoded lines agree though the bytes do not, for instance when
        // different invalid UTF-8 bytes both decode to the replacement character. Without it such
        // a difference would pass.
        QCOMPARE(actual, wanted);
    }
}

void TestResultExport::formatOfPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<std::optional<ExportFormat>>("format");
    QTest::newRow("csv") << "/tmp/run.csv" << std::optional(ExportFormat::Csv);
    QTest::newRow("upper case") << "RUN.JSON" << std::optional(ExportFormat::Json);
    QTest::newRow("md") << "a.b/run.Md" << std::optional(ExportFormat::Markdown);
    QTest::newRow("markdown") << "run.markdown" << std::optional(ExportFormat::Markdown);
    QTest::newRow("html") << "/tmp/run.html" << std::optional(ExportFormat::Html);
    QTest::newRow("htm") << "run.HTM" << std::optional(ExportFormat::Html);
    // The extension must come from the last part of the path: cutting at the last dot of the whole
    // path would give "csv/run".
    QTest::newRow("a dot in the folder only") << "/tmp/x.csv/run" << std::optional<ExportFormat>();
    QTest::newRow("other") << "run.txt" << std::optional<ExportFormat>();
    QTest::newRow("the name alone") << "csv" << std::optional<ExportFormat>();
}

void TestResultExport::formatOfPath() {
    QFETCH(QString, path);
    QFETCH(std::optional<ExportFormat>, format);
    QCOMPARE(ExportFormatOfPath(path), format);
}

void TestResultExport::formatOfName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<ExportFormat>>("format");
    QTest::newRow("csv") << "csv" << std::optional(ExportFormat::Csv);
    QTest::newRow("json") << "JSON" << std::optional(ExportFormat::Json);
    QTest::newRow("markdown") << "Markdown" << std::optional(ExportFormat::Markdown);
    QTest::newRow("html") << "html" << std::optional(ExportFormat::Html);
    QTest::newRow("htm is an extension, not a name") << "htm" << std::optional<ExportFormat>();
    QTest::newRow("extension") << ".csv" << std::optional<ExportFormat>();
    QTest::newRow("empty") << "" << std::optional<ExportFormat>();
}

void TestResultExport::formatOfName() {
    QFETCH(QString, name);
    QFETCH(std::optional<ExportFormat>, format);
    QCOMPARE(ExportFormatOfName(name), format);
}

// Every status is written under a name of its own that reads back as that status.
void TestResultExport::everyStatusHasItsName() {
    using Status = RowResult::Status;
    QSet<QString> names;
    // Visiting the statuses by number relies on Ok being the first, NameHeld the last and no gaps
    // between them. A status added after NameHeld would not be visited.
    for (int s = int(Status::Ok); s <= int(Status::NameHeld); ++s) {
        const Status status = Status(s);
        const QString name = StatusName(status);
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(s)));
        QCOMPARE(StatusOfName(name), std::optional(status));
        names << name;
    }
    // The set drops duplicates, so two statuses sharing a name would leave it one short. The + 1
    // holds while Ok is 0.
    QCOMPARE(names.size(), int(Status::NameHeld) + 1);
    QCOMPARE(StatusName(Status::BadRow), QStringLiteral("bad_row"));
    // Status names are matched with their case, unlike format names, where "JSON" is accepted.
    QCOMPARE(StatusOfName(QStringLiteral("OK")), std::optional<Status>());
}

QTEST_GUILESS_MAIN(TestResultExport)
#include "tst_result_export.moc"
