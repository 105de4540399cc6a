// SPDX-License-Identifier: GPL-3.0-or-later
// bench_run [passes] [megabytes]: runs a small table of real archivers over a generated folder
// through RunAllCommands and prints, per row, the wall time, the archiver's CPU time and peak
// memory as the launcher reports them. The "true" row does nothing: its times are the cost of
// starting and measuring a program through the launcher.

#include "bench_median.h"
#include "platform/archiver_library.h"
#include "run/run_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// ext, option, exe, from; every row names its archive after the folder.
const QList<QStringList> kRows = {
    {"none", "", "true", ""},
    {"zip", "-r -q -6", "/usr/bin/zip", "."},
    {"7z", "a -t7z -mx=5 -bd", "7z", "."},
    {"tar.gz", R"(-I "gzip -6" -cf)", "tar", "."},
    {"tar.zst", R"(-I "zstd -3" -cf)", "tar", "."},
    {"tar.xz", R"(-I "xz -6" -cf)", "tar", "."},
};

// Text-like data that compresses, spread over a few nested folders.
bool MakeFolder(const QString& folder, int megabytes) {
    static const char* words[] = {"archive ", "folder ", "measure ", "launcher ", "圧縮 ", "\n"};
    QRandomGenerator random(42);
    for (int part = 0; part < 4; ++part) {
        const QString sub = folder + QStringLiteral("/part %1/inner").arg(part);
        if (!QDir().mkpath(sub))
            return false;
        QFile file(sub + QStringLiteral("/data.txt"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QByteArray text;
        while (text.size() < megabytes * 1024 * 1024 / 4)
            text += words[random.bounded(6)];
        file.write(text);
    }
    return true;
}

struct Samples {
    QList<qint64> wallMs, cpuMs, peakKb;
};

class Collector : public RunObserver {
public:
    QMap<int, QString> names;
    QMap<int, Samples> samples;

    void RowStarted(int, int, const QString&) override {}
    void RowFinished(const RowResult& result) override {
        names[result.ordinal] = result.ext;
        Samples& s = samples[result.ordinal];
        s.wallMs << result.wallNs / 1000000;
        s.cpuMs << (result.userCpuUs + result.sysCpuUs) / 1000;
        s.peakKb << result.peakRssKb;
        if (result.failed() && result.ext != QLatin1String("none"))
            std::printf("row %s failed: %s\n", qPrintable(result.ext), qPrintable(result.detail));
        if (!result.archivePath.isEmpty())
            QFile::remove(result.archivePath);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int passes = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int megabytes = argc > 2 ? std::max(1, atoi(argv[2])) : 8;

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("bench folder"));
    if (!dir.isValid() || !MakeFolder(folder, megabytes)) {
        std::fprintf(stderr, "bench_run: cannot prepare the folder\n");
        return 1;
    }
    QList<CommandRow> rows;
    for (const QStringList& row : kRows)
        rows << MakeCommandRow(int(rows.size()) + 1, "True", row[0], row[1], "", "Directory",
                               "False", row[2], row[3]);

    Collector collector;
    platform::ArchiverLibraries libraries(QCoreApplication::applicationDirPath());
    RunOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    RunContext context{collector, libraries, nullptr, options};
    for (int pass = 0; pass < passes; ++pass) {
        CompressJob job;
        job.FolderPath = folder;
        job.FolderName = QDir(folder).dirName();
        RunAllCommands(job, rows, context);
    }

    std::printf("%d passes over %d MiB; medians per row\n", passes, megabytes);
    std::printf("%-8s %10s %10s %10s %10s\n", "row", "wall ms", "cpu ms", "wall-cpu", "peak KiB");
    for (auto it = collector.samples.cbegin(); it != collector.samples.cend(); ++it) {
        const double wall = Median(it->wallMs), cpu = Median(it->cpuMs);
        std::printf("%-8s %10.0f %10.0f %10.0f %10.0f\n", qPrintable(collector.names[it.key()]),
                    wall, cpu, wall - cpu, Median(it->peakKb));
    }
    return 0;
}
