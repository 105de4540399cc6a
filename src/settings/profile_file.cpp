// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/profile_file.h"

#include "settings/profile_document.h"

#include <QtGlobal>

namespace {

constexpr int maxValueLength = 255;

// At most 255 characters, never half of a surrogate pair.
QString CutValue(const QString& value) {
    if (value.size() <= maxValueLength)
        return value;
    const int length =
        value[maxValueLength - 1].isHighSurrogate() ? maxValueLength - 1 : maxValueLength;
    return value.left(length);
}

// The platform's profile read drops a default's trailing blanks.
QString WithoutTrailingBlanks(const QString& text) {
    qsizetype length = text.size();
    while (length > 0 &&
           (text[length - 1] == QLatin1Char(' ') || text[length - 1] == QLatin1Char('\t')))
        --length;
    return text.left(length);
}

bool HasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Names that the file could not hold on one line, or would read back as something else.
bool IsWritable(const QString& section, const QString& key, const QString& value) {
    const QString name = key.trimmed();
    return !HasLineBreak(section) && !section.contains(QLatin1Char(']')) && !name.isEmpty() &&
           !HasLineBreak(name) && !name.contains(QLatin1Char('=')) &&
           !name.startsWith(QLatin1Char(';')) && !name.startsWith(QLatin1Char('[')) &&
           !HasLineBreak(value);
}

// An optional sign and the leading decimal digits, wrapped into 32 bits as the platform does.
int LeadingInteger(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    quint32 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = value * 10u + quint32(text[i].unicode() - '0');
    return int(negative ? 0u - value : value);
}

} // namespace

namespace profile {

QString ReadString(const QString& fileName, const QString& section, const QString& key,
                   const QString& defaultValue) {
    const QString fallback = WithoutTrailingBlanks(defaultValue);
    ProfileDocument document;
    if (!document.Load(fileName))
        return CutValue(fallback);
    return CutValue(document.Value(section, key).value_or(fallback));
}

bool WriteString(const QString& fileName, const QString& section, const QString& key,
                 const QString& value) {
    ProfileDocument document;
    if (!IsWritable(section, key, value) || !document.Load(fileName))
        return false;
    document.SetValue(section, key, value);
    return document.Save(fileName);
}

int ReadInt(const QString& fileName, const QString& section, const QString& key, int defaultValue) {
    ProfileDocument document;
    if (!document.Load(fileName))
        return defaultValue;
    const std::optional<QString> value = document.Value(section, key);
    return value ? LeadingInteger(*value) : defaultValue;
}

} // namespace profile
