// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QTranslator;

// The window's texts are written in Japanese, which is also what a user gets by default. The
// first of the given UI languages (QLocale::uiLanguages(), most wanted first) that Kalvento has
// decides: English installs the built-in English translation on the application, Japanese needs
// none; with neither among them the texts stay Japanese. Returns the installed translator, owned
// by the application, or nullptr when none was installed.
QTranslator* InstallTranslation(const QStringList& uiLanguages);
