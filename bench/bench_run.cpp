// bench_run [passes] [megabytes]: runs a small table of real archivers over a generated folder
// through RunAllCommands and prints, per row, the wall time, the archiver's CPU time and peak
// memory as the launcher reports them. The "true" row does nothing: its times are the cost of
// starting and measuring a program through the launcher.

#include "archiver_library.h"
#include "command_table.h"
#include "csvdbs.h"
#include "run_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const QStringList kRows = {
    "True,none,,,Directory,False,true,",
    "True,zip,-r -q -6,,Directory,False,/usr/bin/zip,.",
    "True,7z,a -t7z -mx=5 -bd,,Directory,False,7z,.",
    R"(True,tar.gz,-I "gzip -6" -cf,,Directory,False,tar,.)",
    R"(True,tar.zst,-I "zstd -3" -cf,,Directory,False,tar,.)",
    R"(True,tar.xz,-I "xz -6" -cf,,Directory,False,tar,.)",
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
    int row = 0;

    void RowStarted(int ordinal, int, const CompressJob& job) override {
        row = ordinal;
        names[ordinal] = job.Ext;
    }
    void AddResultRow(const CompressJob& job) override {
        Samples& s = samples[row];
        s.wallMs << job.Outcome.wallMs;
        s.cpuMs << (job.Outcome.userCpuUs + job.Outcome.sysCpuUs) / 1000;
        s.peakKb << job.Outcome.peakRssKb;
        if (job.Outcome.failed() && job.Ext != QLatin1String("none"))
            std::printf("row %s failed: %s\n", qPrintable(job.Ext), qPrintable(job.Outcome.detail));
        QFile::remove(QDir(job.FolderPath).filePath(job.Outcome.shownPath));
    }
};

qint64 Median(QList<qint64> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int passes = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int megabytes = argc > 2 ? std::max(1, atoi(argv[2])) : 8;

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("bench folder"));
    QFile table(dir.filePath(QStringLiteral("table.csv")));
    if (!dir.isValid() || !MakeFolder(folder, megabytes) || !table.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "bench_run: cannot prepare the folder\n");
        return 1;
    }
    table.write((QStringList{"select,ext,option,Doc,to,move,exe,from"} + kRows)
                    .join(QStringLiteral("\r\n"))
                    .toUtf8());
    table.close();

    CSVDBS commands;
    commands.setFileName(table.fileName());
    if (!commands.LoadFile()) {
        std::fprintf(stderr, "bench_run: cannot load the table\n");
        return 1;
    }
    Collector collector;
    platform::ArchiverLibraries libraries(QCoreApplication::applicationDirPath());
    RunOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    RunContext context{commands, collector, libraries, nullptr, options};
    for (int pass = 0; pass < passes; ++pass) {
        CompressJob job;
        job.FolderPath = folder;
        job.FolderName = QDir(folder).dirName();
        RunAllCommands(job, context);
    }

    std::printf("%d passes over %d MiB; medians per row\n", passes, megabytes);
    std::printf("%-8s %10s %10s %10s %10s\n", "row", "wall ms", "cpu ms", "wall-cpu", "peak KiB");
    for (auto it = collector.samples.cbegin(); it != collector.samples.cend(); ++it) {
        const qint64 wall = Median(it->wallMs), cpu = Median(it->cpuMs);
        std::printf("%-8s %10lld %10lld %10lld %10lld\n", qPrintable(collector.names[it.key()]),
                    qlonglong(wall), qlonglong(cpu), qlonglong(wall - cpu),
                    qlonglong(Median(it->peakKb)));
    }
    return 0;
}
