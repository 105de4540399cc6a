// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_suggestion.h"

#include "common/edit_distance.h"

#include <algorithm>
#include <climits>

// Looks for the one option name a mistyped one stands for, first by its beginning, then by edit
// distance. Either way a tie gives no answer, and a name listed twice counts once.
QString SuggestedOption(const QString& given, const QStringList& names) {
    if (given.isEmpty())
        return QString();
    QStringList starting;
    for (const QString& name : names)
        if (name.startsWith(given) && !starting.contains(name))
            starting << name;
    // When several names start with the text, the search goes on by distance.
    if (starting.size() == 1)
        return starting.first();

    constexpr int kMostEdits = 2;
    int nearest = INT_MAX;
    QStringList nearestNames;
    for (const QString& name : names) {
        const int edits = EditDistance(given, name);
        // Multiplying by 3 avoids a rounded division: with a longer name of 5 letters one edit
        // passes (3 <= 5) and two do not (6 > 5); from 6 letters on, two pass.
        if (edits > kMostEdits || edits * 3 > std::max(given.size(), name.size()))
            continue;
        if (edits < nearest) {
            nearest = edits;
            nearestNames = QStringList{name};
        } else if (edits == nearest && !nearestNames.contains(name)) {
            nearestNames << name;
        }
    }
    // Two names as near as each other: a guess between them would mislead as often as help.
    return nearestNames.size() == 1 ? nearestNames.first() : QString();
}
