// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to path through the one whole-file writer: a file is replaced at once by a
// temporary file beside it (an existing file is replaced, as command-line tools do; asking first is
// up to the caller), a device or a FIFO is written into. A file that cannot be written, a full disk
// or a file size limit leaves what was there, returns false and puts the reason into *errorString
// (when given).
bool SaveResultFile(const QString& path, const QByteArray& bytes, QString* errorString);
