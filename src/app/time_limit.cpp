// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/time_limit.h"

#include "settings/window_placement.h"

namespace time_limit {

namespace {

const QString kSection = QStringLiteral("Run");
const QString kKey = QStringLiteral("TimeLimitSec");

} // namespace

std::optional<int> Parse(const QString& text) {
    const QString trimmed = text.trimmed();
    // Refuses "+5", which toInt() would take, as well as "1.5" and "-3". Empty text passes this
    // loop and fails in toInt().
    for (const QChar c : trimmed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const int seconds = trimmed.toInt(&ok);
    // Digits too many for an int leave ok false; 0 and 86401 fail the range.
    if (!ok || seconds < 1 || seconds > MaxSeconds)
        return std::nullopt;
    return seconds;
}

std::optional<int> Read(const QString& iniPath) {
    return Parse(ReadIniString(iniPath, kSection, kKey, QString()));
}

bool Write(const QString& iniPath, int seconds) {
    return WriteIniString(iniPath, kSection, kKey, QString::number(seconds));
}

} // namespace time_limit
