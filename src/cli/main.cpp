// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/run_command_line.h"
#include "language/translation.h"

#include <QCoreApplication>

// Creates the Qt application first, then installs the language the environment asks for, so that
// the command line's messages are translated.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    InstallTranslation(ConsoleLanguage(QProcessEnvironment::systemEnvironment()));
    return RunCommandLine(argc, argv);
}
