// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/trade_off.h"

#include <QList>
#include <QStringList>

class QAbstractItemModel;

// What the chart reads of the results: the points it draws and what a point's tooltip tells. The
// results grid's model gives them; its signals say when they change.
class TradeOffSource {
public:
    virtual ~TradeOffSource() = default;

    // The model whose rows the points stand for: its signals make the chart rebuild.
    virtual QAbstractItemModel* Model() = 0;
    // The rows that succeeded with an archive and a time, in the order they ran.
    virtual QList<TradeOffPoint> TradeOffPoints() const = 0;
    // A row's command line, then its figures as "header: text", as the results grid shows them.
    virtual QStringList PointFigures(int row) const = 0;
};
