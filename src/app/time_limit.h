// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The longest one archiver program may run, kept in the INI in a section of its own.
namespace time_limit {

inline constexpr int MaxSeconds = 86400; // a day; the run counts in int milliseconds

// Whole seconds from 1 to MaxSeconds, spaces at both ends allowed; anything else is no limit.
std::optional<int> Parse(const QString& text);
// The stored limit, or none when the INI holds no valid one.
std::optional<int> Read(const QString& iniPath);
bool Write(const QString& iniPath, int seconds);

} // namespace time_limit
