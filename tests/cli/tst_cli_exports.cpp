// SPDX-License-Identifier: GPL-3.0-or-later
// Several exports from one run of kalvento-cli: --export-json, --export-csv, --export-markdown and
// --export-html in any combination beside --format and --output, at most one result on stdout,
// each file written whole, and one that fails leaving the others written.
#include "process_run.h"
#include "test_files.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kCli = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-cli");
const QString kHeader = QStringLiteral("select,ext,option,Doc,to,move,exe,from");
const QString kTarRow = QStringLiteral("True,tar,--force-local -cf,,Directory,False,tar,.");
const QString kZipRow = QStringLiteral("True,zip,-r -q -y,,Directory,False,/usr/bin/zip,.");

// How each export's file begins.
const QByteArray kJsonStart = "{\n    \"cancelled\"";
const QByteArray kCsvStart = "ext,parameters,command,";
const QByteArray kMarkdownStart = "# Kalvento results\n";
const QByteArray kHtmlStart = "<!DOCTYPE html>\n";
// How the text table begins.
const QByteArray kTableStart = "photos: 2 files";

using Run = ProcessRun;

Run RunCli(const QStringList& arguments) {
    return RunProcess(kCli, arguments);
}

// The rows a result holds, read as its format has them; -1 for a text that is none of them.
int RowsIn(const QByteArray& result) {
    if (result.startsWith(kJsonStart))
        return int(
            QJsonDocument::fromJson(result).object()[QStringLiteral("rows")].toArray().size());
    if (result.startsWith(kCsvStart))
        return int(result.count("\r\n")) - 1;
    if (result.startsWith(kMarkdownStart))
        return int(result.count("\n| ")) - 1;
    if (result.startsWith(kHtmlStart))
        return int(result.count("<tr data-place=") + result.count("<tr class="));
    if (result.startsWith(kTableStart))
        return int(result.count('\n')) - 2;
    return -1;
}

using Files = QList<QPair<QString, QByteArray>>; // a file's name and how it begins

} // namespace

Q_DECLARE_METATYPE(Files)

class TestCliExports : public QObject {
    Q_OBJECT
private slots:
    void init();
    void combinations_data();
    void combinations();
    void oneRecordInEveryExport();
    void refused_data();
    void refused();
    void aFailedExportLeavesTheOthers();

private:
    // DIR in an argument stands for the temporary folder.
    QStringList Arguments(const QStringList& given) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder; // the folder to archive
    QString m_table;  // a table of two real rows
};

void TestCliExports::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/sub dir")));
    QVERIFY(WriteFile(m_folder + QStringLiteral("/a.txt"), QByteArray(5000, 'a')));
    QVERIFY(WriteFile(m_folder + QStringLiteral("/sub dir/b.txt"), "bee\n"));
    m_table = m_dir->filePath(QStringLiteral("table.csv"));
    QVERIFY(
        WriteFile(m_table, (QStringList{kHeader, kTarRow, kZipRow}.join(QStringLiteral("\r\n")) +
                            QStringLiteral("\r\n"))
                               .toUtf8()));
}

QStringList TestCliExports::Arguments(const QStringList& given) const {
    QStringList arguments{m_folder, QStringLiteral("--table"), m_table};
    for (QString argument : given)
        arguments << argument.replace(QStringLiteral("DIR"), m_dir->path());
    return arguments;
}

void TestCliExports::combinations_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out"); // how stdout begins; empty: nothing on it
    QTest::addColumn<bool>("tableOnStderr");
    QTest::addColumn<Files>("files");

    QTest::newRow("all four, the table on stdout")
        << QStringList{"--export-json",     "DIR/r.json", "--export-csv",  "DIR/r.csv",
                       "--export-markdown", "DIR/r.md",   "--export-html", "DIR/r.html"}
        << kTableStart << false
        << Files{{"r.json", kJsonStart},
                 {"r.csv", kCsvStart},
                 {"r.md", kMarkdownStart},
                 {"r.html", kHtmlStart}};
    QTest::newRow("--format markdown on stdout, json and html in files")
        << QStringList{"--format",   "markdown",      "--export-json",
                       "DIR/r.json", "--export-html", "DIR/r.html"}
        << kMarkdownStart << true << Files{{"r.json", kJsonStart}, {"r.html", kHtmlStart}};
    QTest::newRow("--format html on stdout, csv in a file")
        << QStringList{"--format", "html", "--export-csv", "DIR/r.csv"} << kHtmlStart << true
        << Files{{"r.csv", kCsvStart}};
    QTest::newRow("--output with the table, csv on stdout")
        << QStringList{"--output", "DIR/r.txt", "--export-csv", "-"} << kCsvStart << true
        << Files{{"r.txt", kTableStart}};
    QTest::newRow("html on stdout, --output -")
        << QStringList{"--output", "-", "--export-html", "-"} << kHtmlStart << true << Files{};
    QTest::newRow("--format json into --output, markdown on stdout")
        << QStringList{"--format", "json", "--output", "DIR/r.json", "--export-markdown", "-"}
        << kMarkdownStart << true << Files{{"r.json", kJsonStart}};
    QTest::newRow("quiet: the exports alone")
        << QStringList{"--quiet", "--export-csv", "DIR/r.csv", "--export-html", "DIR/r.htm"}
        << QByteArray() << false << Files{{"r.csv", kCsvStart}, {"r.htm", kHtmlStart}};
}

// Each result goes where it is asked to, whole, with both rows; the table goes to stderr when
// stdout carries a result; files that were there are replaced and nothing else is left.
void TestCliExports::combinations() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(bool, tableOnStderr);
    QFETCH(Files, files);
    for (const auto& [name, start] : files)
        QVERIFY(WriteFile(m_dir->filePath(name), QByteArray(100000, 'o')));
    const QStringList before = Entries(m_dir->path());

    const Run run = RunCli(Arguments(arguments));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(run.out.startsWith(out), run.out.left(200).constData());
    if (!out.isEmpty())
        QCOMPARE(RowsIn(run.out), 2);
    QCOMPARE(run.err.startsWith(kTableStart), tableOnStderr);
    if (tableOnStderr)
        QCOMPARE(RowsIn(run.err), 2);
    for (const auto& [name, start] : files) {
        const QByteArray written = ReadFile(m_dir->filePath(name));
        QVERIFY2(written.startsWith(start), qPrintable(name));
        QVERIFY2(!written.contains("ooo"), qPrintable(name));
        QCOMPARE(RowsIn(written), 2);
    }
    QStringList expected = before + QStringList{"photos.tar", "photos.zip"};
    expected.sort();
    QCOMPARE(Entries(m_dir->path()), expected);
}

// The exports are of the one run: the JSON on stdout and the one in a file are the same bytes,
// and the other formats carry its sizes.
void TestCliExports::oneRecordInEveryExport() {
    const Run run = RunCli(Arguments({"--format", "json", "--export-json", "DIR/r.json",
                                      "--export-csv", "DIR/r.csv", "--export-html", "DIR/r.html"}));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(ReadFile(m_dir->filePath(QStringLiteral("r.json"))), run.out);
    const QJsonArray rows = QJsonDocument::fromJson(run.out).object()["rows"].toArray();
    QCOMPARE(rows.size(), 2);
    for (const QJsonValue& row : rows) {
        const QByteArray size = QByteArray::number(row["size_bytes"].toInteger());
        QVERIFY(ReadFile(m_dir->filePath(QStringLiteral("r.csv"))).contains("," + size + ","));
        QVERIFY(ReadFile(m_dir->filePath(QStringLiteral("r.html")))
                    .contains("data-value=\"" + size + "\">" + size + "</td>"));
    }
}

void TestCliExports::refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("two exports on stdout")
        << QStringList{"--export-csv", "-", "--export-html", "-"}
        << "Only one result can go to standard output, not --export-csv - and --export-html -.";
    QTest::newRow("--format on stdout and an export")
        << QStringList{"--format", "json", "--export-markdown", "-"}
        << "Only one result can go to standard output, not --format json and --export-markdown -.";
    QTest::newRow("two exports into one file")
        << QStringList{"--export-csv", "DIR/r", "--export-html", "DIR/./r"}
        << "--export-html and --export-csv name the same file: DIR/r";
    QTest::newRow("an export into --output's file")
        << QStringList{"--output", "DIR/r.json", "--export-json", "DIR/r.json"}
        << "--export-json and --output name the same file: DIR/r.json";
    QTest::newRow("an export given twice")
        << QStringList{"--export-html", "DIR/a.html", "--export-html", "DIR/b.html"}
        << "--export-html is given more than once.";
    QTest::newRow("an export in a missing folder")
        << QStringList{"--export-markdown", "DIR/none/r.md"}
        << "--export-markdown: no such folder: DIR/none";
    QTest::newRow("an export that names a folder")
        << QStringList{"--export-json", "DIR"} << "--export-json names a folder: DIR";
    QTest::newRow("an export without a file")
        << QStringList{"--export-csv", ""} << "--export-csv wants a file.";
    QTest::newRow("html as an unknown --format's hint")
        << QStringList{"--format", "htm"}
        << "Unknown format 'htm': use text, csv, json, markdown or html.";
}

// Refused before anything runs, with the reason in one line.
void TestCliExports::refused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QStringList before = Entries(m_dir->path());
    const Run run = RunCli(Arguments(arguments));
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("kalvento-cli: ") +
                                             message.replace(QStringLiteral("DIR"), m_dir->path()) +
                                             u'\n');
    QCOMPARE(Entries(m_dir->path()), before);
}

// An export that cannot be written fails the run (exit 1) with its reason; the others, before and
// after it, are written all the same.
void TestCliExports::aFailedExportLeavesTheOthers() {
    const Run run =
        RunCli(Arguments({"--export-json", "DIR/r.json", "--export-csv", "/dev/full",
                          "--export-markdown", "DIR/r.md", "--export-html", "DIR/r.html"}));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err,
             QByteArray("kalvento-cli: Cannot write /dev/full: No space left on device\n"));
    QCOMPARE(RowsIn(run.out), 2);
    QCOMPARE(RowsIn(ReadFile(m_dir->filePath(QStringLiteral("r.json")))), 2);
    QCOMPARE(RowsIn(ReadFile(m_dir->filePath(QStringLiteral("r.md")))), 2);
    QCOMPARE(RowsIn(ReadFile(m_dir->filePath(QStringLiteral("r.html")))), 2);
}

QTEST_GUILESS_MAIN(TestCliExports)
#include "tst_cli_exports.moc"
