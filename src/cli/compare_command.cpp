// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compare_command.h"

#include "cli/cli_output.h"
#include "cli/cli_texts.h"
#include "cli/comparison_input.h"
#include "cli/history_option.h"
#include "cli/run_command_line.h"

#include "report/comparison_export.h"
#include "report/run_comparison.h"

#include "platform/posix_helpers.h"
#include "platform/program_folder.h"

#include <QCommandLineParser>

namespace {

// Carries out the compare subcommand: the words after it are checked and decoded, Parse turns them
// into CompareOptions, both runs are loaded and compared, and the result goes to stdout as text or
// in an export format. Each stage needs the one before it, and a refusal ends the command through
// Refuse, with a line on stderr and kExitBadUsage. Parse and the two loads share one error string,
// which is read only after one of them came back empty.
const QString kThreshold = QStringLiteral("threshold");
const QString kFormat = QStringLiteral("format");
const QString kText = QStringLiteral("text");
const QString kHistoryDb = QStringLiteral("history-db");

struct CompareOptions {
    QString before;
    QString after;
    double threshold = kDefaultComparisonThreshold;
    std::optional<ExportFormat> format; // empty: the text
    HistoryLocation history;            // where run numbers are looked up
};

void DescribeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(CliTexts::tr(
        "Compares two runs, each a run number of the history (as kalvento-cli history lists\n"
        "them) or results saved as JSON (a file named by digits alone is given as ./12), row by\n"
        "row: rows are matched by their table cells and sweep values, and wall time, CPU time\n"
        "and the extraction are compared as after / before with a 95% interval over their runs\n"
        "(Hodges-Lehmann estimate, Mann-Whitney interval). Exit status: 0 when no row got slower\n"
        "beyond the threshold and the noise, 1 when one did, 2 for bad usage or an input that\n"
        "cannot be read."));
    parser.addPositionalArgument(
        QStringLiteral("BEFORE"),
        CliTexts::tr("The earlier run: a run number of the history, or a results file saved as "
                     "JSON."));
    parser.addPositionalArgument(QStringLiteral("AFTER"), CliTexts::tr("The later run."));
    parser.addOptions({
        {kThreshold,
         CliTexts::tr("Changes within this much count as none: a percentage (5%) or a "
                      "fraction (0.05), from 0 up to 100% (default 5%)."),
         QStringLiteral("THRESHOLD"), QStringLiteral("5%")},
        {kFormat, CliTexts::tr("The result's format: text (default), csv, json, markdown or html."),
         QStringLiteral("FORMAT"), kText},
        {kHistoryDb,
         CliTexts::tr("The history run numbers are looked up in: an SQLite file, or a "
                      "PostgreSQL database as\npostgresql://user@host:port/database (the "
                      "password from PGPASSWORD or ~/.pgpass)."),
         QStringLiteral("PATH|URL")},
    });
    parser.addHelpOption();
}

// The usage line of the subcommand, and the parser's options and arguments after it.
QString HelpText(const QCommandLineParser& parser) {
    // Qt's help opens with a usage line that does not know the subcommand, so the text up to the
    // first line break is replaced. Without a line break indexOf gives -1, and mid(0) keeps the
    // whole text.
    const QString parsers = parser.helpText();
    return CliTexts::tr("Usage: kalvento-cli compare BEFORE AFTER [--threshold 5%] "
                        "[--format text|csv|json|markdown|html] [--history-db PATH|URL]\n") +
           parsers.mid(parsers.indexOf(u'\n') + 1);
}

// Empty when the command line is refused, with the reason in *error; help asked for: *help.
std::optional<CompareOptions> Parse(QCommandLineParser& parser, const QStringList& arguments,
                                    bool* help, QString* error) {
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Comes before the count of runs, so that --help works alone. *error stays empty here, so the
    // caller has to look at *help before it takes an empty result for a refusal.
    if (parser.isSet(QStringLiteral("help"))) {
        *help = true;
        return std::nullopt;
    }
    CompareOptions options;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        *error = CliTexts::tr("compare wants two runs, not %1: kalvento-cli compare BEFORE "
                              "AFTER (see compare --help).")
                     .arg(files.size());
        return std::nullopt;
    }
    options.before = files[0];
    options.after = files[1];
    // Without --threshold this reads the option's default, "5%", so a given value and the default
    // go through the same conversion.
    const std::optional<double> threshold = ThresholdOfText(parser.value(kThreshold));
    if (!threshold) {
        *error = CliTexts::tr("--threshold wants a percentage from 0% up to 100% (5%) or a "
                              "fraction from 0 up to 1 (0.05), not '%1'.")
                     .arg(parser.value(kThreshold));
        // A bare 5 would mean 500%, which is out of range; the hint is added only when no % was
        // written, as that is the likely slip.
        if (!parser.value(kThreshold).contains(u'%'))
            *error += CliTexts::tr(" A number without % is a fraction: 5% is 0.05.");
        return std::nullopt;
    }
    options.threshold = *threshold;
    // Settled even when both inputs turn out to be files, so a --history-db that is refused ends
    // the command in any case.
    const std::optional<HistoryLocation> history =
        HistoryOfOption(parser.isSet(kHistoryDb), parser.value(kHistoryDb),
                        platform::ProgramFolder::OfThisProgram(), error);
    if (!history)
        return std::nullopt;
    options.history = *history;
    const QString format = parser.value(kFormat);
    if (format.compare(kText, Qt::CaseInsensitive) != 0) {
        options.format = ComparisonFormatOfName(format);
        if (!options.format) {
            *error = CliTexts::tr("Unknown format '%1': use text, csv, json, markdown or html.")
                         .arg(format);
            return std::nullopt;
        }
    }
    return options;
}

int Refuse(const QString& message) {
    Say(message);
    return kExitBadUsage;
}

} // namespace

// argv[1] is the subcommand itself, so its own words start at 2. argv[0] is read without a test
// and has to be there.
int RunCompareCommand(int argc, char** argv) {
    // The program's name, then the words after "compare".
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 2; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        // Tested before decoding, since a QString made from other bytes would no longer name the
        // same file. The refusal decodes them only to show them.
        if (!platform::IsNativeUtf8(bytes))
            return Refuse(CliTexts::tr("'%1' is not valid UTF-8: give the file another name.")
                              .arg(QString::fromLocal8Bit(bytes)));
        arguments << QString::fromUtf8(bytes);
    }
    QCommandLineParser parser;
    DescribeOptions(parser);
    bool help = false;
    QString error;
    const std::optional<CompareOptions> options = Parse(parser, arguments, &help, &error);
    // Help that was asked for is a result, not an error: it goes to stdout and ends with the same
    // status as a comparison with nothing slower.
    if (help) {
        WriteTo(stdout, HelpText(parser).toUtf8());
        return kExitNothingSlower;
    }
    if (!options)
        return Refuse(error);
    // Loaded first, so when neither run can be read the message is about BEFORE.
    const std::optional<RunRecord> before =
        LoadRunForComparison(options->before, options->history, &error);
    if (!before)
        return Refuse(error);
    const std::optional<RunRecord> after =
        LoadRunForComparison(options->after, options->history, &error);
    if (!after)
        return Refuse(error);

    const RunComparison comparison = CompareRuns(*before, *after, options->threshold);
    const QByteArray result = options->format ? ExportComparison(comparison, *options->format)
                                              : ComparisonText(comparison).toUtf8();
    // A result that did not get out whole ends as a refusal even when a row got slower, so the two
    // comparison statuses also tell a script that the output is complete.
    if (!WriteTo(stdout, result))
        return Refuse(CliTexts::tr("Cannot write to standard output."));
    return comparison.AnySlower() ? kExitSlower : kExitNothingSlower;
}
