// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/held_entries.h"

#include <algorithm>

HeldEntries::Entry& HeldEntries::Add(QByteArrayView name, QByteArrayView link) {
    Entry entry;
    entry.nameAt = quint64(m_bytes.size());
    entry.nameSize = quint32(name.size());
    m_bytes += name;
    entry.linkAt = quint64(m_bytes.size());
    entry.linkSize = quint32(link.size());
    m_bytes += link;
    m_entries.push_back(entry);
    return m_entries.back();
}

void HeldEntries::Cut(const std::function<qsizetype(QByteArrayView)>& prefixOf) {
    for (Entry& entry : m_entries) {
        const qsizetype nameCut = prefixOf(name(entry));
        entry.nameAt += quint64(nameCut);
        entry.nameSize -= quint32(nameCut);
        if (entry.hardLink) {
            const qsizetype linkCut = prefixOf(link(entry));
            entry.linkAt += quint64(linkCut);
            entry.linkSize -= quint32(linkCut);
        }
    }
}

void HeldEntries::Rename(const std::function<QByteArray(QByteArrayView)>& renamed) {
    QByteArray bytes;
    bytes.reserve(m_bytes.size());
    for (Entry& entry : m_entries) {
        const QByteArray newName = renamed(name(entry));
        const QByteArray newLink = renamed(link(entry));
        entry.nameAt = quint64(bytes.size());
        entry.nameSize = quint32(newName.size());
        bytes += newName;
        entry.linkAt = quint64(bytes.size());
        entry.linkSize = quint32(newLink.size());
        bytes += newLink;
    }
    m_bytes = std::move(bytes);
}

void HeldEntries::SortByName() {
    // Names are added to the bytes in the order they were read, so where a name starts tells
    // which of two entries of one name came later: sorted in place, without a second list.
    std::sort(m_entries.begin(), m_entries.end(), [this](const Entry& a, const Entry& b) {
        const int order = name(a).compare(name(b));
        return order != 0 ? order < 0 : a.nameAt < b.nameAt;
    });
    // Of the entries of one name, the last one read stays.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (i + 1 < m_entries.size() && name(m_entries[i]) == name(m_entries[i + 1]))
            continue;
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

qint64 HeldEntries::heldBytes() const {
    return qint64(m_entries.capacity() * sizeof(Entry)) + m_bytes.capacity();
}
