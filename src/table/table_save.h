// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes the table's bytes to path through the one whole-file writer: a file is replaced all or
// nothing, keeping its mode; a device or a FIFO is written into. On failure the old file is
// untouched and error says why in the table's own words.
bool WriteTableFile(const QString& path, const QByteArray& bytes, QString& error);
