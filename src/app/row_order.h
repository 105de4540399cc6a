// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QModelIndexList>

#include <algorithm>

// A table model's rows sorted in place: the order, and where each row went, so that the model's
// persistent indexes (the selection, the current cell) follow their rows.

// 0, 1, ... count - 1: the rows as they stand, for a stable sort to reorder.
QList<int> IdentityOrder(qsizetype count);

// The rows in the order places gives (places[i]: the row that goes to i); returns each row's new
// place, by its old one.
template <typename Row> QList<int> Reorder(QList<Row>& rows, const QList<int>& places) {
    QList<Row> sorted;
    sorted.reserve(rows.size());
    QList<int> newPlace(rows.size());
    for (int i = 0; i < places.size(); ++i) {
        sorted.append(rows[places[i]]);
        newPlace[places[i]] = i;
    }
    rows = sorted;
    return newPlace;
}

// The indexes at their rows' new places, their columns kept.
QModelIndexList MovedIndexes(const QAbstractItemModel& model, const QModelIndexList& before,
                             const QList<int>& newPlace);
