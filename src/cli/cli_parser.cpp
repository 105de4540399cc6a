// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_parser.h"

#include "cli/cli_texts.h"
#include "cli/history_option.h"
#include "cli/option_suggestion.h"

#include "platform/file_ops.h"

#include "platform/posix_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <array>
#include <climits>
#include <unistd.h>

namespace {

// Turns the command line into CliOptions in two stages: QCommandLineParser splits the words by the
// options the constructor registers, then Parse runs a chain of checks that test the values and
// copy them into m_options. The chain stops at the first refusal, and Fail keeps its reason as the
// one message for the caller. The order counts: CheckFolder needs the list flag that CheckModes
// sets, and CheckExports needs the format from CheckModes and the output path from CheckPaths. The
// folder, table and output paths come out absolute, taken from the current folder when relative.
const QString kTable = QStringLiteral("table");
const QString kOnly = QStringLiteral("only");
const QString kList = QStringLiteral("list");
const QString kRuns = QStringLiteral("runs");
const QString kWarmup = QStringLiteral("warmup");
const QString kNoInterleave = QStringLiteral("no-interleave");
const QString kCold = QStringLiteral("cold");
const QString kWarm = QStringLiteral("warm");
const QString kNoVerify = QStringLiteral("no-verify");
const QString kClean = QStringLiteral("clean");
const QString kTimeout = QStringLiteral("timeout");
const QString kFormat = QStringLiteral("format");
const QString kOutput = QStringLiteral("output");
const QString kQuiet = QStringLiteral("quiet");
const QString kSweep = QStringLiteral("sweep");
const QString kText = QStringLiteral("text");
const QString kNoHistory = QStringLiteral("no-history");
const QString kHistoryDb = QStringLiteral("history-db");

// --export-FORMAT FILE, in the order they are written.
constexpr std::array<std::pair<ExportFormat, const char*>, 4> kExports{{
    {ExportFormat::Json, "export-json"},
    {ExportFormat::Csv, "export-csv"},
    {ExportFormat::Markdown, "export-markdown"},
    {ExportFormat::Html, "export-html"},
}};

// The run counts its time limit in int milliseconds.
constexpr int kMaxTimeoutSeconds = INT_MAX / 1000;

// A whole number from min to max, written in decimal digits only.
std::optional<int> WholeNumber(const QString& text, int min, int max = INT_MAX) {
    // toInt alone would also take a sign or white space around the digits, as in "+3" or " 3";
    // this loop refuses both.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    // An empty text passes the loop and is refused here, since toInt fails on it; so does a number
    // past INT_MAX, such as 2147483648.
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// Taken from the current folder unless it starts with "/". Qt's path functions take a name that
// starts with ':' for one of its resources; on the command line it is a name like any other.
bool IsRelative(const QString& given) {
    return !given.startsWith(u'/');
}

QString AbsolutePath(const QString& given) {
    // Given "../data/" in /home/me, the result is /home/data. cleanPath works on the text alone
    // and follows no symbolic link. Putting the current folder in front also keeps a leading ':'
    // away from Qt.
    return QDir::cleanPath(IsRelative(given) ? QDir::currentPath() + u'/' + given : given);
}

// The current folder's path, when its bytes pass through a QString unchanged.
bool CurrentFolderIsUtf8() {
    // The raw bytes are tested, not QDir::currentPath(): once decoded into a QString, bytes that
    // are not UTF-8 may already be replaced and the path would name another folder.
    const QByteArray bytes = platform::CurrentFolderBytes();
    return !bytes.isEmpty() && platform::IsNativeUtf8(bytes);
}

} // namespace

// The texts are translated as they are registered, so a translator has to be installed before a
// CliParser is built for the help to use it.
CliParser::CliParser() {
    m_parser.setApplicationDescription(CliTexts::tr(
        "Runs the selected rows of Kalvento's command table against FOLDER, as the window does,\n"
        "and prints what each archiver made and how long it took, and stores the run in the\n"
        "history. The runs stored: kalvento-cli history|show|delete|import (see\n"
        "kalvento-cli history --help).\n"
        "kalvento-cli compare BEFORE AFTER compares two runs (see compare --help)."));
    m_parser.addPositionalArgument(QStringLiteral("FOLDER"),
                                   CliTexts::tr("The folder to archive (none with --list)."));
    const QList<QCommandLineOption> options{
        {kTable,
         CliTexts::tr(
             "The command table (default: KalventoCommandLines.csv beside the program, or in\n"
             "~/.config/kalvento/ when the program is installed)."),
         QStringLiteral("FILE")},
        {kOnly,
         CliTexts::tr("Run only the selected rows of these formats (ext cells), comma separated."),
         QStringLiteral("EXT[,EXT...]")},
        {kList,
         CliTexts::tr("List every row of the table, whether it is selected and whether its "
                      "program (or library) is found; run nothing. FOLDER may be left out.")},
        {kRuns,
         CliTexts::tr("Counted runs of each row, %1 to %2 (default 1). A row's first run that "
                      "fails, warm-ups included, ends its runs.")
             .arg(MeasurePlan::kMinRepeats)
             .arg(MeasurePlan::kMaxRepeats),
         QStringLiteral("N")},
        {kWarmup,
         CliTexts::tr("Runs of each row before the counted ones, %1 to %2 (default 0).")
             .arg(MeasurePlan::kMinWarmup)
             .arg(MeasurePlan::kMaxWarmup),
         QStringLiteral("N")},
        {kNoInterleave, CliTexts::tr("Run each row's runs back to back instead of taking turns.")},
        {kCold, CliTexts::tr("Drop the folder's files from the page cache before every run.")},
        {kWarm, CliTexts::tr("Read the folder's files into the page cache before the first run.")},
        {kNoVerify, CliTexts::tr("Do not read each archive back to compare it with the folder (by "
                                 "default every archive is checked after its row).")},
        {kClean,
         CliTexts::tr("Remove each archive once its row is measured and checked (default: "
                      "keep them). The archive of a failed row, or one that its check or its "
                      "own extraction found wrong, is kept.")},
        {kTimeout,
         CliTexts::tr("End an archiver that runs longer than this (default %1 seconds).")
             .arg(platform::kArchiverWaitLimitMs / 1000),
         QStringLiteral("SECONDS")},
        {kFormat, CliTexts::tr("The result's format: text (default), csv, json, markdown or html."),
         QStringLiteral("FORMAT"), kText},
        {kOutput,
         CliTexts::tr("Write the result to FILE (replaced at once; a device or a FIFO is "
                      "written into) instead of stdout; - is stdout."),
         QStringLiteral("FILE")},
        {kSweep,
         CliTexts::tr("Give the parameter NAME these values (as a sweep cell writes them:\n"
                      "1..19, 1..19..2, 1 3 5, max) in every selected row whose cells hold\n"
                      "{NAME}, in place of the row's own (repeatable)."),
         QStringLiteral("NAME=VALUES")},
        {kQuiet,
         CliTexts::tr(
             "No progress and no table: only the csv, json, markdown or html result and the "
             "exports.")},
        {kNoHistory,
         CliTexts::tr("Do not store the run in the history (by default every finished run "
                      "is stored, see kalvento-cli history --help).")},
        {kHistoryDb,
         CliTexts::tr("Store the run in this history: an SQLite file, or a PostgreSQL "
                      "database as\npostgresql://user@host:port/database (the password from "
                      "PGPASSWORD or ~/.pgpass)."),
         QStringLiteral("PATH|URL")},
    };
    QList<QCommandLineOption> all = options;
    // mid(7) drops the seven characters of "export-", so that the help of export-json speaks of
    // "json".
    for (const auto& [format, name] : kExports)
        all << QCommandLineOption(
            QLatin1String(name),
            CliTexts::tr("Also write the result as %1 to FILE (replaced at once, as --output "
                         "is; - is stdout), in any combination with the other --export "
                         "options.")
                .arg(QLatin1String(name).mid(7)),
            QStringLiteral("FILE"));
    m_parser.addOptions(all);
    // Both calls return the option they add, which lets help and version be suggested too.
    // One-letter names such as h and v are left out below, as Suggestion offers names with two
    // dashes.
    all << m_parser.addHelpOption() << m_parser.addVersionOption();
    for (const QCommandLineOption& option : all)
        for (const QString& name : option.names())
            if (name.size() > 1)
                m_longNames << name;
}

// Returning false lets a check refuse in one statement, with the reason kept for errorString().
bool CliParser::Fail(const QString& reason) {
    m_errorString = reason;
    return false;
}

// Each call starts from fresh options and no error. After BadUsage the options may hold the values
// of the checks that passed before the refusal, so they count only after Run.
CliParser::Outcome CliParser::Parse(const QStringList& arguments) {
    m_options = CliOptions();
    m_errorString.clear();
    // parse() only reports an error, where process() would print it and end the program itself. An
    // unknown option is refused here even beside --help.
    if (!m_parser.parse(arguments)) {
        Fail(m_parser.errorText() + Suggestion());
        return Outcome::BadUsage;
    }
    // Asked before the checks, so that --help works without a folder and beside a wrong value such
    // as --runs 0. With both given, help wins over version.
    if (m_parser.isSet(QStringLiteral("help")))
        return Outcome::Help;
    if (m_parser.isSet(QStringLiteral("version")))
        return Outcome::Version;
    const bool ok = CheckNumbers() && CheckModes() && CheckSweeps() && CheckFolder() &&
                    CheckPaths() && CheckExports() && CheckHistory();
    return ok ? Outcome::Run : Outcome::BadUsage;
}

// For one mistyped long option, the option it most likely meant.
QString CliParser::Suggestion() const {
    const QStringList unknown = m_parser.unknownOptionNames();
    // With several unknown options there is no single one to guess for, and one letter is too
    // little to go by. Qt reads -abc as the letters a, b and c, so a long name after one dash
    // mostly ends here.
    if (unknown.size() != 1 || unknown.first().size() < 2)
        return QString();
    const QString meant = SuggestedOption(unknown.first(), m_longNames);
    return meant.isEmpty() ? QString() : CliTexts::tr(" Did you mean --%1?").arg(meant);
}

// An option that is not given leaves the default of CliOptions in place. One given twice counts
// with its last value, which is what value() returns: --runs 3 --runs 5 means 5.
bool CliParser::CheckNumbers() {
    if (m_parser.isSet(kRuns)) {
        const std::optional<int> runs =
            WholeNumber(m_parser.value(kRuns), MeasurePlan::kMinRepeats, MeasurePlan::kMaxRepeats);
        // The given text is filled in after the limits, so that a "%1" typed by the user is not
        // taken for a placeholder by a later arg().
        if (!runs)
            return Fail(CliTexts::tr("--runs wants a whole number from %1 to %2, not '%3'.")
                            .arg(MeasurePlan::kMinRepeats)
                            .arg(MeasurePlan::kMaxRepeats)
                            .arg(m_parser.value(kRuns)));
        m_options.plan.repeats = *runs;
    }
    if (m_parser.isSet(kWarmup)) {
        const std::optional<int> warmup =
            WholeNumber(m_parser.value(kWarmup), MeasurePlan::kMinWarmup, MeasurePlan::kMaxWarmup);
        if (!warmup)
            return Fail(CliTexts::tr("--warmup wants a whole number from %1 to %2, not '%3'.")
                            .arg(MeasurePlan::kMinWarmup)
                            .arg(MeasurePlan::kMaxWarmup)
                            .arg(m_parser.value(kWarmup)));
        m_options.plan.warmup = *warmup;
    }
    if (m_parser.isSet(kTimeout)) {
        const std::optional<int> seconds =
            WholeNumber(m_parser.value(kTimeout), 1, kMaxTimeoutSeconds);
        if (!seconds)
            return Fail(CliTexts::tr("--timeout wants whole seconds from 1 to %1, not '%2'.")
                            .arg(kMaxTimeoutSeconds)
                            .arg(m_parser.value(kTimeout)));
        // Cannot overflow: the upper bound is 2147483647 / 1000 = 2147483 seconds, and 2147483 *
        // 1000 = 2147483000 still fits an int.
        m_options.waitLimitMs = *seconds * 1000;
    }
    return true;
}

bool CliParser::CheckModes() {
    if (m_parser.isSet(kCold) && m_parser.isSet(kWarm))
        return Fail(CliTexts::tr("--cold and --warm cannot be used together."));
    // The two options exclude each other by now, so the order of the tests does not matter; with
    // neither, the page cache is left alone.
    m_options.plan.cache = m_parser.isSet(kCold)   ? CacheState::Cold
                           : m_parser.isSet(kWarm) ? CacheState::Warm
                                                   : CacheState::AsItIs;
    m_options.plan.interleave = !m_parser.isSet(kNoInterleave);
    m_options.verify = !m_parser.isSet(kNoVerify);
    m_options.removeArchives = m_parser.isSet(kClean);
    m_options.list = m_parser.isSet(kList);
    m_options.quiet = m_parser.isSet(kQuiet);

    const QString format = m_parser.value(kFormat);
    // An unset --format reads as its default, text, and leaves m_options.format empty.
    // CheckExports relies on that to tell the text table from an exported result.
    if (format.compare(kText, Qt::CaseInsensitive) != 0) {
        m_options.format = ExportFormatOfName(format);
        if (!m_options.format)
            return Fail(CliTexts::tr("Unknown format '%1': use text, csv, json, markdown or html.")
                            .arg(format));
    }
    // The option may be repeated, and its values are joined: --only "zip, 7z," --only zip gives
    // zip and 7z. Empty pieces and repeats are dropped; the comparison minds case, so zip and ZIP
    // both stay.
    for (const QString& value : m_parser.values(kOnly)) {
        for (const QString& ext : value.split(u','))
            if (!ext.trimmed().isEmpty() && !m_options.only.contains(ext.trimmed()))
                m_options.only << ext.trimmed();
    }
    // Values of commas and blanks alone would leave the list as empty as if --only had not been
    // given, so they are refused.
    if (m_parser.isSet(kOnly) && m_options.only.isEmpty())
        return Fail(CliTexts::tr("--only wants at least one format."));
    return true;
}

bool CliParser::CheckSweeps() {
    for (const QString& given : m_parser.values(kSweep)) {
        const Sweep sweep = ParseSweep(given, OnlineCpus());
        if (!sweep.ok())
            return Fail(CliTexts::tr("--sweep %1: %2").arg(given, sweep.error));
        // One value may parse into no parameter or into several. Taking exactly one keeps each
        // --sweep to a single name, which the test for repeats below depends on.
        if (sweep.parameters.size() != 1)
            return Fail(CliTexts::tr("--sweep wants one NAME=VALUES, not '%1'.").arg(given));
        const SweepParameter& parameter = sweep.parameters.first();
        // A second set of values for the same name is refused rather than merged or put in place
        // of the first.
        for (const SweepParameter& known : m_options.sweeps)
            if (known.name == parameter.name)
                return Fail(CliTexts::tr("--sweep %1 is given twice.").arg(parameter.name));
        m_options.sweeps << parameter;
    }
    return true;
}

bool CliParser::CheckFolder() {
    // Only a missing folder is excused by --list; one that is given goes through all the tests
    // below.
    const QStringList positional = m_parser.positionalArguments();
    // A listing runs nothing: the folder only fills in the placeholders of the programs' names.
    if (positional.isEmpty() && m_options.list)
        return true;
    if (positional.isEmpty())
        return Fail(CliTexts::tr("No folder given: kalvento-cli FOLDER [options] (see --help)."));
    if (positional.size() > 1)
        return Fail(CliTexts::tr("One folder only, not %1: '%2'.")
                        .arg(positional.size())
                        .arg(positional.join(QStringLiteral("', '"))));
    const QString given = positional.first();
    // Must come before AbsolutePath, which would turn an empty name into the current folder.
    if (given.isEmpty())
        return Fail(CliTexts::tr("The folder's name is empty."));
    // A relative name is built on the current folder's path, so that path has to survive decoding.
    // A name from "/" does not depend on it and is accepted from such a folder.
    if (IsRelative(given) && !CurrentFolderIsUtf8())
        return Fail(
            CliTexts::tr("The current folder's path is not valid UTF-8: give FOLDER from /."));
    const QString path = AbsolutePath(given);
    const QFileInfo info(path);
    if (!info.exists())
        return Fail(CliTexts::tr("No such folder: %1").arg(given));
    if (!info.isDir())
        return Fail(CliTexts::tr("Not a folder: %1").arg(given));
    // Tested on the absolute path, as the root can be reached by a relative name: "../.." given in
    // /home/me becomes "/".
    if (platform::IsRootFolder(path))
        return Fail(CliTexts::tr("The root folder cannot be archived."));
    // Listing a folder needs read permission, and reaching the files in it needs search
    // permission, hence both flags. Only the folder itself is tested, not what lies below it.
    if (access(platform::NativeBytes(path).constData(), R_OK | X_OK) != 0)
        return Fail(CliTexts::tr("The folder cannot be read: %1").arg(given));
    m_options.folderPath = path;
    return true;
}

bool CliParser::CheckPaths() {
    // "-" is standard output, as if no --output were given.
    const auto toFile = [this](const QString& option) {
        return m_parser.isSet(option) && m_parser.value(option) != QLatin1String("-");
    };
    // Gathers whether a relative path is used by any of the options, so that one test of the
    // current folder covers them all. A history given with "://" is a URL and needs no folder; "-"
    // is no path either.
    bool relativeUsed = (m_parser.isSet(kTable) && IsRelative(m_parser.value(kTable))) ||
                        (toFile(kOutput) && IsRelative(m_parser.value(kOutput))) ||
                        (m_parser.isSet(kHistoryDb) && IsRelative(m_parser.value(kHistoryDb)) &&
                         !m_parser.value(kHistoryDb).contains(QStringLiteral("://")));
    for (const auto& [format, name] : kExports)
        relativeUsed = relativeUsed || (toFile(QLatin1String(name)) &&
                                        IsRelative(m_parser.value(QLatin1String(name))));
    if (relativeUsed && !CurrentFolderIsUtf8())
        return Fail(
            CliTexts::tr("The current folder's path is not valid UTF-8: give paths from /."));

    if (m_parser.isSet(kTable)) {
        // An empty name would otherwise become the path of the current folder.
        if (m_parser.value(kTable).isEmpty())
            return Fail(CliTexts::tr("--table wants a file."));
        m_options.tablePath = AbsolutePath(m_parser.value(kTable));
    }
    // Without --output, or with "-", outputPath stays empty, and CheckExports reads an empty path
    // as standard output.
    return !toFile(kOutput) || CheckOutputFile(kOutput, m_options.outputPath);
}

bool CliParser::CheckOutputFile(const QString& option, QString& path) {
    const QString given = m_parser.value(option);
    if (given.isEmpty())
        return Fail(CliTexts::tr("--%1 wants a file.").arg(option));
    // Set before the tests, so path holds a refused name when false is returned and must not be
    // used then.
    path = AbsolutePath(given);
    const QFileInfo info(path);
    if (info.isDir())
        return Fail(CliTexts::tr("--%1 names a folder: %2").arg(option, given));
    // The file itself may be missing, but not the folder around it: for /tmp/out/r.csv, /tmp/out
    // must be there.
    if (!info.dir().exists())
        return Fail(CliTexts::tr("--%1: no such folder: %2").arg(option, info.dir().path()));
    return true;
}

// Each file written once, and stdout carrying one result at most: two would run into each other.
bool CliParser::CheckExports() {
    QStringList toStdout;
    // Counts a --format other than text that has no file of its own. With --format csv
    // --export-json - the list holds two entries and is refused at the end.
    if (m_options.format && m_options.outputPath.isEmpty())
        toStdout << QStringLiteral("--format %1").arg(m_parser.value(kFormat));
    // The keys are cleaned absolute paths, so r.csv and ./r.csv count as the same file.
    QHash<QString, QString> written; // path -> the option that names it
    if (!m_options.outputPath.isEmpty())
        written.insert(m_options.outputPath, QStringLiteral("--output"));
    for (const auto& [format, name] : kExports) {
        const QString option = QLatin1String(name);
        const QStringList values = m_parser.values(option);
        if (values.isEmpty())
            continue;
        // value() would quietly take the last file and drop the others, so a repeated export is
        // refused.
        if (values.size() > 1)
            return Fail(CliTexts::tr("--%1 is given more than once.").arg(option));
        // The path stays empty for standard output. Targets are added in the order of kExports,
        // whatever the order on the command line.
        ExportTarget target{format, QString()};
        if (values.first() == QLatin1String("-")) {
            toStdout << QStringLiteral("--%1 -").arg(option);
        } else {
            if (!CheckOutputFile(option, target.path))
                return false;
            if (written.contains(target.path))
                return Fail(CliTexts::tr("--%1 and %2 name the same file: %3")
                                .arg(option, written.value(target.path), target.path));
            written.insert(target.path, QStringLiteral("--") + option);
        }
        m_options.exports << target;
    }
    if (toStdout.size() > 1)
        return Fail(CliTexts::tr("Only one result can go to standard output, not %1.")
                        .arg(toStdout.join(CliTexts::tr(" and "))));
    return true;
}

bool CliParser::CheckHistory() {
    m_options.history.enabled = !m_parser.isSet(kNoHistory);
    // A given --history-db is checked even beside --no-history, so a wrong one is refused either
    // way.
    if (!m_parser.isSet(kHistoryDb))
        return true;
    QString error;
    const std::optional<HistoryLocation> location =
        ParseHistoryOption(m_parser.value(kHistoryDb), &error);
    if (!location)
        return Fail(error);
    // For SQLite the path that ParseHistoryOption worked out is kept; another kind of location
    // keeps the text as it was given.
    m_options.history.database = location->kind() == HistoryLocation::Kind::SQLite
                                     ? location->path()
                                     : m_parser.value(kHistoryDb);
    return true;
}
