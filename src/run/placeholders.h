// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Replaces "Directory" by the folder's full path and "Archive" by its bare name, both found without
// regard to letter case, in one scan from left to right; inserted text is never scanned again.
QString ExpandPlaceholders(const QString& text, const QString& folderPath,
                           const QString& folderName);
