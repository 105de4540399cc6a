// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/row_result.h"

#include <QByteArray>

// Adds a line to the result's detail.
void AddDetail(RowResult& result, const QString& line);
void AddDetail(UnpackResult& result, const QString& line);

// The last lines of an archiver's output, for the detail; cut: the bytes are the end of a longer
// output, so their first line may be a piece of one.
QString LastOutputLines(const QByteArray& output, bool cut, int maxLines = 5);
