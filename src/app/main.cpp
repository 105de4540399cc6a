// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_icon.h"
#include "app/argument_urls.h"
#include "app/form1.h"
#include "app/information_options.h"
#include "app/termination_signal.h"
#include "language/translation.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    // Answered before a display is opened: help2man, a terminal without one.
    if (const std::optional<int> answered = AnswerInformationOptions(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    InstallTranslation(WindowLanguage(QLocale::system().uiLanguages()));
    SetApplicationIdentity();
    const QList<QUrl> folders = ArgumentUrls(argc, argv);
    // Ended from outside, even during start-up, the program closes as the user would close it.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &app, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    Form1 window;
    window.show();
    termination.Deliver();
    window.OpenArguments(folders);
    return app.exec();
}
