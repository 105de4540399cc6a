// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/held_entries.h"

#include <algorithm>

// Gathers an archive's entries in reading order, their name and link bytes in a shared store, and
// turns them into a list searchable by name. Cut only moves offsets within the stored bytes, while
// Rename stores new bytes and points the entry at them. Lookups are binary searches, so SortByName
// has to run first, and names changed after it can break the order they rely on.
HeldEntries::Entry& HeldEntries::Add(QByteArrayView name, QByteArrayView link) {
    Entry entry;
    entry.nameAt = m_bytes.Add(name, link);
    entry.nameSize = quint32(name.size());
    entry.linkFrom = quint32(name.size());
    entry.linkSize = quint32(link.size());
    entry.read = quint32(m_entries.size());
    m_entries.push_back(entry);
    return m_entries.back();
}

void HeldEntries::Cut(const std::function<qsizetype(QByteArrayView)>& prefixOf) {
    for (Entry& entry : m_entries) {
        const quint32 nameCut = quint32(prefixOf(name(entry)));
        // Measured before any offset moves, since link() depends on nameAt. A symbolic link's
        // target stays whole.
        const quint32 linkCut = entry.hardLink ? quint32(prefixOf(link(entry))) : 0;
        entry.nameAt += nameCut;
        entry.nameSize -= nameCut;
        // linkFrom counts from the name's start, which has just moved. With "top/a" linked to
        // "top/b" and 4 bytes cut from both, it stays 5 - 4 + 4 = 5.
        entry.linkFrom = entry.linkFrom - nameCut + linkCut;
        entry.linkSize -= linkCut;
    }
}

void HeldEntries::Rename(const std::function<QByteArray(QByteArrayView)>& renamed) {
    for (Entry& entry : m_entries) {
        const QByteArray newName = renamed(name(entry));
        const QByteArray newLink = renamed(link(entry));
        if (newName == name(entry) && newLink == link(entry))
            continue;
        entry.nameAt = m_bytes.Add(newName, newLink);
        entry.nameSize = quint32(newName.size());
        entry.linkFrom = quint32(newName.size());
        entry.linkSize = quint32(newLink.size());
    }
}

void HeldEntries::SortByName() {
    std::sort(m_entries.begin(), m_entries.end(), [this](const Entry& a, const Entry& b) {
        const int order = name(a).compare(name(b));
        // std::sort is not stable, so reading order breaks ties and puts the last one read at the
        // end of its run.
        return order != 0 ? order < 0 : a.read < b.read;
    });
    // Of the entries of one name, the last one read stays.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (i + 1 < m_entries.size() && name(m_entries[i]) == name(m_entries[i + 1]))
            continue;
        // kept never passes i, so entries still to be compared are not overwritten.
        m_entries[kept++] = m_entries[i];
    }
    m_entries.resize(kept);
}

std::size_t HeldEntries::LowerBound(QByteArrayView wanted) const {
    return std::size_t(std::lower_bound(m_entries.begin(), m_entries.end(), wanted,
                                        [this](const Entry& entry, QByteArrayView key) {
                                            return name(entry) < key;
                                        }) -
                       m_entries.begin());
}

const HeldEntries::Entry* HeldEntries::Find(QByteArrayView wanted) const {
    const std::size_t at = LowerBound(wanted);
    return at < m_entries.size() && name(m_entries[at]) == wanted ? &m_entries[at] : nullptr;
}
