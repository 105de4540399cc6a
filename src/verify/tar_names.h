// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstddef>
#include <deque>

// The names of a tar stream's entries as its headers store them, read from the stream's bytes as
// they go by (libarchive normalises the names it reads from pax records, GNU tar and 7z's
// extraction do not). It follows what libarchive's tar reader does with each header: ustar names
// with their prefix, GNU long names and long links, pax path and linkpath records (and the real
// name of a GNU sparse file), the first of these before an entry winning; pax size records, GNU
// sparse extension blocks. Whatever it cannot follow (a checksum that does not add up, a size it
// cannot tell, a special header over 1 MiB, records it cannot parse) leaves it lost: it reads no
// further names. Every field is read within the bytes it was given.
class TarNames {
public:
    struct Name {
        QByteArray path; // as stored, "./" and all
        QByteArray link; // a link's target or a hard link's first name; empty for none
    };

    // The stream's next bytes, in order.
    void Feed(const char* data, std::size_t size);
    bool lost() const { return m_state == State::Lost; }
    // The next entry's names, in the order of the stream; false when none has been read yet.
    bool Take(Name* name);

private:
    enum class State { Header, Body, Skip, SparseBlocks, End, Lost };
    enum class Body { Pax, LongName, LongLink, Ignored };
    enum class Format { Unknown, V7, Ustar, Gnu, Pax }; // libarchive's idea of the archive so far

    void Header(const char* block);
    void Entry(const char* block, char type, qint64 size);
    void FinishBody();
    bool PaxRecords(QByteArrayView records);
    void Skip(qint64 bytes);
    void Lose() { m_state = State::Lost; }

    State m_state = State::Header;
    Format m_format = Format::Unknown;
    char m_block[512]; // a header block split between two pieces of the stream
    int m_blockFill = 0;
    Body m_bodyKind = Body::Ignored;
    QByteArray m_body;
    qint64 m_bodySize = 0;
    qint64 m_bodyLeft = 0;
    qint64 m_skipLeft = 0;
    qint64 m_entrySize = 0; // data after the sparse extension blocks
    // What the extension headers before the coming entry set; the first one to set a name wins.
    bool m_pathSet = false;
    bool m_linkSet = false;
    QByteArray m_path;
    QByteArray m_link;
    qint64 m_paxSize = -1;
    std::deque<Name> m_names;
};
