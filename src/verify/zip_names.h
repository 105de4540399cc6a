// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <vector>

class QIODevice;

// The names of a zip's entries as its central directory stores them, which is what unzip and
// 7z x write: libarchive reads each entry's local header instead, turns a backslash into a slash
// and normalises names flagged UTF-8. A name is its bytes, or the UTF-8 one of its Unicode path
// field when that field's checksum names those bytes; a backslash is a separator only in a name
// made on MS-DOS that has no slash (as unzip takes it). The directory is found as libarchive finds
// it (the last end record, Zip64's when it is there, data before the archive allowed for), and the
// names come in libarchive's order: by their local headers' places, one name for each place.
// Every field is read within the bytes the file has.
struct ZipName {
    QByteArray path;
    qint64 size = -1;  // the entry's bytes, as the directory says
    bool utf8 = false; // flagged or given as UTF-8, which libarchive normalises
};

// False, with no names, for a file whose central directory cannot be read this way.
bool ReadZipNames(QIODevice& file, std::vector<ZipName>* names);
