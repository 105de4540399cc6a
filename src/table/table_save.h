// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes, all or nothing: a temporary file beside the target (the
// target of a symbolic link) is written whole and renamed over it, keeping the file's mode. On
// failure the old file is untouched and error says why.
bool ReplaceFileAtomically(const QString& path, const QByteArray& bytes, QString& error);
