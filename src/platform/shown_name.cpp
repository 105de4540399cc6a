// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shown_name.h"

namespace platform {
namespace {

// The C0 controls, DEL and the C1 controls. Line feed and tab are among them, so a shown name
// stays on one line.
bool IsControl(char32_t point) {
    return point < 0x20 || (point >= 0x7f && point <= 0x9f);
}

// Writes one byte, high half first: 0xe8 becomes \xe8.
void AppendEscaped(QString& text, unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    text += QLatin1String("\\x");
    text += QLatin1Char(digits[byte >> 4]);
    text += QLatin1Char(digits[byte & 0x0f]);
}

} // namespace

// The lead byte sets the length, the following bytes add six bits each, and the finished value is
// checked last. On 0 point is left as it was.
int Utf8Sequence(QByteArrayView rest, char32_t* point) {
    if (rest.isEmpty())
        return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(rest.data());
    const unsigned char lead = bytes[0];
    int length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        *point = lead;
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        // least is the smallest value that needs this length; 0xc0 and 0xc1 are no leads because
        // they could only start overlong forms.
        length = 2, value = lead & 0x1f, least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, value = lead & 0x0f, least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (rest.size() < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xc0) != 0x80)
            return 0;
        // For e2 82 ac the value goes 0x2, 0x82, 0x20ac.
        value = value << 6 | (bytes[i] & 0x3f);
    }
    // Catches what the lead alone lets through: e0 80 af (0x2f, overlong), ed a0 80 (0xd800, a
    // surrogate) and f4 90 80 80 (0x110000).
    if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return 0;
    *point = value;
    return length;
}

QString ShownName(QByteArrayView name) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    const qsizetype size = name.size();
    QString text;
    text.reserve(size);
    for (qsizetype at = 0; at < size;) {
        char32_t point = 0;
        const int length = Utf8Sequence(name.sliced(at), &point);
        if (length == 0 || IsControl(point)) {
            // An invalid start costs one byte and reading resumes at the next; a control is
            // escaped whole, so U+0085 gives \xc2\x85.
            for (int i = 0; i < qMax(length, 1); ++i)
                AppendEscaped(text, bytes[at + i]);
            at += qMax(length, 1);
            continue;
        }
        if (point == u'\\')
            text += QLatin1String("\\\\");
        else
            text += QChar::fromUcs4(point);
        at += length;
    }
    return text;
}

} // namespace platform
