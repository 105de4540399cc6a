// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/history_option.h"

#include "cli/cli_texts.h"

#include "cli/history_words.h"

#include <QDir>

// Settles which history a command works on: the program folder's default when the option was not
// given, else the one its value names. Relative paths count from the current folder, and a value
// the location cannot parse comes back as an empty optional with the reason, worded by
// HistoryFailureWords, in *error.
std::optional<HistoryLocation> ParseHistoryOption(const QString& value, QString* error) {
    if (value.isEmpty()) {
        *error = CliTexts::tr("--history-db wants a file or a postgresql:// URL.");
        return std::nullopt;
    }
    HistoryLocation location;
    if (!location.Parse(value, QDir::currentPath())) {
        *error = CliTexts::tr("--history-db: ") + HistoryFailureWords(location.failure());
        return std::nullopt;
    }
    return location;
}

// given is passed apart from value because an empty value alone could not tell "--history-db ''",
// which is an error, from no option at all.
std::optional<HistoryLocation> HistoryOfOption(bool given, const QString& value,
                                               const platform::ProgramFolder& folder,
                                               QString* error) {
    if (!given)
        return HistoryLocation::Default(folder);
    return ParseHistoryOption(value, error);
}
