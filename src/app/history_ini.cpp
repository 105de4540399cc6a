// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_ini.h"

#include "settings/window_placement.h"

namespace {

const QString kSection = QStringLiteral("History");
const QString kEnabled = QStringLiteral("Enabled");
const QString kDatabase = QStringLiteral("Database");

} // namespace

HistorySettings ReadHistorySettings(const QString& iniPath) {
    HistorySettings settings;
    settings.enabled =
        ReadIniString(iniPath, kSection, kEnabled, QStringLiteral("1")).trimmed() != u'0';
    settings.database = ReadIniString(iniPath, kSection, kDatabase, QString()).trimmed();
    return settings;
}

bool WriteHistorySettings(const QString& iniPath, const HistorySettings& settings) {
    // Each key on its own: one that cannot be written leaves the other as it was.
    const bool enabled = WriteIniString(
        iniPath, kSection, kEnabled, settings.enabled ? QStringLiteral("1") : QStringLiteral("0"));
    return WriteIniString(iniPath, kSection, kDatabase, settings.database) && enabled;
}
