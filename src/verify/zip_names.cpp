// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/zip_names.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

// Turns a zip's central directory into a list of names. ReadZipNames asks FindDirectory where the
// directory lies, reads those bytes into memory and has ReadEntries walk them entry by entry. For
// each entry ReadExtra collects what the extra fields widen or replace, and NameOf chooses the
// bytes of the name. The results are then sorted and thinned by local header place, which is why
// that place travels with each name until the end. A failure at any step gives false and leaves
// the caller's list empty.
constexpr qint64 kEndRecord = 22;
constexpr qint64 kLongestComment = 0xffff;
constexpr qint64 kLocator = 20;
constexpr qint64 kEnd64Least = 56;
constexpr qint64 kEnd64Most = 16384;
constexpr qint64 kDirectoryEntry = 46;
constexpr qint64 kLargestDirectory = qint64(1) << 30; // more is taken for damage
constexpr quint32 kNone32 = 0xffffffff;
constexpr quint16 kUtf8Flag = 1 << 11;
constexpr int kMsDos = 0;

// The casts to uchar matter: a plain char of 0xff may be negative and would fill the upper bits
// when shifted or joined. The caller must have checked that both bytes are there.
quint16 Le16(const char* p) {
    return quint16(uchar(p[0]) | uchar(p[1]) << 8);
}

quint32 Le32(const char* p) {
    return quint32(Le16(p)) | quint32(Le16(p + 2)) << 16;
}

quint64 Le64(const char* p) {
    return quint64(Le32(p)) | quint64(Le32(p + 4)) << 32;
}

// The usual reflected CRC-32, with its table built once on the first call. ReadExtra's Unicode
// path carries such a checksum of the stored name, and NameOf compares the two.
quint32 Crc32(QByteArrayView bytes) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xffffffffu;
    for (char byte : bytes)
        crc = table[(crc ^ uchar(byte)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

// Gives an empty array when the place is negative or cannot be reached, and fewer bytes than asked
// near the file's end, so a caller that needs a full record has to check the size.
QByteArray ReadAt(QIODevice& file, qint64 offset, qint64 length) {
    if (offset < 0 || length < 0 || !file.seek(offset))
        return QByteArray();
    return file.read(length);
}

// Where the central directory is, as the end record (or Zip64's) says.
struct Directory {
    // Stays -1 when no usable directory was found, which is what ReadZipNames tests.
    qint64 offset = -1;
    qint64 end = -1; // the first byte after it that is not its own: the end record's place
};

// The last end record in the file's last 64 KiB, checked as libarchive checks it, with Zip64's
// record taking over where a valid locator precedes it.
Directory FindDirectory(QIODevice& file) {
    const qint64 size = file.size();
    const qint64 tailLength = std::min(size, kEndRecord + kLongestComment + kLocator);
    const qint64 tailAt = size - tailLength;
    const QByteArray tail = ReadAt(file, tailAt, tailLength);
    if (tail.size() != tailLength)
        return {};
    // Goes backwards so that the last signature wins, starting where a whole 22-byte record still
    // fits. In a file shorter than that, i starts below zero and nothing is found.
    for (qint64 i = tailLength - kEndRecord; i >= 0; --i) {
        const char* p = tail.constData() + i;
        if (std::memcmp(p, "PK\5\6", 4) != 0)
            continue;
        Directory directory;
        const qint64 at = tailAt + i;
        // The sum is made in 64 bits, so two large 32-bit values cannot wrap round and pass. A
        // record that fails here leaves the offset at -1, yet a Zip64 record may still supply the
        // place below.
        if (Le16(p + 4) == 0 && Le16(p + 6) == 0 && Le16(p + 10) == Le16(p + 8) &&
            qint64(Le32(p + 16)) + qint64(Le32(p + 12)) <= at)
            directory = {qint64(Le32(p + 16)), at};
        if (i < kLocator || std::memcmp(p - kLocator, "PK\6\7", 4) != 0)
            return directory;
        const char* locator = p - kLocator;
        if (Le32(locator + 4) != 0 || Le32(locator + 16) != 1)
            return directory;
        const quint64 end64At = Le64(locator + 8);
        // Compared unsigned, before the cast to qint64, so a huge value cannot turn into a
        // negative offset.
        if (end64At > quint64(size))
            return directory;
        const QByteArray end64 = ReadAt(file, qint64(end64At), kEnd64Least);
        if (end64.size() != kEnd64Least || std::memcmp(end64.constData(), "PK\6\6", 4) != 0)
            return directory;
        const char* e = end64.constData();
        // The stored size leaves out the record's first 12 bytes (signature and the size itself):
        // 44 stored means 56 in all. A value so large that adding 12 wraps gives at most 11, which
        // the lower bound refuses.
        const quint64 recordSize = Le64(e + 4) + 12;
        if (recordSize < quint64(kEnd64Least) || recordSize > quint64(kEnd64Most) ||
            Le32(e + 16) != 0 || Le32(e + 20) != 0 || Le64(e + 24) != Le64(e + 32) ||
            Le64(e + 48) > quint64(end64At))
            return directory;
        return {qint64(Le64(e + 48)), qint64(end64At)};
    }
    return {};
}

// What an entry's extra fields add: a local header offset too large for the entry itself (Zip64),
// and a Unicode path. The fields must fill their length exactly, as libarchive wants them to.
struct Extra {
    // In both numbers -1 means the Zip64 field gave nothing, and the entry's own 32-bit value
    // holds.
    qint64 size = -1;
    qint64 localAt = -1;
    bool hasUnicodePath = false;
    quint32 unicodeCrc = 0;
    QByteArray unicodePath;
};

bool ReadExtra(QByteArrayView extra, const char* entry, Extra* found) {
    if (!extra.isEmpty() && extra.size() < 4)
        return false;
    qsizetype at = 0;
    while (at + 4 <= extra.size()) {
        const quint16 id = Le16(extra.data() + at);
        const quint16 size = Le16(extra.data() + at + 2);
        at += 4;
        if (at + size > extra.size())
            return false;
        const QByteArrayView data = extra.sliced(at, size);
        if (id == 0x0001) {
            // The sizes and the offset the entry marks as too large, in this order.
            qsizetype field = 0;
            // Takes the next 8 bytes only for a value the entry stores as 0xffffffff. With only
            // the offset so marked it is read at byte 0 of the field; with the uncompressed size
            // marked too, at byte 8. The compressed size is not kept, but must still be stepped
            // over.
            const auto take = [&](quint32 stored, qint64* into) {
                if (stored != kNone32)
                    return true;
                if (field + 8 > data.size() ||
                    Le64(data.data() + field) > quint64(std::numeric_limits<qint64>::max()))
                    return false;
                if (into)
                    *into = qint64(Le64(data.data() + field));
                field += 8;
                return true;
            };
            if (!take(Le32(entry + 24), &found->size) || !take(Le32(entry + 20), nullptr) ||
                !take(Le32(entry + 42), &found->localAt))
                return false;
        } else if (id == 0x7075 && data.size() >= 5 && data[0] == 1) {
            // The data is a version byte, a 4-byte checksum and the name, hence the 5. A field of
            // another version is passed over without failing the entry.
            found->hasUnicodePath = true;
            found->unicodeCrc = Le32(data.data() + 1);
            found->unicodePath = data.sliced(5).toByteArray();
        }
        at += size;
    }
    // One to three bytes left over make this false; an empty extra area passes, as 0 equals 0.
    return at == extra.size();
}

// The name unzip writes for an entry.
ZipName NameOf(QByteArrayView stored, quint16 flags, int madeOn, const Extra& extra) {
    ZipName name;
    // A checksum that does not match means the field belongs to some other name, so the stored
    // bytes are used.
    if (extra.hasUnicodePath && extra.unicodeCrc == Crc32(stored)) {
        name.path = extra.unicodePath;
        name.utf8 = true;
    } else {
        name.path = stored.toByteArray();
        name.utf8 = (flags & kUtf8Flag) != 0;
    }
    // So a\b.txt becomes a/b.txt, while d/a\b.txt is left alone.
    if (madeOn == kMsDos && !name.path.contains('/'))
        name.path.replace('\\', '/');
    return name;
}

struct Placed {
    qint64 localAt;
    ZipName name;
};

// The directory's entries from its first signature on (data put before the archive moves it
// past where the end record says), up to an end record.
bool ReadEntries(QByteArrayView directory, std::vector<Placed>* placed) {
    const qsizetype first = [&] {
        for (qsizetype at = 0; at + 4 <= directory.size(); ++at)
            if (directory[at] == 'P' && directory[at + 1] == 'K' &&
                ((directory[at + 2] == 1 && directory[at + 3] == 2) ||
                 (directory[at + 2] == 5 && directory[at + 3] == 6) ||
                 (directory[at + 2] == 6 && directory[at + 3] == 6)))
                return at;
        return qsizetype(-1);
    }();
    if (first < 0)
        return false;
    // With 100 bytes put before the archive, reading starts 100 bytes too early and the first
    // signature is found at 100. The 32-bit local header offsets are short by the same 100.
    const qint64 correction = first;
    for (qsizetype at = first;;) {
        if (at + 4 > directory.size())
            return false;
        const char* p = directory.data() + at;
        // Only an end record finishes the walk with success; running out of bytes first is a
        // failure.
        if (std::memcmp(p, "PK\5\6", 4) == 0 || std::memcmp(p, "PK\6\6", 4) == 0)
            return true;
        if (std::memcmp(p, "PK\1\2", 4) != 0 || at + kDirectoryEntry > directory.size())
            return false;
        const qsizetype nameLength = Le16(p + 28);
        const qsizetype extraLength = Le16(p + 30);
        const qsizetype commentLength = Le16(p + 32);
        // At least 46 bytes further on each time, so the loop must end.
        const qsizetype next = at + kDirectoryEntry + nameLength + extraLength + commentLength;
        if (next > directory.size())
            return false;
        const QByteArrayView stored = directory.sliced(at + kDirectoryEntry, nameLength);
        Extra extra;
        if (!ReadExtra(directory.sliced(at + kDirectoryEntry + nameLength, extraLength), p, &extra))
            return false;
        const qint64 localAt = extra.localAt >= 0 ? extra.localAt : Le32(p + 42) + correction;
        ZipName name = NameOf(stored, Le16(p + 8), uchar(p[5]), extra);
        name.size = extra.size >= 0 ? extra.size : qint64(Le32(p + 24));
        placed->push_back({localAt, std::move(name)});
        at = next;
    }
}

} // namespace

bool ReadZipNames(QIODevice& file, std::vector<ZipName>* names) {
    names->clear();
    const Directory directory = FindDirectory(file);
    if (directory.offset < 0 || directory.end - directory.offset > kLargestDirectory)
        return false;
    // The 4 bytes more bring in the end record's signature, without which ReadEntries would fail
    // on a sound directory.
    const QByteArray bytes = ReadAt(file, directory.offset, directory.end - directory.offset + 4);
    std::vector<Placed> placed;
    if (!ReadEntries(bytes, &placed))
        return false;
    // libarchive reads the entries in the order of their local headers, one entry to a place.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.localAt < b.localAt; });
    // The sort is stable and unique keeps the first of equals, so of two entries with one place
    // the earlier in the directory stays.
    placed.erase(
        std::unique(placed.begin(), placed.end(),
                    [](const Placed& a, const Placed& b) { return a.localAt == b.localAt; }),
        placed.end());
    names->reserve(placed.size());
    for (Placed& entry : placed)
        names->push_back(std::move(entry.name));
    return true;
}
