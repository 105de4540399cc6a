// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/comparison_input.h"

#include "cli/cli_texts.h"
#include "cli/history_words.h"
#include "common/whole_file_reader.h"
#include "history/history.h"
#include "report/result_import.h"

#include <algorithm>

namespace {

// Turns one argument of the comparison into a run record: digits 0 to 9 alone go to the history,
// anything else, an empty argument included, is read as a file. Both loaders answer alike, an
// empty optional with the reason in *error, so the caller need not know which one ran.
bool IsRunNumber(const QString& argument) {
    return !argument.isEmpty() && std::all_of(argument.begin(), argument.end(),
                                              [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<RunRecord> LoadStored(const QString& argument, const HistoryLocation& location,
                                    QString* error) {
    bool ok = false;
    const qint64 id = argument.toLongLong(&ok);
    // Digits alone can still fail: "0" lies below the first id, and a number too long for 64 bits
    // clears ok. Both are refused before the history is opened.
    if (!ok || id < 1) {
        *error = CliTexts::tr("%1 is no run number of the history.").arg(argument);
        return std::nullopt;
    }
    History history(location);
    std::optional<RunRecord> record = history.Load(id);
    if (!record)
        *error = HistoryFailureWords(history.failure());
    return record;
}

std::optional<RunRecord> LoadSaved(const QString& argument, QString* error) {
    WholeFileReader file(kMaxRecordBytes);
    const std::optional<QByteArray> bytes = file.Read(argument);
    if (!bytes) {
        *error = CliTexts::tr("Cannot read %1: %2").arg(argument, file.errorString());
        return std::nullopt;
    }
    RecordReader reader;
    // The reader's reason may span several lines; its newlines become spaces so that the message
    // stays on one.
    if (!reader.read(*bytes)) {
        *error = CliTexts::tr("%1 is not Kalvento's results: %2")
                     .arg(argument, reader.errorString().replace(u'\n', u' '));
        return std::nullopt;
    }
    return reader.record();
}

} // namespace

std::optional<RunRecord> LoadRunForComparison(const QString& argument,
                                              const HistoryLocation& history, QString* error) {
    return IsRunNumber(argument) ? LoadStored(argument, history, error)
                                 : LoadSaved(argument, error);
}
