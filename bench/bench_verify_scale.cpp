// SPDX-License-Identifier: GPL-3.0-or-later
// bench_verify_scale [files...]: the check of a row at scale. For each count (1,000, 10,000 and
// 100,000 unless told; 1000000 takes a few minutes to make) a folder of that many small files
// (100 to 300 bytes, 1,000 to a folder) is made, its snapshot taken as the run takes it before
// the first row, a `tar -cf` row run through RunAllCommands and its archive read back as the
// after-row step does. Printed for each: what the snapshot keeps per file, the verifier's peak of
// memory beyond what was there before it (libarchive's buffers included) per entry, the time of
// the snapshot, of the row and of the reading back (libarchive's calls, and the rest: names,
// hashing, comparison), per file too, so that growing linearly shows as a steady figure, and the
// check's time beside the row's. The files were just written: the page cache is warm. Memory is
// counted by this program's own malloc, which stands in front of the C library's.

#include "bench_median.h"
#include "verify/archive_verifier.h"
#include "verify/folder_snapshot.h"

#include "platform/archiver_library.h"
#include "platform/steady_clock.h"
#include "report/result_export.h"
#include "run/run_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

// ----- The heap in use, counted by malloc and free (not under a sanitizer, which has its own)

namespace {

std::atomic<qint64> g_heap{0};
std::atomic<qint64> g_peak{0};

void Counted(void* block) {
    if (!block)
        return;
    const qint64 now = g_heap += qint64(malloc_usable_size(block));
    for (qint64 peak = g_peak; now > peak && !g_peak.compare_exchange_weak(peak, now);) {
    }
}

void Uncounted(void* block) {
    if (block)
        g_heap -= qint64(malloc_usable_size(block));
}

// The heap's peak from now on is measured from what is in use now.
qint64 StartPeak() {
    const qint64 now = g_heap;
    g_peak = now;
    return now;
}

} // namespace

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) {
    void* block = __libc_malloc(size);
    Counted(block);
    return block;
}
void* calloc(size_t count, size_t size) {
    void* block = __libc_calloc(count, size);
    Counted(block);
    return block;
}
void* realloc(void* block, size_t size) {
    Uncounted(block);
    void* moved = __libc_realloc(block, size);
    if (moved)
        Counted(moved);
    else if (size != 0)
        Counted(block); // it failed and the block stays
    return moved;
}
void free(void* block) {
    Uncounted(block);
    __libc_free(block);
}
void* memalign(size_t alignment, size_t size) {
    void* block = __libc_memalign(alignment, size);
    Counted(block);
    return block;
}
void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    *out = memalign(alignment, size);
    return *out ? 0 : ENOMEM;
}
}
constexpr bool kHeapCounted = true;
#else
constexpr bool kHeapCounted = false;
#endif

namespace {

constexpr int kFilesPerFolder = 1000;

// count files of 100 to 300 bytes, each its own, in folders of a thousand.
bool MakeFolder(const QByteArray& folder, int count) {
    if (mkdir(folder.constData(), 0755) != 0)
        return false;
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const QByteArray sub = folder + "/d" + QByteArray::number(i / kFilesPerFolder);
        if (i % kFilesPerFolder == 0 && mkdir(sub.constData(), 0755) != 0)
            return false;
        bytes = "file " + QByteArray::number(i) + '\n';
        bytes = bytes.repeated(100 / bytes.size() + 1 + i % 20 * 10 / bytes.size());
        const QByteArray path = sub + "/f" + QByteArray::number(i) + ".txt";
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const bool written =
            fd >= 0 && write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        if (fd < 0 || close(fd) != 0 || !written)
            return false;
    }
    return true;
}

class Quiet : public RunObserver {
public:
    void RowStarted(int, int, const QString&) override {}
    void RowFinished(const RowResult&) override {}
};

double Seconds(qint64 ns) {
    return double(ns) / 1e9;
}

double MicrosecondsEach(qint64 ns, int count) {
    return double(ns) / 1e3 / count;
}

struct Figures {
    qint64 snapshotNs = 0;
    qint64 snapshotHeld = 0; // what the snapshot keeps, by its own count
    qint64 snapshotHeap = 0; // the heap it added, by malloc's
    qint64 rowNs = 0;
    qint64 verifyNs = 0;
    qint64 extractNs = 0;
    qint64 verifyPeak = 0; // the verifier's peak beyond what was in use before it
    Verification::Result result = Verification::Result::NotChecked;
};

bool Measure(const QString& parent, int count, Figures* figures) {
    const QString folder = QDir(parent).filePath(QStringLiteral("files %1").arg(count));
    if (!MakeFolder(QFile::encodeName(folder), count))
        return false;
    FolderSnapshot snapshot;
    const qint64 heapBefore = g_heap;
    const qint64 start = platform::SteadyNowNs();
    if (!snapshot.Take(folder))
        return false;
    figures->snapshotNs = platform::SteadyNowNs() - start;
    figures->snapshotHeld = snapshot.heldBytes();
    figures->snapshotHeap = g_heap - heapBefore;

    const QList<CommandRow> rows{MakeCommandRow(1, "True", "tar", "--force-local -cf", "",
                                                "Directory", "False", "tar", ".")};
    Quiet quiet;
    platform::ArchiverLibraries libraries(QCoreApplication::applicationDirPath());
    RunOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    options.afterRow = [&](RowResult& result, const CompressJob&) {
        if (result.failed())
            return;
        figures->rowNs = result.wallNs;
        const qint64 baseline = StartPeak();
        const qint64 verifyStart = platform::SteadyNowNs();
        const Verification verification = ArchiveVerifier().Verify(result.archivePath, snapshot);
        figures->verifyNs = platform::SteadyNowNs() - verifyStart;
        figures->verifyPeak = g_peak - baseline;
        figures->extractNs = verification.extractNs;
        figures->result = verification.result;
        QFile::remove(result.archivePath);
    };
    RunContext context{quiet, libraries, nullptr, options};
    CompressJob job;
    job.FolderPath = folder;
    job.FolderName = QDir(folder).dirName();
    RunAllCommands(job, rows, context);
    QDir(folder).removeRecursively();
    return figures->rowNs > 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << std::max(1, atoi(argv[i]));
    if (counts.isEmpty())
        counts = {1000, 10000, 100000};

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_verify_scale: no temporary folder\n");
        return 1;
    }
    std::printf("%9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %8s\n", "files", "snap B/f",
                "heap B/f", "peak B/e", "snap s", "snap us/f", "row s", "verify s", "libarch s",
                "rest s", "rest us/f", "check/row", "result");
    for (const int count : counts) {
        Figures figures;
        if (!Measure(dir.path(), count, &figures)) {
            std::fprintf(stderr, "bench_verify_scale: %d files could not be made or archived\n",
                         count);
            return 1;
        }
        const qint64 rest = figures.verifyNs - figures.extractNs;
        const double heap = kHeapCounted ? double(figures.snapshotHeap) / count : -1;
        const double peak = kHeapCounted ? double(figures.verifyPeak) / count : -1;
        std::printf("%9d %9.1f %9.1f %9.1f %9.3f %9.2f %9.3f %9.3f %9.3f %9.3f %9.2f %9.2f %8s\n",
                    count, double(figures.snapshotHeld) / count, heap, peak,
                    Seconds(figures.snapshotNs), MicrosecondsEach(figures.snapshotNs, count),
                    Seconds(figures.rowNs), Seconds(figures.verifyNs), Seconds(figures.extractNs),
                    Seconds(rest), MicrosecondsEach(rest, count),
                    double(figures.snapshotNs + figures.verifyNs) / double(figures.rowNs),
                    qPrintable(VerificationName(figures.result)));
        std::fflush(stdout);
    }
    std::printf("\nsnap B/f: what the snapshot keeps per file; heap B/f: the heap it added; peak "
                "B/e: the verifier's peak beyond that, per entry;\ncheck/row: snapshot and "
                "reading back against the row's own time (tar -cf); rest: the reading back "
                "outside libarchive's calls.\n");
    return 0;
}
