#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// What a folder holds, counted once per run before the first archiver sees it. Symbolic links are
// never followed: a link counts as a link, whatever it points at.
struct FolderCensus {
    qint64 files = 0;   // regular files
    qint64 bytes = 0;   // their lengths, added up
    qint64 folders = 0; // below the folder itself
    qint64 links = 0;
    qint64 others = 0;      // devices, sockets, pipes
    QStringList unreadable; // entries (relative to the folder) that could not be read
    bool readable = true;   // false: the folder itself could not be opened
};

FolderCensus TakeFolderCensus(const QString& folderPath);

} // namespace platform
