// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini.h"

#include "settings/profile_file.h"

namespace {

// Counted in bytes, unlike the 255-character cut in profile::ReadString: 100 characters of three
// bytes each pass that one and are cut to 85 here.
constexpr qsizetype maxValueBytes = 255;

// At most 255 bytes of UTF-8, cut before a character that would not fit whole.
QString CutToBytes(const QString& value) {
    QByteArray bytes = value.toUtf8();
    if (bytes.size() <= maxValueBytes)
        return value;
    // bytes[length] is the first byte left out. While it is a continuation byte, the cut splits a
    // character: one that fills bytes 254 to 256 moves the cut back to 254.
    qsizetype length = maxValueBytes;
    while (length > 0 && (quint8(bytes[length]) & 0xC0) == 0x80)
        --length;
    return QString::fromUtf8(bytes.left(length));
}

} // namespace

// 0 stands for a missing key as well as for a value without leading digits.
int ini::GetLong(const QVariant& Section, const QVariant& Key) const {
    return profile::ReadInt(m_path, Section.toString(), Key.toString(), 0);
}

QString ini::GetString(const QVariant& Section, const QVariant& Key) const {
    return CutToBytes(profile::ReadString(m_path, Section.toString(), Key.toString(), QString()));
}

int ini::SetValue(const QVariant& Section, const QVariant& Key, const QVariant& Value) const {
    return profile::WriteString(m_path, Section.toString(), Key.toString(), Value.toString()) ? 1
                                                                                              : 0;
}
