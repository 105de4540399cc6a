// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringView>

// How the bytes of a table file are text: UTF-8 (with or without a byte-order mark), else the
// Windows form of Shift-JIS (CP932), as a table made on a Japanese Windows system is.
enum class TableEncoding { Utf8, Cp932 };

struct DecodedTable {
    QString text;
    TableEncoding encoding = TableEncoding::Utf8;
    bool bom = false;
    // The bytes are exactly what the text encodes back to. When they are not (a stray byte that
    // is neither UTF-8 nor CP932, or a CP932 character with two codes), the text is only the
    // nearest reading, and writing it would change what the file holds.
    bool exact = true;
    // No decoder error: with exact false, a CP932 character with two codes was read.
    bool clean = true;
};

// Decodes strictly: a bad sequence is a decoder error, never quietly a replacement character.
// False only when CP932 is needed and not available.
bool DecodeTableBytes(const QByteArray& bytes, DecodedTable& decoded);

// Appends the text in the encoding to the bytes; false when the text holds a character that the
// encoding has no code for.
class TableEncoder {
public:
    TableEncoder(TableEncoding encoding);
    bool isValid() const;
    void append(QByteArray& bytes, QStringView text);
    bool hasError() const;

private:
    QStringEncoder m_encoder;
};
