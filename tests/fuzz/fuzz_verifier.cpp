// SPDX-License-Identifier: GPL-3.0-or-later
// Reads any bytes back as an archive and compares them with a small folder.
//
// Input: the first byte chooses the archive's name (tar, zip, 7z, cpio, tar.gz, xz, zst or no
// extension: the name decides whether a file the reader does not know is damaged or of another
// kind); the rest are the archive's bytes.
//
// Always: the verifier answers within its deadline, whatever the bytes (no crash, no undefined
// behaviour), with a result and a count at least as large as the differences it lists; a match
// lists none.

#include "platform/steady_clock.h"
#include "verify/archive_verifier.h"
#include "verify/folder_snapshot.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool rule, const char* what) {
    if (!rule) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

bool Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The folder the seeds were made of: a file, a file in a folder, an empty folder and a link.
struct Fixture {
    QTemporaryDir dir;
    QString folder;
    FolderSnapshot snapshot;

    Fixture() {
        folder = dir.filePath(QStringLiteral("f"));
        Check(QDir().mkpath(folder + QStringLiteral("/sub")) &&
                  QDir().mkpath(folder + QStringLiteral("/empty")) &&
                  Put(folder + QStringLiteral("/a.txt"), "hello\n") &&
                  Put(folder + QStringLiteral("/sub/b.txt"), "world\n") &&
                  QFile::link(QStringLiteral("a.txt"), folder + QStringLiteral("/link")),
              "the fixture's folder");
        Check(snapshot.Take(folder), "the fixture's snapshot");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_verifier";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Fixture fixture;
    static const char* const suffixes[] = {".tar",    ".zip", ".7z",  ".cpio",
                                           ".tar.gz", ".xz",  ".zst", ""};
    if (size == 0)
        return 0;

    const QString archive =
        fixture.dir.filePath(QStringLiteral("x") + QLatin1String(suffixes[data[0] % 8]));
    Check(Put(archive, QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1))),
          "the archive written");
    const qint64 deadline = platform::SteadyNowNs() + 5'000'000'000;
    const Verification verification = ArchiveVerifier().Verify(archive, fixture.snapshot, deadline);
    Check(verification.result != Verification::Result::NotChecked, "a verdict");
    Check(verification.differenceCount >= int(verification.differences.size()),
          "the count covers the differences listed");
    Check(verification.result != Verification::Result::Match || verification.differenceCount == 0,
          "a match lists nothing");
    QFile::remove(archive);
    return 0;
}
