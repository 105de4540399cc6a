// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/comparison_lines.h"

#include "report/comparison_export.h"
#include "report/record_texts.h"
#include "report/result_export.h"
#include "report/result_texts.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The context of this file's texts in the translations: the comparison's words, apart from the
// run's.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ComparisonExport)
};

// Three fixed decimals, so 1.1 reads "1.100" and ratios line up in a column. QString::number
// ignores the user's locale, so the decimal sign is a point in either language.
QString RatioText(double ratio) {
    return QString::number(ratio, 'f', 3);
}

QString KnownSize(qint64 bytes) {
    return bytes < 0 ? QStringLiteral("-") : QString::number(bytes);
}

// Takes a fraction: 0.05 is formatted as 5 and reads "5%".
QString PercentOf(double fraction) {
    return ShortestNumber(fraction * 100) + u'%';
}

// The places are indices into the rows of the given record, so the list has to be that run's own.
// The whole comparison is passed along because a row's name depends on the rows of both runs.
QStringList OnlyTexts(const RunComparison& comparison, const RunRecord& record,
                      const QList<int>& places) {
    QStringList texts;
    for (int place : places)
        texts << ComparedRowName(comparison, record.rows[place]);
    return texts;
}

} // namespace

// An invalid date and an empty version get words of their own, so the line keeps its four parts.
// They are filled in by one call, which keeps a percent sign in the input's name from being read
// as a placeholder.
QString ComparedRunLine(const RunRecord& record) {
    return QStringLiteral("%1; %2; Kalvento %3; %4")
        .arg(InputText(record),
             record.date.isValid() ? RecordDateText(record.date) : Texts::tr("日時不明"),
             record.kalventoVersion.isEmpty() ? QStringLiteral("?") : record.kalventoVersion,
             RunsText(record));
}

// Compares the texts and not the fields behind them: a difference that MachineText does not show
// gives no line, as the reader would see the same machine named twice.
QString ComparedMachinesLine(const RunComparison& comparison) {
    const QString before = MachineText(comparison.before.machine);
    const QString after = MachineText(comparison.after.machine);
    return before == after ? QString()
                           : Texts::tr("マシンが違います: 前 %1; 後 %2").arg(before, after);
}

// Every run before is paired with every run after, so 3 and 5 runs give 15 ratios for the estimate
// and its interval to rest on.
QString ComparisonMethodLine(const RunComparison& comparison) {
    return Texts::tr("しきい値 %1; %2 区間: 実行のすべての組についての 後/前 の Hodges-Lehmann "
                     "推定と Mann-Whitney 区間")
        .arg(PercentOf(comparison.threshold), PercentOf(kIntervalConfidence));
}

// The order puts the count of verdicts last, after the rows of one run and the meaning of the
// marks.
QStringList ComparisonNotes(const RunComparison& comparison) {
    return ComparisonOnlyRowNotes(comparison) + ComparisonMarkNotes(comparison);
}

// Gives no line, one or two, the earlier run's first; a run without such rows is not mentioned.
QStringList ComparisonOnlyRowNotes(const RunComparison& comparison) {
    QStringList notes;
    if (!comparison.onlyBefore.isEmpty())
        notes << Texts::tr("前にだけある行: ") +
                     OnlyTexts(comparison, comparison.before, comparison.onlyBefore)
                         .join(QStringLiteral(", "));
    if (!comparison.onlyAfter.isEmpty())
        notes << Texts::tr("後にだけある行: ") +
                     OnlyTexts(comparison, comparison.after, comparison.onlyAfter)
                         .join(QStringLiteral(", "));
    return notes;
}

// The rows are gone through once to see which marks the table shows, and a mark is explained only
// if it occurs. The count at the end is given in any case.
QStringList ComparisonMarkNotes(const RunComparison& comparison) {
    QStringList notes;
    bool thresholdOnly = false;
    bool reading = false;
    // Indexed by the verdict's value, so the enumerators must stay within 0 to 3; a fifth verdict
    // needs a longer array and a place in the last note.
    int counts[4] = {};
    for (const RowComparison& row : comparison.rows) {
        // A measure without a ratio is shown as "-" with no star, so it does not call for the
        // note.
        for (const MeasureComparison* m : {&row.wall, &row.cpu, &row.extraction})
            thresholdOnly = thresholdOnly || (m->ratio && m->thresholdOnly);
        reading = reading || row.extractionSource == ExtractionSource::Reading;
        // Counts the row's verdict once and not those of its three measures, so the four counts
        // add up to the number of matched rows.
        ++counts[int(row.verdict)];
    }
    // The run counts in the text follow from the Mann-Whitney test, whose smallest two-sided error
    // is 2 / C(m+n, m): 4 and 4 runs give 2/70, 3 and 5 give 2/56, 2 and 8 give 2/45, all below
    // 0.05, while 3 and 4 give 2/35, which is above it.
    if (thresholdOnly)
        notes << Texts::tr(
            "*: 区間なし（片方が 1 回だけか、回数が足りません。95% にはおよそ 4 回と 4 回、3 回と "
            "5 回、2 回と 8 回が要ります）: 中央値の比をしきい値だけと比べたもので、ばらつきを"
            "超えて遅くなったとは数えません");
    if (reading)
        notes << Texts::tr("（読み戻し）: アーカイバ自身の展開がない行では、libarchive による"
                           "読み戻し（片方に 1 値）");
    // Each arg fills the lowest placeholder left, so the calls must stay in the order of %1 to %5.
    notes << Texts::tr("対応した行 %1: 遅くなった %2、速くなった %3、変化なし %4、不明 %5")
                 .arg(comparison.rows.size())
                 .arg(counts[int(ComparisonVerdict::Slower)])
                 .arg(counts[int(ComparisonVerdict::Faster)])
                 .arg(counts[int(ComparisonVerdict::NoChange)])
                 .arg(counts[int(ComparisonVerdict::Unknown)]);
    return notes;
}

// Without settings the format stands alone, with no space left behind it.
QString ComparedRowName(const RunComparison& comparison, const RecordRow& row) {
    const QString format = ComparedFormatText(comparison, row);
    const QString settings = ParametersText(row.result.parameters);
    return settings.isEmpty() ? format : format + u' ' + settings;
}

// Looks at all rows of both runs, matched or not, so the table of matched rows can have a settings
// column on account of a row that only one run has.
bool ComparisonHasSweep(const RunComparison& comparison) {
    const auto swept = [](const RecordRow& row) { return !row.result.parameters.isEmpty(); };
    return std::any_of(comparison.before.rows.begin(), comparison.before.rows.end(), swept) ||
           std::any_of(comparison.after.rows.begin(), comparison.after.rows.end(), swept);
}

QString ComparisonColumnTitle(ComparisonColumn column) {
    switch (column) {
    // Leaves the switch for the return at the end, which also serves as the fallback for a value
    // outside the enumeration.
    case ComparisonColumn::Format:
        break;
    case ComparisonColumn::Settings:
        return Texts::tr("設定");
    case ComparisonColumn::Size:
        return Texts::tr("サイズ(B)");
    case ComparisonColumn::Wall:
        return Texts::tr("実時間 後/前");
    case ComparisonColumn::Cpu:
        return Texts::tr("CPU 後/前");
    case ComparisonColumn::Unpack:
        return Texts::tr("解凍 後/前");
    case ComparisonColumn::Verdict:
        return Texts::tr("判定");
    case ComparisonColumn::Status:
        return Texts::tr("状態");
    }
    return Texts::tr("形式");
}

QString ComparisonVerdictWord(ComparisonVerdict verdict, bool thresholdOnly) {
    QString word;
    switch (verdict) {
    // Returns before the star is added: an unknown verdict reads "-" even when its threshold flag
    // is set.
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

QString MeasureCellText(const MeasureComparison& measure, bool reading) {
    // Checked here as well as in RatioIntervalText, since otherwise the verdict's word would be
    // added after the "-".
    if (!measure.ratio)
        return QStringLiteral("-");
    return RatioIntervalText(measure, reading) + u' ' +
           ComparisonVerdictWord(measure.verdict, measure.thresholdOnly);
}

QString RatioIntervalText(const MeasureComparison& measure, bool reading) {
    if (!measure.ratio)
        return QStringLiteral("-");
    QString cell = RatioText(*measure.ratio);
    // An interval can be there without bounds. Only the low one is tested before both are read, so
    // the two have to be set together.
    if (measure.interval && measure.interval->low)
        cell += QStringLiteral(" [%1, %2]")
                    .arg(RatioText(*measure.interval->low), RatioText(*measure.interval->high));
    if (reading)
        cell += Texts::tr("（読み戻し）");
    return cell;
}

QString SizeCellText(const RowComparison& row) {
    // Relies on the flag set by the comparison and then shows the earlier size for both; without
    // an archive that is "-".
    if (!row.sizeChanged)
        return KnownSize(row.sizeBefore);
    QString cell = KnownSize(row.sizeBefore) + QStringLiteral(" -> ") + KnownSize(row.sizeAfter);
    // With an archive on one side only, the cell stops at "- -> 3000", as there is no difference
    // to give. A smaller archive reads "3000 -> 2990 (-10)", the minus coming from the number.
    if (row.sizeBefore >= 0 && row.sizeAfter >= 0) {
        const qint64 difference = row.sizeAfter - row.sizeBefore;
        cell += QStringLiteral(" (%1%2)").arg(difference > 0 ? QStringLiteral("+") : QString(),
                                              QString::number(difference));
    }
    return cell;
}

// The names are compared, so the arrow appears only where the reader would see two different
// words.
QString StatusCellText(const RowResult& before, const RowResult& after) {
    const QString b = StatusName(before.status);
    const QString a = StatusName(after.status);
    return a == b ? a : b + QStringLiteral(" -> ") + a;
}
