// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/tar_names.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr qint64 kBlock = 512;
constexpr qint64 kMaxSpecial = 1 << 20; // libarchive refuses larger extension headers
constexpr qint64 kNoNumber = -1;

// Header fields: offset and length.
struct Field {
    int at;
    int length;
};
constexpr Field kName{0, 100}, kSize{124, 12}, kChecksum{148, 8}, kLinkName{157, 100},
    kPrefix{345, 155};
constexpr int kType = 156, kMagic = 257, kGnuSparse = 386, kGnuExtended = 482,
              kExtensionExtended = 504;

// A text field up to its first NUL.
QByteArray Text(const char* block, Field field) {
    const char* start = block + field.at;
    const char* end = std::find(start, start + field.length, '\0');
    return QByteArray(start, end - start);
}

// An octal field as libarchive reads it (blanks first, digits up to anything else); kNoNumber
// for a negative or overflowing one.
qint64 Octal(const char* p, int length) {
    int i = 0;
    while (i < length && (p[i] == ' ' || p[i] == '\t'))
        ++i;
    if (i < length && p[i] == '-')
        return kNoNumber;
    qint64 value = 0;
    for (; i < length && p[i] >= '0' && p[i] <= '7'; ++i) {
        if (value > (std::numeric_limits<qint64>::max() >> 3))
            return kNoNumber;
        value = value << 3 | (p[i] - '0');
    }
    return value;
}

// A number field, octal or (high bit set) base-256 as GNU tar writes large sizes.
qint64 Number(const char* block, Field field) {
    const auto* p = reinterpret_cast<const unsigned char*>(block + field.at);
    if (!(p[0] & 0x80))
        return Octal(block + field.at, field.length);
    if (p[0] & 0x40)
        return kNoNumber; // negative
    qint64 value = p[0] & 0x3f;
    for (int i = 1; i < field.length; ++i) {
        if (value > (std::numeric_limits<qint64>::max() >> 8))
            return kNoNumber;
        value = value << 8 | p[i];
    }
    return value;
}

// A decimal value of a pax record (libarchive's reading: blanks, digits up to anything else).
qint64 Decimal(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '-')
        return kNoNumber;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return kNoNumber;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The checksum field against the header's bytes, summed unsigned and, as some old tars did,
// signed.
bool ChecksumHolds(const char* block) {
    for (int i = 0; i < kChecksum.length; ++i) {
        const char c = block[kChecksum.at + i];
        if (c != ' ' && c != '\0' && (c < '0' || c > '7'))
            return false;
    }
    const qint64 stored = Octal(block + kChecksum.at, kChecksum.length);
    qint64 unsignedSum = 0, signedSum = 0;
    for (int i = 0; i < kBlock; ++i) {
        const bool inField = i >= kChecksum.at && i < kChecksum.at + kChecksum.length;
        unsignedSum += inField ? ' ' : static_cast<unsigned char>(block[i]);
        signedSum += inField ? ' ' : static_cast<signed char>(block[i]);
    }
    return stored == unsignedSum || stored == signedSum;
}

bool IsZero(const char* block) {
    return std::all_of(block, block + kBlock, [](char c) { return c == 0; });
}

// A name kept as a C string is cut at its first NUL.
QByteArray UpToNul(QByteArrayView text) {
    const qsizetype nul = text.indexOf('\0');
    return (nul < 0 ? text : text.first(nul)).toByteArray();
}

// Data is padded to whole blocks; a size near the largest number stays where it is (no such
// stream is that long).
qint64 Padded(qint64 size) {
    if (size > std::numeric_limits<qint64>::max() - kBlock)
        return size;
    return (size + kBlock - 1) / kBlock * kBlock;
}

} // namespace

void TarNames::Feed(const char* data, std::size_t size) {
    const char* end = data + size;
    while (data < end && m_state != State::End && m_state != State::Lost) {
        const qint64 left = end - data;
        switch (m_state) {
        case State::Header:
        case State::SparseBlocks: {
            // A whole block in what was given is read where it lies; a split one is gathered.
            const char* block = data;
            if (m_blockFill > 0 || left < kBlock) {
                const qint64 taken = std::min<qint64>(kBlock - m_blockFill, left);
                std::memcpy(m_block + m_blockFill, data, std::size_t(taken));
                m_blockFill += int(taken);
                data += taken;
                if (m_blockFill < kBlock)
                    break;
                m_blockFill = 0;
                block = m_block;
            } else {
                data += kBlock;
            }
            if (m_state == State::Header)
                Header(block);
            else if (block[kExtensionExtended] == 0)
                Skip(Padded(m_entrySize));
            break;
        }
        case State::Body: {
            const qint64 taken = std::min(m_bodyLeft, left);
            if (m_bodyKind != Body::Ignored)
                m_body.append(data, taken);
            data += taken;
            m_bodyLeft -= taken;
            if (m_bodyLeft == 0)
                FinishBody();
            break;
        }
        case State::Skip: {
            const qint64 taken = std::min(m_skipLeft, left);
            data += taken;
            m_skipLeft -= taken;
            if (m_skipLeft == 0)
                m_state = State::Header;
            break;
        }
        case State::End:
        case State::Lost:
            break;
        }
    }
}

bool TarNames::Take(Name* name) {
    if (m_names.empty())
        return false;
    *name = std::move(m_names.front());
    m_names.pop_front();
    return true;
}

void TarNames::Skip(qint64 bytes) {
    m_skipLeft = bytes;
    m_state = bytes > 0 ? State::Skip : State::Header;
}

void TarNames::Header(const char* block) {
    if (IsZero(block)) {
        m_state = State::End; // libarchive ends at the first block of zeros
        return;
    }
    if (!ChecksumHolds(block))
        return Lose();
    const char type = block[kType];
    const qint64 size = Number(block, kSize);
    if (size < 0)
        return Lose();
    const auto special = [&](Body kind) {
        if (size > kMaxSpecial)
            return Lose();
        m_bodyKind = kind;
        m_body.clear();
        m_bodySize = m_bodyLeft = size;
        if (size == 0)
            return FinishBody();
        m_state = State::Body;
    };
    switch (type) {
    case 'x':
    case 'X':
        m_format = Format::Pax;
        return special(Body::Pax);
    case 'g':
    case 'A':
        m_format = Format::Pax;
        return special(Body::Ignored);
    case 'L':
        return special(Body::LongName);
    case 'K':
        return special(Body::LongLink);
    case 'V':
        if (size != 0)
            return Lose(); // libarchive reads on right after it
        return;
    default:
        return Entry(block, type, size);
    }
}

void TarNames::FinishBody() {
    switch (m_bodyKind) {
    case Body::Pax:
        if (!PaxRecords(m_body))
            return Lose();
        break;
    case Body::LongName:
        if (!m_pathSet)
            m_path = UpToNul(m_body);
        m_pathSet = true;
        break;
    case Body::LongLink:
        if (!m_linkSet)
            m_link = UpToNul(m_body);
        m_linkSet = true;
        break;
    case Body::Ignored:
        break;
    }
    m_body = QByteArray();
    Skip(Padded(m_bodySize) - m_bodySize);
}

// "length key=value\n" records, as libarchive parses them; false for what it would not parse.
// Within one header the last record of a key counts; of two headers, the first one's.
bool TarNames::PaxRecords(QByteArrayView records) {
    QByteArray path, sparseName, link;
    qint64 size = -1;
    while (!records.isEmpty()) {
        qsizetype length = 0;
        qsizetype at = 0;
        for (; at < records.size() && records[at] != ' '; ++at) {
            if (records[at] < '0' || records[at] > '9')
                return false;
            length = length * 10 + (records[at] - '0');
            if (length > 999999)
                return false;
        }
        ++at; // the blank
        if (length < 1 || length > records.size() || records[length - 1] != '\n' || at >= length)
            return false;
        const QByteArrayView line = records.sliced(at, length - 1 - at);
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            return false;
        const QByteArrayView key = line.first(equals);
        const QByteArrayView value = line.sliced(equals + 1); // copied as a C string
        if (key == "path")
            path = UpToNul(value);
        else if (key == "GNU.sparse.name")
            sparseName = UpToNul(value);
        else if (key == "linkpath")
            link = UpToNul(value);
        else if (key == "size" && (size = Decimal(value)) < 0)
            return false;
        records = records.sliced(length);
    }
    const QByteArray& name = sparseName.isEmpty() ? path : sparseName;
    if (!m_pathSet && !name.isEmpty()) {
        m_path = name;
        m_pathSet = true;
    }
    if (!m_linkSet && !link.isEmpty()) {
        m_link = link;
        m_linkSet = true;
    }
    if (m_paxSize < 0)
        m_paxSize = size;
    return true;
}

// A header of an entry of its own: its names, and how much data follows it.
void TarNames::Entry(const char* block, char type, qint64 size) {
    const bool gnu = std::memcmp(block + kMagic, "ustar  \0", 8) == 0;
    const bool ustar = !gnu && std::memcmp(block + kMagic, "ustar", 5) == 0;
    m_format = gnu     ? Format::Gnu
               : ustar ? (m_format == Format::Pax ? Format::Pax : Format::Ustar)
                       : Format::V7;

    Name name;
    if (m_pathSet) {
        name.path = m_path;
    } else if (ustar && block[kPrefix.at] != 0) {
        name.path = Text(block, kPrefix);
        if (!name.path.endsWith('/'))
            name.path += '/';
        name.path += Text(block, kName);
    } else {
        name.path = Text(block, kName);
    }
    name.link = m_linkSet ? m_link : Text(block, kLinkName);

    qint64 data = size;
    if (type >= '2' && type <= '6')
        data = 0;
    if (type == '1' && size > 0 && m_format != Format::Pax) {
        // libarchive takes a hard link's size as data only in a pax archive, never in GNU or old
        // tar, and in ustar as it guesses from what follows: not followed here.
        if (m_format == Format::Ustar)
            return Lose();
        data = 0;
    }
    if (m_paxSize >= 0)
        data = m_paxSize;

    m_names.push_back(std::move(name));
    m_pathSet = m_linkSet = false;
    m_path.clear();
    m_link.clear();
    m_paxSize = -1;
    // Old GNU sparse files (in any GNU header with a sparse map) may need blocks of map first.
    if (gnu && block[kGnuSparse] != 0 && block[kGnuExtended] != 0) {
        m_entrySize = data;
        m_state = State::SparseBlocks;
        return;
    }
    Skip(Padded(data));
}
