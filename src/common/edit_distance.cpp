// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/edit_distance.h"

#include <QList>

#include <algorithm>

// Fills a table row by row in which current[j] is the cost of turning the first i characters of
// one text into the first j of the other.
int EditDistance(QStringView from, QStringView to) {
    const qsizetype columns = to.size() + 1;
    // Three rows of the table are enough: a swap looks two rows back.
    QList<int> twoBack(columns), previous(columns), current(columns);
    for (qsizetype j = 0; j < columns; ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= from.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j < columns; ++j) {
            const int replace = from[i - 1] == to[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + replace});
            // "ab" to "ba" costs 2 by replacing, but twoBack[0] + 1 = 1 by a swap.
            if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1])
                current[j] = std::min(current[j], twoBack[j - 2] + 1);
        }
        std::swap(twoBack, previous);
        std::swap(previous, current);
    }
    // The swaps left the last filled row in previous.
    return previous[columns - 1];
}
