// SPDX-License-Identifier: GPL-3.0-or-later
// Developer's helper, not part of the product: opens the window over a program folder, optionally
// drops a folder on it with every question answered OK, and saves a picture of the window; with
// --chart, of the chart window (結果 → グラフ…) once the run is done. The window speaks the
// language kalvento would under the same locale (LANG=en_US.UTF-8: English).
//   kalvento-screenshot [--chart] [--repeats N] <program folder> <out.png>
//                       [folder to drop [WIDTHxHEIGHT]]
#include "answer_yes_prompts.h"
#include "app/form1.h"
#include "app/status_texts.h"
#include "language/translation.h"
#include "settings/window_placement.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLocale>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void DropFolder(Form1& form, const QString& folder) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(folder)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InstallTranslation(WindowLanguage(QLocale::system().uiLanguages()));
    QStringList args = app.arguments();
    const bool chart = args.removeAll(QStringLiteral("--chart")) > 0;
    // --repeats N: every row runs N times, as 測定の設定… would have it.
    QString repeats;
    if (const qsizetype at = args.indexOf(QStringLiteral("--repeats"));
        at > 0 && at + 1 < args.size()) {
        repeats = args[at + 1];
        args.remove(at, 2);
    }
    if (args.size() < 3)
        return 2;
    AnswerYesPrompts prompts;
    Form1Options options;
    options.programFolder = args[1];
    // The placement goes to a folder of its own, not beside the screenshot.
    QTemporaryDir placementFolder;
    options.iniPath = placementFolder.filePath(QStringLiteral("kalvento.ini"));
    if (!repeats.isEmpty())
        WriteIniString(options.iniPath, QStringLiteral("Measure"), QStringLiteral("Repeats"),
                       repeats);
    options.prompts = &prompts;
    Form1 form(options);
    const QStringList size = args.value(4).split(u'x');
    if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0)
        form.resize(size[0].toInt(), size[1].toInt());
    form.show();
    const QString out = args[2];
    const auto save = [&] {
        if (!chart) {
            form.grab().save(out);
            app.quit();
            return;
        }
        form.findChild<QAction*>(QStringLiteral("mnChart"))->trigger();
        QTimer::singleShot(1000, &form, [&] {
            form.findChild<QWidget*>(QStringLiteral("TradeOffChart"))->grab().save(out);
            app.quit();
        });
    };
    if (args.size() > 3) {
        QTimer::singleShot(500, &form, [&] { DropFolder(form, args[3]); });
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, &form, [&, poll] {
            if (!form.IsRunning() && form.StatusText() == IdleStatusText()) {
                poll->stop();
                save();
            }
        });
        QTimer::singleShot(1500, poll, [poll] { poll->start(200); });
    } else {
        QTimer::singleShot(1000, &form, save);
    }
    return app.exec();
}
