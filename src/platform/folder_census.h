// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/stat.h>

namespace platform {

// What a folder holds, counted once per run before the first archiver sees it. Symbolic links are
// never followed: a link counts as a link, whatever it points at. Names are read as the bytes the
// file system has, so a name that is not UTF-8 is read like any other.
struct FolderCensus {
    qint64 files = 0;   // regular files
    qint64 bytes = 0;   // their lengths, added up (a sparse file's apparent length)
    qint64 folders = 0; // below the folder itself
    qint64 links = 0;
    qint64 others = 0;      // devices, sockets, pipes
    QStringList unreadable; // entries (relative to the folder, as ShownName shows them) not read
    bool readable = true;   // false: the folder itself could not be opened
    // Regular files that take at least a block less of the disk than their length (holes), and
    // the disk those take (st_blocks * 512); -1 when not known (a result file saved before).
    qint64 sparseFiles = 0;
    qint64 allocatedBytes = 0;
};

// onFile, when given, is called for every regular file with its folder's descriptor and its name.
using RegularFileVisitor = std::function<void(int folderFd, const char* name)>;

FolderCensus TakeFolderCensus(const QString& folderPath, const RegularFileVisitor& onFile = {});

// One entry of the walk, as its folder lists it: valid for the duration of the call only.
struct CensusEntry {
    int folderFd;            // the entry's folder, open
    const char* name;        // the entry's name in it
    const QByteArray& path;  // relative to the walked folder, the bytes of its names
    const struct stat& info; // lstat: a link is described, not what it points at
};

// onEntry is called for every entry that could be described (files, folders, links, others).
using EntryVisitor = std::function<void(const CensusEntry& entry)>;

FolderCensus TakeFolderCensus(const QString& folderPath, const EntryVisitor& onEntry);

} // namespace platform
