// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML reports beyond their snapshots: every text that comes from data is escaped wherever it
// lands, the run's chart puts each point where its size and time say, the front through the right
// points, on a linear or a logarithmic time axis, and the comparison's joins each row's before to
// its after in the colour of its verdict. (tst_html_in_browser opens them in a browser.)
#include "report/comparison_export.h"
#include "report/comparison_svg.h"
#include "report/result_export.h"
#include "report/trade_off_svg.h"

#include "comparison_fixture.h"
#include "two_row_record.h"

#include <QHash>
#include <QLineF>
#include <QTest>
#include <QXmlStreamReader>

namespace {

TradeOffPoint P(const char* format, qint64 size, double seconds, bool differs = false) {
    TradeOffPoint p;
    p.format = QString::fromUtf8(format);
    p.sizeBytes = size;
    p.compressSeconds = seconds;
    p.differs = differs;
    return p;
}

struct Circle {
    double x = 0;
    double y = 0;
    QString fill;
    QString title;
};

// What the SVG draws, read as XML: the points, the front's rings, a comparison's before rings and
// after dots and its arrows (their colours), the frame and the texts.
struct Drawing {
    QList<Circle> points;
    QList<Circle> rings;
    QList<Circle> befores;
    QList<Circle> afters;
    QList<QLineF> arrows;
    QStringList arrowColours;
    QRectF frame;
    QStringList texts;
    QHash<QString, QPointF> at;     // where each text is drawn, its anchor's x and its baseline
    QHash<QString, bool> leftwards; // a text that ends at its x
    QString error;
};

Drawing Read(const QString& svg) {
    Drawing drawing;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&](const char* name) {
            return a.value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == u"circle") {
            Circle circle{number("cx"), number("cy"), a.value(QLatin1String("fill")).toString(),
                          QString()};
            const QStringView kind = a.value(QLatin1String("class"));
            if (kind == u"front") {
                drawing.rings << circle;
            } else {
                if (xml.readNextStartElement() && xml.name() == u"title")
                    circle.title = xml.readElementText();
                (kind == u"before"  ? drawing.befores
                 : kind == u"after" ? drawing.afters
                                    : drawing.points)
                    << circle;
            }
        } else if (xml.name() == u"line" && a.value(QLatin1String("class")) == u"arrow") {
            drawing.arrows << QLineF(number("x1"), number("y1"), number("x2"), number("y2"));
            drawing.arrowColours << a.value(QLatin1String("stroke")).toString();
        } else if (xml.name() == u"rect") {
            drawing.frame = QRectF(number("x"), number("y"), number("width"), number("height"));
        } else if (xml.name() == u"text") {
            const QPointF at(number("x"), number("y"));
            const bool leftwards = a.value(QLatin1String("text-anchor")) == u"end";
            const QString text = xml.readElementText();
            drawing.texts << text;
            drawing.at.insert(text, at);
            drawing.leftwards.insert(text, leftwards);
        }
    }
    if (xml.hasError())
        drawing.error = xml.errorString();
    return drawing;
}

// A text with every character that markup gives a meaning to.
const QString kHostile = QStringLiteral("<b id=\"x\">&amp;'</b>");

} // namespace

class TestHtmlReport : public QObject {
    Q_OBJECT
private slots:
    void everyTextFromDataIsEscaped();
    void chartPlacesThePoints();
    void wideTimesTakeALogarithmicAxis();
    void closePointsKeepTheirLabelsApart();
    void nothingToDraw();
    void comparisonEscapesEveryText();
    void comparisonChartJoinsBeforeToAfter();
};

// The folder's name, a format, a sweep's values, a command, a path and a detail: each lands in
// the title, the heading, the chart or the table, and none of them as markup.
void TestHtmlReport::everyTextFromDataIsEscaped() {
    RunRecord record = TwoRowRecord();
    record.folderName = kHostile;
    record.machine.cpuModel = kHostile;
    for (RecordRow& row : record.rows) {
        RowResult& result = row.result;
        result.ext = kHostile;
        result.parameters = {{QStringLiteral("level"), kHostile}};
        result.commandLine = kHostile;
        result.archivePath = kHostile;
        result.detail = kHostile;
    }
    const QString page = QString::fromUtf8(ExportRecord(record, ExportFormat::Html));
    QVERIFY(!page.contains(QStringLiteral("<b id")));
    QVERIFY(!page.contains(QStringLiteral("&amp;'")));
    const QString escaped = QStringLiteral("&lt;b id=&quot;x&quot;&gt;&amp;amp;&#39;&lt;/b&gt;");
    // The title, the heading, the machine, the input; the chart's label and the point's title,
    // each with the format and the settings; the table's format, settings, command, archive and
    // detail, in each of the two rows.
    QCOMPARE(page.count(escaped), 4 + 2 * 2 + 2 * 5);
    // Nothing but the page's own script and style.
    QCOMPARE(page.count(QStringLiteral("<script")), 1);
    QCOMPARE(page.count(QStringLiteral("<style")), 1);
}

void TestHtmlReport::chartPlacesThePoints() {
    // b is fastest, c smallest, a lies behind both, d differs (smaller and faster than all).
    const QList<TradeOffPoint> points{P("a", 6'000'000, 2.0), P("b", 5'000'000, 0.5),
                                      P("c", 1'000'000, 3.0), P("d", 500'000, 0.2, true)};
    const Drawing drawing = Read(TradeOffSvg(points));
    QVERIFY2(drawing.error.isEmpty(), qPrintable(drawing.error));
    QCOMPARE(drawing.points.size(), 4);
    for (const Circle& point : drawing.points)
        QVERIFY(drawing.frame.contains(point.x, point.y));
    const auto& [a, b, c, d] =
        std::tie(drawing.points[0], drawing.points[1], drawing.points[2], drawing.points[3]);
    // Time to the right, size upwards, in proportion: from 0 on both axes.
    QVERIFY(d.x < b.x && b.x < a.x && a.x < c.x);
    QVERIFY(a.y < b.y && b.y < c.y && c.y < d.y);
    const double bottom = drawing.frame.bottom();
    QCOMPARE(qRound((bottom - b.y) / (bottom - c.y)), 5);
    QCOMPARE(qRound((a.x - drawing.frame.left()) / (b.x - drawing.frame.left())), 4);
    // The front: b then c, ringed; d is red and not on it.
    QCOMPARE(drawing.rings.size(), 2);
    QCOMPARE(drawing.rings[0].x, b.x);
    QCOMPARE(drawing.rings[1].y, c.y);
    QCOMPARE(d.fill, QStringLiteral("#c62828"));
    QVERIFY(a.fill != d.fill);
    QCOMPARE(a.title, QStringLiteral("a: 6,000,000 バイト, 2.000 秒"));
    QVERIFY(d.title.endsWith(QStringLiteral("（書庫がフォルダと一致しません）")));
    QVERIFY(drawing.texts.contains(QStringLiteral("書庫の大きさ（MB）")));
    QVERIFY(drawing.texts.contains(QStringLiteral("圧縮時間（秒）")));
}

// From 10 ms to 5 s, a linear axis would put the fast row on the frame's edge.
void TestHtmlReport::wideTimesTakeALogarithmicAxis() {
    const QList<TradeOffPoint> points{P("fast", 900, 0.01), P("tenth", 800, 0.1),
                                      P("slow", 700, 5.0)};
    const Drawing drawing = Read(TradeOffSvg(points));
    QVERIFY2(drawing.error.isEmpty(), qPrintable(drawing.error));
    QVERIFY(drawing.texts.contains(QStringLiteral("圧縮時間（秒）・対数目盛")));
    QVERIFY(drawing.texts.contains(QStringLiteral("書庫の大きさ（bytes）")));
    for (const char* tick : {"0.01", "0.1", "1", "10"})
        QVERIFY2(drawing.texts.contains(QLatin1String(tick)), tick);
    // Each decade as wide as the next: 0.01, 0.1 and 10 are three decades apart, the frame's width.
    const double decade = drawing.frame.width() / 3;
    QCOMPARE(qRound(drawing.points[0].x), qRound(drawing.frame.left()));
    QCOMPARE(qRound(drawing.points[1].x), qRound(drawing.frame.left() + decade));
    QVERIFY(drawing.points[2].x < drawing.frame.right());
}

// Two rows a few pixels apart, as a sweep's neighbours are: the second label moves aside instead
// of printing over the first.
void TestHtmlReport::closePointsKeepTheirLabelsApart() {
    const QList<TradeOffPoint> points{P("tar", 952'320, 0.006), P("tar.xz", 164'656, 0.485),
                                      P("tar.zst", 167'325, 0.495)};
    const Drawing drawing = Read(TradeOffSvg(points));
    QVERIFY2(drawing.error.isEmpty(), qPrintable(drawing.error));
    // Each label's extent along x, at no less than 5 pixels a letter.
    const auto span = [&](const QString& text) {
        const double x = drawing.at.value(text).x();
        const double width = 5.0 * text.size();
        return drawing.leftwards.value(text) ? std::pair(x - width, x) : std::pair(x, x + width);
    };
    const auto [xzLeft, xzRight] = span(QStringLiteral("tar.xz"));
    const auto [zstLeft, zstRight] = span(QStringLiteral("tar.zst"));
    const bool acrossEachOther = xzLeft < zstRight && zstLeft < xzRight;
    const double rise = std::abs(drawing.at.value(QStringLiteral("tar.xz")).y() -
                                 drawing.at.value(QStringLiteral("tar.zst")).y());
    QVERIFY2(!acrossEachOther || rise >= 11,
             qPrintable(QStringLiteral("%1..%2 and %3..%4, %5 apart")
                            .arg(xzLeft)
                            .arg(xzRight)
                            .arg(zstLeft)
                            .arg(zstRight)
                            .arg(rise)));
}

void TestHtmlReport::nothingToDraw() {
    QCOMPARE(TradeOffSvg({}), QString());
    // A report whose rows all failed says so where the chart would be, and picks nothing.
    RunRecord record = TwoRowRecord();
    record.rows.removeFirst();
    const QString page = QString::fromUtf8(ExportRecord(record, ExportFormat::Html));
    QVERIFY(!page.contains(QStringLiteral("<svg")));
    QVERIFY(page.contains(QStringLiteral("描くものがありません")));
    QVERIFY(
        page.contains(QStringLiteral("なし: フォルダをそのまま収めた書庫を作れた行がありません")));
    // Nor does a comparison of two such runs, whose one row is matched and failed in both.
    const RunComparison failed = CompareRuns(record, record);
    QCOMPARE(failed.rows.size(), 1);
    QCOMPARE(ComparisonSvg(failed), QString());
    const QString comparison = QString::fromUtf8(ExportComparison(failed, ExportFormat::Html));
    QVERIFY(!comparison.contains(QStringLiteral("<svg")));
    QVERIFY(comparison.contains(QStringLiteral("描くものがありません")));
    QVERIFY(
        comparison.contains(QStringLiteral("<tr data-place=\"0\"><td class=\"label\">zip</td>")));
}

// The folders' names, a machine, a format, an option and a sweep's values of both runs: each lands
// in the page's title, its heading, the runs' facts, the chart (a label and a mark's title), the
// matched rows' table and the table of the rows in one run alone, and none of them as markup.
void TestHtmlReport::comparisonEscapesEveryText() {
    const RunComparison fixture = comparison_fixture::Fixture();
    RunRecord before = fixture.before, after = fixture.after;
    for (RunRecord* record : {&before, &after}) {
        record->folderName = kHostile;
        record->machine.cpuModel = kHostile;
        for (RecordRow& row : record->rows) {
            row.cells.ext = row.result.ext = kHostile + row.cells.ext;
            row.cells.option = kHostile + row.cells.option;
            if (!row.result.parameters.isEmpty())
                row.result.parameters.append({QStringLiteral("name"), kHostile});
        }
    }
    const RunComparison comparison = CompareRuns(before, after);
    QCOMPARE(comparison.rows.size(), fixture.rows.size());
    const QString page = QString::fromUtf8(ExportComparison(comparison, ExportFormat::Html));
    QVERIFY(!page.contains(QStringLiteral("<b id")));
    QVERIFY(!page.contains(QStringLiteral("&amp;'")));
    const QString escaped = QStringLiteral("&lt;b id=&quot;x&quot;&gt;&amp;amp;&#39;&lt;/b&gt;");
    const auto part = [&page](const QString& from, const QString& to) {
        const qsizetype start = page.indexOf(from);
        return start < 0 ? QString() : page.mid(start, page.indexOf(to, start) - start);
    };
    const QStringList parts{
        part(QStringLiteral("<title>"), QStringLiteral("</title>")),
        part(QStringLiteral("<h1>"), QStringLiteral("</h1>")),
        part(QStringLiteral("<table class=\"facts\">"), QStringLiteral("</table>")),
        part(QStringLiteral("<circle class=\"before\""), QStringLiteral("</circle>")),
        part(QStringLiteral("<circle class=\"after\""), QStringLiteral("</circle>")),
        part(QStringLiteral("<g font-size=\"11\" fill=\"#1d2125\">"), QStringLiteral("</g>")),
        part(QStringLiteral("<table class=\"sortable\">"), QStringLiteral("</table>")),
        part(QStringLiteral("<h2>片方にだけある行</h2>"), QStringLiteral("</table>")),
    };
    for (qsizetype i = 0; i < parts.size(); ++i)
        QVERIFY2(parts[i].contains(escaped), qPrintable(QString::number(i) + u' ' + parts[i]));
    QCOMPARE(page.count(QStringLiteral("<script")), 1);
    QCOMPARE(page.count(QStringLiteral("<style")), 1);
}

// The fixture's rows: level 1 slower, level 19 faster, zip -1 unchanged, zip -9 slower by the
// threshold alone, tar.gz failed after, tar.xz only before and 7z only after.
void TestHtmlReport::comparisonChartJoinsBeforeToAfter() {
    const Drawing drawing = Read(ComparisonSvg(comparison_fixture::Fixture()));
    QVERIFY2(drawing.error.isEmpty(), qPrintable(drawing.error));
    // A ring for each row with a size and a time before, a dot for each after.
    QCOMPARE(drawing.befores.size(), 6);
    QCOMPARE(drawing.afters.size(), 5);
    const auto& [fast, best, zip1, zip9] =
        std::tie(drawing.afters[0], drawing.afters[1], drawing.afters[2], drawing.afters[3]);
    QVERIFY2(
        fast.title.startsWith(QStringLiteral("tar.zst level=1（後）: 220,708 バイト, 0.110 秒")),
        qPrintable(fast.title));
    QVERIFY(fast.title.endsWith(QStringLiteral("1.100 [1.098, 1.102] 遅くなった")));
    QVERIFY(drawing.afters[4].title.startsWith(QStringLiteral("7z（後にだけある行）")));
    QVERIFY(drawing.befores[5].title.startsWith(QStringLiteral("tar.xz（前にだけある行）")));
    // Red, green, and grey for no change and for a verdict by the threshold alone.
    QCOMPARE(fast.fill, QStringLiteral("#c62828"));
    QCOMPARE(best.fill, QStringLiteral("#2e7d32"));
    QCOMPARE(zip1.fill, zip9.fill);
    QVERIFY(zip9.fill != fast.fill && zip9.fill != best.fill);
    // An arrow from each ring that moved clear of its dot towards the dot, in the dot's colour:
    // level 19 to the left (faster), zip -9 to the right; none where the two marks touch, as
    // level 1's 10% of 0.1 seconds do, its dot to the right of its ring.
    QCOMPARE(drawing.arrows.size(), 2);
    QCOMPARE(drawing.arrowColours, (QStringList{best.fill, zip9.fill}));
    const QList<std::pair<Circle, Circle>> moved{{drawing.befores[1], best},
                                                 {drawing.befores[3], zip9}};
    for (qsizetype i = 0; i < moved.size(); ++i) {
        const auto& [ring, dot] = moved[i];
        const QLineF arrow = drawing.arrows[i];
        QVERIFY(QLineF(arrow.p1(), QPointF(ring.x, ring.y)).length() < 8);
        QVERIFY(QLineF(arrow.p2(), QPointF(dot.x, dot.y)).length() < 16);
        QCOMPARE(arrow.dx() > 0, dot.x > ring.x);
        QCOMPARE(qRound(arrow.dy()), 0); // the sizes hardly changed
    }
    QVERIFY(best.x < drawing.befores[1].x && zip9.x > drawing.befores[3].x);
    QVERIFY(fast.x > drawing.befores[0].x && fast.x - drawing.befores[0].x < 12);
    QCOMPARE(QPointF(zip1.x, zip1.y), QPointF(drawing.befores[2].x, drawing.befores[2].y));
    for (const char* label : {"tar.zst level=1", "tar.zst level=19", "zip (-r -1)", "zip (-r -9)",
                              "tar.gz", "tar.xz", "7z"})
        QVERIFY2(drawing.texts.contains(QString::fromUtf8(label)), label);
    QVERIFY(drawing.texts.contains(QStringLiteral("実時間（秒）")));
    QVERIFY(drawing.texts.contains(QStringLiteral("書庫の大きさ（kB）")));
}

QTEST_GUILESS_MAIN(TestHtmlReport)
#include "tst_html_report.moc"
