// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/table_layout.h"

#include <QString>

// The texts that errorString() gives: why a load failed or why a save was refused. Japanese, as
// every text the user reads, through the translation system.
namespace TableMessages {
QString NoFileName();
QString IsFolder();
QString CannotOpen();
QString CannotRead();
QString NotRegular();
QString TooLarge(qint64 limitBytes);
QString NoCp932();
// Why the lines do not make a table; headerLine tells what the first line is.
QString Layout(const LayoutOutcome& outcome, bool headerLine);
// Why a table read from bytes that its text does not give back is not saved.
QString NotExactText(bool clean);
// Why a save is refused whose bytes would read back otherwise (at a line, or 0 for none).
QString WouldNotReadBack(const QString& reason);
QString WouldChange(int line);
QString DanglingLink();
QString CannotReplace();
QString CannotWrite();
} // namespace TableMessages
