// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>

class QTranslator;

// The window's texts are written in Japanese, which is also what a user gets by default. The
// first of the given UI languages (QLocale::uiLanguages(), most wanted first) that Kalvento has
// decides: English installs the built-in English translation on the application, Japanese needs
// none; with neither among them the texts stay Japanese. Qt's own texts (the buttons and dialogs
// it draws) follow the window's language: for Japanese Qt's qtbase_ja from Qt's translations
// folder, where the system has it. Returns the installed translators, owned by the application.
QList<QTranslator*> InstallTranslation(const QStringList& uiLanguages);
