// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <memory>
#include <vector>

// The bytes of many names, each kept once, in pages that never move: adding more moves nothing,
// so the memory in use is what the names take and a page at most, never a copy of all of them.
// A place is the page's number and the offset in it; a piece never straddles two pages.
class NameBytes {
public:
    // Keeps the pieces one after the other; the place of the first.
    quint64 Add(QByteArrayView first, QByteArrayView second = QByteArrayView());
    QByteArrayView At(quint64 place, qsizetype size) const {
        return QByteArrayView(m_pages[place >> kOffsetBits].get() + (place & kOffsetMask), size);
    }

private:
    static constexpr int kOffsetBits = 32;
    static constexpr quint64 kOffsetMask = (quint64(1) << kOffsetBits) - 1;
    static constexpr qsizetype kFirstPageSize = qsizetype(1) << 16;
    static constexpr qsizetype kPageSize = qsizetype(1) << 22;

    std::vector<std::unique_ptr<char[]>> m_pages;
    qsizetype m_used = 0; // of the last page
    qsizetype m_room = 0; // the last page's size
    qint64 m_held = 0;
};
