// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/placeholders.h"

namespace {

bool WordAt(const QString& text, qsizetype at, QLatin1String word) {
    return QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace

QString ExpandPlaceholders(const QString& text, const QString& folderPath,
                           const QString& folderName) {
    static const QLatin1String directory("Directory");
    static const QLatin1String archive("Archive");

    // One pass: what was inserted is never looked at again, so a folder path that holds either
    // word stays as it is.
    QString result;
    result.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        if (WordAt(text, at, directory)) {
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
