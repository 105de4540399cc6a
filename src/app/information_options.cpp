// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/information_options.h"

#include "app/program_information.h"
#include "language/translation.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

// The context of this file's texts in the translations; they are written in English, as the
// terminal's are.
struct Texts {
    // Gives the struct a static tr() with this context, so free functions can translate without a
    // QObject.
    Q_DECLARE_TR_FUNCTIONS(InformationOptions)
};

// Translated at the moment of the call, so the translation has to be installed first.
QString HelpText() {
    return Texts::tr(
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
        "  -v, --version  Display the version and exit.\n");
}

// The flush matters: output is buffered, and a full disk or closed pipe may show only when it is
// written out.
bool Print(const QByteArray& text) {
    return std::fputs(text.constData(), stdout) >= 0 && std::fflush(stdout) == 0;
}

} // namespace

// The first option recognised decides and the rest is not looked at: "-v -h" prints the version.
// Other arguments, such as a folder, are passed over.
std::optional<int> AnswerInformationOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const bool help = std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
        if (!help && std::strcmp(argument, "--version") != 0 && std::strcmp(argument, "-v") != 0)
            continue;
        // A core application only, for the translation: no display is opened.
        int count = argc;
        // Qt keeps a reference to the count and may change it, so it gets a copy that lives as
        // long as the application object. That object ends with this function.
        QCoreApplication application(count, argv);
        InstallTranslation(ConsoleLanguage(QProcessEnvironment::systemEnvironment()));
        const QByteArray text =
            help ? HelpText().toUtf8() : "kalvento " + KalventoVersion().toUtf8() + '\n';
        // A failed write becomes exit status 1, so a script can notice it.
        return Print(text) ? 0 : 1;
    }
    return std::nullopt;
}
