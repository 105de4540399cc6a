// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/result_table.h"
#include "cli/cli_texts.h"
#include "common/terminal_width.h"

#include "report/result_export.h"
#include "report/result_texts.h"
#include "report/row_measures.h"
#include "report/sample_stats.h"

#include <algorithm>

namespace {

// Widths of the columns after the format; the last column, the status, is not padded.
constexpr int kSizeWidth = 12;
constexpr int kRatioWidth = 7;
// Wider than the other columns because it may hold two numbers: " ± " takes 3 of the 17, which
// leaves 14 for the median and the deviation.
constexpr int kTimeWidth = 17;
constexpr int kCpuWidth = 8;
constexpr int kParallelWidth = 8;
constexpr int kPeakWidth = 9;
constexpr int kExtractWidth = 11;
constexpr int kCheckWidth = 11;
constexpr int kUnpackWidth = 10;
constexpr int kUnpackCheckWidth = 12;
const QString kGap = QStringLiteral("  ");

QString OrDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// The median and, over two counted runs or more, its spread.
QString TimeCell(const RowResult& result, const RowMeasures& measures) {
    // An empty text means there is no time; it is returned as it is, and RowLine turns it into a
    // dash. A failed row keeps its median but gets no spread.
    const QString median = SecondsText(measures.wallSeconds);
    if (median.isEmpty() || result.failed())
        return median;
    const std::optional<SampleStats> stats = StatsOf(result).wallSeconds;
    if (!stats || stats->count < 2)
        return median;
    return median + QStringLiteral(" ± ") + SecondsText(stats->stddev);
}

// The extraction's median, or what went wrong with it.
QString UnpackCell(const RowResult& result, const RowMeasures& measures) {
    // The failure comes before the time, so an extraction that went wrong does not show a time as
    // if it had worked.
    if (result.unpack && result.unpack->failed())
        return UnpackStatusName(result.unpack->status);
    return OrDash(SecondsText(measures.unpackSeconds));
}

// Measured with TerminalWidth, as the titles are in the constructor, so that the two can be
// compared. No rows give 0, and the title's width then decides.
int LongestFormat(const QList<CommandRow>& rows) {
    int width = 0;
    for (const CommandRow& row : rows)
        width = std::max(width, TerminalWidth(row.ext));
    return width;
}

// The longest text of the sweeps' values among the rows as they run; 0 without sweeps.
int LongestSettings(const QList<CommandRow>& rows) {
    int width = 0;
    // The 1 keeps the column when a swept row's values give an empty text, since a width of 0
    // means no such column; the dash that RowLine puts there fits in it.
    for (const CommandRow& row : rows)
        if (row.swept)
            width = std::max({width, 1, TerminalWidth(ParametersText(row.parameters))});
    return width;
}

} // namespace

// Give it the rows after their sweeps are expanded, or the settings column is sized for the wrong
// values. One row with an unpack command is enough to give every line the unpack columns.
ResultTable ResultTable::For(const QList<CommandRow>& rows) {
    return ResultTable(LongestFormat(rows), LongestSettings(rows),
                       std::any_of(rows.begin(), rows.end(),
                                   [](const CommandRow& row) { return !row.unpack.isEmpty(); }));
}

// No column is narrower than its title: a longest format of 3 under the title "format" gives 6. A
// settings width of 0 must stay 0 and not grow to the title's width, because Line reads it as no
// column.
ResultTable::ResultTable(int formatWidth, int settingsWidth, bool unpack)
    : m_formatWidth(std::max(formatWidth, TerminalWidth(CliTexts::tr("format")))),
      m_settingsWidth(
          settingsWidth > 0 ? std::max(settingsWidth, TerminalWidth(CliTexts::tr("settings"))) : 0),
      m_unpack(unpack) {}

QString ResultTable::InputLine(const QString& folderName, const platform::FolderCensus& census) {
    if (!census.readable)
        return CliTexts::tr("%1: could not be read").arg(folderName);
    // The three texts go in with one arg call, so a "%2" within the folder's name is not taken for
    // a place to fill.
    QString line = CliTexts::tr("%1: %2 files, %3")
                       .arg(folderName, GroupedText(census.files), BytesText(census.bytes));
    if (!census.unreadable.isEmpty())
        line += CliTexts::tr(" (%1 entries could not be read)").arg(census.unreadable.size());
    return line;
}

// Takes exactly 13 cells in the order of HeaderLine and picks them by index. Callers pass the
// settings and unpack cells even when the table has no such columns; they are dropped here, so
// header and rows cannot disagree on which columns there are.
QString ResultTable::Line(const QStringList& cells) const {
    QString line = PaddedRight(cells[0], m_formatWidth) + kGap;
    if (m_settingsWidth > 0)
        line += PaddedRight(cells[1], m_settingsWidth) + kGap;
    line += PaddedLeft(cells[2], kSizeWidth) + kGap + PaddedLeft(cells[3], kRatioWidth) + kGap +
            PaddedLeft(cells[4], kTimeWidth) + kGap + PaddedLeft(cells[5], kCpuWidth) + kGap +
            PaddedLeft(cells[6], kParallelWidth) + kGap + PaddedLeft(cells[7], kPeakWidth) + kGap +
            PaddedLeft(cells[8], kExtractWidth) + kGap + PaddedRight(cells[9], kCheckWidth) + kGap;
    if (m_unpack)
        line += PaddedLeft(cells[10], kUnpackWidth) + kGap +
                PaddedRight(cells[11], kUnpackCheckWidth) + kGap;
    line += cells[12];
    return line + u'\n';
}

// The order here, in RowLine and in the indexes of Line has to be the same; a new column means a
// change in all three, and a fixed width beside the others.
QString ResultTable::HeaderLine() const {
    return Line({CliTexts::tr("format"), CliTexts::tr("settings"), CliTexts::tr("size (B)"),
                 CliTexts::tr("ratio"), CliTexts::tr("time (s)"), CliTexts::tr("CPU (s)"),
                 CliTexts::tr("parallel"), CliTexts::tr("peak (MB)"), CliTexts::tr("extract (s)"),
                 CliTexts::tr("check"), CliTexts::tr("unpack (s)"), CliTexts::tr("unpack check"),
                 CliTexts::tr("status")});
}

// The size is printed as plain digits without grouping. A value that is missing becomes a dash, so
// no column is left blank, and a row without its own extraction has a dash for its unpack check.
QString ResultTable::RowLine(const RowResult& result, qint64 inputBytes) const {
    const RowMeasures measures = MeasureRow(result, inputBytes);
    return Line(
        {OrDash(result.ext), OrDash(ParametersText(result.parameters)),
         OrDash(measures.sizeBytes ? QString::number(*measures.sizeBytes) : QString()),
         OrDash(PercentText(measures.ratioPercent)), OrDash(TimeCell(result, measures)),
         OrDash(SecondsText(measures.cpuSeconds)), OrDash(ParallelismText(measures.parallelism)),
         OrDash(MegabytesText(measures.peakMB)), OrDash(SecondsText(measures.extractSeconds)),
         OrDash(VerificationName(result.verification.result)), UnpackCell(result, measures),
         OrDash(result.unpack ? VerificationName(result.unpack->verification.result) : QString()),
         StatusName(result.status)});
}
