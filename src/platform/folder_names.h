// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <sys/types.h>

namespace platform {

// The names at the top of a few folders (EntryNames), read again only when they may have changed
// since: an inotify watch on each folder tells of every entry made, removed or renamed in it by a
// process of this machine, and a stat of the path tells whether it still leads to the folder
// watched. Without inotify, without a watch (the user's limit reached), or after the kernel's
// queue of events overflowed, the folder is read each time it is asked for. One thread.
class FolderNames {
public:
    FolderNames();
    ~FolderNames();
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;

    // What EntryNames(folder) gives now.
    QSet<QString> Current(const QString& folder);

    // False only when the folder's names are known to be what Current last gave for it.
    bool MayHaveChanged(const QString& folder);

private:
    struct Folder {
        int watch = -1;
        dev_t device = 0;
        ino_t inode = 0;
        bool current = false; // names are what the folder lists
        QSet<QString> names;
    };

    void TakeEvents();
    bool StillCurrent(Folder& folder, const QString& path);
    void Watch(Folder& folder, const QString& path);

    int m_inotify = -1;
    QHash<QString, Folder> m_folders;
};

} // namespace platform
