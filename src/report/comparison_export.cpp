// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/comparison_export.h"

#include "report/comparison_html.h"
#include "report/comparison_lines.h"
#include "report/result_texts.h"

#include "common/terminal_width.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// The context of this file's texts in the translations: the comparison's words, apart from the
// run's.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ComparisonExport)
};

// A missing value is written as an explicit null, so that its key is still there for a reader.
QJsonValue OrNull(std::optional<double> value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// A negative size means that there is none; 0 is a real size and stays a number.
QJsonValue SizeOrNull(qint64 bytes) {
    return bytes < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(bytes);
}

// Why a measure has no interval, as a fixed word for the JSON. No interval object at all is
// "not_measured"; an empty text means that nothing is missing, and MeasureJson turns it into null.
QString MissingName(const MeasureComparison& measure) {
    if (!measure.interval)
        return QStringLiteral("not_measured");
    switch (measure.interval->missing) {
    case RatioInterval::Missing::None:
        return QString();
    case RatioInterval::Missing::OneRun:
        return QStringLiteral("one_run");
    case RatioInterval::Missing::TooFewRuns:
        return QStringLiteral("too_few_runs");
    case RatioInterval::Missing::NotPositive:
        return QStringLiteral("not_positive");
    }
    return QString();
}

// None gives the empty text, which stays an empty field in the CSV and becomes null in the JSON.
QString SourceName(ExtractionSource source) {
    switch (source) {
    case ExtractionSource::None:
        break;
    case ExtractionSource::Own:
        return QStringLiteral("own");
    case ExtractionSource::Reading:
        return QStringLiteral("reading");
    }
    return QString();
}

// The cells a row is matched by.
QJsonObject MatchedCellsJson(const CommandRow& cells) {
    return QJsonObject{{column::Ext, cells.ext},
                       {column::Exe, cells.exe},
                       {column::Option, cells.option},
                       {column::From, cells.from},
                       {column::To, cells.to}};
}

// ----- The text and Markdown tables

// The table's cells: a header and a line per matched row.
QList<QStringList> TableCells(const RunComparison& comparison, bool settings) {
    // The titles and the cells of each row below are two separate lists in the same order; a
    // column added to one has to be added to the other at the same place.
    QStringList header;
    for (ComparisonColumn column :
         {ComparisonColumn::Format, ComparisonColumn::Settings, ComparisonColumn::Size,
          ComparisonColumn::Wall, ComparisonColumn::Cpu, ComparisonColumn::Unpack,
          ComparisonColumn::Verdict, ComparisonColumn::Status})
        header << ComparisonColumnTitle(column);
    // The header is the first line even when no row matched, so callers may take first() without a
    // check.
    QList<QStringList> lines{header};
    for (const RowComparison& row : comparison.rows) {
        // row.before and row.after are places in the two runs' own row lists, which can differ for
        // the same command.
        const RecordRow& before = comparison.before.rows[row.before];
        const RecordRow& after = comparison.after.rows[row.after];
        // The format and the settings are read from the before run; the status cell takes both
        // results.
        lines << QStringList{
            ComparedFormatText(comparison, before),
            ParametersText(before.result.parameters),
            SizeCellText(row),
            MeasureCellText(row.wall),
            MeasureCellText(row.cpu),
            MeasureCellText(row.extraction, row.extractionSource == ExtractionSource::Reading),
            ComparisonVerdictWord(row.verdict, row.thresholdOnly),
            StatusCellText(before.result, after.result)};
    }
    // Settings is the second column, so index 1 goes from the header and every row alike. That
    // leaves seven columns of eight, and MarkdownOf's ruler depends on that count.
    if (!settings)
        for (QStringList& line : lines)
            line.removeAt(1);
    return lines;
}

// ----- Text

QString AlignedTable(const QList<QStringList>& lines) {
    // The first line sets the number of columns: lines must not be empty, and no later line may be
    // longer than the first, since each cell's place indexes this list.
    QList<qsizetype> widths(lines.first().size(), 0);
    // The widest cell of each column has to be known before the first line can be written, hence
    // two passes. TerminalWidth is used and not size(), which counts UTF-16 units and not the
    // columns a terminal gives a text.
    for (const QStringList& line : lines)
        for (qsizetype c = 0; c < line.size(); ++c)
            widths[c] = std::max<qsizetype>(widths[c], TerminalWidth(line[c]));
    QString table;
    for (const QStringList& line : lines) {
        QStringList cells;
        // The last cell is not padded, so that lines do not end in a run of blanks.
        for (qsizetype c = 0; c < line.size(); ++c)
            cells << (c + 1 == line.size() ? line[c] : PaddedRight(line[c], int(widths[c])));
        table += cells.join(QStringLiteral("  ")) + u'\n';
    }
    return table;
}

// ----- CSV

QStringList MeasureFields(const MeasureComparison& measure) {
    // Seven fields, in the order of the seven names that CsvOf puts after each measure's prefix.
    // An absent number is an empty field, not 0.
    const auto number = [](std::optional<double> value) {
        return value ? ShortestNumber(*value) : QString();
    };
    // An interval object may be there without bounds, holding only the reason; low stands for both
    // bounds, so high is read only when low is set.
    const bool interval = measure.interval && measure.interval->low;
    return {number(measure.before),
            number(measure.after),
            number(measure.ratio),
            interval ? number(measure.interval->low) : QString(),
            interval ? number(measure.interval->high) : QString(),
            VerdictName(measure.verdict),
            measure.thresholdOnly ? QStringLiteral("true") : QStringLiteral("false")};
}

// Six fields that follow "match" in the header, for matched and single rows alike. All parameters
// share one field.
QStringList CellFields(const RecordRow& row) {
    return {row.cells.ext,  row.cells.exe, row.cells.option,
            row.cells.from, row.cells.to,  ParametersText(row.result.parameters)};
}

// Quoting is done per field and before the joining, so the commas added here stay separators.
QString CsvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted << CsvField(field);
    return quoted.join(u',');
}

// The header has 36 columns: 12 up to size_changed, 7 for each of the three measures,
// unpack_source, and the 2 of the whole row. Matched rows fill them in that order by hand, so
// header and rows have to be changed together.
QByteArray CsvOf(const RunComparison& comparison) {
    QStringList header{QStringLiteral("match"),        QStringLiteral("ext"),
                       QStringLiteral("exe"),          QStringLiteral("option"),
                       QStringLiteral("from"),         QStringLiteral("to"),
                       QStringLiteral("parameters"),   QStringLiteral("status_before"),
                       QStringLiteral("status_after"), QStringLiteral("size_before"),
                       QStringLiteral("size_after"),   QStringLiteral("size_changed")};
    for (const QString& measure :
         {QStringLiteral("wall"), QStringLiteral("cpu"), QStringLiteral("unpack")}) {
        // The source comes ahead of the unpack figures, as in the rows below, where it is added
        // between the cpu and the extraction fields.
        if (measure == QLatin1String("unpack"))
            header << QStringLiteral("unpack_source");
        // Makes names such as wall_before_s and unpack_threshold_only; the list must keep the
        // order of MeasureFields.
        for (const char* field :
             {"before_s", "after_s", "ratio", "low", "high", "verdict", "threshold_only"})
            header << measure + u'_' + QLatin1String(field);
    }
    header << QStringLiteral("verdict") << QStringLiteral("threshold_only");
    // Taken from the finished header, so the padding of the single rows follows when a column is
    // added.
    const qsizetype width = header.size();
    QStringList lines{header.join(u',')};
    for (const RowComparison& row : comparison.rows) {
        const RecordRow& before = comparison.before.rows[row.before];
        const RecordRow& after = comparison.after.rows[row.after];
        QStringList fields = QStringList{QStringLiteral("both")} + CellFields(before);
        // A negative size becomes an empty field, so that "not known" cannot be read as a number.
        fields << StatusName(before.result.status) << StatusName(after.result.status)
               << (row.sizeBefore < 0 ? QString() : QString::number(row.sizeBefore))
               << (row.sizeAfter < 0 ? QString() : QString::number(row.sizeAfter))
               << (row.sizeChanged ? QStringLiteral("true") : QStringLiteral("false"));
        fields += MeasureFields(row.wall);
        fields += MeasureFields(row.cpu);
        fields << SourceName(row.extractionSource);
        fields += MeasureFields(row.extraction);
        fields << VerdictName(row.verdict)
               << (row.thresholdOnly ? QStringLiteral("true") : QStringLiteral("false"));
        lines << CsvLine(fields);
    }
    // A row of one run: its cells, its status and size on its side, the rest empty.
    for (const bool isBefore : {true, false}) {
        // places belong to the record of the same side; mixing the lists would show another row or
        // run past the end.
        const RunRecord& record = isBefore ? comparison.before : comparison.after;
        for (int place : isBefore ? comparison.onlyBefore : comparison.onlyAfter) {
            const RecordRow& row = record.rows[place];
            const QString size =
                row.result.sizeBytes < 0 ? QString() : QString::number(row.result.sizeBytes);
            QStringList fields = QStringList{isBefore ? QStringLiteral("only_before")
                                                      : QStringLiteral("only_after")} +
                                 CellFields(row);
            // The side that lacks the row keeps its empty field, so the values stay under their
            // own titles: an only_after row has an empty status_before and an empty size_before.
            fields << (isBefore ? StatusName(row.result.status) : QString())
                   << (isBefore ? QString() : StatusName(row.result.status))
                   << (isBefore ? size : QString()) << (isBefore ? QString() : size);
            // 11 fields are set by now (match, 6 cells, 2 statuses, 2 sizes), so 25 empty ones
            // bring the line to the header's 36.
            while (fields.size() < width)
                fields << QString();
            lines << CsvLine(fields);
        }
    }
    // Lines end in CR LF, the last one too, as is usual for CSV.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// ----- JSON

QJsonObject MeasureJson(const MeasureComparison& measure) {
    // The same test as in MeasureFields: low, high and confidence are given together or are all
    // null. The estimate is passed on by itself, since it can be there without bounds.
    const bool interval = measure.interval && measure.interval->low;
    const QString missing = MissingName(measure);
    return QJsonObject{
        {QStringLiteral("before_s"), OrNull(measure.before)},
        {QStringLiteral("after_s"), OrNull(measure.after)},
        {QStringLiteral("before_runs"), measure.beforeRuns},
        {QStringLiteral("after_runs"), measure.afterRuns},
        {QStringLiteral("ratio"), OrNull(measure.ratio)},
        {QStringLiteral("estimate"),
         OrNull(measure.interval ? measure.interval->estimate : std::nullopt)},
        {QStringLiteral("low"), OrNull(interval ? measure.interval->low : std::nullopt)},
        {QStringLiteral("high"), OrNull(interval ? measure.interval->high : std::nullopt)},
        {QStringLiteral("confidence"),
         interval ? QJsonValue(measure.interval->confidence) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("no_interval"),
         missing.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(missing)},
        {QStringLiteral("verdict"), VerdictName(measure.verdict)},
        {QStringLiteral("threshold_only"), measure.thresholdOnly},
    };
}

QJsonObject RowJson(const RunComparison& comparison, const RowComparison& row) {
    const RecordRow& before = comparison.before.rows[row.before];
    const RecordRow& after = comparison.after.rows[row.after];
    // The unpack object is an ordinary measure with one key more, so it is built first and given
    // its source before it goes into the row.
    QJsonObject unpack = MeasureJson(row.extraction);
    const QString source = SourceName(row.extractionSource);
    unpack.insert(QStringLiteral("source"),
                  source.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(source));
    // The cells and parameters are written once, from the before run; statuses and sizes are
    // pairs.
    return QJsonObject{
        {QStringLiteral("cells"), MatchedCellsJson(before.cells)},
        {QStringLiteral("parameters"), ParametersJson(before.result.parameters)},
        {QStringLiteral("status"),
         QJsonObject{{QStringLiteral("before"), StatusName(before.result.status)},
                     {QStringLiteral("after"), StatusName(after.result.status)}}},
        {QStringLiteral("size"), QJsonObject{{QStringLiteral("before"), SizeOrNull(row.sizeBefore)},
                                             {QStringLiteral("after"), SizeOrNull(row.sizeAfter)},
                                             {QStringLiteral("changed"), row.sizeChanged}}},
        {QStringLiteral("wall"), MeasureJson(row.wall)},
        {QStringLiteral("cpu"), MeasureJson(row.cpu)},
        {QStringLiteral("unpack"), unpack},
        {QStringLiteral("verdict"), VerdictName(row.verdict)},
        {QStringLiteral("threshold_only"), row.thresholdOnly},
    };
}

// places index record.rows, so the record and the list must be of the same run. An empty list
// gives an empty array, not null.
QJsonArray OnlyJson(const RunRecord& record, const QList<int>& places) {
    QJsonArray rows;
    for (int place : places) {
        const RecordRow& row = record.rows[place];
        rows.append(QJsonObject{
            {QStringLiteral("cells"), MatchedCellsJson(row.cells)},
            {QStringLiteral("parameters"), ParametersJson(row.result.parameters)},
            {QStringLiteral("status"), StatusName(row.result.status)},
            {QStringLiteral("size_bytes"), SizeOrNull(row.result.sizeBytes)},
        });
    }
    return rows;
}

QByteArray JsonOf(const RunComparison& comparison) {
    QJsonArray rows;
    for (const RowComparison& row : comparison.rows)
        rows.append(RowJson(comparison, row));
    // The threshold, confidence and method are written along, so that the verdicts can be
    // understood from the file alone. QJsonObject sorts its keys, so the order here is not the
    // order in the file.
    const QJsonObject top{
        {QStringLiteral("schema"), kComparisonSchema},
        {QStringLiteral("threshold"), comparison.threshold},
        {QStringLiteral("confidence"), kIntervalConfidence},
        {QStringLiteral("method"), QStringLiteral("hodges_lehmann_mann_whitney")},
        {QStringLiteral("slower"), comparison.AnySlower()},
        {QStringLiteral("before"), RecordSummaryJson(comparison.before)},
        {QStringLiteral("after"), RecordSummaryJson(comparison.after)},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("only_before"), OnlyJson(comparison.before, comparison.onlyBefore)},
        {QStringLiteral("only_after"), OnlyJson(comparison.after, comparison.onlyAfter)},
    };
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

// ----- Markdown

QString MarkdownLine(const QStringList& cells) {
    // The cells are escaped one by one before the bars are put between them; escaping the joined
    // line would hit the table's own bars as well.
    QStringList escaped;
    for (const QString& cell : cells)
        escaped << MarkdownCell(cell);
    return QStringLiteral("| ") + escaped.join(QStringLiteral(" | ")) + QStringLiteral(" |");
}

QByteArray MarkdownOf(const RunComparison& comparison) {
    QStringList lines{
        QStringLiteral("# ") + Texts::tr("Kalvento の比較"),
        QString(),
        Texts::tr("- 前: %1").arg(MarkdownCell(ComparedRunLine(comparison.before))),
        Texts::tr("- 後: %1").arg(MarkdownCell(ComparedRunLine(comparison.after))),
    };
    // The note stands only when there is something to say about the machines; otherwise the list
    // goes straight on to the method.
    if (const QString machines = ComparedMachinesLine(comparison); !machines.isEmpty())
        lines << Texts::tr("- 注意: %1").arg(MarkdownCell(machines));
    // The empty text makes a blank line, without which Markdown would read the table's header as
    // more of the last list item.
    lines << Texts::tr("- 方法: %1").arg(ComparisonMethodLine(comparison)) << QString();
    // Asked once and used for both the cells and the ruler. The two must agree: a ruler with
    // another number of columns than the header is no table in Markdown.
    const bool settings = ComparisonHasSweep(comparison);
    const QList<QStringList> table = TableCells(comparison, settings);
    lines << MarkdownLine(table.first());
    // Eight columns with the settings, seven without; "--:" sets the size column to the right and
    // moves with it from third to second place.
    lines << (settings ? QStringLiteral("|---|---|--:|---|---|---|---|---|")
                       : QStringLiteral("|---|--:|---|---|---|---|---|"));
    for (qsizetype i = 1; i < table.size(); ++i)
        lines << MarkdownLine(table[i]);
    // Ends the table before the list of notes.
    lines << QString();
    for (const QString& note : ComparisonNotes(comparison))
        lines << QStringLiteral("- ") + MarkdownCell(note);
    return (lines.join(u'\n') + u'\n').toUtf8();
}

} // namespace

// The comparison takes the same format names as the export of a single run, so a format added
// there is accepted here too and needs its case in ExportComparison.
std::optional<ExportFormat> ComparisonFormatOfName(const QString& name) {
    return ExportFormatOfName(name);
}

std::optional<ExportFormat> ComparisonFormatOfPath(const QString& path) {
    return ExportFormatOfPath(path);
}

QString ComparisonText(const RunComparison& comparison) {
    // The same parts as in MarkdownOf and in the same order, but unescaped and with the table
    // aligned by blanks.
    QStringList lines{Texts::tr("前: %1").arg(ComparedRunLine(comparison.before)),
                      Texts::tr("後: %1").arg(ComparedRunLine(comparison.after))};
    if (const QString machines = ComparedMachinesLine(comparison); !machines.isEmpty())
        lines << machines;
    lines << ComparisonMethodLine(comparison) << QString();
    QString text = lines.join(u'\n') + u'\n';
    // Added after the joining, because AlignedTable already ends each of its lines with a line
    // feed; the one below then makes the blank line before the notes.
    text += AlignedTable(TableCells(comparison, ComparisonHasSweep(comparison)));
    text += u'\n' + ComparisonNotes(comparison).join(u'\n') + u'\n';
    return text;
}

QByteArray ExportComparison(const RunComparison& comparison, ExportFormat format) {
    switch (format) {
    case ExportFormat::Csv:
        return CsvOf(comparison);
    case ExportFormat::Json:
        // JSON leaves the switch for the return at the end, which also serves a value that no case
        // names, so a result is given on every path.
        break;
    case ExportFormat::Markdown:
        return MarkdownOf(comparison);
    case ExportFormat::Html:
        return ComparisonReportHtml(comparison);
    }
    return JsonOf(comparison);
}

// These words go into the CSV and JSON files, so they are fixed and not translated. Unknown shares
// the last return with a value that no case names.
QString VerdictName(ComparisonVerdict verdict) {
    switch (verdict) {
    case ComparisonVerdict::Unknown:
        break;
    case ComparisonVerdict::NoChange:
        return QStringLiteral("no_change");
    case ComparisonVerdict::Faster:
        return QStringLiteral("faster");
    case ComparisonVerdict::Slower:
        return QStringLiteral("slower");
    }
    return QStringLiteral("unknown");
}

// Adds the option to the format's name only where the name and the settings cannot tell two rows
// apart.
QString ComparedFormatText(const RunComparison& comparison, const RecordRow& row) {
    // The row never matches itself, since its option is equal to its own. Two "zip" rows with the
    // same parameters and the options "-a" and "-b" do match, and are shown as "zip (-a)" and "zip
    // (-b)".
    const auto alike = [&row](const RecordRow& other) {
        return other.cells.ext == row.cells.ext && other.cells.option != row.cells.option &&
               other.result.parameters == row.result.parameters;
    };
    // Both runs are searched, matched rows or not, so a rival that only the other run has also
    // makes the option appear.
    const bool ambiguous =
        std::any_of(comparison.before.rows.begin(), comparison.before.rows.end(), alike) ||
        std::any_of(comparison.after.rows.begin(), comparison.after.rows.end(), alike);
    return ambiguous ? QStringLiteral("%1 (%2)").arg(row.cells.ext, row.cells.option)
                     : row.cells.ext;
}
