// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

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

QList<QTranslator*> InstallTranslation(UiLanguage language) {
    // The build compiles translations/kalvento_en.ts and kalvento_ja.ts into the resources there.
    const QString ours = QStringLiteral(":/i18n");
    QList<QTranslator*> wanted;
    if (language == UiLanguage::English) {
        wanted << Install(QStringLiteral("kalvento_en"), ours);
    } else {
        wanted << Install(QStringLiteral("kalvento_ja"), ours)
               << Install(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    wanted.removeAll(nullptr);
    return wanted;
}
