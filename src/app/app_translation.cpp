// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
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

// A translation file loaded and installed; nullptr when it is not there.
QTranslator* Install(const QString& name, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, folder)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace

QList<QTranslator*> InstallTranslation(const QStringList& uiLanguages) {
    QList<QTranslator*> installed;
    // The build compiles translations/kalvento_en.ts into the program's resources there; Qt's
    // own texts are English already.
    QTranslator* translator = ChosenLanguage(uiLanguages) == QLocale::English
                                  ? Install(QStringLiteral("kalvento_en"), QStringLiteral(":/i18n"))
                                  : Install(QStringLiteral("qtbase_ja"),
                                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (translator)
        installed << translator;
    return installed;
}
