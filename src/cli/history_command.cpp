// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/history_command.h"

#include "cli/cli_texts.h"

#include "cli/cli_output.h"
#include "cli/history_listing.h"
#include "cli/history_option.h"
#include "cli/history_words.h"
#include "cli/record_text.h"
#include "cli/run_command_line.h"
#include "common/whole_file_reader.h"
#include "history/history.h"
#include "report/result_import.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

// Carries out the commands on stored runs, from the command line to the exit status.
// RunHistoryCommand picks a function by the second word; that function sets up a CommandLine, adds
// its own options, parses, checks the values, and only then resolves the location and opens a
// History. A step that stops early says why and leaves the status in *status, which the command
// returns at once. Results leave through Written, so a failed write changes the exit status too.
const QString kList = QStringLiteral("history");
const QString kShow = QStringLiteral("show");
const QString kDelete = QStringLiteral("delete");
const QString kImport = QStringLiteral("import");

const QString kHistoryDb = QStringLiteral("history-db");
const QString kFolder = QStringLiteral("folder");
const QString kExt = QStringLiteral("ext");
const QString kFormat = QStringLiteral("format");
const QString kKeep = QStringLiteral("keep");

// Gives back the status as well, so that a caller can say the message and return in one
// expression.
int Refuse(const QString& message) {
    Say(message);
    return kExitBadUsage;
}

// Newlines become spaces before the trim, so a closing newline leaves nothing behind: "a\nb\n"
// gives "a b".
QString OneLine(QString text) {
    return text.replace(u'\n', u' ').trimmed();
}

// A number the history gave no run is bad usage; anything else, the history's own trouble.
int Failed(const HistoryFailure& failure) {
    Say(HistoryFailureWords(failure));
    return failure.kind == HistoryFailure::Kind::UnknownRun ? kExitBadUsage : kExitRowFailed;
}

// The status is success only when all the bytes reached stdout. For delete, import and --keep the
// history has already changed by then, so a failure here does not mean that nothing was done.
int Written(const QByteArray& bytes) {
    if (WriteTo(stdout, bytes))
        return kExitOk;
    Say(CliTexts::tr("Cannot write to standard output."));
    return kExitRowFailed;
}

// One command's command line: its own options, and the history's.
class CommandLine {
public:
    CommandLine(const QString& command, const QString& positional, const QString& description) {
        m_parser.setApplicationDescription(
            CliTexts::tr("The runs kalvento-cli and the window stored, one run a line:\n"
                         "  kalvento-cli history [--folder F] [--ext E] [--format F] [--keep N]\n"
                         "  kalvento-cli show ID [--format F]\n"
                         "  kalvento-cli delete ID...\n"
                         "  kalvento-cli import FILE...\n"
                         "(a folder of one of these names is run as ./history).\n\n%1")
                .arg(description));
        m_parser.addOption({kHistoryDb,
                            CliTexts::tr("The history: an SQLite file, or a PostgreSQL database "
                                         "as postgresql://user@host:port/database\n(the "
                                         "password from PGPASSWORD or ~/.pgpass)."),
                            QStringLiteral("PATH|URL")});
        // This only names the argument in the help text. The parser does not enforce how many are
        // given, so each command counts its own after parsing.
        if (!positional.isEmpty())
            m_parser.addPositionalArgument(positional, QString());
        m_parser.addHelpOption();
        m_command = command;
    }

    // Commands add their options through this reference before they call Parse; an option added
    // later would be refused as unknown.
    QCommandLineParser& parser() { return m_parser; }

    // False, with the message said, when the command line is refused; help shown counts too.
    bool Parse(const QStringList& arguments, int* status) {
        // The command's name stands where the program's would.
        if (!m_parser.parse(arguments.mid(1))) {
            *status = Refuse(m_parser.errorText());
            return false;
        }
        // Parse uses the parser's parse(), which neither prints nor exits, so help is handled
        // here. Returning false makes the command stop, with the status of the write: 0 when the
        // help was printed.
        if (m_parser.isSet(QStringLiteral("help"))) {
            // The first line names the program by its path; the command follows its name.
            QString help = m_parser.helpText();
            // Everything before " [options]" is replaced, so "Usage: /opt/bin/x [options] ID"
            // becomes "Usage: kalvento-cli show [options] ID".
            help.replace(0, help.indexOf(QStringLiteral(" [options]")),
                         CliTexts::tr("Usage: kalvento-cli ") + m_command);
            *status = Written(help.toUtf8());
            return false;
        }
        return true;
    }

    // The history the options name, else the program folder's.
    std::optional<HistoryLocation> Location(const platform::ProgramFolder& folder, int* status) {
        // *status is written only when no location comes back; otherwise the caller's value stays
        // as it was.
        QString error;
        std::optional<HistoryLocation> location =
            HistoryOfOption(m_parser.isSet(kHistoryDb), m_parser.value(kHistoryDb), folder, &error);
        if (!location)
            *status = Refuse(error);
        return location;
    }

private:
    QCommandLineParser m_parser;
    QString m_command;
};

// text, csv, json or markdown, and html where a run is shown; text is none.
bool ParseFormat(const QCommandLineParser& parser, std::optional<ExportFormat>* format, int* status,
                 bool html = false) {
    // An option left out and one given an empty value both read as an empty string here, and both
    // mean text.
    const QString given = parser.value(kFormat);
    *format = std::nullopt;
    if (given.isEmpty() || given.compare(QStringLiteral("text"), Qt::CaseInsensitive) == 0)
        return true;
    // The names are checked against this list before they are converted, so html is refused where
    // a listing is asked for, even though ExportFormat has a value for it. The check ignores case:
    // "CSV" passes as csv.
    QStringList known{QStringLiteral("csv"), QStringLiteral("json"), QStringLiteral("markdown")};
    if (html)
        known << QStringLiteral("html");
    if (known.contains(given.toLower()))
        *format = ExportFormatOfName(given);
    if (!*format)
        *status = Refuse(
            (html ? CliTexts::tr("Unknown format '%1': use text, csv, json, markdown or html.")
                  : CliTexts::tr("Unknown format '%1': use text, csv, json or markdown."))
                .arg(given));
    // Text has already returned true above with *format empty, so from here on an empty *format
    // means a refusal.
    return format->has_value();
}

// Run numbers as the list shows them: whole numbers from 1.
bool ParseIds(const QStringList& words, QList<qint64>* ids, int* status) {
    // Without this check an empty list would reach the callers, and ShowRun takes the first id
    // without looking.
    if (words.isEmpty()) {
        *status = Refuse(CliTexts::tr("No run number given (see kalvento-cli history)."));
        return false;
    }
    for (const QString& word : words) {
        bool ok = false;
        const qint64 id = word.toLongLong(&ok);
        // toLongLong takes a leading plus, so "+5" has to be refused by its first character; "0"
        // and "-3" fail the range check, and "12a" clears ok.
        if (!ok || id < 1 || word.startsWith(u'+')) {
            *status = Refuse(CliTexts::tr("'%1' is no run number.").arg(word));
            return false;
        }
        // The order of first mention is kept: "5 3 5" gives 5, 3. So "show 5 5" counts as one run,
        // and delete reports the number of different runs.
        if (!ids->contains(id)) // a number given twice is one run
            *ids << id;
    }
    return true;
}

// Made when asked for: its text is in the language the program speaks, decided once it runs.
QCommandLineOption FormatOption(bool html = false) {
    return {kFormat,
            html ? CliTexts::tr("text (default), csv, json, markdown or html (the run's report).")
                 : CliTexts::tr("text (default), csv, json or markdown."),
            QStringLiteral("FORMAT")};
}

// Works in two ways: with --keep it prunes the history and prints only how many runs went; without
// it, it reads the entries that match the filter and prints them in the chosen format.
int ListRuns(const QStringList& arguments, const platform::ProgramFolder& folder) {
    CommandLine line(kList, QString(),
                     CliTexts::tr("history lists the runs, newest first, with the smallest "
                                  "archive and the fastest row of each."));
    QCommandLineParser& parser = line.parser();
    parser.addOptions(
        {{kFolder, CliTexts::tr("Only the runs of this folder: its name, or its path."),
          QStringLiteral("F")},
         {kExt, CliTexts::tr("Only the runs with a row of this format."), QStringLiteral("E")},
         FormatOption(),
         {kKeep, CliTexts::tr("Remove all runs but the newest N; list nothing."),
          QStringLiteral("N")}});
    int status = kExitOk;
    std::optional<ExportFormat> format;
    // The order matters: the parser holds no values until Parse has run, so ParseFormat must come
    // second. Help ends here as well, with the status Parse set.
    if (!line.Parse(arguments, &status) || !ParseFormat(parser, &format, &status))
        return status;
    if (!parser.positionalArguments().isEmpty())
        return Refuse(CliTexts::tr("history takes no arguments, not '%1'.")
                          .arg(parser.positionalArguments().join(u' ')));
    const std::optional<HistoryLocation> location = line.Location(folder, &status);
    if (!location)
        return status;
    History history(*location);
    // The checks on --keep come before KeepNewest, so a refused command line removes nothing. 0 is
    // accepted and asks for no run to be kept.
    if (parser.isSet(kKeep)) {
        bool ok = false;
        const int keep = parser.value(kKeep).toInt(&ok);
        // toInt takes a leading plus, so "+5" is caught by its first character, as for run
        // numbers.
        if (!ok || keep < 0 || parser.value(kKeep).startsWith(u'+'))
            return Refuse(CliTexts::tr("--keep wants a whole number from 0, not '%1'.")
                              .arg(parser.value(kKeep)));
        // isSet looks at presence, not value, so even "--format text" is refused beside --keep. A
        // filter let through would be ignored, and runs outside the named folder would be removed
        // too.
        if (parser.isSet(kFolder) || parser.isSet(kExt) || parser.isSet(kFormat))
            return Refuse(CliTexts::tr("--keep prunes the whole history: give it alone."));
        const std::optional<int> removed = history.KeepNewest(keep);
        if (!removed)
            return Failed(history.failure());
        return Written(CliTexts::tr("Removed %1 run(s); the newest %2 are kept.\n")
                           .arg(*removed)
                           .arg(keep)
                           .toUtf8());
    }
    // Options that were not given leave empty strings in the filter.
    HistoryFilter filter{parser.value(kFolder), parser.value(kExt)};
    // A slash marks the value as a path, and a relative one is made absolute from the current
    // folder: in /home/u, "data/../logs" becomes /home/u/logs. Plain "logs" has no slash and stays
    // a name; a path that starts with a slash is passed on as typed.
    if (filter.folder.contains(u'/') && !filter.folder.startsWith(u'/'))
        filter.folder = QDir::cleanPath(QDir::currentPath() + u'/' + filter.folder);
    const std::optional<QList<HistoryEntry>> entries = history.List(filter);
    if (!entries)
        return Failed(history.failure());
    return Written(HistoryListing(*entries, format));
}

// Loads one stored run and prints it, either as text through RecordText or as the bytes of an
// export.
int ShowRun(const QStringList& arguments, const platform::ProgramFolder& folder) {
    CommandLine line(kShow, QStringLiteral("ID"),
                     CliTexts::tr("show prints a stored run as kalvento-cli printed it, or as "
                                  "its export."));
    line.parser().addOption(FormatOption(true));
    int status = kExitOk;
    std::optional<ExportFormat> format;
    QList<qint64> ids;
    // The checks run from left to right and stop at the first that fails, so one message is said.
    // Passing true lets html through, in step with FormatOption(true) above.
    if (!line.Parse(arguments, &status) || !ParseFormat(line.parser(), &format, &status, true) ||
        !ParseIds(line.parser().positionalArguments(), &ids, &status))
        return status;
    // Repeated numbers have been merged by now, so more than one id means different runs.
    if (ids.size() > 1)
        return Refuse(CliTexts::tr("show takes one run number, not %1.").arg(ids.size()));
    const std::optional<HistoryLocation> location = line.Location(folder, &status);
    if (!location)
        return status;
    History history(*location);
    // first() needs a list that is not empty, which ParseIds has made sure of.
    const std::optional<RunRecord> record = history.Load(ids.first());
    if (!record)
        return Failed(history.failure());
    return Written(format ? ExportRecord(*record, *format) : RecordText(*record).toUtf8());
}

// Every number is checked before the history is opened, so one mistyped word stops the command
// with nothing removed.
int DeleteRuns(const QStringList& arguments, const platform::ProgramFolder& folder) {
    CommandLine line(kDelete, QStringLiteral("ID..."),
                     CliTexts::tr("delete removes the runs, all of them or, when one number "
                                  "is no run's, none."));
    int status = kExitOk;
    QList<qint64> ids;
    if (!line.Parse(arguments, &status) ||
        !ParseIds(line.parser().positionalArguments(), &ids, &status))
        return status;
    const std::optional<HistoryLocation> location = line.Location(folder, &status);
    if (!location)
        return status;
    History history(*location);
    // The ids go in one call, not one call each, so that a number no run has can stop the whole
    // removal instead of leaving it half done.
    if (!history.Remove(ids))
        return Failed(history.failure());
    return Written(CliTexts::tr("Removed %1 run(s).\n").arg(ids.size()).toUtf8());
}

// Works in two passes: all files are read and parsed into records first, then the records are
// stored together and their new run numbers printed.
int ImportFiles(const QStringList& arguments, const platform::ProgramFolder& folder) {
    CommandLine line(kImport, QStringLiteral("FILE..."),
                     CliTexts::tr("import stores results saved as JSON (the window's 結果を保存, "
                                  "--format json), each as a run; all of them or, when one "
                                  "cannot be read, none."));
    int status = kExitOk;
    if (!line.Parse(arguments, &status))
        return status;
    const QStringList files = line.parser().positionalArguments();
    if (files.isEmpty())
        return Refuse(CliTexts::tr("No file given to import."));
    const std::optional<HistoryLocation> location = line.Location(folder, &status);
    if (!location)
        return status;
    // Nothing is stored while files are still being read, so when the third of five is unreadable
    // or is not saved results, the command returns with the history untouched.
    QList<RunRecord> records;
    for (const QString& file : files) {
        WholeFileReader reader(kMaxRecordBytes);
        const std::optional<QByteArray> bytes = reader.Read(file);
        RecordReader record;
        if (!bytes)
            return Refuse(
                CliTexts::tr("Cannot import %1: %2").arg(file, OneLine(reader.errorString())));
        if (!record.read(*bytes))
            return Refuse(
                CliTexts::tr("Cannot import %1: %2").arg(file, OneLine(record.errorString())));
        records << record.record();
    }
    History history(*location);
    QList<qint64> ids;
    // Store fills ids with the numbers of the new runs, which the message below lists so that they
    // can be given to show or delete.
    if (!history.Store(records, QString(), &ids))
        return Failed(history.failure());
    QStringList numbers;
    for (qint64 id : ids)
        numbers << QString::number(id);
    return Written(CliTexts::tr("Imported %1 run(s): %2.\n")
                       .arg(ids.size())
                       .arg(numbers.join(QStringLiteral(", ")))
                       .toUtf8());
}

} // namespace

// value(1) gives an empty string when only the program's name is there; that matches no command,
// so no length check is needed.
bool IsHistoryCommand(const QStringList& arguments) {
    return QStringList{kList, kShow, kDelete, kImport}.contains(arguments.value(1));
}

// Whatever is not show, delete or import ends in ListRuns, so call this only once IsHistoryCommand
// has said yes: another word would list the history instead of being refused.
int RunHistoryCommand(const QStringList& arguments, const platform::ProgramFolder& folder) {
    const QString command = arguments.value(1);
    if (command == kShow)
        return ShowRun(arguments, folder);
    if (command == kDelete)
        return DeleteRuns(arguments, folder);
    if (command == kImport)
        return ImportFiles(arguments, folder);
    return ListRuns(arguments, folder);
}
