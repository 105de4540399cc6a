// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/page_cache.h"

#include "platform/folder_census.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

int OpenFile(int folderFd, const char* name) {
    // A symbolic link fails here instead of leading out of the folder, and O_NONBLOCK keeps the
    // open from waiting for a writer should the name be a FIFO.
    return openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

} // namespace

qint64 DropFolderFromPageCache(const QString& folderPath) {
    qint64 failed = 0;
    TakeFolderCensus(folderPath, [&](int folderFd, const char* name) {
        const int fd = OpenFile(folderFd, name);
        if (fd < 0) {
            ++failed;
            return;
        }
        // Written-back pages only can go: flush first, then drop.
        fdatasync(fd);
        // Offset 0 with length 0 covers the whole file.
        if (posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0)
            ++failed;
        close(fd);
    });
    return failed;
}

qint64 ReadFolderIntoPageCache(const QString& folderPath) {
    qint64 failed = 0;
    // The bytes read are thrown away; one buffer per thread keeps 64 KiB off the stack without
    // sharing it between threads.
    static thread_local char buffer[1 << 16];
    TakeFolderCensus(folderPath, [&](int folderFd, const char* name) {
        const int fd = OpenFile(folderFd, name);
        if (fd < 0) {
            ++failed;
            return;
        }
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        }
        // After the loop n is 0 at end-of-file and negative on an error, so a file that fails
        // halfway counts once.
        if (n < 0)
            ++failed;
        close(fd);
    });
    return failed;
}

} // namespace platform
