// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/comparison_export.h"

#include "report/record_texts.h"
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

QJsonValue OrNull(std::optional<double> value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue SizeOrNull(qint64 bytes) {
    return bytes < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(bytes);
}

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

// ----- The words of the text and Markdown tables

QString RatioText(double ratio) {
    return QString::number(ratio, 'f', 3);
}

QString VerdictWord(ComparisonVerdict verdict, bool thresholdOnly) {
    QString word;
    switch (verdict) {
    case ComparisonVerdict::Unknown:
        return QStringLiteral("-");
    case ComparisonVerdict::NoChange:
        word = Texts::tr("変化なし");
        break;
    case ComparisonVerdict::Faster:
        word = Texts::tr("速くなった");
        break;
    case ComparisonVerdict::Slower:
        word = Texts::tr("遅くなった");
        break;
    }
    return thresholdOnly ? word + u'*' : word;
}

// "1.102 [1.085, 1.121] slower", "1.300 slower*" without an interval, "-" when not measured.
QString MeasureCell(const MeasureComparison& measure, bool reading = false) {
    if (!measure.ratio)
        return QStringLiteral("-");
    QString cell = RatioText(*measure.ratio);
    if (measure.interval && measure.interval->low)
        cell += QStringLiteral(" [%1, %2]")
                    .arg(RatioText(*measure.interval->low), RatioText(*measure.interval->high));
    if (reading)
        cell += Texts::tr("（読み戻し）");
    return cell + u' ' + VerdictWord(measure.verdict, measure.thresholdOnly);
}

QString KnownSize(qint64 bytes) {
    return bytes < 0 ? QStringLiteral("-") : QString::number(bytes);
}

// "3000", or "3000 -> 3001 (+1)" when it changed.
QString SizeCell(const RowComparison& row) {
    if (!row.sizeChanged)
        return KnownSize(row.sizeBefore);
    QString cell = KnownSize(row.sizeBefore) + QStringLiteral(" -> ") + KnownSize(row.sizeAfter);
    if (row.sizeBefore >= 0 && row.sizeAfter >= 0) {
        const qint64 difference = row.sizeAfter - row.sizeBefore;
        cell += QStringLiteral(" (%1%2)").arg(difference > 0 ? QStringLiteral("+") : QString(),
                                              QString::number(difference));
    }
    return cell;
}

QString StatusCell(const RowResult& before, const RowResult& after) {
    const QString b = StatusName(before.status);
    const QString a = StatusName(after.status);
    return a == b ? a : b + QStringLiteral(" -> ") + a;
}

bool AnySweep(const RunComparison& comparison) {
    const auto swept = [](const RecordRow& row) { return !row.result.parameters.isEmpty(); };
    return std::any_of(comparison.before.rows.begin(), comparison.before.rows.end(), swept) ||
           std::any_of(comparison.after.rows.begin(), comparison.after.rows.end(), swept);
}

// The table's cells: a header and a line per matched row.
QList<QStringList> TableCells(const RunComparison& comparison, bool settings) {
    QList<QStringList> lines{{Texts::tr("形式"), Texts::tr("設定"), Texts::tr("サイズ(B)"),
                              Texts::tr("実時間 後/前"), Texts::tr("CPU 後/前"),
                              Texts::tr("解凍 後/前"), Texts::tr("判定"), Texts::tr("状態")}};
    for (const RowComparison& row : comparison.rows) {
        const RecordRow& before = comparison.before.rows[row.before];
        const RecordRow& after = comparison.after.rows[row.after];
        lines << QStringList{
            ComparedFormatText(comparison, before),
            ParametersText(before.result.parameters),
            SizeCell(row),
            MeasureCell(row.wall),
            MeasureCell(row.cpu),
            MeasureCell(row.extraction, row.extractionSource == ExtractionSource::Reading),
            VerdictWord(row.verdict, row.thresholdOnly),
            StatusCell(before.result, after.result)};
    }
    if (!settings)
        for (QStringList& line : lines)
            line.removeAt(1);
    return lines;
}

QString RunLine(const RunRecord& record) {
    return QStringLiteral("%1; %2; Kalvento %3; %4")
        .arg(InputText(record),
             record.date.isValid() ? RecordDateText(record.date) : Texts::tr("日時不明"),
             record.kalventoVersion.isEmpty() ? QStringLiteral("?") : record.kalventoVersion,
             RunsText(record));
}

QString PercentOf(double fraction) {
    return ShortestNumber(fraction * 100) + u'%';
}

QString MethodLine(const RunComparison& comparison) {
    return Texts::tr("しきい値 %1; %2 区間: 実行のすべての組についての 後/前 の Hodges-Lehmann "
                     "推定と Mann-Whitney 区間")
        .arg(PercentOf(comparison.threshold), PercentOf(kIntervalConfidence));
}

QStringList OnlyTexts(const RunComparison& comparison, const RunRecord& record,
                      const QList<int>& places) {
    QStringList texts;
    for (int place : places) {
        const RecordRow& row = record.rows[place];
        const QString settings = ParametersText(row.result.parameters);
        texts << (settings.isEmpty() ? ComparedFormatText(comparison, row)
                                     : ComparedFormatText(comparison, row) + u' ' + settings);
    }
    return texts;
}

// What follows the table: the rows only in one run, the marks, the counts.
QStringList Notes(const RunComparison& comparison) {
    QStringList notes;
    if (!comparison.onlyBefore.isEmpty())
        notes << Texts::tr("前にだけある行: ") +
                     OnlyTexts(comparison, comparison.before, comparison.onlyBefore)
                         .join(QStringLiteral(", "));
    if (!comparison.onlyAfter.isEmpty())
        notes << Texts::tr("後にだけある行: ") +
                     OnlyTexts(comparison, comparison.after, comparison.onlyAfter)
                         .join(QStringLiteral(", "));
    bool thresholdOnly = false;
    bool reading = false;
    int counts[4] = {};
    for (const RowComparison& row : comparison.rows) {
        for (const MeasureComparison* m : {&row.wall, &row.cpu, &row.extraction})
            thresholdOnly = thresholdOnly || (m->ratio && m->thresholdOnly);
        reading = reading || row.extractionSource == ExtractionSource::Reading;
        ++counts[int(row.verdict)];
    }
    if (thresholdOnly)
        notes << Texts::tr(
            "*: 区間なし（片方が 1 回だけか、回数が足りません。95% にはおよそ 4 回と 4 回、3 回と "
            "5 回、2 回と 8 回が要ります）: 中央値の比をしきい値だけと比べたもので、ばらつきを"
            "超えて遅くなったとは数えません");
    if (reading)
        notes << Texts::tr("（読み戻し）: アーカイバ自身の展開がない行では、libarchive による"
                           "読み戻し（片方に 1 値）");
    notes << Texts::tr("対応した行 %1: 遅くなった %2、速くなった %3、変化なし %4、不明 %5")
                 .arg(comparison.rows.size())
                 .arg(counts[int(ComparisonVerdict::Slower)])
                 .arg(counts[int(ComparisonVerdict::Faster)])
                 .arg(counts[int(ComparisonVerdict::NoChange)])
                 .arg(counts[int(ComparisonVerdict::Unknown)]);
    return notes;
}

QString MachinesLine(const RunComparison& comparison) {
    const QString before = MachineText(comparison.before.machine);
    const QString after = MachineText(comparison.after.machine);
    return before == after ? QString()
                           : Texts::tr("マシンが違います: 前 %1; 後 %2").arg(before, after);
}

// ----- Text

QString AlignedTable(const QList<QStringList>& lines) {
    QList<qsizetype> widths(lines.first().size(), 0);
    for (const QStringList& line : lines)
        for (qsizetype c = 0; c < line.size(); ++c)
            widths[c] = std::max<qsizetype>(widths[c], TerminalWidth(line[c]));
    QString table;
    for (const QStringList& line : lines) {
        QStringList cells;
        for (qsizetype c = 0; c < line.size(); ++c)
            cells << (c + 1 == line.size() ? line[c] : PaddedRight(line[c], int(widths[c])));
        table += cells.join(QStringLiteral("  ")) + u'\n';
    }
    return table;
}

// ----- CSV

QStringList MeasureFields(const MeasureComparison& measure) {
    const auto number = [](std::optional<double> value) {
        return value ? ShortestNumber(*value) : QString();
    };
    const bool interval = measure.interval && measure.interval->low;
    return {number(measure.before),
            number(measure.after),
            number(measure.ratio),
            interval ? number(measure.interval->low) : QString(),
            interval ? number(measure.interval->high) : QString(),
            VerdictName(measure.verdict),
            measure.thresholdOnly ? QStringLiteral("true") : QStringLiteral("false")};
}

QStringList CellFields(const RecordRow& row) {
    return {row.cells.ext,  row.cells.exe, row.cells.option,
            row.cells.from, row.cells.to,  ParametersText(row.result.parameters)};
}

QString CsvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted << CsvField(field);
    return quoted.join(u',');
}

QByteArray CsvOf(const RunComparison& comparison) {
    QStringList header{QStringLiteral("match"),        QStringLiteral("ext"),
                       QStringLiteral("exe"),          QStringLiteral("option"),
                       QStringLiteral("from"),         QStringLiteral("to"),
                       QStringLiteral("parameters"),   QStringLiteral("status_before"),
                       QStringLiteral("status_after"), QStringLiteral("size_before"),
                       QStringLiteral("size_after"),   QStringLiteral("size_changed")};
    for (const QString& measure :
         {QStringLiteral("wall"), QStringLiteral("cpu"), QStringLiteral("unpack")}) {
        if (measure == QLatin1String("unpack"))
            header << QStringLiteral("unpack_source");
        for (const char* field :
             {"before_s", "after_s", "ratio", "low", "high", "verdict", "threshold_only"})
            header << measure + u'_' + QLatin1String(field);
    }
    header << QStringLiteral("verdict") << QStringLiteral("threshold_only");
    const qsizetype width = header.size();
    QStringList lines{header.join(u',')};
    for (const RowComparison& row : comparison.rows) {
        const RecordRow& before = comparison.before.rows[row.before];
        const RecordRow& after = comparison.after.rows[row.after];
        QStringList fields = QStringList{QStringLiteral("both")} + CellFields(before);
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
        const RunRecord& record = isBefore ? comparison.before : comparison.after;
        for (int place : isBefore ? comparison.onlyBefore : comparison.onlyAfter) {
            const RecordRow& row = record.rows[place];
            const QString size =
                row.result.sizeBytes < 0 ? QString() : QString::number(row.result.sizeBytes);
            QStringList fields = QStringList{isBefore ? QStringLiteral("only_before")
                                                      : QStringLiteral("only_after")} +
                                 CellFields(row);
            fields << (isBefore ? StatusName(row.result.status) : QString())
                   << (isBefore ? QString() : StatusName(row.result.status))
                   << (isBefore ? size : QString()) << (isBefore ? QString() : size);
            while (fields.size() < width)
                fields << QString();
            lines << CsvLine(fields);
        }
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// ----- JSON

QJsonObject MeasureJson(const MeasureComparison& measure) {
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
    QJsonObject unpack = MeasureJson(row.extraction);
    const QString source = SourceName(row.extractionSource);
    unpack.insert(QStringLiteral("source"),
                  source.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(source));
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
    QStringList escaped;
    for (const QString& cell : cells)
        escaped << MarkdownCell(cell);
    return QStringLiteral("| ") + escaped.join(QStringLiteral(" | ")) + QStringLiteral(" |");
}

QByteArray MarkdownOf(const RunComparison& comparison) {
    QStringList lines{
        QStringLiteral("# ") + Texts::tr("Kalvento の比較"),
        QString(),
        Texts::tr("- 前: %1").arg(MarkdownCell(RunLine(comparison.before))),
        Texts::tr("- 後: %1").arg(MarkdownCell(RunLine(comparison.after))),
    };
    if (const QString machines = MachinesLine(comparison); !machines.isEmpty())
        lines << Texts::tr("- 注意: %1").arg(MarkdownCell(machines));
    lines << Texts::tr("- 方法: %1").arg(MethodLine(comparison)) << QString();
    const bool settings = AnySweep(comparison);
    const QList<QStringList> table = TableCells(comparison, settings);
    lines << MarkdownLine(table.first());
    lines << (settings ? QStringLiteral("|---|---|--:|---|---|---|---|---|")
                       : QStringLiteral("|---|--:|---|---|---|---|---|"));
    for (qsizetype i = 1; i < table.size(); ++i)
        lines << MarkdownLine(table[i]);
    lines << QString();
    for (const QString& note : Notes(comparison))
        lines << QStringLiteral("- ") + MarkdownCell(note);
    return (lines.join(u'\n') + u'\n').toUtf8();
}

std::optional<ExportFormat> ForComparison(std::optional<ExportFormat> format) {
    const bool made = format == ExportFormat::Csv || format == ExportFormat::Json ||
                      format == ExportFormat::Markdown;
    return made ? format : std::nullopt;
}

} // namespace

std::optional<ExportFormat> ComparisonFormatOfName(const QString& name) {
    return ForComparison(ExportFormatOfName(name));
}

std::optional<ExportFormat> ComparisonFormatOfPath(const QString& path) {
    return ForComparison(ExportFormatOfPath(path));
}

QString ComparisonText(const RunComparison& comparison) {
    QStringList lines{Texts::tr("前: %1").arg(RunLine(comparison.before)),
                      Texts::tr("後: %1").arg(RunLine(comparison.after))};
    if (const QString machines = MachinesLine(comparison); !machines.isEmpty())
        lines << machines;
    lines << MethodLine(comparison) << QString();
    QString text = lines.join(u'\n') + u'\n';
    text += AlignedTable(TableCells(comparison, AnySweep(comparison)));
    text += u'\n' + Notes(comparison).join(u'\n') + u'\n';
    return text;
}

QByteArray ExportComparison(const RunComparison& comparison, ExportFormat format) {
    switch (format) {
    case ExportFormat::Csv:
        return CsvOf(comparison);
    case ExportFormat::Json:
        break;
    case ExportFormat::Markdown:
        return MarkdownOf(comparison);
    }
    return JsonOf(comparison);
}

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

QString ComparedFormatText(const RunComparison& comparison, const RecordRow& row) {
    const auto alike = [&row](const RecordRow& other) {
        return other.cells.ext == row.cells.ext && other.cells.option != row.cells.option &&
               other.result.parameters == row.result.parameters;
    };
    const bool ambiguous =
        std::any_of(comparison.before.rows.begin(), comparison.before.rows.end(), alike) ||
        std::any_of(comparison.after.rows.begin(), comparison.after.rows.end(), alike);
    return ambiguous ? QStringLiteral("%1 (%2)").arg(row.cells.ext, row.cells.option)
                     : row.cells.ext;
}
