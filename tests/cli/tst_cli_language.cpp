// SPDX-License-Identifier: GPL-3.0-or-later
// What kalvento-cli and kalvento --help print under the locales people run them in, through the
// real binaries: the text table, the CSV and Markdown exports, refusals and the help's first lines,
// each against its expected text in tests/cli/data/language/<en|ja>/. English unless the messages'
// locale is Japanese, LANGUAGE read as gettext reads it; the JSON's keys and enumerated values the
// same in every language. A run is one row that succeeds, one whose archiver fails and one whose
// program is missing; what a run measures (times, memory) is replaced by '#'.
#include "process_run.h"
#include "test_files.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kBin = QStringLiteral(KALVENTO_BIN_DIR);
const QString kExpected = QStringLiteral(KALVENTO_CLI_TEST_DATA "/language");

using Variables = QList<std::pair<QString, QString>>;

using Run = ProcessRun;

Run RunProgram(const QString& program, const QStringList& arguments, const Variables& locale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        environment.remove(QLatin1String(name));
    for (const auto& [name, value] : locale)
        environment.insert(name, value);
    return RunProcess(kBin + u'/' + program, arguments, {}, environment);
}

// The program under exactly the locale variables given, the rest of the environment as it is.
// A right-aligned measured number in the text table, with the spaces before it, becomes as many
// spaces and '#', so that the columns stay where they were.
QString MaskTableNumbers(const QString& text) {
    static const QRegularExpression number(QStringLiteral(" +\\d+\\.\\d+(?= )"));
    QString masked = text;
    QRegularExpressionMatch match;
    qsizetype from = 0;
    while ((match = number.match(masked, from)).hasMatch()) {
        masked.replace(match.capturedStart(), match.capturedLength(),
                       QString(match.capturedLength() - 1, u' ') + u'#');
        from = match.capturedEnd();
    }
    return masked;
}

// RFC 4180 records, each field as written (quotes kept).
QList<QStringList> CsvRecords(const QString& text) {
    QList<QStringList> records{{QString()}};
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && c == u',') {
            records.last() << QString();
        } else if (!quoted && c == u'\r' && text.mid(i, 2) == QLatin1String("\r\n")) {
            ++i;
            records << QStringList{QString()};
        } else {
            records.last().last() += c;
        }
    }
    if (records.last() == QStringList{QString()})
        records.removeLast();
    return records;
}

QString MaskCsv(const QString& text) {
    const QStringList measured{"wall_s_median", "wall_s_stddev",         "cpu_s_median",
                               "parallelism",   "peak_rss_bytes_median", "extract_s"};
    QList<QStringList> records = CsvRecords(text);
    QString masked;
    for (QStringList& record : records) {
        for (const QString& name : measured) {
            const qsizetype at = records.first().indexOf(name);
            if (&record != &records.first() && at >= 0 && at < record.size() &&
                !record[at].isEmpty())
                record[at] = QStringLiteral("#");
        }
        masked += record.join(u',') + QStringLiteral("\r\n");
    }
    return masked;
}

// The date, the version and the machine facts, and the table's measured columns (by their place:
// the titles are the language's).
QString MaskMarkdown(const QString& text) {
    constexpr int kMachineFacts = 3;
    const QList<int> measured{6, 7, 8, 9, 10, 11, 14, 15};
    QStringList lines = text.split(u'\n');
    int facts = 0;
    for (QString& line : lines) {
        if (line.startsWith(QLatin1String("- ")) && facts++ < kMachineFacts) {
            line = line.left(line.indexOf(QLatin1String(": ")) + 2) + u'#';
        } else if (line.startsWith(QLatin1String("| ")) && line.endsWith(QLatin1String(" |"))) {
            QStringList cells = line.mid(2, line.size() - 4).split(QStringLiteral(" | "));
            for (int at : measured)
                if (at < cells.size() && !cells[at].trimmed().isEmpty() &&
                    cells[at].contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+$"))))
                    cells[at] = QStringLiteral("#");
            line = QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
        }
    }
    return lines.join(u'\n');
}

// Every key of the JSON by its path, and the enumerated values beside theirs, one a line.
void JsonOutline(const QJsonValue& value, const QString& path, QStringList& lines) {
    static const QStringList enumerated{"status", "result", "kind", "cache", "role"};
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = path + u'.' + it.key();
            if (enumerated.contains(it.key()) && it.value().isString())
                lines << key + QStringLiteral(" = ") + it.value().toString();
            else
                lines << key;
            JsonOutline(it.value(), key, lines);
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            JsonOutline(array[i], path + QStringLiteral("[%1]").arg(i), lines);
    }
}

} // namespace

class TestCliLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void outputs_data();
    void outputs();

private:
    // The run's outputs under a locale, the folder's path as DIR: the table, the CSV, the
    // Markdown and the JSON outline.
    QList<QString> RunOutputs(const Variables& locale);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_table;
    QString m_folder;
};

void TestCliLanguage::initTestCase() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(m_folder));
    QVERIFY(WriteFile(m_folder + QStringLiteral("/a.txt"), "hello\n"));
    const QString failing = m_dir->filePath(QStringLiteral("fail.sh"));
    QVERIFY(QFile::copy(QStringLiteral(KALVENTO_TEST_FIXTURES "/fail.sh"), failing));
    m_table = m_dir->filePath(QStringLiteral("table.csv"));
    QVERIFY(WriteFile(m_table, QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                              "True,tar,--force-local -cf,,Directory,False,tar,.\n"
                                              "True,fail,-a,,Directory,False,%1,.\n"
                                              "True,none,-a,,Directory,False,nowhere-prog,.\n")
                                   .arg(failing)
                                   .toUtf8()));
}

QList<QString> TestCliLanguage::RunOutputs(const Variables& locale) {
    const QString csv = m_dir->filePath(QStringLiteral("out.csv"));
    const QString markdown = m_dir->filePath(QStringLiteral("out.md"));
    const QString json = m_dir->filePath(QStringLiteral("out.json"));
    const Run run = RunProgram(QStringLiteral("kalvento-cli"),
                               {m_folder, "--table", m_table, "--export-csv", csv,
                                "--export-markdown", markdown, "--export-json", json},
                               locale);
    // Each run makes the next free archive name: the archives go, so that every run names its
    // archive alike.
    for (const QString& name : QDir(m_dir->path()).entryList({QStringLiteral("photos*.tar")}))
        QFile::remove(m_dir->filePath(name));
    if (run.exitCode != 1 || !run.err.isEmpty())
        return {QStringLiteral("exit %1: %2").arg(run.exitCode).arg(QString::fromUtf8(run.err))};
    QStringList outline;
    JsonOutline(QJsonDocument::fromJson(ReadFile(json)).object(), QString(), outline);
    const auto here = [this](const QByteArray& bytes) {
        return QString::fromUtf8(bytes).replace(m_dir->path(), QStringLiteral("DIR"));
    };
    return {MaskTableNumbers(here(run.out)), MaskCsv(here(ReadFile(csv))),
            MaskMarkdown(here(ReadFile(markdown))), outline.join(u'\n') + u'\n'};
}

void TestCliLanguage::outputs_data() {
    QTest::addColumn<Variables>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("output");
    const QList<std::tuple<const char*, Variables, const char*>> locales{
        {"LANG=C.UTF-8", {{"LANG", "C.UTF-8"}}, "en"},
        {"LANG=en_US.UTF-8", {{"LANG", "en_US.UTF-8"}}, "en"},
        {"LANG=ja_JP.UTF-8", {{"LANG", "ja_JP.UTF-8"}}, "ja"},
        // gettext leaves LANGUAGE alone under C, and so do the programs.
        {"LANGUAGE=ja, LANG=C", {{"LANG", "C"}, {"LANGUAGE", "ja"}}, "en"},
        {"LANGUAGE=ja, LANG=en_US.UTF-8", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja"}}, "ja"},
    };
    for (const auto& [name, locale, language] : locales)
        for (const char* output : {"table.txt", "export.csv", "export.md", "json-outline.txt",
                                   "refusals.txt", "help-cli.txt", "help-kalvento.txt"})
            QTest::addRow("%s, %s", name, output) << locale << language << output;
}

void TestCliLanguage::outputs() {
    QFETCH(Variables, locale);
    QFETCH(QString, language);
    QFETCH(QString, output);
    QString actual;
    const QStringList runOutputs{"table.txt", "export.csv", "export.md", "json-outline.txt"};
    if (runOutputs.contains(output)) {
        const QList<QString> outputs = RunOutputs(locale);
        QCOMPARE(outputs.size(), runOutputs.size());
        actual = outputs[runOutputs.indexOf(output)];
    } else if (output == QLatin1String("refusals.txt")) {
        // One of ours, and Qt's own parser's with our suggestion after it.
        for (const QStringList& arguments :
             {QStringList{m_dir->filePath(QStringLiteral("none")), "--table", m_table},
              QStringList{m_folder, "--tabel", m_table}}) {
            const Run run = RunProgram(QStringLiteral("kalvento-cli"), arguments, locale);
            QCOMPARE(run.exitCode, 2);
            QCOMPARE(run.out, QByteArray());
            actual += QString::fromUtf8(run.err).replace(m_dir->path(), QStringLiteral("DIR"));
        }
    } else {
        const QString program =
            output == QLatin1String("help-cli.txt") ? "kalvento-cli" : "kalvento";
        const Run run = RunProgram(program, {"--help"}, locale);
        QCOMPARE(run.exitCode, 0);
        actual = QString::fromUtf8(run.out).replace(kBin, QStringLiteral("BIN"));
        actual = actual.section(u'\n', 0, 3) + u'\n';
    }
    // The JSON is one for every language.
    const QString expectedPath = output == QLatin1String("json-outline.txt")
                                     ? kExpected + u'/' + output
                                     : kExpected + u'/' + language + u'/' + output;
    const QString expected = QString::fromUtf8(ReadFile(expectedPath));
    if (actual != expected) {
        // Left for a diff against the expected file.
        WriteFile(QDir::temp().filePath(language + u'-' + output + QStringLiteral(".actual")),
                  actual.toUtf8());
        QCOMPARE(actual.split(u'\n'), expected.split(u'\n'));
        QCOMPARE(actual, expected);
    }
}

QTEST_GUILESS_MAIN(TestCliLanguage)
#include "tst_cli_language.moc"
