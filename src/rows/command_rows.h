// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"

#include <QList>

class CSVDBS;

// Every row of the command table, in table order, read once so that a run never touches the
// table store. A column the header lacks reads as the empty text; a row whose value count differs
// from the header's carries its problem and is not run.
QList<CommandRow> ReadCommandRows(const CSVDBS& table);

// The rows of ReadCommandRows whose select is true: the rows a run gets.
QList<CommandRow> ReadSelectedRows(const CSVDBS& table);
