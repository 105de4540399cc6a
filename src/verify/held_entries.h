// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "verify/content_hash.h"
#include "verify/folder_snapshot.h"
#include "verify/name_bytes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <deque>
#include <functional>

// What an archive holds, entry by entry, as the verifier reads it back. Every name and link text
// is kept once, in pages of bytes; the rest is a few fixed fields per entry, in blocks that are
// never copied as more come (so the memory in use stays near what the entries take).
class HeldEntries {
public:
    using Type = FolderSnapshot::Type;

    struct Entry {
        ContentHash hash;
        qint64 size = -1;
        quint64 nameAt = 0;
        quint32 nameSize = 0;
        quint32 linkFrom = 0; // the link's text starts this far after the name's start
        quint32 linkSize = 0; // a symbolic link's target, or a hard link's first name
        quint32 read = 0;     // its place in the order of reading
        Type type = Type::Other;
        bool hashed = false;
        bool unreadable = false; // its data could not be read
        bool hardLink = false;   // link names an entry whose data this one shares
        bool looseLink = false;  // the reader normalised the link's text
    };

    // A new entry of these names, last in the list.
    Entry& Add(QByteArrayView name, QByteArrayView link);
    std::deque<Entry>& entries() { return m_entries; }
    const std::deque<Entry>& entries() const { return m_entries; }
    QByteArrayView name(const Entry& entry) const {
        return m_bytes.At(entry.nameAt, entry.nameSize);
    }
    QByteArrayView link(const Entry& entry) const {
        return m_bytes.At(entry.nameAt + entry.linkFrom, entry.linkSize);
    }
    // Every name and hard link's name, cut by how many of its first bytes (a prefix taken off).
    void Cut(const std::function<qsizetype(QByteArrayView)>& prefixOf);
    // Every name and link text made anew (normalised); those that change are kept anew.
    void Rename(const std::function<QByteArray(QByteArrayView)>& renamed);
    // In the order of the names' bytes, the last entry of each name kept, as an extraction leaves
    // it.
    void SortByName();
    // After SortByName: the entry of that name, or null.
    const Entry* Find(QByteArrayView name) const;
    // After SortByName: the first entry whose name is not before that one.
    std::size_t LowerBound(QByteArrayView name) const;

private:
    NameBytes m_bytes;
    std::deque<Entry> m_entries;
};
