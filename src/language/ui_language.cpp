// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/ui_language.h"

#include <QLocale>

#include <optional>

namespace {

// The language of a locale's name ("ja_JP.UTF-8", "ja", "en_GB@euro") when Kalvento has it.
std::optional<UiLanguage> KnownLanguage(const QString& localeName) {
    // Cuts the encoding, the modifier and the country in turn: ja_JP.UTF-8 becomes ja_JP, then ja.
    // A name without these parts passes through whole.
    const QString language = localeName.section(u'.', 0, 0).section(u'@', 0, 0).section(u'_', 0, 0);
    if (language == QLatin1String("ja"))
        return UiLanguage::Japanese;
    if (language == QLatin1String("en"))
        return UiLanguage::English;
    return std::nullopt;
}

} // namespace

// The first listed language that Kalvento has wins: fr, en, ja gives English. An empty list, or
// one with neither, gives Japanese.
UiLanguage WindowLanguage(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::English)
            return UiLanguage::English;
        if (language == QLocale::Japanese)
            return UiLanguage::Japanese;
    }
    return UiLanguage::Japanese;
}

UiLanguage ConsoleLanguage(const QProcessEnvironment& environment) {
    QString locale;
    // The first variable that is not empty decides, so LC_ALL overrides LANG; an empty one counts
    // as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment.value(QLatin1String(name));
        if (!locale.isEmpty())
            break;
    }
    // gettext leaves LANGUAGE alone under C, so that a program's output there is as POSIX says.
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
        return UiLanguage::English;
    const QString list = environment.value(QStringLiteral("LANGUAGE"));
    if (list.isEmpty())
        return KnownLanguage(locale).value_or(UiLanguage::English);
    // With fr:ja:en the answer is Japanese. Once LANGUAGE is set, the locale is not asked again:
    // fr alone gives English even under ja_JP.
    for (const QString& entry : list.split(u':', Qt::SkipEmptyParts))
        if (const std::optional<UiLanguage> language = KnownLanguage(entry))
            return *language;
    return UiLanguage::English;
}
