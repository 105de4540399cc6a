// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_location.h"

#include <QString>

#include <optional>

namespace platform {
class ProgramFolder;
}

// The history a subcommand's --history-db names (a path, relative ones from the current folder,
// or a postgresql:// URL), else the program folder's default one. Empty, the reason in *error
// (one line), for a value that names none: an empty one, a URL with a password.
std::optional<HistoryLocation> HistoryOfOption(bool given, const QString& value,
                                               const platform::ProgramFolder& folder,
                                               QString* error);
// The history a --history-db value given names, as above; an empty value names none.
std::optional<HistoryLocation> ParseHistoryOption(const QString& value, QString* error);
