// SPDX-License-Identifier: GPL-3.0-or-later
// bench_verify [megabytes] [walks]: a generated folder (a few hundred files, text that compresses
// and random bytes that do not, 100 MB unless told) is hashed as the verifier's snapshot takes it,
// warm, and the rate printed; then a tar.gz (gzip -1) row and a zip -1 row run through
// RunAllCommands and each archive is read back against the snapshot: the time the reading takes
// beside the row's own compression time, and the share of it spent inside libarchive's calls.
// 1 MB = 1,000,000 bytes. The machine may be busy with other work: run it more than once.

#include "bench_median.h"
#include "verify/archive_verifier.h"
#include "verify/folder_snapshot.h"

#include "platform/archiver_library.h"
#include "platform/steady_clock.h"
#include "report/result_export.h"
#include "run/run_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFiles = 300;
constexpr int kVerifications = 3;

// ext, option, exe, from; every row names its archive after the folder.
const QList<QStringList> kRows = {
    {"tar.gz", R"(--force-local -I "gzip -1" -cf)", "tar", "."},
    {"zip", "-r -q -1 -y", "/usr/bin/zip", "."},
};

// Files of 0.3 to 1.7 times the mean size, in ten folders, every other one random bytes.
bool MakeFolder(const QString& folder, qint64 megabytes) {
    static const char* words[] = {"archive ", "folder ", "measure ", "verify ",
                                  "圧縮 ",    "検証 ",   "\n"};
    QRandomGenerator random(42);
    const qint64 mean = megabytes * 1000000 / kFiles;
    for (int i = 0; i < kFiles; ++i) {
        const QString sub = folder + QStringLiteral("/part %1").arg(i % 10);
        if (!QDir().mkpath(sub))
            return false;
        const qint64 size = mean * 3 / 10 + qint64(random.bounded(double(mean) * 14 / 10));
        QByteArray bytes;
        if (i % 2) {
            bytes.resize(size);
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
        } else {
            while (bytes.size() < size)
                bytes += words[random.bounded(7)];
        }
        QFile file(sub + QStringLiteral("/file %1.%2").arg(i).arg(i % 2 ? "bin" : "txt"));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

double Megabytes(qint64 bytes) {
    return double(bytes) / 1e6;
}

double Ms(double ns) {
    return ns / 1e6;
}

class Quiet : public RunObserver {
public:
    void RowStarted(int, int, const QString&) override {}
    void RowFinished(const RowResult&) override {}
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
    const int walks = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("bench folder"));
    if (!dir.isValid() || !MakeFolder(folder, megabytes)) {
        std::fprintf(stderr, "bench_verify: cannot prepare the folder\n");
        return 1;
    }

    // The folder's hashing, warm: the files were just written, and one walk reads them first.
    FolderSnapshot snapshot;
    if (!snapshot.Take(folder)) {
        std::fprintf(stderr, "bench_verify: %s\n", qPrintable(snapshot.errorString()));
        return 1;
    }
    QList<qint64> walkNs;
    for (int walk = 0; walk < walks; ++walk) {
        const qint64 start = platform::SteadyNowNs();
        snapshot.Take(folder);
        walkNs << platform::SteadyNowNs() - start;
    }
    const qint64 bytes = snapshot.fileBytes();
    std::printf("folder: %d files, %.1f MB\n", kFiles, Megabytes(bytes));
    std::printf("hashing the folder (warm, XXH3-128): median %.0f MB/s, best %.0f MB/s over %d "
                "walks\n\n",
                Megabytes(bytes) / (Median(walkNs) / 1e9),
                Megabytes(bytes) / (double(*std::min_element(walkNs.begin(), walkNs.end())) / 1e9),
                walks);

    // Each row's archive is read back on the run's thread, as the after-row step does, a few
    // times; the medians are shown.
    std::printf("%-7s %11s %10s %7s %13s %6s %14s %9s %8s\n", "row", "compress ms", "verify ms",
                "ratio", "libarchive ms", "share", "libarchive cpu", "verify MB/s", "result");
    QList<CommandRow> rows;
    for (const QStringList& row : kRows)
        rows << MakeCommandRow(int(rows.size()) + 1, "True", row[0], row[1], "", "Directory",
                               "False", row[2], row[3]);
    Quiet quiet;
    platform::ArchiverLibraries libraries(QCoreApplication::applicationDirPath());
    RunOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    options.afterRow = [&](RowResult& result, const CompressJob&) {
        if (result.failed()) {
            std::printf("%-7s failed: %s\n", qPrintable(result.ext), qPrintable(result.detail));
            return;
        }
        QList<qint64> verifyNs, extractNs, extractCpuUs;
        Verification verification;
        for (int i = 0; i < kVerifications; ++i) {
            const qint64 start = platform::SteadyNowNs();
            verification = ArchiveVerifier().Verify(result.archivePath, snapshot);
            verifyNs << platform::SteadyNowNs() - start;
            extractNs << verification.extractNs;
            extractCpuUs << verification.extractCpuUs;
        }
        const double verify = Median(verifyNs), extract = Median(extractNs);
        std::printf("%-7s %11.0f %10.0f %7.2f %13.0f %5.0f%% %11.0f ms %11.0f %8s\n",
                    qPrintable(result.ext), Ms(result.wallNs), Ms(verify),
                    verify / double(result.wallNs), Ms(extract), 100.0 * extract / verify,
                    Median(extractCpuUs) / 1e3, Megabytes(bytes) / (verify / 1e9),
                    qPrintable(VerificationName(verification.result)));
        QFile::remove(result.archivePath);
    };
    RunContext context{quiet, libraries, nullptr, options};
    CompressJob job;
    job.FolderPath = folder;
    job.FolderName = QDir(folder).dirName();
    RunAllCommands(job, rows, context);
    return 0;
}
