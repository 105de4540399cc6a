// SPDX-License-Identifier: GPL-3.0-or-later
// How long the window's event loop stalls while a run of many fast rows floods it with results.
// Opens the window (offscreen) over a program folder whose table holds 3,000 rows of `true`
// (each makes no archive, so each is a failure row, as fast as a row gets), drops a folder with
// every question answered OK, and measures the longest gap between ticks of a 1 ms timer. With
// --sweep the rows are one table row's sweep of that many values instead.
//   bench_window_flood [rows] [--sweep]
#include "answer_yes_prompts.h"
#include "app/form1.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr double kFrameMs = 16.0;

bool WriteTable(const QString& path, int rows, bool sweep) {
    QByteArray text = "select,ext,option,Doc,to,move,exe,from,sweep\r\n";
    if (sweep)
        text += "True,none,{v},nothing,,False,true,,v=1.." + QByteArray::number(rows) + "\r\n";
    for (int i = 0; i < rows && !sweep; ++i)
        text += "True,none,,nothing,,False,true,,\r\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 3000;
    const bool sweep = argc > 2 && QByteArray(argv[2]) == "--sweep";

    QTemporaryDir programFolder;
    if (!WriteTable(programFolder.filePath(QStringLiteral("KalventoCommandLines.csv")), rows,
                    sweep))
        return 1;
    const QString folder = programFolder.filePath(QStringLiteral("input"));
    QDir().mkpath(folder);
    QFile(folder + QStringLiteral("/a.txt")).open(QIODevice::WriteOnly);

    AnswerYesPrompts prompts;
    Form1Options options;
    options.programFolder = programFolder.path();
    options.iniPath = programFolder.filePath(QStringLiteral("kalvento.ini"));
    options.prompts = &prompts;
    options.launcherPath = QCoreApplication::applicationDirPath() + "/kalvento-launcher";
    Form1 form(options);
    form.show();
    const auto* results = form.findChild<QTableView*>(QStringLiteral("MSHFlexGrid1"));

    QElapsedTimer runTime;
    QElapsedTimer sinceDrop;
    qint64 startNs = 0; // the drop to the worker's start: the rows are read on this thread
    bool started = false;
    QElapsedTimer sinceTick;
    qint64 longestGapNs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // From the drop's start to the run's end, its last rows and the completion box included.
        if (started)
            longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
        sinceTick.start();
    });

    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!started && form.IsRunning()) {
            started = true;
            startNs = sinceDrop.nsecsElapsed();
            runTime.start();
            sinceTick.start();
        } else if (started && !form.IsRunning()) {
            watch.stop();
            app.quit();
        }
    });
    QTimer::singleShot(200, [&] {
        ticker.start(1);
        watch.start(1);
        sinceDrop.start();
        DropFolder(form, folder);
    });
    app.exec();

    const double runMs = double(runTime.nsecsElapsed()) / 1e6;
    const double gapMs = double(longestGapNs) / 1e6;
    std::printf("rows             %d (results %d)\n", rows, results->model()->rowCount());
    std::printf("drop to start    %.1f ms (the table read into rows, on the window's thread)\n",
                double(startNs) / 1e6);
    std::printf("run              %.1f ms (%.3f ms a row)\n", runMs, runMs / rows);
    std::printf("longest gap      %.2f ms\n", gapMs);
    std::printf("gap / 16 ms      %.2f\n", gapMs / kFrameMs);
    return results->model()->rowCount() == rows ? 0 : 1;
}
