// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/comparison_html.h"

#include "report/comparison_export.h"
#include "report/comparison_lines.h"
#include "report/comparison_svg.h"
#include "report/html_page.h"
#include "report/record_texts.h"
#include "report/result_export.h"
#include "report/result_texts.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    // The three sources that declare this context share one set of translations, so a text moved
    // between them keeps its translation, while a changed context name loses the translations of
    // all its texts.
    Q_DECLARE_TR_FUNCTIONS(ComparisonExport)
};

// Runs of equally named folders show the name once ("photos"), others both ("photos → docs"). Both
// names go into one arg call, so a "%2" inside a folder name is not taken for a placeholder. The
// result is plain text: whoever puts it into markup has to escape it.
QString Title(const RunComparison& comparison) {
    const QString before = comparison.before.folderName;
    const QString after = comparison.after.folderName;
    return Texts::tr("Kalvento の比較: %1")
        .arg(before == after ? after : QStringLiteral("%1 → %2").arg(before, after));
}

// The facts of both runs by their labels, in the order the records give them; a fact only one
// run has (the clock's note) is empty on the other side.
QString FactsHtml(const RunComparison& comparison) {
    // The two lists need not have the same length or order, so they are joined by label and not by
    // position.
    const QList<RecordFact> before = RecordFacts(comparison.before);
    const QList<RecordFact> after = RecordFacts(comparison.after);
    QStringList labels;
    QString note; // the clock's, whichever run has it
    // The labels of the earlier run come first, in its order, and those that only the later run
    // has follow at the end. With A, B before and A, C after, the table's rows are A, B, C.
    for (const QList<RecordFact>& facts : {before, after})
        for (const RecordFact& fact : facts) {
            if (!labels.contains(fact.label))
                labels << fact.label;
            if (fact.note)
                note = fact.label;
        }
    // Takes the first fact with the label, so a label has to be unique within a run for all its
    // texts to show.
    const auto textOf = [](const QList<RecordFact>& facts, const QString& label) {
        for (const RecordFact& fact : facts)
            if (fact.label == label)
                return fact.text;
        return QString();
    };
    QStringList lines{QStringLiteral("<table class=\"facts\">"),
                      QStringLiteral("<thead><tr><th></th><th>%1</th><th>%2</th></tr></thead>")
                          .arg(Texts::tr("前"), Texts::tr("後")),
                      QStringLiteral("<tbody>")};
    for (const QString& label : labels) {
        // The cell is a template filled twice below, once for each run; arg returns a new string
        // and leaves the placeholder here in place.
        const QString cell = label == note ? QStringLiteral("<td class=\"note\">%1</td>")
                                           : QStringLiteral("<td>%1</td>");
        lines << QStringLiteral("<tr><th scope=\"row\">%1</th>").arg(HtmlEscaped(label)) +
                     cell.arg(HtmlEscaped(textOf(before, label))) +
                     cell.arg(HtmlEscaped(textOf(after, label))) + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</tbody>") << QStringLiteral("</table>");
    // The line is empty when the machines read alike, and the paragraph is then left out
    // altogether.
    if (const QString machines = ComparedMachinesLine(comparison); !machines.isEmpty())
        lines << QStringLiteral("<p class=\"note\">%1</p>").arg(HtmlEscaped(machines));
    lines << QStringLiteral("<p>%1</p>").arg(HtmlEscaped(ComparisonMethodLine(comparison)));
    return lines.join(u'\n');
}

QString ChartHtml(const RunComparison& comparison) {
    // Goes into the figure as markup, without escaping: ComparisonSvg has already escaped the row
    // names and titles in it.
    const QString svg = ComparisonSvg(comparison);
    // ComparisonSvg gives an empty string when it has no mark to draw, and a sentence then stands
    // in the figure's place.
    if (svg.isEmpty())
        return QStringLiteral("<p>%1</p>")
            .arg(Texts::tr("書庫と時間のある行がないため、描くものがありません。"));
    // Both parts are filled in by one arg call. Chained calls would search the inserted chart too,
    // and a "%2" in a row's name there would be replaced by the caption.
    return QStringLiteral("<figure>\n%1\n<figcaption>%2</figcaption>\n</figure>")
        .arg(svg, HtmlEscaped(Texts::tr(
                      "輪は前の実行、点は後の実行で、矢印が対応した行を前から後へ結びます。赤: "
                      "実時間がばらつきを越えて遅くなった、緑: 速くなった、灰: それ以外（しきい値"
                      "だけの判定を含む）と片方にだけある行。")));
}

// A cell is its text and a number; a negative size means there is no archive, and such a cell has
// no number, so that it is not mistaken for an archive of 0 bytes.
HtmlTable::Cell SizeCell(qint64 bytes) {
    if (bytes < 0)
        return {QStringLiteral("-"), std::nullopt};
    return {QString::number(bytes), double(bytes)};
}

// The difference needs an archive on both sides. 3000 and 3001 give "+1", 3000 and 2990 give "-10"
// with the sign from the number itself, and equal sizes give a plain "0".
HtmlTable::Cell DifferenceCell(const RowComparison& row) {
    if (row.sizeBefore < 0 || row.sizeAfter < 0)
        return {QStringLiteral("-"), std::nullopt};
    const qint64 difference = row.sizeAfter - row.sizeBefore;
    return {(difference > 0 ? QStringLiteral("+") : QString()) + QString::number(difference),
            double(difference)};
}

// The ratio and its interval, the verdict on a line of its own, to keep the columns narrow.
HtmlTable::Cell MeasureCell(const MeasureComparison& measure, bool reading = false) {
    if (!measure.ratio)
        return {QStringLiteral("-"), std::nullopt};
    // The cell's number is the unrounded ratio, so two rows that both read 1.102 can still differ
    // in it.
    return {RatioIntervalText(measure, reading) + u'\n' +
                ComparisonVerdictWord(measure.verdict, measure.thresholdOnly),
            measure.ratio};
}

// Tinted only by a verdict beyond the noise: one by the threshold alone says nothing of it.
HtmlTable::RowMark MarkOf(const RowComparison& row) {
    if (row.thresholdOnly)
        return HtmlTable::RowMark::None;
    // This reads the verdict of the whole row, while the chart takes its colours from the wall
    // time's verdict. No change and unknown both stay untinted.
    switch (row.verdict) {
    case ComparisonVerdict::Slower:
        return HtmlTable::RowMark::Slower;
    case ComparisonVerdict::Faster:
        return HtmlTable::RowMark::Faster;
    default:
        return HtmlTable::RowMark::None;
    }
}

QString RowsHtml(const RunComparison& comparison) {
    // The same flag decides the column here and the cell in the loop below. The two must agree, as
    // cells are matched to columns by position: ten of each with the settings, nine without.
    const bool settings = ComparisonHasSweep(comparison);
    HtmlTable table;
    table.AddColumn(ComparisonColumnTitle(ComparisonColumn::Format), HtmlTable::Kind::Label);
    if (settings)
        table.AddColumn(ComparisonColumnTitle(ComparisonColumn::Settings), HtmlTable::Kind::Label);
    table.AddColumn(Texts::tr("サイズ 前(B)"), HtmlTable::Kind::Number);
    table.AddColumn(Texts::tr("サイズ 後(B)"), HtmlTable::Kind::Number);
    table.AddColumn(Texts::tr("サイズの差(B)"), HtmlTable::Kind::Number);
    for (ComparisonColumn column :
         {ComparisonColumn::Wall, ComparisonColumn::Cpu, ComparisonColumn::Unpack})
        table.AddColumn(ComparisonColumnTitle(column), HtmlTable::Kind::Number);
    table.AddColumn(ComparisonColumnTitle(ComparisonColumn::Verdict), HtmlTable::Kind::Label);
    table.AddColumn(ComparisonColumnTitle(ComparisonColumn::Status), HtmlTable::Kind::Label);
    // A matched row holds no results of its own beyond the comparison: its before and after are
    // places in the two runs' row lists, which must not be reordered once the comparison is made.
    for (const RowComparison& row : comparison.rows) {
        const RecordRow& before = comparison.before.rows[row.before];
        const RecordRow& after = comparison.after.rows[row.after];
        // The format and the settings are read from the earlier run's row and stand for both; the
        // status cell is the one that looks at both results.
        QList<HtmlTable::Cell> cells{{ComparedFormatText(comparison, before), std::nullopt}};
        if (settings)
            cells.append({ParametersText(before.result.parameters), std::nullopt});
        // The order must follow the AddColumn calls above. Only the extraction can be a reading
        // back, so only its cell passes that flag on.
        cells << SizeCell(row.sizeBefore) << SizeCell(row.sizeAfter) << DifferenceCell(row)
              << MeasureCell(row.wall) << MeasureCell(row.cpu)
              << MeasureCell(row.extraction, row.extractionSource == ExtractionSource::Reading)
              << HtmlTable::Cell{ComparisonVerdictWord(row.verdict, row.thresholdOnly),
                                 std::nullopt}
              << HtmlTable::Cell{StatusCellText(before.result, after.result), std::nullopt};
        table.AddRow(cells, MarkOf(row));
    }
    return QStringLiteral("<div class=\"scroll\">\n%1\n</div>").arg(table.Html());
}

// The rows of one run alone: which run, the row, its status and its archive's size.
QString OnlyRowsHtml(const RunComparison& comparison) {
    // Unlike the table of matched rows, this one has its settings column whether or not a sweep
    // was made, so each row has a fixed five cells.
    HtmlTable table;
    table.AddColumn(Texts::tr("実行"), HtmlTable::Kind::Label);
    table.AddColumn(ComparisonColumnTitle(ComparisonColumn::Format), HtmlTable::Kind::Label);
    table.AddColumn(ComparisonColumnTitle(ComparisonColumn::Settings), HtmlTable::Kind::Label);
    table.AddColumn(ComparisonColumnTitle(ComparisonColumn::Status), HtmlTable::Kind::Label);
    table.AddColumn(ComparisonColumnTitle(ComparisonColumn::Size), HtmlTable::Kind::Number);
    // The flag picks the record and the list of places together; a place from one run's list would
    // name a wrong row in the other's.
    for (const bool isBefore : {true, false}) {
        const RunRecord& record = isBefore ? comparison.before : comparison.after;
        for (int place : isBefore ? comparison.onlyBefore : comparison.onlyAfter) {
            const RecordRow& row = record.rows[place];
            table.AddRow({{isBefore ? Texts::tr("前にだけ") : Texts::tr("後にだけ"), std::nullopt},
                          {ComparedFormatText(comparison, row), std::nullopt},
                          {ParametersText(row.result.parameters), std::nullopt},
                          {StatusName(row.result.status), std::nullopt},
                          SizeCell(row.result.sizeBytes)});
        }
    }
    return QStringLiteral("<div class=\"scroll\">\n%1\n</div>").arg(table.Html());
}

// Takes the notes on the marks alone and not ComparisonNotes, which would list the rows of one run
// a second time after their table.
QString NotesHtml(const RunComparison& comparison) {
    QStringList lines{QStringLiteral("<ul class=\"notes\">")};
    for (const QString& note : ComparisonMarkNotes(comparison))
        lines << QStringLiteral("<li>%1</li>").arg(HtmlEscaped(note));
    lines << QStringLiteral("</ul>");
    return lines.join(u'\n');
}

} // namespace

QByteArray ComparisonReportHtml(const RunComparison& comparison) {
    // The parts are joined as finished markup. Texts that come from the records are escaped where
    // each part is built, so escaping the joined body again would show its tags as text.
    QStringList body{
        QStringLiteral("<h1>%1</h1>").arg(HtmlEscaped(Title(comparison))),
        FactsHtml(comparison),
        QStringLiteral("<h2>%1</h2>").arg(Texts::tr("大きさと時間")),
        ChartHtml(comparison),
        QStringLiteral("<h2>%1</h2>").arg(Texts::tr("対応した行")),
        QStringLiteral("<p class=\"hint\">%1</p>")
            .arg(Texts::tr("列の見出しをクリックするとその列で並べ替え、もう一度で逆順になります。"
                           "比は 後/前 で、[ ] は 95% 区間です。ばらつきを越えて遅くなった行は赤、"
                           "速くなった行は緑です（しきい値だけの判定 * には色を付けません）。")),
        RowsHtml(comparison),
    };
    // When every row found its partner, the heading is left out with the table, so no empty
    // section remains.
    if (!comparison.onlyBefore.isEmpty() || !comparison.onlyAfter.isEmpty())
        body << QStringLiteral("<h2>%1</h2>").arg(Texts::tr("片方にだけある行"))
             << OnlyRowsHtml(comparison);
    // Needs no check for emptiness, since ComparisonMarkNotes ends with the count of verdicts even
    // when there are no rows.
    body << QStringLiteral("<h2>%1</h2>").arg(Texts::tr("注記")) << NotesHtml(comparison);
    // The title is handed over as plain text here, unlike in the h1 above, which is written as
    // markup.
    return HtmlPage(Title(comparison), body.join(u'\n'));
}
