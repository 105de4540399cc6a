// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/result_export.h"

#include "report/figure_table.h"
#include "report/html_report.h"
#include "report/record_texts.h"
#include "report/result_texts.h"
#include "report/row_measures.h"
#include "report/sample_stats.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <array>
#include <utility>

namespace {

using Status = RowResult::Status;

// The context of this file's texts in the translations.
struct Texts {
    // Writes a run's record as CSV, JSON, Markdown or HTML, and turns the enum values of saved
    // results into fixed names and back. ExportRecord picks the format and hands the record to
    // CsvOf, JsonOf, MarkdownOf or RunReportHtml. JSON is nested from small helpers, with RowJson
    // for a row and RecordSummaryJson for the rest, while CSV and Markdown collect lines and join
    // them at the end. The name tables are constant and serve both directions, so writing and
    // reading share one spelling. The functions keep no state between calls and return bytes or
    // text; none of them writes a file itself.
    Q_DECLARE_TR_FUNCTIONS(report)
};

// Read both ways, by StatusName and StatusOfName. The names are part of the saved layout: changing
// one makes StatusOfName return nothing for results saved earlier. A new status needs an entry
// here and a larger count; without the entry its name comes out empty, and a count larger than the
// entries leaves pairs with a null name.
constexpr std::array<std::pair<Status, const char*>, 14> kStatusNames{{
    {Status::Ok, "ok"},
    {Status::StartFailed, "start_failed"},
    {Status::LibraryFailed, "library_failed"},
    {Status::NoArchive, "no_archive"},
    {Status::ExitFailed, "exit_failed"},
    {Status::Crashed, "crashed"},
    {Status::TimedOut, "timed_out"},
    {Status::Cancelled, "cancelled"},
    {Status::MoveFailed, "move_failed"},
    {Status::LauncherFailed, "launcher_failed"},
    {Status::BadRow, "bad_row"},
    {Status::NotRepeated, "not_repeated"},
    {Status::SizeChanged, "size_changed"},
    {Status::NameHeld, "name_held"},
}};

using Checked = Verification::Result;
// NotChecked has no entry on purpose: its name is then empty, which CSV shows as a blank field,
// and VerificationJson writes null for it.
constexpr std::array<std::pair<Checked, const char*>, 4> kVerificationNames{{
    {Checked::Match, "match"},
    {Checked::Differs, "differs"},
    {Checked::Unsupported, "unsupported"},
    {Checked::Error, "error"},
}};

using Unpacked = UnpackResult::Status;
// The status of a row's own extraction. Some names are the same as in kStatusNames, but the enums
// differ, so a name has to be looked up in the table of the field it was read from.
constexpr std::array<std::pair<Unpacked, const char*>, 10> kUnpackNames{{
    {Unpacked::Ok, "ok"},
    {Unpacked::StartFailed, "start_failed"},
    {Unpacked::ExitFailed, "exit_failed"},
    {Unpacked::Crashed, "crashed"},
    {Unpacked::TimedOut, "timed_out"},
    {Unpacked::Cancelled, "cancelled"},
    {Unpacked::LauncherFailed, "launcher_failed"},
    {Unpacked::NoOutput, "no_output"},
    {Unpacked::WroteOutside, "wrote_outside"},
    {Unpacked::NoFolder, "no_folder"},
}};

using Kind = Verification::Kind;
// Written as "kind" with each difference that VerificationJson lists.
constexpr std::array<std::pair<Kind, const char*>, 6> kKindNames{{
    {Kind::Missing, "missing"},
    {Kind::Extra, "extra"},
    {Kind::Changed, "changed"},
    {Kind::LinkFollowed, "link_followed"},
    {Kind::TypeChanged, "type_changed"},
    {Kind::NameChanged, "name_changed"},
}};

// Written under "options" by RecordSummaryJson.
constexpr std::array<std::pair<CacheState, const char*>, 3> kCacheNames{{
    {CacheState::AsItIs, "as_is"},
    {CacheState::Cold, "cold"},
    {CacheState::Warm, "warm"},
}};

// ----- JSON

QJsonValue TextOrNull(const QString& text) {
    // Tells a text that is not known from one that is: a reader sees null, not "".
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Negative numbers stand for "not known" in the record; 0 is a real value and is written as 0.
QJsonValue KnownOrNull(qint64 value) {
    return value < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

// perSecond is how many of the value's units make a second: 1,500,000,000 ns with 1e9 gives 1.5,
// and 250,000 µs with 1e6 gives 0.25. The test comes before the division, so an unknown time never
// turns into a tiny negative one.
QJsonValue SecondsOrNull(qint64 value, double perSecond) {
    return value < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(double(value) / perSecond);
}

// One shape for every measure, whether time, memory or extraction, so a reader needs one routine
// for all of them. A measure without statistics is null as a whole, not an object of zeros.
QJsonValue MeasureJson(const std::optional<SampleStats>& stats) {
    if (!stats)
        return QJsonValue::Null;
    QJsonArray values;
    for (double value : stats->values)
        values.append(value);
    QJsonArray outliers;
    for (int at : stats->outliers)
        outliers.append(at);
    return QJsonObject{
        {QStringLiteral("median"), stats->median}, {QStringLiteral("mean"), stats->mean},
        {QStringLiteral("stddev"), stats->stddev}, {QStringLiteral("min"), stats->min},
        {QStringLiteral("max"), stats->max},       {QStringLiteral("samples"), values},
        {QStringLiteral("outliers"), outliers},    {QStringLiteral("first_slow"), stats->firstSlow},
    };
}

QJsonObject CellsJson(const CommandRow& cells) {
    return QJsonObject{
        {column::Select, cells.select}, {column::Ext, cells.ext},   {column::Option, cells.option},
        {column::Doc, cells.doc},       {column::To, cells.to},     {column::Move, cells.move},
        {column::Exe, cells.exe},       {column::From, cells.from}, {column::Sweep, cells.sweep},
        {column::Unpack, cells.unpack},
    };
}

} // namespace

// Values are stored under their names, so a name that came twice would keep the later value. An
// empty sweep gives {}, not null.
QJsonObject ParametersJson(const SweepValues& values) {
    QJsonObject parameters;
    for (const auto& [name, value] : values)
        parameters.insert(name, value);
    return parameters;
}

namespace {

// Shared by a row's compression and its own extraction. Warm-up runs are written too and told
// apart by their flag, so whoever recomputes the figures from this list has to heed it.
QJsonArray RunsJson(const QList<RowSample>& samples) {
    QJsonArray runs;
    for (const RowSample& sample : samples) {
        // The peak is held in units of 1024 bytes and written in bytes: 2,048 becomes 2,097,152.
        // The unknown mark is tested first, as multiplying it would give a negative size that
        // looks like data.
        runs.append(QJsonObject{
            {QStringLiteral("warmup"), sample.warmup},
            {QStringLiteral("wall_s"), SecondsOrNull(sample.wallNs, 1e9)},
            {QStringLiteral("user_cpu_s"), SecondsOrNull(sample.userCpuUs, 1e6)},
            {QStringLiteral("sys_cpu_s"), SecondsOrNull(sample.sysCpuUs, 1e6)},
            {QStringLiteral("peak_rss_bytes"), sample.peakRssKb < 0
                                                   ? QJsonValue(QJsonValue::Null)
                                                   : QJsonValue(sample.peakRssKb * 1024)},
            {QStringLiteral("size_bytes"), KnownOrNull(sample.sizeBytes)},
        });
    }
    return runs;
}

// Used for the check of the row's archive and again for the check of its own extraction, so both
// have the same keys.
QJsonObject VerificationJson(const Verification& verification) {
    QJsonArray differences;
    for (const Verification::Difference& difference : verification.differences) {
        QJsonObject entry{
            {QStringLiteral("path"), difference.path},
            {QStringLiteral("kind"), DifferenceKindName(difference.kind)},
        };
        // The key is left out, not set to null, when the difference has no separate archive name.
        if (!difference.archiveName.isEmpty())
            entry.insert(QStringLiteral("archive_name"), difference.archiveName);
        differences.append(entry);
    }
    // Needed because VerificationName gives an empty text for NotChecked, and the saved layout
    // wants null there. The other keys are written even when nothing was checked. The difference
    // count comes from its own field, not from the length of the list.
    const bool checked = verification.result != Verification::Result::NotChecked;
    return QJsonObject{
        {QStringLiteral("result"), checked ? QJsonValue(VerificationName(verification.result))
                                           : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("differences"), differences},
        {QStringLiteral("difference_count"), verification.differenceCount},
        {QStringLiteral("reason"), verification.reason},
        {QStringLiteral("extract_cpu_s"), SecondsOrNull(verification.extractCpuUs, 1e6)},
        {QStringLiteral("extracted_bytes"), KnownOrNull(verification.extractedBytes)},
        {QStringLiteral("names_normalised"), verification.namesNormalised},
    };
}

// The reading's time as the compression's is written: over its one run.
QJsonValue ExtractJson(const Verification& verification) {
    // 0 or more counts as measured. A single time goes through Stats as a list of one:
    // 2,500,000,000 ns becomes the one sample 2.5, with the same keys as wall_s.
    if (verification.extractNs < 0)
        return QJsonValue::Null;
    return MeasureJson(Stats({double(verification.extractNs) / 1e9}));
}

// A row's own extraction; null for a row without one.
QJsonValue UnpackJson(const std::optional<UnpackResult>& unpack) {
    if (!unpack)
        return QJsonValue::Null;
    // The figures are taken whatever the extraction's status is, unlike in CsvOf, which leaves
    // them blank after a failure. A reader of the JSON has to look at "status" before using them.
    const RowStats stats = StatsOf(unpack->samples);
    // An exit code of -1 and a signal of 0 mean there was none and become null; an exit code of 0
    // is a real result and stays 0.
    return QJsonObject{
        {QStringLiteral("command"), unpack->commandLine},
        {QStringLiteral("argv"), QJsonArray::fromStringList(unpack->argv)},
        {QStringLiteral("status"), UnpackStatusName(unpack->status)},
        {QStringLiteral("detail"), unpack->detail},
        {QStringLiteral("exit_code"),
         unpack->exitCode == -1 ? QJsonValue(QJsonValue::Null) : QJsonValue(unpack->exitCode)},
        {QStringLiteral("signal"),
         unpack->termSignal == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(unpack->termSignal)},
        {QStringLiteral("wall_s"), MeasureJson(stats.wallSeconds)},
        {QStringLiteral("cpu_s"), MeasureJson(stats.cpuSeconds)},
        {QStringLiteral("peak_rss_bytes"), MeasureJson(stats.peakBytes)},
        {QStringLiteral("runs"), RunsJson(unpack->samples)},
        {QStringLiteral("verification"), VerificationJson(unpack->verification)},
    };
}

// The path and the version may be unknown and are then null; role and name are written as given.
QJsonObject ProgramJson(const QString& role, const QString& name, const QString& path,
                        const QString& version) {
    return QJsonObject{
        {QStringLiteral("role"), role},
        {QStringLiteral("program"), name},
        {QStringLiteral("path"), TextOrNull(path)},
        {QStringLiteral("package_version"), TextOrNull(version)},
    };
}

// What the row ran: its program (the one archiver_version is of), then the compressor its tar ran.
QJsonArray ProgramsJson(const RecordRow& row) {
    QJsonArray programs;
    // A row whose program path is empty gets no archiver entry, so the list can be empty or begin
    // with the compressor. Readers should go by "role", not by position.
    if (const QString program = RowProgramPath(row.result); !program.isEmpty())
        programs.append(ProgramJson(QStringLiteral("archiver"), QFileInfo(program).fileName(),
                                    program, row.archiverVersion));
    if (row.compressor)
        programs.append(ProgramJson(QStringLiteral("compressor"), row.compressor->name,
                                    row.compressor->path, row.compressor->packageVersion));
    return programs;
}

// inputBytes is the size of the whole input folder, the same for all rows of a record; RatioOf and
// MeasureRow need it beside the row's own result.
QJsonObject RowJson(const RecordRow& row, qint64 inputBytes) {
    const RowResult& result = row.result;
    const RowStats stats = StatsOf(result);
    const std::optional<double> ratio = RatioOf(result, inputBytes);
    const std::optional<double> parallelism = MeasureRow(result, inputBytes).parallelism;
    // QJsonObject keeps its keys sorted, so the order of the pairs here has no effect on the file.
    // "archive_kept" has three states: null when the row has no archive path, otherwise the
    // opposite of archiveRemoved. Exit code and signal follow the same null rules as in
    // UnpackJson.
    return QJsonObject{
        {QStringLiteral("ordinal"), result.ordinal},
        {QStringLiteral("table_row"), row.cells.record},
        {QStringLiteral("cells"), CellsJson(row.cells)},
        {QStringLiteral("ext"), result.ext},
        {QStringLiteral("parameters"), ParametersJson(result.parameters)},
        {QStringLiteral("library"), result.library},
        {QStringLiteral("command"), result.commandLine},
        {QStringLiteral("argv"), QJsonArray::fromStringList(result.argv)},
        {QStringLiteral("archiver_version"), TextOrNull(row.archiverVersion)},
        {QStringLiteral("programs"), ProgramsJson(row)},
        {QStringLiteral("status"), StatusName(result.status)},
        {QStringLiteral("detail"), result.detail},
        {QStringLiteral("shown_path"), result.shownPath},
        {QStringLiteral("archive_path"), TextOrNull(result.archivePath)},
        {QStringLiteral("archive_kept"), result.archivePath.isEmpty()
                                             ? QJsonValue(QJsonValue::Null)
                                             : QJsonValue(!result.archiveRemoved)},
        {QStringLiteral("size_bytes"), KnownOrNull(result.sizeBytes)},
        {QStringLiteral("ratio"), ratio ? QJsonValue(*ratio) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("wall_s"), MeasureJson(stats.wallSeconds)},
        {QStringLiteral("cpu_s"), MeasureJson(stats.cpuSeconds)},
        {QStringLiteral("parallelism"),
         parallelism ? QJsonValue(*parallelism) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("peak_rss_bytes"), MeasureJson(stats.peakBytes)},
        {QStringLiteral("extract_s"), ExtractJson(result.verification)},
        {QStringLiteral("verification"), VerificationJson(result.verification)},
        {QStringLiteral("exit_code"),
         result.exitCode == -1 ? QJsonValue(QJsonValue::Null) : QJsonValue(result.exitCode)},
        {QStringLiteral("signal"),
         result.termSignal == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(result.termSignal)},
        {QStringLiteral("descendants_ended"), result.descendantsEnded},
        {QStringLiteral("runs"), RunsJson(SamplesOf(result))},
        {QStringLiteral("unpack"), UnpackJson(result.unpack)},
    };
}

} // namespace

// Leaves out rows and schema so that other exports can use it as well; JsonOf adds both.
QJsonObject RecordSummaryJson(const RunRecord& record) {
    const MachineRecord& machine = record.machine;
    // An invalid date is written as null, since RecordDateText doesn't test for one itself. A core
    // count of 0 is written as 0 here, though MachineText leaves it out.
    return QJsonObject{
        {QStringLiteral("kalvento_version"), record.kalventoVersion},
        {QStringLiteral("cancelled"), record.cancelled},
        {QStringLiteral("date"), record.date.isValid() ? QJsonValue(RecordDateText(record.date))
                                                       : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("machine"),
         QJsonObject{
             {QStringLiteral("cpu_model"), TextOrNull(machine.cpuModel)},
             {QStringLiteral("cores"), KnownOrNull(machine.cores)},
             {QStringLiteral("memory_bytes"), KnownOrNull(machine.memoryBytes)},
             {QStringLiteral("kernel"), TextOrNull(machine.kernel)},
             {QStringLiteral("distribution"), TextOrNull(machine.distribution)},
             {QStringLiteral("cpu_governor"), TextOrNull(machine.cpuGovernor)},
         }},
        {QStringLiteral("input"),
         QJsonObject{
             {QStringLiteral("folder"), record.folderName},
             {QStringLiteral("path"), TextOrNull(record.folderPath)},
             {QStringLiteral("files"), record.input.files},
             {QStringLiteral("bytes"), record.input.bytes},
             {QStringLiteral("sparse_files"), KnownOrNull(record.input.sparseFiles)},
             {QStringLiteral("allocated_bytes"), KnownOrNull(record.input.allocatedBytes)},
         }},
        {QStringLiteral("options"),
         QJsonObject{
             {QStringLiteral("repeats"), record.plan.repeats},
             {QStringLiteral("warmup"), record.plan.warmup},
             {QStringLiteral("interleave"), record.plan.interleave},
             {QStringLiteral("cache"), CacheName(record.plan.cache)},
         }},
    };
}

namespace {

// Starts from the summary and adds the schema number and the rows at the same level, not under a
// key of their own.
QByteArray JsonOf(const RunRecord& record) {
    QJsonArray rows;
    for (const RecordRow& row : record.rows)
        rows.append(RowJson(row, record.input.bytes));
    QJsonObject top = RecordSummaryJson(record);
    top.insert(QStringLiteral("schema"), kRecordSchema);
    top.insert(QStringLiteral("rows"), rows);
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

// ----- CSV

} // namespace

// QString::number ignores the user's locale, so the decimal sign is a point and no digits are
// grouped. That keeps commas out of the CSV numbers. 0.1 is written as "0.1", not with a tail of
// digits.
QString ShortestNumber(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

namespace {

// The caller's pick chooses the figure, such as the median. Without statistics the text is empty,
// so a missing measure can't be mistaken for 0.
template <typename Pick> QString StatText(const std::optional<SampleStats>& stats, Pick pick) {
    return stats ? ShortestNumber(pick(*stats)) : QString();
}

} // namespace

// Quotes inside are doubled before the outer pair is added; the other way round the outer pair
// would be doubled too. The field a"b becomes "a""b", and a text without any of the four
// characters is returned unchanged.
QString CsvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') &&
        !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

namespace {

// "true", "false" once the archive was removed, empty for a row without one.
QString ArchiveKeptText(const RowResult& result) {
    if (result.archivePath.isEmpty())
        return QString();
    return result.archiveRemoved ? QStringLiteral("false") : QStringLiteral("true");
}

// Columns are matched by position alone: the 22 names in the header and the 22 values of a row
// must stay in the same order. A column added to one list has to be added to the other at the same
// place, or the later values end up under wrong names.
QByteArray CsvOf(const RunRecord& record) {
    const QStringList header{
        QStringLiteral("ext"),
        QStringLiteral("parameters"),
        QStringLiteral("command"),
        QStringLiteral("status"),
        QStringLiteral("size_bytes"),
        QStringLiteral("ratio"),
        QStringLiteral("wall_s_median"),
        QStringLiteral("wall_s_stddev"),
        QStringLiteral("cpu_s_median"),
        QStringLiteral("parallelism"),
        QStringLiteral("peak_rss_bytes_median"),
        QStringLiteral("samples"),
        QStringLiteral("verification"),
        QStringLiteral("extract_s"),
        QStringLiteral("unpack_status"),
        QStringLiteral("unpack_s_median"),
        QStringLiteral("unpack_cpu_s_median"),
        QStringLiteral("unpack_peak_rss_bytes_median"),
        QStringLiteral("unpack_verification"),
        QStringLiteral("archive_path"),
        QStringLiteral("detail"),
        QStringLiteral("archive_kept"),
    };
    const auto median = [](const SampleStats& s) { return s.median; };
    // The header is joined without CsvField because its fixed names hold no character that needs
    // quoting. A record without rows still gives this line.
    QStringList lines{header.join(u',')};
    for (const RecordRow& row : record.rows) {
        const RowResult& result = row.result;
        const MainFigures figures = FiguresOf(result, record.input.bytes);
        // Empty statistics stand in when the row has no extraction or it failed, so its time, CPU
        // and memory fields stay blank. The status and verification fields are still filled after
        // a failure and show why.
        const RowStats unpack = result.unpack && !result.unpack->failed()
                                    ? StatsOf(result.unpack->samples)
                                    : RowStats();
        const QStringList fields{
            result.ext,
            ParametersText(result.parameters),
            result.commandLine,
            StatusName(result.status),
            result.sizeBytes >= 0 ? QString::number(result.sizeBytes) : QString(),
            figures.ratio ? ShortestNumber(*figures.ratio) : QString(),
            StatText(figures.stats.wallSeconds, median),
            StatText(figures.stats.wallSeconds, [](const SampleStats& s) { return s.stddev; }),
            StatText(figures.stats.cpuSeconds, median),
            figures.measures.parallelism ? ShortestNumber(*figures.measures.parallelism)
                                         : QString(),
            StatText(figures.stats.peakBytes, median),
            QString::number(figures.samples),
            VerificationName(result.verification.result),
            figures.measures.extractSeconds ? ShortestNumber(*figures.measures.extractSeconds)
                                            : QString(),
            result.unpack ? UnpackStatusName(result.unpack->status) : QString(),
            StatText(unpack.wallSeconds, median),
            StatText(unpack.cpuSeconds, median),
            StatText(unpack.peakBytes, median),
            result.unpack ? VerificationName(result.unpack->verification.result) : QString(),
            result.archivePath,
            result.detail,
            ArchiveKeptText(result),
        };
        // Quoting is done field by field before joining; afterwards a comma within a command could
        // not be told from a separator.
        QStringList quoted;
        for (const QString& field : fields)
            quoted << CsvField(field);
        lines << quoted.join(u',');
    }
    // The last line gets its line end too. Line ends within a field are not changed, as CsvField
    // has put that field in quotes.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// ----- Markdown

} // namespace

// The order of the replacements matters, as explained at the steps below.
QString MarkdownCell(const QString& text) {
    QString cell = text;
    // Backslashes go first. After the pipes, this step would also double the backslash just put
    // before a pipe: a|b would end as a\\|b, and the pipe would split the cell again.
    cell.replace(u'\\', QStringLiteral("\\\\"));
    cell.replace(u'|', QStringLiteral("\\|"));
    // The pair goes before its single characters; otherwise one CR LF would become two <br>.
    cell.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    cell.replace(u'\n', QStringLiteral("<br>"));
    cell.replace(u'\r', QStringLiteral("<br>"));
    return cell;
}

namespace {

// The facts become a list, and the rows a table whose heading comes from FigureColumns and whose
// cells come from FigureCells. The two have to agree in order and number for the cells to stand
// under their titles.
QByteArray MarkdownOf(const RunRecord& record) {
    QStringList lines{QStringLiteral("# ") + Texts::tr("Kalvento の結果"), QString()};
    for (const RecordFact& fact : RecordFacts(record))
        lines << QStringLiteral("- %1: %2").arg(fact.label, MarkdownCell(fact.text));
    QStringList titles;
    QStringList alignments;
    for (const FigureColumn& column : FigureColumns()) {
        titles << column.title;
        // The colon on the right aligns a column of numbers to the right.
        alignments << (column.number ? QStringLiteral("--:") : QStringLiteral("---"));
    }
    // The empty line ends the list of facts, so the table is not read as part of its last item.
    lines << QString()
          << QStringLiteral("| ") + titles.join(QStringLiteral(" | ")) + QStringLiteral(" |")
          << u'|' + alignments.join(u'|') + u'|';
    for (const RecordRow& row : record.rows) {
        QStringList escaped;
        for (const FigureCell& cell : FigureCells(row.result, record.input.bytes))
            escaped << MarkdownCell(cell.text);
        lines << QStringLiteral("| ") + escaped.join(QStringLiteral(" | ")) + QStringLiteral(" |");
    }
    return (lines.join(u'\n') + u'\n').toUtf8();
}

} // namespace

// Only the part after the last dot counts: "run.csv.json" is Json. A path without an extension, or
// with another one, gives an empty result.
std::optional<ExportFormat> ExportFormatOfPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return ExportFormat::Csv;
    if (suffix == QLatin1String("json"))
        return ExportFormat::Json;
    if (suffix == QLatin1String("md") || suffix == QLatin1String("markdown"))
        return ExportFormat::Markdown;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return ExportFormat::Html;
    return std::nullopt;
}

// Takes the full names only: "md" and "htm" are extensions for ExportFormatOfPath and give an
// empty result here.
std::optional<ExportFormat> ExportFormatOfName(const QString& name) {
    const QString lower = name.toLower();
    if (lower == QLatin1String("csv"))
        return ExportFormat::Csv;
    if (lower == QLatin1String("json"))
        return ExportFormat::Json;
    if (lower == QLatin1String("markdown"))
        return ExportFormat::Markdown;
    if (lower == QLatin1String("html"))
        return ExportFormat::Html;
    return std::nullopt;
}

// Json leaves the switch and is written by the last line, which also serves a value outside the
// enum, so some record is returned in any case.
QByteArray ExportRecord(const RunRecord& record, ExportFormat format) {
    switch (format) {
    case ExportFormat::Csv:
        return CsvOf(record);
    case ExportFormat::Json:
        break;
    case ExportFormat::Markdown:
        return MarkdownOf(record);
    case ExportFormat::Html:
        return RunReportHtml(record);
    }
    return JsonOf(record);
}

// Looks through the table from the start; a status without an entry gives an empty text, which the
// exports would write as it is.
QString StatusName(RowResult::Status status) {
    for (const auto& [known, name] : kStatusNames)
        if (known == status)
            return QLatin1String(name);
    return QString();
}

// Letter case counts, unlike in ExportFormatOfName: "ok" is found, "OK" is not. The other lookups
// by table name below compare in the same way.
std::optional<RowResult::Status> StatusOfName(const QString& name) {
    for (const auto& [status, known] : kStatusNames)
        if (name == QLatin1String(known))
            return status;
    return std::nullopt;
}

// The empty text for NotChecked is a normal result here, so callers that need null have to test
// for it first, as VerificationJson does.
QString VerificationName(Verification::Result result) {
    for (const auto& [known, name] : kVerificationNames)
        if (known == result)
            return QLatin1String(name);
    return QString();
}

// No name leads to NotChecked, so a caller has to handle the null of an unchecked row before it
// asks here.
std::optional<Verification::Result> VerificationOfName(const QString& name) {
    for (const auto& [result, known] : kVerificationNames)
        if (name == QLatin1String(known))
            return result;
    return std::nullopt;
}

// Takes a status, not a whole result, so callers deal with a row without an extraction themselves:
// UnpackJson writes null and CsvOf an empty field.
QString UnpackStatusName(UnpackResult::Status status) {
    for (const auto& [known, name] : kUnpackNames)
        if (known == status)
            return QLatin1String(name);
    return QString();
}

// An empty result means the name is unknown, which differs from a failed extraction: failures have
// names of their own.
std::optional<UnpackResult::Status> UnpackStatusOfName(const QString& name) {
    for (const auto& [status, known] : kUnpackNames)
        if (name == QLatin1String(known))
            return status;
    return std::nullopt;
}

QString DifferenceKindName(Verification::Kind kind) {
    for (const auto& [known, name] : kKindNames)
        if (known == kind)
            return QLatin1String(name);
    return QString();
}

// Undoes DifferenceKindName for the names in kKindNames; other text gives an empty result, not a
// default kind.
std::optional<Verification::Kind> DifferenceKindOfName(const QString& name) {
    for (const auto& [kind, known] : kKindNames)
        if (name == QLatin1String(known))
            return kind;
    return std::nullopt;
}

QString CacheName(CacheState cache) {
    for (const auto& [known, name] : kCacheNames)
        if (known == cache)
            return QLatin1String(name);
    return QString();
}

// "as_is" has to be spelled out: an empty or unknown name gives no state instead of falling back
// to AsItIs.
std::optional<CacheState> CacheOfName(const QString& name) {
    for (const auto& [cache, known] : kCacheNames)
        if (name == QLatin1String(known))
            return cache;
    return std::nullopt;
}
