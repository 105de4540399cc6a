// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

// The first language Kalvento has texts in; C when none of the given ones is.
QLocale::Language ChosenLanguage(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::English || language == QLocale::Japanese)
            return language;
    }
    return QLocale::C;
}

} // namespace

QTranslator* InstallTranslation(const QStringList& uiLanguages) {
    if (ChosenLanguage(uiLanguages) != QLocale::English)
        return nullptr;
    // The build compiles translations/kalvento_en.ts into the program's resources there.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("kalvento_en"), QStringLiteral(":/i18n"))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
