// SPDX-License-Identifier: GPL-3.0-or-later
// bench_fixed_cost [pairs]: what a whole kalvento-cli run costs beyond its archiver. A one-row
// table (tar -cf on a folder of one small file) is run by kalvento-cli, and the same command by
// sh -c in the same folder, taking turns (each side first in every other pair); each run's archive
// goes before the next. Four ways: without and with reading the archive back (--no-verify or
// not), each with a cold cache of package versions (emptied before every run: dpkg-query is asked)
// and a warm one. Prints both medians and their difference. Target: within 50 ms with a warm
// cache.

#include "bench_median.h"
#include "platform/steady_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Setup {
    QString cli;     // kalvento-cli beside this bench
    QString table;   // the one-row table
    QString folder;  // what tar archives
    QString archive; // where the row puts it: beside the folder
    QString cacheHome;
};

// The wall time of one process from its start to its end, in milliseconds; -1 when it failed.
double TimedRun(const QString& program, const QStringList& arguments, const QString& workingFolder,
                const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const qint64 start = platform::SteadyNowNs();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return double(platform::SteadyNowNs() - start) / 1e6;
}

struct Figures {
    QList<double> kalventoMs, shellMs;
    int failed = 0;
};

Figures Alternate(const Setup& setup, bool verify, bool coldCache, int pairs) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), setup.cacheHome);
    const QString cacheFile = setup.cacheHome + QStringLiteral("/kalvento/package-versions.json");
    QStringList cliArguments{QStringLiteral("--quiet"),
                             QStringLiteral("--format"),
                             QStringLiteral("csv"),
                             QStringLiteral("--table"),
                             setup.table,
                             setup.folder};
    if (!verify)
        cliArguments.prepend(QStringLiteral("--no-verify"));
    const QStringList shellArguments{QStringLiteral("-c"), QStringLiteral("tar -cf \"$1\" ."),
                                     QStringLiteral("sh"), setup.archive};
    const auto kalvento = [&] {
        if (coldCache)
            QFile::remove(cacheFile);
        return TimedRun(setup.cli, cliArguments, setup.folder, environment);
    };
    const auto shell = [&] {
        return TimedRun(QStringLiteral("sh"), shellArguments, setup.folder, environment);
    };
    Figures figures;
    kalvento(); // warms the page cache and, for the warm runs, the cache of versions
    QFile::remove(setup.archive);
    for (int pair = 0; pair < pairs; ++pair) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool ours = (turn == 0) == (pair % 2 == 0);
            const double ms = ours ? kalvento() : shell();
            QFile::remove(setup.archive);
            if (ms < 0)
                ++figures.failed;
            else
                (ours ? figures.kalventoMs : figures.shellMs) << ms;
        }
    }
    return figures;
}

bool MakeSetup(const QTemporaryDir& dir, Setup& setup) {
    setup.cli = QCoreApplication::applicationDirPath() + QStringLiteral("/kalvento-cli");
    setup.folder = dir.filePath(QStringLiteral("small folder"));
    setup.archive = setup.folder + QStringLiteral(".tar");
    setup.table = dir.filePath(QStringLiteral("one row.csv"));
    setup.cacheHome = dir.filePath(QStringLiteral("cache"));
    if (!QFile::exists(setup.cli) || !QDir().mkpath(setup.folder))
        return false;
    QFile content(setup.folder + QStringLiteral("/a.txt"));
    QFile table(setup.table);
    const QByteArray row = "select,ext,option,Doc,to,move,exe,from\r\n"
                           "True,tar,-cf,tar,Directory,False,tar,.\r\n";
    return content.open(QIODevice::WriteOnly) && content.write("a small file\n") == 13 &&
           table.open(QIODevice::WriteOnly) && table.write(row) == row.size();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir dir;
    Setup setup;
    if (!dir.isValid() || !MakeSetup(dir, setup)) {
        std::fprintf(stderr, "bench_fixed_cost: cannot make the folder, or no kalvento-cli\n");
        return 1;
    }
    std::printf("one row of tar -cf, %d pairs each%26s %12s %12s\n", pairs, "kalvento-cli", "sh -c",
                "difference");
    int failed = 0;
    for (bool verify : {false, true}) {
        for (bool cold : {true, false}) {
            const Figures figures = Alternate(setup, verify, cold, pairs);
            failed += figures.failed;
            const double ours = Median(figures.kalventoMs);
            const double theirs = Median(figures.shellMs);
            std::printf(
                "%-48s %9.1f ms %9.1f ms %+9.1f ms%s\n",
                qPrintable(
                    QStringLiteral("%1, %2 cache of versions")
                        .arg(verify ? QStringLiteral("read back") : QStringLiteral("--no-verify"),
                             cold ? QStringLiteral("cold") : QStringLiteral("warm"))),
                ours, theirs, ours - theirs, cold ? "" : "   (target: within 50 ms)");
        }
    }
    if (failed > 0)
        std::printf("%d runs failed: the figures are not of the runs wanted\n", failed);
    return 0;
}
