// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/name_form.h"

#include "platform/shown_name.h"

#include <QString>

#include <algorithm>

namespace {

constexpr char32_t kByteBase = 0xef00; // 7z's place for a byte that is not UTF-8

// Turns bytes into UTF-16 without rejecting any: a byte that starts no valid sequence becomes one
// code point and decoding resumes at the next byte. The bytes 61 FF give U+0061 and U+EFFF.
QString Decoded(QByteArrayView name) {
    QString text;
    text.reserve(name.size());
    for (qsizetype at = 0; at < name.size();) {
        char32_t point = 0;
        const int length = platform::Utf8Sequence(name.sliced(at), &point);
        if (length == 0) {
            point = kByteBase + uchar(name[at]);
            ++at;
        } else {
            at += length;
        }
        text += QChar::fromUcs4(point);
    }
    return text;
}

} // namespace

bool IsAscii(QByteArrayView name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; });
}

QByteArray ComparableName(QByteArrayView name) {
    // NFC and UTF-8 leave ASCII unchanged, so the shortcut gives the same bytes as the full
    // conversion.
    if (IsAscii(name))
        return name.toByteArray();
    return Decoded(name).normalized(QString::NormalizationForm_C).toUtf8();
}

bool SameComparable(QByteArrayView a, QByteArrayView b) {
    // Equal bytes have equal forms, which spares the conversion.
    return a == b || ComparableName(a) == ComparableName(b);
}
