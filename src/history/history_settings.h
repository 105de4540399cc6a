// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whether finished runs are stored, and where: the window keeps these in its INI (section
// History: Enabled, Database), kalvento-cli takes them from --no-history and --history-db.
struct HistorySettings {
    bool enabled = true;
    QString database; // a path or a postgresql:// URL; empty: HistoryLocation::Default
};
