// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_census.h"

#include "platform/posix_helpers.h"
#include "platform/shown_name.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace platform {
namespace {

constexpr qint64 kBlockBytes = 512; // the unit of st_blocks

QByteArray Joined(const QByteArray& folder, const char* name) {
    return folder.isEmpty() ? QByteArray(name) : folder + '/' + name;
}

// A file with a hole takes less of the disk than its length; one block less at least, so that a
// small file kept inside the file system's own records is not taken for one.
void CountFile(const struct stat& info, FolderCensus& census) {
    ++census.files;
    census.bytes += info.st_size;
    const qint64 allocated = qint64(info.st_blocks) * kBlockBytes;
    if (allocated + qMax<qint64>(info.st_blksize, kBlockBytes) <= info.st_size) {
        ++census.sparseFiles;
        census.allocatedBytes += allocated;
    }
}

// Counts one entry; a folder is queued for its own entries.
void CountEntry(int parentFd, const char* name, const QByteArray& relative, FolderCensus& census,
                std::vector<QByteArray>& pending, const EntryVisitor& onEntry) {
    struct stat info;
    if (fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        census.unreadable << ShownName(relative);
        return;
    }
    if (onEntry)
        onEntry(CensusEntry{parentFd, name, relative, info});
    if (S_ISLNK(info.st_mode)) {
        ++census.links;
    } else if (S_ISREG(info.st_mode)) {
        CountFile(info, census);
    } else if (S_ISDIR(info.st_mode)) {
        ++census.folders;
        pending.push_back(relative);
    } else {
        ++census.others;
    }
}

// Reads the entries of one folder below the root (relative empty: the root itself).
void ReadFolder(int rootFd, const QByteArray& relative, FolderCensus& census,
                std::vector<QByteArray>& pending, const EntryVisitor& onEntry) {
    const QString shown = relative.isEmpty() ? QStringLiteral(".") : ShownName(relative);
    const int fd = openat(rootFd, relative.isEmpty() ? "." : relative.constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
    if (!dir) {
        if (fd >= 0)
            close(fd);
        census.unreadable << shown;
        return;
    }
    errno = 0;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        CountEntry(dirfd(dir), name, Joined(relative, name), census, pending, onEntry);
        errno = 0;
    }
    if (errno != 0)
        census.unreadable << shown;
    closedir(dir);
}

} // namespace

// Folder by folder, without recursion, so that a deep tree cannot exhaust the stack; folders still
// to read wait as names below the root, not as open descriptors.
FolderCensus TakeFolderCensus(const QString& folderPath, const EntryVisitor& onEntry) {
    FolderCensus census;
    const int root = open(NativeBytes(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        census.readable = false;
        census.unreadable << QStringLiteral(".");
        return census;
    }
    std::vector<QByteArray> pending{QByteArray()};
    while (!pending.empty()) {
        const QByteArray next = std::move(pending.back());
        pending.pop_back();
        ReadFolder(root, next, census, pending, onEntry);
    }
    close(root);
    return census;
}

FolderCensus TakeFolderCensus(const QString& folderPath, const RegularFileVisitor& onFile) {
    if (!onFile)
        return TakeFolderCensus(folderPath, EntryVisitor());
    return TakeFolderCensus(folderPath, [&onFile](const CensusEntry& entry) {
        if (S_ISREG(entry.info.st_mode))
            onFile(entry.folderFd, entry.name);
    });
}

} // namespace platform
