// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// Asks the kernel to drop every regular file of the folder from the page cache, so that the next
// reader finds them on disk (posix_fadvise DONTNEED: no root needed, best effort: pages a process
// holds mapped or dirty stay). Returns the files it could not open.
qint64 DropFolderFromPageCache(const QString& folderPath);

// Reads every regular file of the folder once, so that the next reader finds them in memory.
// Returns the files it could not read.
qint64 ReadFolderIntoPageCache(const QString& folderPath);

} // namespace platform
