// SPDX-License-Identifier: GPL-3.0-or-later
// The README's lists of what the exports write, against what the writers write: every JSON name
// among the names its JSON paragraph gives, the CSV header as its list gives it, the Markdown's
// columns (in English) as its list gives them. A field added to a writer and not to the README
// fails here.
#include "language/translation.h"
#include "report/result_export.h"
#include "two_row_record.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// The README's text from the line that starts with from up to the one that starts with to.
QString ReadmePart(const QString& from, const QString& to) {
    QFile file(QStringLiteral(KALVENTO_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(u'\n' + from);
    const qsizetype end = text.indexOf(u'\n' + to, start + 1);
    return start < 0 || end < 0 ? QString() : text.mid(start + 1, end - start - 1);
}

// The first `code span` after the text given, as a list split at commas, each item trimmed and
// its inner spaces and line ends as single spaces.
QStringList ListAfter(const QString& part, const QString& after) {
    const qsizetype at = part.indexOf(after);
    const qsizetype open = part.indexOf(u'`', at);
    const qsizetype close = part.indexOf(u'`', open + 1);
    if (at < 0 || open < 0 || close < 0)
        return {};
    QStringList items;
    for (const QString& item : part.mid(open + 1, close - open - 1).split(u','))
        items << item.simplified();
    return items;
}

// The writer's names; those within cells (the table's column names) and parameters (a sweep's
// names) come from the data.
void CollectKeys(const QJsonValue& value, QSet<QString>& keys) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            keys.insert(it.key());
            if (it.key() != QLatin1String("cells") && it.key() != QLatin1String("parameters"))
                CollectKeys(it.value(), keys);
        }
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            CollectKeys(item, keys);
    }
}

} // namespace

class TestDocumentedFields : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void jsonNames();
    void csvHeader();
    void markdownColumns();
};

// The README names the Markdown's columns by their English titles.
void TestDocumentedFields::initTestCase() {
    QVERIFY(!InstallTranslation(UiLanguage::English).isEmpty());
}

void TestDocumentedFields::jsonNames() {
    const QString part =
        ReadmePart(QStringLiteral("## Result files"), QStringLiteral("CSV has a header line"));
    QVERIFY(!part.isEmpty());
    // Names stand in code spans, alone or in lists: `runs`, `{path, kind}`.
    QSet<QString> documented;
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    static const QRegularExpression name(QStringLiteral("[a-z][a-z0-9_]*"));
    for (const QRegularExpressionMatch& code : span.globalMatch(part))
        for (const QRegularExpressionMatch& word : name.globalMatch(code.captured(1)))
            documented.insert(word.captured());

    QSet<QString> written;
    CollectKeys(QJsonDocument::fromJson(ExportRecord(TwoRowRecord(), ExportFormat::Json)).object(),
                written);
    QVERIFY(written.size() > 50);
    QStringList missing = (written - documented).values();
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("Not in the README: ") +
                                           missing.join(QStringLiteral(", "))));
}

void TestDocumentedFields::csvHeader() {
    const QString part =
        ReadmePart(QStringLiteral("CSV has a header line"), QStringLiteral("### The HTML report"));
    const QStringList documented = ListAfter(part, QStringLiteral("one line per row ("));
    const QByteArray csv = ExportRecord(TwoRowRecord(), ExportFormat::Csv);
    const QStringList written = QString::fromUtf8(csv.left(csv.indexOf("\r\n"))).split(u',');
    QCOMPARE(documented, written);
}

void TestDocumentedFields::markdownColumns() {
    const QString part =
        ReadmePart(QStringLiteral("CSV has a header line"), QStringLiteral("### The HTML report"));
    const QStringList documented = ListAfter(part, QStringLiteral("its columns (as English"));
    const QStringList lines =
        QString::fromUtf8(ExportRecord(TwoRowRecord(), ExportFormat::Markdown)).split(u'\n');
    const auto header = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QLatin1String("| "));
    });
    QVERIFY(header != lines.end());
    QCOMPARE(documented, header->mid(2, header->size() - 4).split(QStringLiteral(" | ")));
}

QTEST_GUILESS_MAIN(TestDocumentedFields)
#include "tst_documented_fields.moc"
