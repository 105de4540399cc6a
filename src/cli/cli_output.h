// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// What kalvento-cli writes: results whole, and one-line messages on stderr.

// False when the bytes did not all reach the stream (a full disk, a closed pipe).
bool WriteTo(std::FILE* stream, const QByteArray& bytes);
// "kalvento-cli: MESSAGE" as a line on stderr.
void Say(const QString& message);
