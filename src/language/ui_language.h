// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>
#include <QStringList>

// The two languages Kalvento speaks.
enum class UiLanguage { Japanese, English };

// The window's rule: its texts are Japanese, the language they are written in, unless English
// comes first among the given UI languages (QLocale::uiLanguages(), most wanted first) of those
// Kalvento has; with neither among them they stay Japanese.
UiLanguage WindowLanguage(const QStringList& uiLanguages);

// The terminal's rule (kalvento-cli, kalvento --help and --version): English unless the messages'
// locale is Japanese, read as gettext reads it. The locale is the first of LC_ALL, LC_MESSAGES and
// LANG that is set; under C or POSIX (or none) it is English whatever LANGUAGE says; otherwise a
// LANGUAGE list ("fr:ja") decides by its first language Kalvento has, and English when it has
// none of them.
UiLanguage ConsoleLanguage(const QProcessEnvironment& environment);
