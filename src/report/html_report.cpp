// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/html_report.h"

#include "report/figure_table.h"
#include "report/html_page.h"
#include "report/record_texts.h"
#include "report/row_measures.h"
#include "report/trade_off.h"
#include "report/trade_off_svg.h"

#include <QStringList>

namespace {

QString FactsHtml(const RunRecord& record) {
    QStringList lines{QStringLiteral("<dl class=\"facts\">")};
    for (const auto& [label, text] : RecordFacts(record)) {
        const bool note = label == QLatin1String("Note");
        lines << QStringLiteral("<dt>%1</dt><dd%2>%3</dd>")
                     .arg(HtmlEscaped(label), note ? QStringLiteral(" class=\"note\"") : QString(),
                          HtmlEscaped(text));
    }
    lines << QStringLiteral("</dl>");
    return lines.join(u'\n');
}

// The points in the order the rows ran, as the window's chart takes them.
QList<TradeOffPoint> PointsOf(const RunRecord& record) {
    QList<TradeOffPoint> points;
    for (int i = 0; i < record.rows.size(); ++i) {
        const RowResult& result = record.rows[i].result;
        std::optional<TradeOffPoint> point =
            TradeOffPointOf(result, MeasureRow(result, record.input.bytes));
        if (!point)
            continue;
        point->row = i;
        points.append(*point);
    }
    return points;
}

QString ChartHtml(const QList<TradeOffPoint>& points) {
    const QString svg = TradeOffSvg(points);
    if (svg.isEmpty())
        return QStringLiteral("<p>No row succeeded with an archive: there is nothing to draw.</p>");
    return QStringLiteral(
               "<figure>\n%1\n<figcaption>A point for each row that succeeded; the green line "
               "joins the Pareto front, the rows that no other row beats on both size and time "
               "(ringed). Red: the archive read back differs from the folder, so it is never on "
               "the front nor recommended.</figcaption>\n</figure>")
        .arg(svg);
}

QString PicksHtml(const QList<TradeOffPoint>& points) {
    const QStringList picks =
        RecommendationTexts(points, Recommend(points, kDefaultTransferMBps), kDefaultTransferMBps);
    if (picks.isEmpty())
        return QStringLiteral("<p>None: no row succeeded with an archive that holds the "
                              "folder.</p>");
    QStringList lines{QStringLiteral("<ul class=\"picks\">")};
    for (const QString& pick : picks)
        lines << QStringLiteral("<li>%1</li>").arg(HtmlEscaped(pick));
    lines << QStringLiteral("</ul>");
    return lines.join(u'\n');
}

HtmlTable::RowMark MarkOf(const RowResult& result) {
    if (result.failed())
        return HtmlTable::RowMark::Failed;
    if (result.verification.result == Verification::Result::Differs)
        return HtmlTable::RowMark::Differs;
    return HtmlTable::RowMark::None;
}

QString RowsHtml(const RunRecord& record) {
    HtmlTable table;
    for (const FigureColumn& column : FigureColumns())
        table.AddColumn(column.title, column.number ? HtmlTable::Kind::Number
                                      : column.code ? HtmlTable::Kind::Code
                                                    : HtmlTable::Kind::Text);
    for (const RecordRow& row : record.rows) {
        QList<HtmlTable::Cell> cells;
        for (const FigureCell& cell : FigureCells(row.result, record.input.bytes))
            cells.append({cell.text, cell.value});
        table.AddRow(cells, MarkOf(row.result));
    }
    return QStringLiteral("<div class=\"scroll\">\n%1\n</div>").arg(table.Html());
}

} // namespace

QByteArray RunReportHtml(const RunRecord& record) {
    const QList<TradeOffPoint> points = PointsOf(record);
    const QStringList body{
        QStringLiteral("<h1>Kalvento results: %1</h1>").arg(HtmlEscaped(record.folderName)),
        FactsHtml(record),
        QStringLiteral("<div class=\"side-by-side\">"),
        QStringLiteral("<section>\n<h2>Size against time</h2>"),
        ChartHtml(points),
        QStringLiteral("</section>\n<section>\n<h2>Recommended</h2>"),
        PicksHtml(points),
        QStringLiteral("</section>\n</div>"),
        QStringLiteral("<h2>Rows</h2>"),
        QStringLiteral("<p class=\"hint\">Click a column's header to sort by it, again for the "
                       "other way; failed rows (pale red) stay last. Rows whose archive differs "
                       "from the folder are tinted.</p>"),
        RowsHtml(record),
    };
    return HtmlPage(QStringLiteral("Kalvento results: %1").arg(record.folderName),
                    body.join(u'\n'));
}
