// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language/ui_language.h"

#include <QList>

class QTranslator;

// Installs on the application what makes its texts the language's. The window's and the run's
// texts are written in Japanese and the terminal's in English, so each language has one
// translation built into the program: English the window's (kalvento_en), Japanese the
// terminal's (kalvento_ja), and for Japanese also Qt's own texts (its buttons and dialogs, the
// command-line parser's messages) from Qt's qtbase_ja where the system has it. Needs a
// QCoreApplication. Returns the installed translators, owned by the application.
QList<QTranslator*> InstallTranslation(UiLanguage language);
