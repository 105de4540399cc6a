// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Our reader and writer of the INI profile format: "[Section]" lines and "Key=Value" lines.
// Sections and keys match without regard to letter case; every other line (comments, other
// sections and keys) is kept in place. A missing file or section is created on write. Files are
// read as UTF-8 and written as UTF-8 without BOM.
namespace profile {

// The value of the key without the blanks around it and without matching quotes (single or double)
// at both ends, cut to its first 255 characters; or defaultValue without its trailing blanks (also
// cut) when the file, the section or the key does not exist. LF, CR LF and a lone CR end a line.
QString ReadString(const QString& fileName, const QString& section, const QString& key,
                   const QString& defaultValue);

// Stores the value under the key: replaces the key's value in place, or appends the key at the end
// of its section, or appends the section at the end of the file. True when the file was written.
bool WriteString(const QString& fileName, const QString& section, const QString& key,
                 const QString& value);

// Reads like the platform's profile integer read: an optional sign, then the leading decimal
// digits, wrapped into 32 bits; 0 when there is no digit; defaultValue when the key is missing.
int ReadInt(const QString& fileName, const QString& section, const QString& key, int defaultValue);

} // namespace profile
