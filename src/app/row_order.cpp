// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/row_order.h"

#include <numeric>

// Gives a sort its starting order and carries model indexes over to the sorted rows. newPlace is
// read by old row number, so it needs an entry for every row in before.
QList<int> IdentityOrder(qsizetype count) {
    QList<int> places(count);
    std::iota(places.begin(), places.end(), 0);
    return places;
}

QModelIndexList MovedIndexes(const QAbstractItemModel& model, const QModelIndexList& before,
                             const QList<int>& newPlace) {
    QModelIndexList after;
    after.reserve(before.size());
    // The result keeps the order of before, so the two lists pair up item by item.
    for (const QModelIndex& old : before)
        after.append(model.index(newPlace[old.row()], old.column()));
    return after;
}
