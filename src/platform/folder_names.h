// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <sys/types.h>

struct inotify_event;

namespace platform {

// The names at the top of a few folders (EntryNames), read once and then kept up to date: an
// inotify watch on each folder tells of every entry made, removed or renamed in it by a process of
// this machine, by name, and the kept names follow, so a folder of thousands of entries is not
// read again for each one added; a stat of the path tells whether it still leads to the folder
// watched. Without inotify, without a watch (the user's limit reached), after the kernel's queue
// of events overflowed, or when the folder itself went or moved, the folder is read again when it
// is next asked for. One thread.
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

    // Counts the times a name may have gone from the folder's names, as of the last Current for
    // it: while the count stays, every name Current gave for it since the count was taken is still
    // there. A name removed or renamed away counts, and so does each reading of the whole folder.
    quint64 Losses(const QString& folder) const;

private:
    struct Folder {
        int watch = -1;
        dev_t device = 0;
        ino_t inode = 0;
        bool current = false; // names are what the folder lists
        bool changed = true;  // names changed since Current last gave them
        quint64 losses = 0;
        QSet<QString> names;
    };

    void TakeEvents();
    void TakeEvent(const inotify_event& event);
    bool StillCurrent(Folder& folder, const QString& path);
    void Watch(Folder& folder, const QString& path);

    int m_inotify = -1;
    QHash<QString, Folder> m_folders;
};

} // namespace platform
