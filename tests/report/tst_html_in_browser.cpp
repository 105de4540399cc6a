// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML report in a real browser with the network off: Debian's chromium, headless, opens the
// saved file by its file:// address and dumps the page as its script left it. Its net log lists
// every request the page made and its console every refusal of the Content-Security-Policy: the
// report makes no request and is refused nothing, its ?sort=N orders the rows, and what a body
// might name elsewhere (an image, a script, a style sheet, a frame) is refused without a request.
// A page without the policy shows that the log sees such a request. Fails when chromium is
// missing (scripts/install-deps installs it).
#include "report/comparison_export.h"
#include "report/figure_table.h"
#include "report/html_page.h"
#include "report/result_export.h"
#include "report/result_file.h"

#include "comparison_fixture.h"
#include "two_row_record.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <unistd.h>

namespace {

// Somewhere that cannot be reached: the .invalid domain is never resolved.
const QString kElsewhere = QStringLiteral("http://kalvento.invalid");

// What the browser made of a page.
struct Browsed {
    bool ran = false;     // chromium started and ended by itself, with status 0
    QString dom;          // the page as its script left it
    QStringList requests; // the URLs the page asked for
    QStringList refusals; // the policy's refusals, from the console
    QString failure;      // why the run or its net log cannot be read
};

// The net log's requests that a page started: the browser's own (updates, accounts) have no
// origin, a page's has its own ("null" for a file).
QStringList PageRequests(const QByteArray& log, QString* failure) {
    QJsonParseError error{};
    const QJsonObject root = QJsonDocument::fromJson(log, &error).object();
    const QJsonValue type = root[QStringLiteral("constants")][QStringLiteral("logEventTypes")]
                                [QStringLiteral("URL_REQUEST_START_JOB")];
    if (error.error != QJsonParseError::NoError || !type.isDouble()) {
        *failure = QStringLiteral("the net log cannot be read: %1").arg(error.errorString());
        return {};
    }
    QStringList requests;
    for (const QJsonValue& event : root[QStringLiteral("events")].toArray()) {
        if (event[QStringLiteral("type")].toInt() != type.toInt())
            continue;
        // The job's start names the request; its end has no URL.
        const QJsonObject params = event[QStringLiteral("params")].toObject();
        const QString url = params[QStringLiteral("url")].toString();
        if (!url.isEmpty() &&
            params[QStringLiteral("initiator")].toString() != QLatin1String("not an origin"))
            requests << url;
    }
    return requests;
}

// Opens the file at its file:// address with the query given, in a profile of its own. The
// network is off twice over: every name resolves to nothing and every request goes to a proxy
// that is not there, so not even the browser's own requests leave the machine.
Browsed Browse(const QString& path, const QString& query = {}) {
    Browsed browsed;
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        browsed.failure = QStringLiteral("chromium is not installed (scripts/install-deps)");
        return browsed;
    }
    QTemporaryDir profile;
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(query);
    const QString netLog = profile.filePath(QStringLiteral("net-log.json"));
    QStringList arguments{
        QStringLiteral("--headless"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--user-data-dir=") + profile.filePath(QStringLiteral("profile")),
        QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND"),
        QStringLiteral("--proxy-server=127.0.0.1:9"),
        QStringLiteral("--log-net-log=") + netLog,
        QStringLiteral("--enable-logging=stderr"),
        QStringLiteral("--v=0"),
        QStringLiteral("--dump-dom"),
        url.toString(QUrl::FullyEncoded),
    };
    // Chromium refuses to run as root inside its own sandbox.
    if (geteuid() == 0)
        arguments.prepend(QStringLiteral("--no-sandbox"));
    // What chromium keeps besides its profile (crash reports, caches) stays in the test's folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), profile.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       profile.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), profile.filePath(QStringLiteral("cache")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(chromium, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        browsed.failure = QStringLiteral("chromium did not end within a minute");
        return browsed;
    }
    const QString log = QString::fromUtf8(process.readAllStandardError());
    browsed.ran = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!browsed.ran)
        browsed.failure = QStringLiteral("chromium failed: ") + log.right(2000);
    browsed.dom = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : log.split(u'\n'))
        if (line.contains(QLatin1String("CONSOLE")) &&
            line.contains(QLatin1String("Content Security Policy")))
            browsed.refusals << line;
    QFile file(netLog);
    if (!file.open(QIODevice::ReadOnly))
        browsed.failure = QStringLiteral("chromium wrote no net log");
    else
        browsed.requests = PageRequests(file.readAll(), &browsed.failure);
    return browsed;
}

// The page's first sortable table, as the browser left it.
QString FirstSortable(const QString& dom) {
    const qsizetype start = dom.indexOf(QLatin1String("<table class=\"sortable\">"));
    if (start < 0)
        return QString();
    return dom.mid(start, dom.indexOf(QLatin1String("</table>"), start) - start);
}

// The first cells of each body row of the first sortable table (its format, with the next cell
// when two are asked for), in the order the page has them.
QStringList RowNames(const QString& dom, int cells = 1) {
    const QString table = FirstSortable(dom);
    const qsizetype body = table.indexOf(QLatin1String("<tbody>"));
    static const QRegularExpression row(
        QStringLiteral("<tr[^>]*>\\s*<td[^>]*>([^<]*)</td>\\s*<td[^>]*>([^<]*)</td>"));
    QStringList names;
    for (const QRegularExpressionMatch& match : row.globalMatch(table.mid(body)))
        names << (cells == 1 ? match.captured(1)
                             : (match.captured(1) + u' ' + match.captured(2)).trimmed());
    return names;
}

// The first sortable table's header's aria-sort values, "" where there is none.
QStringList SortMarks(const QString& dom) {
    static const QRegularExpression header(QStringLiteral("<th(?:\\s([^>]*))?>"));
    static const QRegularExpression sort(QStringLiteral("aria-sort=\"(\\w+)\""));
    QStringList marks;
    for (const QRegularExpressionMatch& match : header.globalMatch(FirstSortable(dom)))
        marks << sort.match(match.captured(1)).captured(1);
    return marks;
}

// The two-row run with two more rows that succeeded: tar.gz the largest and fastest, tar.zst
// between. The tar.xz row's archive differs from the folder; the zip row failed.
RunRecord FourRowRecord() {
    RunRecord record = TwoRowRecord();
    const auto like = [&](const char* ext, qint64 size, double timeScale) {
        RecordRow row = record.rows.first();
        RowResult& result = row.result;
        result.ext = QString::fromUtf8(ext);
        result.ordinal = int(record.rows.size()) + 1;
        result.sizeBytes = size;
        for (RowSample& sample : result.samples) {
            sample.wallNs = qint64(sample.wallNs * timeScale);
            sample.sizeBytes = size;
        }
        TakeLastRun(result);
        result.verification.result = Verification::Result::Match;
        result.verification.differences.clear();
        result.verification.differenceCount = 0;
        return row;
    };
    record.rows << like("tar.gz", 20'000'000, 0.3) << like("tar.zst", 15'000'000, 0.5);
    return record;
}

} // namespace

class TestHtmlInBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theLogSeesARequest();
    void reportMakesNoRequest_data();
    void reportMakesNoRequest();
    void comparisonMakesNoRequest_data();
    void comparisonMakesNoRequest();
    void policyRefusesWhatABodyNames();

private:
    // The bytes saved as a file of the test's folder, as 結果を保存… saves them.
    QString Save(const QString& name, const QByteArray& bytes);

    QTemporaryDir m_dir;
};

void TestHtmlInBrowser::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty(),
             "chromium is not installed: scripts/install-deps installs it");
}

QString TestHtmlInBrowser::Save(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QString why;
    return SaveResultFile(path, bytes, &why) ? path : QString();
}

// Without the policy the same image is asked for: the check below can see a request.
void TestHtmlInBrowser::theLogSeesARequest() {
    const QString page = Save(QStringLiteral("plain.html"),
                              "<!DOCTYPE html>\n<html><body><img src=\"" + kElsewhere.toUtf8() +
                                  "/a.png\" alt=\"\"></body></html>\n");
    const Browsed browsed = Browse(page);
    QVERIFY2(browsed.failure.isEmpty(), qPrintable(browsed.failure));
    QCOMPARE(browsed.requests, QStringList{kElsewhere + QStringLiteral("/a.png")});
}

void TestHtmlInBrowser::reportMakesNoRequest_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("formats"); // the rows' order as the page shows them
    QTest::addColumn<int>("sorted");          // the column marked as sorted (from 0), -1: none
    QTest::addColumn<QString>("mark");
    const QString zip = QStringLiteral("zip");
    QTest::newRow("as run") << QString() << QStringList{"tar.xz", zip, "tar.gz", "tar.zst"} << -1
                            << QString();
    QTest::newRow("by size") << "sort=5" << QStringList{"tar.xz", "tar.zst", "tar.gz", zip} << 4
                             << "ascending";
    QTest::newRow("by size, descending")
        << "sort=-5" << QStringList{"tar.gz", "tar.zst", "tar.xz", zip} << 4 << "descending";
    QTest::newRow("by wall time") << "sort=7" << QStringList{"tar.gz", "tar.zst", "tar.xz", zip}
                                  << 6 << "ascending";
    QTest::newRow("by format, as text")
        << "sort=1" << QStringList{"tar.gz", "tar.xz", "tar.zst", zip} << 0 << "ascending";
    QTest::newRow("by format, descending")
        << "sort=-1" << QStringList{"tar.zst", "tar.xz", "tar.gz", zip} << 0 << "descending";
    QTest::newRow("no such column")
        << "sort=99" << QStringList{"tar.xz", zip, "tar.gz", "tar.zst"} << -1 << QString();
    QTest::newRow("not a number") << "sort=size" << QStringList{"tar.xz", zip, "tar.gz", "tar.zst"}
                                  << -1 << QString();
}

// The report as saved: loaded, drawn and sorted with no request and no refusal (so the policy's
// hashes are those of its own style and script), failed rows last whichever way.
void TestHtmlInBrowser::reportMakesNoRequest() {
    QFETCH(QString, query);
    QFETCH(QStringList, formats);
    QFETCH(int, sorted);
    QFETCH(QString, mark);
    const QString page =
        Save(QStringLiteral("report.html"), ExportRecord(FourRowRecord(), ExportFormat::Html));
    QVERIFY(!page.isEmpty());
    const Browsed browsed = Browse(page, query);
    QVERIFY2(browsed.failure.isEmpty(), qPrintable(browsed.failure));
    QCOMPARE(browsed.requests, QStringList());
    QVERIFY2(browsed.refusals.isEmpty(), qPrintable(browsed.refusals.join(u'\n')));
    QVERIFY(browsed.dom.contains(QStringLiteral("<h1>Kalvento の結果: 写真, \"2024\"</h1>")));
    QVERIFY(browsed.dom.contains(QStringLiteral("<svg class=\"chart\"")));
    QCOMPARE(RowNames(browsed.dom), formats);
    const QStringList marks = SortMarks(browsed.dom);
    QCOMPARE(marks.size(), FigureColumns().size());
    for (int column = 0; column < marks.size(); ++column)
        QCOMPARE(marks[column], column == sorted ? mark : sorted < 0 ? QString() : "none");
}

void TestHtmlInBrowser::comparisonMakesNoRequest_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("rows"); // format and settings, in the order the page shows
    const QString fast = QStringLiteral("tar.zst level=1"),
                  best = QStringLiteral("tar.zst level=19");
    const QString zip1 = QStringLiteral("zip (-r -1)"), zip9 = QStringLiteral("zip (-r -9)");
    const QString gz = QStringLiteral("tar.gz"); // failed after: no ratio, no size change
    QTest::newRow("as compared") << QString() << QStringList{fast, best, zip1, zip9, gz};
    QTest::newRow("by wall ratio") << "sort=6" << QStringList{best, zip1, fast, zip9, gz};
    QTest::newRow("by wall ratio, descending")
        << "sort=-6" << QStringList{zip9, fast, zip1, best, gz};
    QTest::newRow("by size change, descending")
        << "sort=-5" << QStringList{best, fast, zip1, zip9, gz};
    QTest::newRow("by format") << "sort=1" << QStringList{gz, fast, best, zip1, zip9};
}

// The comparison's page as saved: no request, no refusal, its chart drawn, its table sorted by
// the ratios' values with the unknown last, the rows slower and faster beyond the noise tinted.
void TestHtmlInBrowser::comparisonMakesNoRequest() {
    QFETCH(QString, query);
    QFETCH(QStringList, rows);
    const QString page = Save(QStringLiteral("comparison.html"),
                              ExportComparison(comparison_fixture::Fixture(), ExportFormat::Html));
    QVERIFY(!page.isEmpty());
    const Browsed browsed = Browse(page, query);
    QVERIFY2(browsed.failure.isEmpty(), qPrintable(browsed.failure));
    QCOMPARE(browsed.requests, QStringList());
    QVERIFY2(browsed.refusals.isEmpty(), qPrintable(browsed.refusals.join(u'\n')));
    QVERIFY(browsed.dom.contains(QStringLiteral("<h1>Kalvento の比較: photos</h1>")));
    QCOMPARE(browsed.dom.count(QStringLiteral("<circle class=\"after\"")), 5);
    QCOMPARE(RowNames(browsed.dom, 2), rows);
    const QString table = FirstSortable(browsed.dom);
    QCOMPARE(table.count(QStringLiteral("<tr class=\"slower\"")), 1);
    QCOMPARE(table.count(QStringLiteral("<tr class=\"faster\"")), 1);
}

// A body that names an image, a script, a style sheet, a frame and an object elsewhere, and
// carries a style and an event handler attribute: the browser refuses each, and asks for none.
// The handler is one that fires by itself (the blocked image's error): some browsers refuse a
// handler only when its event comes.
void TestHtmlInBrowser::policyRefusesWhatABodyNames() {
    const QString elsewhere = kElsewhere;
    const QString body = QStringLiteral("<img src=\"%1/a.png\" alt=\"\" onerror=\"alert(1)\">\n"
                                        "<script src=\"%1/a.js\"></script>\n"
                                        "<link rel=\"stylesheet\" href=\"%1/a.css\">\n"
                                        "<iframe src=\"%1/frame.html\"></iframe>\n"
                                        "<object data=\"%1/a.svg\"></object>\n"
                                        "<p style=\"color: red\">text</p>")
                             .arg(elsewhere);
    const QString page = Save(QStringLiteral("hostile.html"), HtmlPage(QStringLiteral("t"), body));
    const Browsed browsed = Browse(page);
    QVERIFY2(browsed.failure.isEmpty(), qPrintable(browsed.failure));
    QCOMPARE(browsed.requests, QStringList());
    const QString refused = browsed.refusals.join(u'\n');
    // A frame is refused by its origin.
    for (const QString& what :
         {"the image '" + elsewhere + "/a.png'", "the script '" + elsewhere + "/a.js'",
          "the stylesheet '" + elsewhere + "/a.css'", "Framing '" + elsewhere + "/'",
          "plugin data from '" + elsewhere + "/a.svg'", QStringLiteral("Applying inline style"),
          QStringLiteral("Executing inline event handler")})
        QVERIFY2(refused.contains(what), qPrintable(what + QStringLiteral(" in:\n") + refused));
}

QTEST_GUILESS_MAIN(TestHtmlInBrowser)
#include "tst_html_in_browser.moc"
