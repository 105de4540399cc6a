// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/name_bytes.h"

#include <algorithm>
#include <cstring>

quint64 NameBytes::Add(QByteArrayView first, QByteArrayView second) {
    const qsizetype size = first.size() + second.size();
    if (m_pages.empty() || m_used + size > m_room) {
        // Pages grow with what is kept, up to their size; a larger piece has a page of its own.
        m_room = std::max(std::clamp<qsizetype>(m_held, kFirstPageSize, kPageSize), size);
        m_pages.emplace_back(new char[std::size_t(m_room)]);
        m_used = 0;
        m_held += m_room;
    }
    const quint64 place = quint64(m_pages.size() - 1) << kOffsetBits | quint64(m_used);
    char* at = m_pages.back().get() + m_used;
    if (!first.isEmpty())
        std::memcpy(at, first.data(), std::size_t(first.size()));
    if (!second.isEmpty())
        std::memcpy(at + first.size(), second.data(), std::size_t(second.size()));
    m_used += size;
    return place;
}
