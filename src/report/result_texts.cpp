// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/result_texts.h"

#include "report/row_measures.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(report)
};

// An unknown value gives an empty text, never "0.000", so the two can be told apart.
// QString::number() writes a point whatever the user's locale: 0.1234 with 3 decimals is "0.123".
QString Fixed(std::optional<double> value, int decimals) {
    return value ? QString::number(*value, 'f', decimals) : QString();
}

} // namespace

QString FailureWord(RowResult::Status status) {
    using Status = RowResult::Status;
    // There is no default case, so compilers that warn about unhandled enum values can point at a
    // status added without a word. Such a status would get the empty text at the end, the same as
    // Ok.
    switch (status) {
    case Status::Ok:
        return QString();
    case Status::StartFailed:
        return Texts::tr("起動失敗");
    case Status::LibraryFailed:
        return Texts::tr("読込失敗");
    case Status::NoArchive:
        return Texts::tr("作成されず");
    case Status::ExitFailed:
        return Texts::tr("エラー終了");
    case Status::Crashed:
        return Texts::tr("異常終了");
    case Status::TimedOut:
        return Texts::tr("時間切れ");
    case Status::Cancelled:
        return Texts::tr("中止");
    case Status::MoveFailed:
        return Texts::tr("移動失敗");
    case Status::LauncherFailed:
        return Texts::tr("ランチャー異常");
    case Status::BadRow:
        return Texts::tr("行の形式不正");
    case Status::NotRepeated:
        return Texts::tr("繰り返さず");
    case Status::SizeChanged:
        return Texts::tr("サイズ不一致");
    case Status::NameHeld:
        return Texts::tr("名前使用中");
    }
    return QString();
}

// Failures that a row can have too take their word from FailureWord, so both columns of results
// use the same one and it is translated once. Only the last three are particular to an extraction.
QString UnpackStatusText(UnpackResult::Status status) {
    using Status = UnpackResult::Status;
    switch (status) {
    case Status::Ok:
        return QStringLiteral("OK");
    case Status::StartFailed:
        return FailureWord(RowResult::Status::StartFailed);
    case Status::ExitFailed:
        return FailureWord(RowResult::Status::ExitFailed);
    case Status::Crashed:
        return FailureWord(RowResult::Status::Crashed);
    case Status::TimedOut:
        return FailureWord(RowResult::Status::TimedOut);
    case Status::Cancelled:
        return FailureWord(RowResult::Status::Cancelled);
    case Status::LauncherFailed:
        return FailureWord(RowResult::Status::LauncherFailed);
    case Status::NoOutput:
        return Texts::tr("展開なし");
    case Status::WroteOutside:
        return Texts::tr("外に書いた");
    case Status::NoFolder:
        return Texts::tr("展開先なし");
    }
    return QString();
}

QString VerificationWord(Verification::Result result) {
    using Result = Verification::Result;
    switch (result) {
    case Result::NotChecked:
        return QString();
    case Result::Match:
        return Texts::tr("一致");
    case Result::Differs:
        return Texts::tr("不一致");
    case Result::Unsupported:
        return Texts::tr("未対応");
    case Result::Error:
        return Texts::tr("エラー");
    }
    return QString();
}

namespace {

// The start of a line in VerificationDetailText, which puts a colon and the path after it.
QString DifferenceKindText(Verification::Kind kind) {
    using Kind = Verification::Kind;
    switch (kind) {
    case Kind::Missing:
        return Texts::tr("書庫にない");
    case Kind::Extra:
        return Texts::tr("フォルダにない");
    case Kind::Changed:
        return Texts::tr("内容が違う");
    case Kind::LinkFollowed:
        return Texts::tr("リンクをたどった");
    case Kind::TypeChanged:
        return Texts::tr("種類が違う");
    case Kind::NameChanged:
        return Texts::tr("名前が変わった");
    }
    return QString();
}

} // namespace

QString VerificationDetailText(const Verification& verification, int maxDifferences) {
    using Result = Verification::Result;
    // Prepared before the switch because two outcomes use it: it is the whole text for a match and
    // the last line for differences. An archive that could not be read back does not get it.
    const QString normalised =
        verification.namesNormalised
            ? Texts::tr(
                  "名前は Unicode の正規化（NFC）をそろえて比べました（正規化だけの違いは確かめ"
                  "られません）")
            : QString();
    switch (verification.result) {
    case Result::NotChecked:
        return QString();
    case Result::Match:
        return normalised;
    case Result::Unsupported: // the reader's own words follow
        return Texts::tr("この書庫は読み戻して確かめられません: %1").arg(verification.reason);
    case Result::Error:
        return Texts::tr("書庫を最後まで読み戻せませんでした: %1").arg(verification.reason);
    case Result::Differs:
        break;
    }
    QStringList lines;
    // Never more than the list holds, as first() requires. A negative maximum means the whole
    // list.
    const qsizetype shown =
        maxDifferences < 0 ? verification.differences.size()
                           : std::min<qsizetype>(maxDifferences, verification.differences.size());
    for (const Verification::Difference& difference : verification.differences.first(shown)) {
        QString line = DifferenceKindText(difference.kind) + QStringLiteral(": ") + difference.path;
        if (!difference.archiveName.isEmpty())
            line += QStringLiteral(" → ") + difference.archiveName;
        lines << line;
    }
    // Counted from all differences found, not from those kept: with 50 found, 20 kept and a
    // maximum of 5, five lines are followed by 45 more; with -1, twenty lines by 30 more.
    const int more = verification.differenceCount - int(shown);
    if (more > 0)
        lines << Texts::tr("ほか %1 件").arg(GroupedText(more));
    if (!normalised.isEmpty())
        lines << normalised;
    return lines.join(u'\n');
}

QString StatusText(RowResult::Status status) {
    return status == RowResult::Status::Ok ? QStringLiteral("OK") : FailureWord(status);
}

QString SizeText(const RowResult& result) {
    // A known size is shown even if the row failed; an empty archive of 0 bytes counts as known.
    if (result.sizeBytes >= 0)
        return QString::number(result.sizeBytes);
    // A row that did not fail but has no size gets the word for a missing archive, since
    // FailureWord would give an empty text for Ok.
    return FailureWord(result.failed() ? result.status : RowResult::Status::NoArchive);
}

QString TimeText(const RowResult& result) {
    const std::optional<double> seconds = MeasureRow(result, -1).wallSeconds;
    // Halves go up: 0.49 gives "0", 0.5 gives "1" and 2.5 gives "3". An unknown time is shown as
    // "0" too, unlike in SecondsText, which leaves it empty.
    return QString::number(qint64(std::floor(std::max(0.0, seconds.value_or(0.0)) + 0.5)));
}

QString PercentText(std::optional<double> percent) {
    // Tested here and not left to Fixed, which would leave a lone "%" for an unknown value.
    return percent ? Fixed(percent, 1) + u'%' : QString();
}

QString SecondsText(std::optional<double> seconds) {
    return Fixed(seconds, 3);
}

QString SpeedText(std::optional<double> megabytesPerSecond) {
    return Fixed(megabytesPerSecond, 1);
}

QString ParallelismText(std::optional<double> parallelism) {
    return Fixed(parallelism, 1);
}

// The pairs keep the order they have in values.
QString ParametersText(const SweepValues& values) {
    QStringList texts;
    for (const auto& [name, value] : values)
        texts << name + u'=' + value;
    return texts.join(u' ');
}

QString MegabytesText(std::optional<double> megabytes) {
    return Fixed(megabytes, 1);
}

QString SpreadText(const std::optional<SampleStats>& stats, double scale, int decimals,
                   const QString& unit) {
    // One run has no spread to show, and its median would only repeat the figure itself.
    if (!stats || stats->count < 2)
        return QString();
    // Scales and rounds for display only. With a scale of 1000 and 1 decimal, 1.2345 becomes
    // "1234.5".
    const auto number = [&](double value) { return QString::number(value * scale, 'f', decimals); };
    // The three texts are put in by one arg() call, which fills %1 to %3 together; the count then
    // takes %4, the lowest marker left. Changing the order of the calls would change which value
    // goes where.
    QStringList lines{Texts::tr("中央値 %1 ± %2 %3（%4 回）")
                          .arg(number(stats->median), number(stats->stddev), unit)
                          .arg(stats->count),
                      Texts::tr("平均 %1、最小 %2、最大 %3")
                          .arg(number(stats->mean), number(stats->min), number(stats->max))};
    // outliers holds indexes into values that start at 0, while people count runs from 1: index 2
    // is shown as run 3.
    for (int at : stats->outliers)
        lines << Texts::tr("外れ値: %1 回目 (%2 %3)")
                     .arg(at + 1)
                     .arg(number(stats->values[at]), unit);
    if (stats->firstSlow)
        lines << Texts::tr(
            "1 回目がほかより遅くなっています（キャッシュが温まる前かもしれません）");
    return lines.join(u'\n');
}

QString GroupedText(qint64 value) {
    QLocale locale = QLocale::c();
    // The C locale leaves out group separators by default. Setting the default options on this
    // copy brings the "," back.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value);
}

QString BytesText(qint64 bytes) {
    const QLocale c = QLocale::c();
    // Small counts stay exact, without a decimal: "812 B". From 1000 on, the text is rounded to
    // one decimal.
    if (bytes < 1000)
        return c.toString(bytes) + QStringLiteral(" B");
    static const char* const units[] = {"kB", "MB", "GB", "TB", "PB"};
    double value = double(bytes) / 1000.0;
    int unit = 0;
    // The limit is 999.95 and not 1000, because one decimal would round anything from there up to
    // "1000.0": 999950 bytes become "1.0 MB", while 999900 stay "999.9 kB". The second condition
    // stops at the last unit, so the largest counts keep four digits before the point, in PB.
    while (value >= 999.95 && unit < 4) {
        value /= 1000.0;
        ++unit;
    }
    return c.toString(value, 'f', 1) + u' ' + QLatin1String(units[unit]);
}

QString InputSummaryText(const platform::FolderCensus& census) {
    return Texts::tr("入力: %1 ファイル, %2")
        .arg(GroupedText(census.files), BytesText(census.bytes));
}

QString UnreadableText(const platform::FolderCensus& census) {
    constexpr int kShown = 10;
    QStringList lines;
    if (!census.unreadable.isEmpty()) {
        // This figure is the full count, while at most kShown entries follow: for 12 entries it
        // says 12, lists 10 and ends with 2 more.
        lines << Texts::tr("読み取れなかった項目: %1").arg(census.unreadable.size());
        lines += census.unreadable.mid(0, kShown);
        if (census.unreadable.size() > kShown)
            lines << Texts::tr("ほか %1 項目").arg(census.unreadable.size() - kShown);
    }
    // An unknown count, which RecordReader stores as -1, adds no line, just as 0 does.
    if (census.sparseFiles > 0)
        lines << Texts::tr(
                     "入力の大きさは見かけの大きさです（スパースファイル %1 個、ディスク上 %2）")
                     .arg(GroupedText(census.sparseFiles), BytesText(census.allocatedBytes));
    return lines.join(u'\n');
}
