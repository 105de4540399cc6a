// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/figure_table.h"

#include "report/result_texts.h"

#include <QCoreApplication>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    // HtmlPage looks up its language code under this same context name, report.
    Q_DECLARE_TR_FUNCTIONS(report)
};

// A cell without a value has only its text to sort by.
FigureCell Text(const QString& text) {
    return {text, std::nullopt};
}

// Keeps the unrounded seconds beside their text, so that two times that read alike can still be
// told apart in sorting.
FigureCell Seconds(std::optional<double> seconds) {
    return {SecondsText(seconds), seconds};
}

} // namespace

// Gathers a row's figures in one place: the measures and the ratio need inputBytes, the statistics
// only the result. samples is the count behind the wall time, and 0 when no wall time is known.
MainFigures FiguresOf(const RowResult& result, qint64 inputBytes) {
    MainFigures figures;
    figures.measures = MeasureRow(result, inputBytes);
    figures.stats = StatsOf(result);
    figures.ratio = RatioOf(result, inputBytes);
    figures.samples = figures.stats.wallSeconds ? figures.stats.wallSeconds->count : 0;
    return figures;
}

// The order here is a contract with FigureCells, which fills the same 21 places by position alone.
// A column added, moved or removed here needs the same change there, or figures appear under the
// wrong titles.
QList<FigureColumn> FigureColumns() {
    const auto number = [](const QString& title) { return FigureColumn{title, true, false}; };
    // Only the command and the archive path pass true for code; the other texts take the default.
    const auto text = [](const QString& title, bool code = false) {
        return FigureColumn{title, false, code};
    };
    return {
        text(Texts::tr("形式")),           text(Texts::tr("設定")),
        text(Texts::tr("コマンド"), true), text(Texts::tr("状態")),
        number(Texts::tr("サイズ(Byte)")), number(Texts::tr("圧縮率")),
        number(Texts::tr("実時間(秒)")),   number(Texts::tr("±(秒)")),
        number(Texts::tr("速度(MB/s)")),   number(Texts::tr("CPU(秒)")),
        number(Texts::tr("並列度")),       number(Texts::tr("最大メモリ(MB)")),
        number(Texts::tr("回数")),         text(Texts::tr("検証")),
        number(Texts::tr("展開(秒)")),     number(Texts::tr("展開速度(MB/s)")),
        number(Texts::tr("解凍(秒)")),     number(Texts::tr("解凍速度(MB/s)")),
        text(Texts::tr("解凍検証")),       text(Texts::tr("書庫"), true),
        text(Texts::tr("詳細")),
    };
}

QList<FigureCell> FigureCells(const RowResult& result, qint64 inputBytes) {
    const MainFigures figures = FiguresOf(result, inputBytes);
    const RowMeasures& measures = figures.measures;
    const std::optional<SampleStats>& wall = figures.stats.wallSeconds;
    // A spread needs at least two runs. With a single one the cell stays empty instead of showing
    // a deviation that would look like perfect repeatability.
    const std::optional<double> spread =
        wall && wall->count > 1 ? std::optional(wall->stddev) : std::nullopt;
    // A failed unpack shows its status in the seconds column, as a text without a value, so it
    // can't sort as a time. A row without any unpack is not failed: it goes through Seconds and
    // gets an empty check further down.
    const bool unpackFailed = result.unpack && result.unpack->failed();
    // One entry per column, in the order of FigureColumns. Where the number is known, the cell
    // pairs the rounded text with the full value; a negative size means there is none and leaves
    // the value empty, so -1 never sorts as the smallest archive.
    return {
        Text(result.ext),
        Text(ParametersText(result.parameters)),
        Text(result.commandLine),
        Text(StatusText(result.status)),
        {SizeText(result),
         result.sizeBytes >= 0 ? std::optional(double(result.sizeBytes)) : std::nullopt},
        {PercentText(measures.ratioPercent), measures.ratioPercent},
        Seconds(measures.wallSeconds),
        Seconds(spread),
        {SpeedText(measures.speedMBps), measures.speedMBps},
        Seconds(measures.cpuSeconds),
        {ParallelismText(measures.parallelism), measures.parallelism},
        {MegabytesText(measures.peakMB), measures.peakMB},
        {QString::number(figures.samples), double(figures.samples)},
        Text(VerificationWord(result.verification.result)),
        Seconds(measures.extractSeconds),
        {SpeedText(measures.extractSpeedMBps), measures.extractSpeedMBps},
        unpackFailed ? Text(UnpackStatusText(result.unpack->status))
                     : Seconds(measures.unpackSeconds),
        {SpeedText(measures.unpackSpeedMBps), measures.unpackSpeedMBps},
        Text(result.unpack ? VerificationWord(result.unpack->verification.result) : QString()),
        Text(result.archivePath),
        Text(result.detail),
    };
}
