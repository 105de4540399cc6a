// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run_command_line.h"

#include "cli/cli_texts.h"

#include "cli/cli_output.h"
#include "cli/cli_parser.h"
#include "cli/cli_run.h"
#include "cli/compare_command.h"
#include "cli/history_command.h"
#include "cli/history_words.h"
#include "cli/progress_line.h"
#include "cli/row_listing.h"
#include "cli/stop_signals.h"

#include "common/whole_file_writer.h"
#include "report/result_export.h"
#include "session/command_rows.h"
#include "session/run_history.h"
#include "table/csvdbs.h"

#include "platform/archiver_library.h"
#include "platform/cancel_token.h"
#include "platform/file_ops.h"
#include "platform/posix_helpers.h"
#include "platform/program_folder.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

QString StdoutFailed() {
    return CliTexts::tr("Cannot write to standard output.");
}

int Refuse(const QString& message) {
    Say(message);
    return kExitBadUsage;
}

// The bytes into the file through the one whole-file writer, or onto stdout for an empty path; a
// failure is said on stderr.
bool Deliver(const QByteArray& bytes, const QString& path) {
    if (path.isEmpty()) {
        if (WriteTo(stdout, bytes))
            return true;
        Say(StdoutFailed());
        return false;
    }
    WholeFileWriter writer;
    if (writer.Write(path, bytes))
        return true;
    Say(CliTexts::tr("Cannot write %1: %2").arg(path, writer.errorString()));
    return false;
}

QString OneLine(QString text) {
    return text.replace(u'\n', u' ').trimmed();
}

QString SelectionError(const RowSelection& selection) {
    if (selection.problem == RowSelection::Problem::FormatWithoutRow)
        return CliTexts::tr("No selected row of the table has the format '%1'.")
            .arg(selection.format);
    return CliTexts::tr("No row of the command table is selected.");
}

} // namespace

int RunCommandLine(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("kalvento-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KALVENTO_VERSION));
    // A subcommand is the first word; a folder of that name is given as ./compare.
    if (argc > 1 && std::strcmp(argv[1], "compare") == 0)
        return RunCompareCommand(argc, argv);

    // Names go to the archivers as QStrings: bytes that are not UTF-8 would not come back.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        if (i > 0 && !platform::IsNativeUtf8(bytes))
            return Refuse(CliTexts::tr("'%1' is not valid UTF-8, so it cannot be handed to the "
                                       "archivers unchanged: rename it first.")
                              .arg(QString::fromLocal8Bit(bytes)));
        arguments << QString::fromUtf8(bytes);
    }

    platform::ProgramFolder folder = platform::ProgramFolder::OfThisProgram();
    if (IsHistoryCommand(arguments))
        return RunHistoryCommand(arguments, folder);
    const QString programFolder = folder.path();
    CliParser parser;
    switch (parser.Parse(arguments)) {
    case CliParser::Outcome::Help:
        WriteTo(stdout, parser.helpText().toUtf8());
        return kExitOk;
    case CliParser::Outcome::Version:
        WriteTo(stdout,
                QStringLiteral("kalvento-cli %1\n").arg(QStringLiteral(KALVENTO_VERSION)).toUtf8());
        return kExitOk;
    case CliParser::Outcome::BadUsage:
        return Refuse(parser.errorString());
    case CliParser::Outcome::Run:
        break;
    }
    const CliOptions& options = parser.options();
    // The window's rule: an installed program's first start copies the default table.
    const bool ownTable = options.tablePath.isEmpty();
    if (ownTable && !folder.ProvideTable())
        return Refuse(OneLine(folder.errorString()));
    const QString tablePath = ownTable ? folder.TablePath() : options.tablePath;

    CSVDBS table;
    table.setFileName(tablePath);
    if (!table.LoadFile())
        return Refuse(CliTexts::tr("Cannot read the command table %1: %2")
                          .arg(tablePath, OneLine(table.errorString())));
    const QList<CommandRow> rows = ReadCommandRows(table);
    // --list may come without a folder: its placeholders are then left empty.
    const QString folderName =
        options.folderPath.isEmpty() ? QString() : platform::ListedName(options.folderPath);
    platform::ArchiverLibraries libraries(programFolder);

    if (options.list) {
        if (WriteTo(stdout, RowListing(rows, options.sweeps, options.plan, options.folderPath,
                                       folderName, programFolder, libraries)
                                .toUtf8()))
            return kExitOk;
        Say(StdoutFailed());
        return kExitRowFailed;
    }
    RowSelection selection = SelectRows(rows, options.only);
    if (selection.problem != RowSelection::Problem::None)
        return Refuse(SelectionError(selection));
    RunRequest request;
    request.folderPath = options.folderPath;
    request.rows = std::move(selection.rows);
    request.plan = options.plan;
    request.sweeps = options.sweeps;
    request.verify = options.verify;
    request.removeArchives = options.removeArchives;
    request.waitLimitMs = options.waitLimitMs;
    request.programFolder = programFolder;
    const qsizetype rowCount = request.rows.size();

    // The lines go to stdout as rows finish, unless stdout is to carry an export.
    const bool exportToStdout =
        (options.format && options.outputPath.isEmpty()) ||
        std::any_of(options.exports.begin(), options.exports.end(),
                    [](const ExportTarget& target) { return target.path.isEmpty(); });
    std::FILE* tableStream = options.quiet ? nullptr : exportToStdout ? stderr : stdout;
    ProgressLine progress(stderr, !options.quiet && isatty(STDERR_FILENO));
    platform::CancelToken cancel;
    CliRun run(std::move(request), tableStream, progress);
    // Up to the last byte written: a stop signal stops the run, and what it measured is still
    // written out.
    StopSignals stopSignals(cancel);
    run.Run(libraries, cancel);

    const QByteArray result =
        options.format ? ExportRecord(run.record(), *options.format) : run.TableText().toUtf8();
    // Each export is written whatever became of the others.
    bool written = true;
    if (!options.outputPath.isEmpty() || options.format)
        written = Deliver(result, options.outputPath);
    for (const ExportTarget& target : options.exports)
        written = Deliver(ExportRecord(run.record(), target.format), target.path) && written;
    if (tableStream == stdout && run.TableWriteFailed()) {
        written = false;
        Say(StdoutFailed());
    }
    // Once the results are out, and whatever became of them; a run the history could not take is
    // said, and changes no status.
    if (const HistoryFailure failure = StoreRun(run.record(), options.history, folder))
        Say(CliTexts::tr("The run was not stored in the history: ") + HistoryFailureWords(failure));
    if (const int signal = stopSignals.received()) {
        Say(CliTexts::tr("Stopped by SIG%1: %2 of %3 row(s) reported.")
                .arg(QLatin1String(sigabbrev_np(signal)))
                .arg(run.record().rows.size())
                .arg(rowCount));
        return kExitSignalled + signal;
    }
    return !written || run.AnyFailed() ? kExitRowFailed : kExitOk;
}
