#pragma once

#include "command_table.h"

#include <QList>

class CSVDBS;

// The selected rows of the command table, in table order, read once before a run so that the
// run never touches the table store. A column the header lacks reads as the empty text.
QList<CommandRow> ReadSelectedRows(const CSVDBS& table);
