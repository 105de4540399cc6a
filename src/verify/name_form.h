// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Names as bytes, and the one form in which both sides are compared when an archive's reader
// normalises the names it reads (7z, and every format whose names libarchive converts from UTF-8
// or UTF-16): valid UTF-8 as Unicode NFC, and each byte that is not UTF-8 as U+EF00 plus the byte,
// which is how 7z stores such a byte in its UTF-16 names. Two names of one form are one name then.

bool IsAscii(QByteArrayView name);

// The name in that form; a plain ASCII name is its own.
QByteArray ComparableName(QByteArrayView name);

// Whether two names are one once both are in that form.
bool SameComparable(QByteArrayView a, QByteArrayView b);
