// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/verification.h"
#include "verify/folder_snapshot.h"

#include <QString>

#include <limits>

namespace platform {
class CancelToken;
} // namespace platform

// Reads an archive back with libarchive and compares it with a snapshot of the folder it was made
// of: every file by its bytes, folders (empty ones included), links with their targets, names by
// their bytes. Entries may sit under the folder's own name or at the top, with or without "./". A
// bare compressed file (.gz, .xz, .zst, ...) is compared with the folder's one file. A tar's and a
// zip's names are read from the archive itself (the tar's headers as the stream goes by, the zip's
// central directory), since libarchive normalises them; cpio's and ar's are libarchive's, which
// are the stored bytes; other formats' names are compared normalised on both sides, and the result
// says so. Reading happens under a UTF-8 locale on the calling thread, restored afterwards.
class ArchiveVerifier {
public:
    static constexpr qint64 kNoDeadline = std::numeric_limits<qint64>::max();
    // The differences kept by name, of all those counted: the whole list in any case one reads
    // through, and a bound on what a folder of millions of files can make a row hold.
    static constexpr int kKeptDifferences = 10000;

    // cancel, when given, stops a verification between blocks and entries.
    explicit ArchiveVerifier(platform::CancelToken* cancel = nullptr) : m_cancel(cancel) {}

    // deadlineNs is on platform::SteadyNowNs()'s clock; past it the reading ends with Error.
    Verification Verify(const QString& archivePath, const FolderSnapshot& folder,
                        qint64 deadlineNs = kNoDeadline);

private:
    platform::CancelToken* m_cancel;
};
