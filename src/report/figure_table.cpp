// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/figure_table.h"

#include "report/result_texts.h"

namespace {

FigureCell Text(const QString& text) {
    return {text, std::nullopt};
}

FigureCell Seconds(std::optional<double> seconds) {
    return {SecondsText(seconds), seconds};
}

} // namespace

MainFigures FiguresOf(const RowResult& result, qint64 inputBytes) {
    MainFigures figures;
    figures.measures = MeasureRow(result, inputBytes);
    figures.stats = StatsOf(result);
    figures.ratio = RatioOf(result, inputBytes);
    figures.samples = figures.stats.wallSeconds ? figures.stats.wallSeconds->count : 0;
    return figures;
}

QList<FigureColumn> FigureColumns() {
    const auto number = [](const char* title) {
        return FigureColumn{QString::fromUtf8(title), true, false};
    };
    const auto text = [](const char* title, bool code = false) {
        return FigureColumn{QString::fromUtf8(title), false, code};
    };
    return {
        text("Format"),
        text("Settings"),
        text("Command", true),
        text("Status"),
        number("Size (bytes)"),
        number("Ratio"),
        number("Wall (s)"),
        number("± (s)"),
        number("CPU (s)"),
        number("Parallelism"),
        number("Peak memory (MB)"),
        number("Runs"),
        text("Verified"),
        number("Extract (s)"),
        number("Unpack (s)"),
        text("Unpack check"),
        text("Archive", true),
        text("Detail"),
    };
}

QList<FigureCell> FigureCells(const RowResult& result, qint64 inputBytes) {
    const MainFigures figures = FiguresOf(result, inputBytes);
    const RowMeasures& measures = figures.measures;
    const std::optional<SampleStats>& wall = figures.stats.wallSeconds;
    const std::optional<double> spread =
        wall && wall->count > 1 ? std::optional(wall->stddev) : std::nullopt;
    const bool unpackFailed = result.unpack && result.unpack->failed();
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
        Seconds(measures.cpuSeconds),
        {ParallelismText(measures.parallelism), measures.parallelism},
        {MegabytesText(measures.peakMB), measures.peakMB},
        {QString::number(figures.samples), double(figures.samples)},
        Text(VerificationWord(result.verification.result)),
        Seconds(measures.extractSeconds),
        unpackFailed ? Text(UnpackStatusText(result.unpack->status))
                     : Seconds(measures.unpackSeconds),
        Text(result.unpack ? VerificationWord(result.unpack->verification.result) : QString()),
        Text(result.archivePath),
        Text(result.detail),
    };
}
