// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"

#include <QList>
#include <QString>
#include <QStringList>

class CSVDBS;

// Every row of the command table, in table order, read once so that a run never touches the
// table store. A column the header lacks reads as the empty text; a row whose value count differs
// from the header's carries its problem and is not run.
QList<CommandRow> ReadCommandRows(const CSVDBS& table);

// The rows a run gets: the selected ones, in table order, and of those only the formats asked for
// (an empty list: every format). Why there are none is a fact for the front end to put in words.
struct RowSelection {
    enum class Problem {
        None,
        NothingSelected,  // no row is selected (or the table has none)
        FormatWithoutRow, // format names a format that no selected row has
    };
    QList<CommandRow> rows;
    Problem problem = Problem::None;
    QString format;
};
RowSelection SelectRows(const QList<CommandRow>& rows, const QStringList& formats = {});
