// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_information.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

#ifndef KALVENTO_VERSION_MAJOR
#error "KALVENTO_VERSION_MAJOR, _MINOR and _PATCH come from the project's version"
#endif

namespace {

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ProgramInformation)
};

const char kHelp[] =
    "Usage: kalvento [FOLDER]\n"
    "Compares archivers on one folder: every command selected in the command table\n"
    "(KalventoCommandLines.csv) compresses the folder in turn, and the window lists each\n"
    "archive's size, the time, the CPU and memory it took, and whether it holds the folder.\n"
    "\n"
    "With FOLDER, the window asks at once whether to compress it, as for a folder dropped on\n"
    "it. The same runs without a window: kalvento-cli.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Display this help and exit.\n"
    "  -v, --version  Display the version and exit.\n";

} // namespace

QString KalventoVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(KALVENTO_VERSION_MAJOR)
        .arg(KALVENTO_VERSION_MINOR)
        .arg(KALVENTO_VERSION_PATCH);
}

std::optional<int> AnswerInformationOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            return std::fputs(kHelp, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0) {
            const QByteArray line = "kalvento " + KalventoVersion().toUtf8() + '\n';
            return std::fputs(line.constData(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    return std::nullopt;
}

QString AboutText() {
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
