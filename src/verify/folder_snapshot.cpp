// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/folder_snapshot.h"

#include "platform/cancel_token.h"
#include "platform/folder_census.h"
#include "platform/posix_helpers.h"
#include "platform/shown_name.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <mutex>
#include <sys/syscall.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

using Entry = FolderSnapshot::Entry;
using Type = FolderSnapshot::Type;

constexpr std::size_t kReadBlock = 1 << 20;
constexpr unsigned kMostThreads = 8; // more gain nothing here: the kernel's opens stop scaling
constexpr std::size_t kFilesPerThread = 64; // fewer files than this to a thread are not worth one
constexpr std::size_t kFilesPerTake = 16;   // what a thread takes from the list at once

bool Cancelled(const platform::CancelToken* cancel) {
    return cancel && cancel->IsCancelled();
}

// A file below the root by its relative name, no link followed on the way: openat2 where the
// kernel (or a sandbox's filter) allows it, else no link at the end at least.
int OpenBelow(int rootFd, const QByteArray& path) {
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    open_how how{};
    how.flags = kFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    const long fd = syscall(SYS_openat2, rootFd, path.constData(), &how, sizeof how);
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM && errno != EINVAL))
        return int(fd);
    return openat(rootFd, path.constData(), kFlags);
}

// Hashes the file's bytes to its end; false on a read error or a cancel.
bool HashFile(int fd, ContentHasher& hasher, std::vector<char>& buffer, Entry& entry,
              const platform::CancelToken* cancel) {
    hasher.Reset();
    qint64 size = 0;
    for (;;) {
        if (Cancelled(cancel))
            return false;
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        hasher.Add(buffer.data(), std::size_t(n));
        size += n;
    }
    entry.size = size;
    entry.hash = hasher.Digest();
    entry.hashed = true;
    return true;
}

QByteArray LinkText(int folderFd, const char* name, qint64 length) {
    QByteArray target(qMax<qint64>(length, 0) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = readlinkat(folderFd, name, target.data(), target.size());
        if (n < 0)
            return QByteArray();
        if (n < target.size())
            return target.left(n);
        target.resize(target.size() * 2); // grew since it was described
    }
}

} // namespace

bool FolderSnapshot::Take(const QString& folderPath, platform::CancelToken* cancel) {
    m_folderPath = QDir::cleanPath(folderPath);
    m_folderName = platform::NativeBytes(QFileInfo(m_folderPath).fileName());
    m_names.clear();
    m_entries.clear();
    m_unreadable.clear();
    m_fileBytes = 0;
    m_errorString.clear();

    std::vector<std::size_t> files; // entries to hash, by their place in the walk
    const platform::FolderCensus census =
        platform::TakeFolderCensus(m_folderPath, [&](const platform::CensusEntry& found) {
            if (Cancelled(cancel))
                return; // the walk ends on its own; nothing more is kept
            const mode_t mode = found.info.st_mode;
            Entry entry;
            entry.nameAt = quint64(m_names.size());
            entry.nameSize = quint32(found.path.size());
            m_names += found.path;
            if (S_ISREG(mode)) {
                entry.type = Type::File;
                entry.size = found.info.st_size;
                files.push_back(m_entries.size());
            } else if (S_ISDIR(mode)) {
                entry.type = Type::Folder;
            } else if (S_ISLNK(mode)) {
                entry.type = Type::Symlink;
                const QByteArray target = LinkText(found.folderFd, found.name, found.info.st_size);
                entry.targetSize = quint32(target.size());
                m_names += target;
            }
            m_entries.push_back(entry);
        });
    if (!census.readable) {
        const QFileInfo info(m_folderPath);
        m_errorString = !info.exists()  ? QStringLiteral("%1: no such folder").arg(m_folderPath)
                        : !info.isDir() ? QStringLiteral("%1: not a folder").arg(m_folderPath)
                                        : QStringLiteral("%1: cannot be read").arg(m_folderPath);
        return false;
    }
    m_unreadable = census.unreadable;
    const int root =
        open(platform::NativeBytes(m_folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root >= 0) {
        HashFiles(root, files, cancel);
        close(root);
    }
    if (Cancelled(cancel) || root < 0) {
        m_names.clear();
        m_entries.clear();
        m_fileBytes = 0;
        m_errorString = root < 0 ? QStringLiteral("%1: cannot be read").arg(m_folderPath)
                                 : QStringLiteral("cancelled");
        return false;
    }
    std::sort(m_entries.begin(), m_entries.end(),
              [this](const Entry& a, const Entry& b) { return name(a) < name(b); });
    m_names.squeeze();
    m_entries.shrink_to_fit();
    return true;
}

// The files are read on several threads (none of the run's archivers is running yet), each
// taking a few files at a time from the list; a file that cannot be read is named afterwards.
void FolderSnapshot::HashFiles(int rootFd, const std::vector<std::size_t>& files,
                               platform::CancelToken* cancel) {
    std::atomic<std::size_t> next{0};
    std::atomic<qint64> bytes{0};
    std::mutex failedMutex;
    std::vector<std::size_t> failed;
    const auto work = [&] {
        ContentHasher hasher;
        std::vector<char> buffer(kReadBlock);
        QByteArray path;
        std::vector<std::size_t> mine;
        qint64 read = 0;
        for (std::size_t first; (first = next.fetch_add(kFilesPerTake)) < files.size();) {
            const std::size_t last = std::min(first + kFilesPerTake, files.size());
            for (std::size_t i = first; i < last && !Cancelled(cancel); ++i) {
                Entry& entry = m_entries[files[i]];
                path = name(entry).toByteArray();
                const int fd = OpenBelow(rootFd, path);
                if (fd >= 0 && HashFile(fd, hasher, buffer, entry, cancel))
                    read += entry.size;
                else
                    mine.push_back(files[i]);
                if (fd >= 0)
                    close(fd);
            }
        }
        bytes += read;
        const std::lock_guard lock(failedMutex);
        failed.insert(failed.end(), mine.begin(), mine.end());
    };
    const unsigned threads = unsigned(std::clamp<std::size_t>(
        files.size() / kFilesPerThread, 1,
        std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()))));
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer threads, then
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    m_fileBytes = bytes;
    std::sort(failed.begin(), failed.end());
    for (const std::size_t at : failed)
        m_unreadable << platform::ShownName(name(m_entries[at]));
}

const FolderSnapshot::Entry* FolderSnapshot::find(QByteArrayView wanted) const {
    const auto found = std::lower_bound(
        m_entries.begin(), m_entries.end(), wanted,
        [this](const Entry& entry, QByteArrayView key) { return name(entry) < key; });
    return found != m_entries.end() && name(*found) == wanted ? &*found : nullptr;
}

qint64 FolderSnapshot::heldBytes() const {
    return qint64(m_entries.capacity() * sizeof(Entry)) + m_names.capacity();
}
