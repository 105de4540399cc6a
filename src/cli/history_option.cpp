// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/history_option.h"

#include "cli/history_words.h"

#include <QDir>

std::optional<HistoryLocation> HistoryOfOption(bool given, const QString& value,
                                               const platform::ProgramFolder& folder,
                                               QString* error) {
    if (given && value.isEmpty()) {
        *error = QStringLiteral("--history-db wants a file or a postgresql:// URL.");
        return std::nullopt;
    }
    if (value.isEmpty())
        return HistoryLocation::Default(folder);
    HistoryLocation location;
    if (!location.Parse(value, QDir::currentPath())) {
        *error = QStringLiteral("--history-db: ") + HistoryFailureWords(location.failure());
        return std::nullopt;
    }
    return location;
}
