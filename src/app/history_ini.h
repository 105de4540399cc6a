// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_settings.h"

#include <QString>

// The window's history settings in its INI, section History: Enabled (1, or 0 to store nothing)
// and Database (a path or a postgresql:// URL; missing or empty: the default place). A password
// never goes here: libpq takes it from PGPASSWORD or ~/.pgpass.
HistorySettings ReadHistorySettings(const QString& iniPath);
bool WriteHistorySettings(const QString& iniPath, const HistorySettings& settings);
