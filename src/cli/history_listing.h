// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_entry.h"
#include "report/result_export.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The runs a history lists, newest first, as kalvento-cli prints them: an aligned text table
// (id, date, folder, machine, rows, the smallest archive and the fastest row), or csv, json
// ({"runs": [{"id", "date", "folder", "folder_path", "machine", "host", "cpu_model", "rows",
// "cancelled", "smallest", "fastest"}]}) or markdown. Dates are the runs' own, in their offset.
QByteArray HistoryListing(const QList<HistoryEntry>& entries, std::optional<ExportFormat> format);
