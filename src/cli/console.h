// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// False when the bytes did not all reach the stream (a full disk, a closed pipe).
bool WriteTo(std::FILE* stream, const QByteArray& bytes);

// One line on stderr, after the program's name.
void Say(const QString& message);
