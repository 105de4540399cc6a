// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/html_report.h"

#include "report/figure_table.h"
#include "report/html_page.h"
#include "report/record_texts.h"
#include "report/trade_off.h"
#include "report/trade_off_points.h"
#include "report/trade_off_svg.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(report)
};

QString Title(const RunRecord& record) {
    return Texts::tr("Kalvento の結果: %1").arg(record.folderName);
}

QString FactsHtml(const RunRecord& record) {
    QStringList lines{QStringLiteral("<dl class=\"facts\">")};
    for (const RecordFact& fact : RecordFacts(record))
        lines << QStringLiteral("<dt>%1</dt><dd%2>%3</dd>")
                     .arg(HtmlEscaped(fact.label),
                          fact.note ? QStringLiteral(" class=\"note\"") : QString(),
                          HtmlEscaped(fact.text));
    lines << QStringLiteral("</dl>");
    return lines.join(u'\n');
}

QString ChartHtml(const QList<TradeOffPoint>& points) {
    const QString svg = TradeOffSvg(points);
    if (svg.isEmpty())
        return QStringLiteral("<p>%1</p>")
            .arg(Texts::tr("書庫を作れた行がないため、描くものがありません。"));
    return QStringLiteral("<figure>\n%1\n<figcaption>%2</figcaption>\n</figure>")
        .arg(svg, HtmlEscaped(Texts::tr(
                      "成功した行ごとに点を打ち、緑の線はパレート前線（大きさと時間の両方で"
                      "ほかの行に負けない行、丸で囲んだもの）を結びます。赤: 読み戻した書庫が"
                      "フォルダと違うため、前線にも推奨にも入りません。")));
}

QString PicksHtml(const QList<TradeOffPoint>& points) {
    const QStringList picks =
        RecommendationTexts(points, Recommend(points, kDefaultTransferMBps), kDefaultTransferMBps);
    if (picks.isEmpty())
        return QStringLiteral("<p>%1</p>")
            .arg(Texts::tr("なし: フォルダをそのまま収めた書庫を作れた行がありません。"));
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
    const QList<TradeOffPoint> points = TradeOffPointsOf(record);
    const QStringList body{
        QStringLiteral("<h1>%1</h1>").arg(HtmlEscaped(Title(record))),
        FactsHtml(record),
        QStringLiteral("<div class=\"side-by-side\">"),
        QStringLiteral("<section>\n<h2>%1</h2>").arg(Texts::tr("大きさと時間")),
        ChartHtml(points),
        QStringLiteral("</section>\n<section>\n<h2>%1</h2>").arg(Texts::tr("おすすめ")),
        PicksHtml(points),
        QStringLiteral("</section>\n</div>"),
        QStringLiteral("<h2>%1</h2>").arg(Texts::tr("行")),
        QStringLiteral("<p class=\"hint\">%1</p>")
            .arg(Texts::tr("列の見出しをクリックするとその列で並べ替え、もう一度で逆順になります。"
                           "失敗した行（薄い赤）は最後のままです。書庫がフォルダと違う行には色が"
                           "付きます。")),
        RowsHtml(record),
    };
    return HtmlPage(Title(record), body.join(u'\n'));
}
