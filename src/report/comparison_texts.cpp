// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/comparison_texts.h"

#include "report/result_texts.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    // The name Comparison is the key the translations are stored under; with another name tr()
    // finds none of them and returns the Japanese source text.
    Q_DECLARE_TR_FUNCTIONS(Comparison)
};

// Three decimals at all times, so 1.1018 reads "1.102" and 1.0004 reads "1.000".
QString Ratio(double ratio) {
    return QString::number(ratio, 'f', 3);
}

// Takes a fraction, not a percentage. The 'g' format keeps up to four significant digits and drops
// trailing zeros: 0.05 gives "5%", 0.125 gives "12.5%".
QString Percent(double fraction) {
    return QString::number(fraction * 100, 'g', 4) + u'%';
}

QString Bytes(qint64 bytes) {
    return bytes < 0 ? Texts::tr("書庫なし") : Texts::tr("%1 バイト").arg(GroupedText(bytes));
}

// None ends in the empty string, as there is nothing to explain then.
QString MissingText(RatioInterval::Missing missing) {
    switch (missing) {
    case RatioInterval::Missing::None:
        break;
    case RatioInterval::Missing::OneRun:
        return Texts::tr("区間なし: 片方の測定が 1 回だけです");
    case RatioInterval::Missing::TooFewRuns:
        return Texts::tr("区間なし: 回数が足りません（95% の区間には 4 回と 4 回、3 回と 5 回、2 "
                         "回と 8 回ほどが要ります）");
    case RatioInterval::Missing::NotPositive:
        return Texts::tr("区間なし: 0 秒と測られた回があります");
    }
    return QString();
}

// What the verdict rests on.
QString BasisText(const MeasureComparison& measure, double threshold) {
    // Passes false because the sentence for a threshold verdict, just below, says so in its own
    // words; true would say it twice.
    const QString verdict = ComparisonVerdictText(measure.verdict, false);
    // Has to come before the switch, whose sentences all speak of an interval that such a verdict
    // doesn't have.
    if (measure.thresholdOnly)
        return Texts::tr("判定: %1（比をしきい値 %2 と比べただけで、ばらつきは分かりません）")
            .arg(verdict, Percent(threshold));
    // With a threshold of 0.05 the limits shown are 1.050 for slower, 0.950 for faster, and 0.950
    // to 1.050 for no change.
    switch (measure.verdict) {
    case ComparisonVerdict::Slower:
        return Texts::tr("判定: %1（区間がすべて %2 より上です）")
            .arg(verdict, Ratio(1 + threshold));
    case ComparisonVerdict::Faster:
        return Texts::tr("判定: %1（区間がすべて %2 より下です）")
            .arg(verdict, Ratio(1 - threshold));
    case ComparisonVerdict::NoChange:
        return Texts::tr("判定: %1（区間が %2〜%3 にかかっています。ばらつきの範囲です）")
            .arg(verdict, Ratio(1 - threshold), Ratio(1 + threshold));
    case ComparisonVerdict::Unknown:
        break;
    }
    return QString();
}

} // namespace

// Unknown returns at once, so it never gets the threshold suffix, whatever thresholdOnly says.
QString ComparisonVerdictText(ComparisonVerdict verdict, bool thresholdOnly) {
    QString text;
    switch (verdict) {
    case ComparisonVerdict::Unknown:
        return Texts::tr("不明");
    case ComparisonVerdict::NoChange:
        text = Texts::tr("変化なし");
        break;
    case ComparisonVerdict::Faster:
        text = Texts::tr("速くなった");
        break;
    case ComparisonVerdict::Slower:
        text = Texts::tr("遅くなった");
        break;
    }
    return thresholdOnly ? text + Texts::tr("（しきい値のみ）") : text;
}

QString RatioCellText(const MeasureComparison& measure) {
    if (!measure.ratio)
        return QString();
    return measure.thresholdOnly ? Ratio(*measure.ratio) + u'*' : Ratio(*measure.ratio);
}

// The lines are not added in reading order: the medians go in first, then the ratio is put before
// them and the interval and estimate are inserted between. The result reads ratio, interval,
// estimate, medians, verdict.
QString MeasureComparisonText(const MeasureComparison& measure, double threshold) {
    QStringList lines;
    const auto seconds = [](std::optional<double> s) {
        return s ? Texts::tr("%1 秒").arg(SecondsText(s)) : Texts::tr("なし");
    };
    // The first arg() fills %1 and %2 together; each later one fills the lowest marker left, so
    // beforeRuns lands in %3 and afterRuns in %4.
    lines << Texts::tr("中央値: %1 → %2（%3 回 / %4 回）")
                 .arg(seconds(measure.before), seconds(measure.after))
                 .arg(measure.beforeRuns)
                 .arg(measure.afterRuns);
    // Without a ratio only the reason and the medians are shown, and the interval is not touched.
    if (!measure.ratio) {
        lines.prepend(Texts::tr("比べられません（片方の測定がないか、0 秒です）"));
        return lines.join(u'\n');
    }
    lines.prepend(Texts::tr("後 / 前: %1 倍").arg(Ratio(*measure.ratio)));
    // A known ratio must come with an interval object, even one without bounds: its missing field
    // then says why.
    const RatioInterval& interval = *measure.interval;
    // low stands for both bounds: where it is set, high must be set too.
    if (interval.low)
        lines.insert(1, Texts::tr("95% 信頼区間: %1〜%2 倍（この回数での信頼度 %3）")
                            .arg(Ratio(*interval.low), Ratio(*interval.high),
                                 QString::number(interval.confidence * 100, 'f', 1) + u'%'));
    else
        lines.insert(1, MissingText(interval.missing));
    // Index 2 is right in either case, since both branches above insert exactly one line at index
    // 1.
    if (interval.estimate)
        lines.insert(2,
                     Texts::tr("推定値（Hodges–Lehmann）: %1 倍").arg(Ratio(*interval.estimate)));
    lines << BasisText(measure, threshold);
    return lines.join(u'\n');
}

QString ExtractionSourceText(ExtractionSource source) {
    switch (source) {
    case ExtractionSource::None:
        break;
    case ExtractionSource::Own:
        return Texts::tr("アーカイバー自身の解凍（unpack 列）の時間です");
    case ExtractionSource::Reading:
        return Texts::tr("libarchive で読み戻した時間です（片方に解凍がないため。各 1 回）");
    }
    return Texts::tr("両方で測った解凍時間がありません");
}

// Equality is tested first, so two absent archives (-1 and -1) count as unchanged.
QString SizeComparisonText(qint64 before, qint64 after) {
    if (before == after)
        return Texts::tr("サイズは変わりません（%1）").arg(Bytes(before));
    QString text = Texts::tr("サイズが変わりました: %1 → %2").arg(Bytes(before), Bytes(after));
    // The difference is given only when both archives exist; otherwise -1 would be counted as a
    // size. 220708 to 220900 gives "+192"; the plus is added here for growth only.
    if (before >= 0 && after >= 0)
        text +=
            Texts::tr("（%1%2 バイト）")
                .arg(after > before ? QStringLiteral("+") : QString(), GroupedText(after - before));
    return text;
}
