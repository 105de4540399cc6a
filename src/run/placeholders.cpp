// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/placeholders.h"

namespace {

bool WordAt(const QString& text, qsizetype at, QLatin1String word) {
    return QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// The value of the {name} at, and how long the placeholder is; nothing when there is none.
const QString* ValueAt(const QString& text, qsizetype at, const SweepValues& values,
                       qsizetype* length) {
    if (text.at(at) != u'{')
        return nullptr;
    const qsizetype close = text.indexOf(u'}', at + 1);
    if (close < 0)
        return nullptr;
    const QStringView name = QStringView(text).mid(at + 1, close - at - 1);
    for (const auto& [parameter, value] : values)
        if (parameter == name) {
            *length = close - at + 1;
            return &value;
        }
    return nullptr;
}

} // namespace

QString ExpandPlaceholders(const QString& text, const QString& folderPath,
                           const QString& folderName, const SweepValues* values) {
    static const QLatin1String directory("Directory");
    static const QLatin1String archive("Archive");

    // One pass: what was inserted is never looked at again, so a folder path that holds either
    // word stays as it is.
    QString result;
    result.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype length = 0;
        if (const QString* value = values ? ValueAt(text, at, *values, &length) : nullptr) {
            result += *value;
            at += length;
        } else if (WordAt(text, at, directory)) {
            result += folderPath;
            at += directory.size();
        } else if (WordAt(text, at, archive)) {
            result += folderName;
            at += archive.size();
        } else {
            result += text.at(at);
            ++at;
        }
    }
    return result;
}

QString ExpandValues(const QString& text, const SweepValues& values) {
    QString result;
    result.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype length = 0;
        if (const QString* value = ValueAt(text, at, values, &length)) {
            result += *value;
            at += length;
        } else {
            result += text.at(at);
            ++at;
        }
    }
    return result;
}
