// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// How many single edits make one text of the other: a character put in, taken out or replaced, or
// two neighbours swapped (the optimal string alignment form of the Damerau-Levenshtein distance,
// in which no part is edited twice). Compared by UTF-16 code unit, letter case counting.
int EditDistance(QStringView from, QStringView to);
