// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_information.h"

#include <QCoreApplication>

#ifndef KALVENTO_VERSION_MAJOR
#error "KALVENTO_VERSION_MAJOR, _MINOR and _PATCH come from the project's version"
#endif

namespace {

// The context of this file's texts in the translations.
struct Texts {
    // Gives the struct a static tr() with the context ProgramInformation, so the free function
    // below can translate without belonging to a QObject. Translations are looked up by this name,
    // so a new name would lose the existing ones.
    Q_DECLARE_TR_FUNCTIONS(ProgramInformation)
};

} // namespace

QString KalventoVersion() {
    // arg() fills the lowest-numbered placeholder left, so the calls must stay in this order: 1, 2
    // and 3 give "1.2.3".
    return QStringLiteral("%1.%2.%3")
        .arg(KALVENTO_VERSION_MAJOR)
        .arg(KALVENTO_VERSION_MINOR)
        .arg(KALVENTO_VERSION_PATCH);
}

QString AboutText() {
    // The joined literals are one translation key, and an edit to any piece needs a new
    // translation. The version is filled in after the lookup, so it stays out of the key.
    return Texts::tr("Kalvento %1\n"
                     "ひとつのフォルダでアーカイバを比べます。\n"
                     "\n"
                     "Kalvento はフリーソフトウェアです。GNU General Public License の第 3 版、"
                     "またはそれ以降の版の条件で再配布・改変できます (GPL-3.0-or-later)。"
                     "無保証です。全文は LICENSE にあります。\n"
                     "\n"
                     "使っているライブラリ:\n"
                     "  Qt 6 (Core, Gui, Widgets, Svg): LGPL-3.0-only / GPL-2.0-or-later / "
                     "GPL-3.0\n"
                     "  Qt 6 Charts: GPL-3.0-only\n"
                     "  libarchive: BSD-2-Clause\n"
                     "  xxHash: BSD-2-Clause")
        .arg(KalventoVersion());
}
