// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"

#include <QString>

// Replaces "Directory" by the folder's full path and "Archive" by its bare name, both found without
// regard to letter case, and, where values are given (a row of a sweep), {name} by the value of
// the parameter name; in one scan from left to right, so inserted text is never scanned again.
// A {name} the values do not hold stays as it is.
QString ExpandPlaceholders(const QString& text, const QString& folderPath,
                           const QString& folderName, const SweepValues* values = nullptr);
// Replaces {name} by the value of name alone, in one scan; a {name} values does not hold stays.
QString ExpandValues(const QString& text, const SweepValues& values);
