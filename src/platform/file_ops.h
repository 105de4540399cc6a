// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>

namespace platform {

// True when anything at all is at the path: a file, a folder, a hidden file, a link (even one
// that points nowhere).
bool PathExists(const QString& path);

// The names in a folder (hidden ones included, "." and ".." not); empty when it cannot be read.
// Plain readdir; the run reads its folders through FolderNames, which reads only changed ones.
QSet<QString> EntryNames(const QString& folder);

// The name under which the folder's parent lists the entry at the path, in the letter case it is
// stored in (a case-insensitive file system also finds it under another case); the path's own
// last name when the parent lists nothing that matches.
QString ListedName(const QString& path);

// Whether the folder at the path is the file system's root: "/" itself, "/.." (which cleanPath
// leaves as it is) or a link that leads there.
bool IsRootFolder(const QString& path);

// The modification time of what the path leads to (a link is followed: a folder may be dropped
// as a link to it), in nanoseconds since the epoch; -1 when it cannot be read.
qint64 ModifiedNs(const QString& path);
// Puts that modification time back, leaving the access time as it is; false when it cannot.
bool SetModifiedNs(const QString& path, qint64 ns);

// The length of the regular file at the path in bytes, or -1 when there is none.
qint64 FileLength(const QString& path);

// What tells one state of a file from another: which file it is, its size and its times. ctime
// moves with every change and no program can set it back.
struct FileIdentity {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = -1;
    qint64 changedNs = -1;
    bool operator==(const FileIdentity&) const = default;
};
// Of what the path leads to; exists is false when nothing is there.
FileIdentity IdentityOf(const QString& path);

// Removes a folder and everything below it, links not followed (a link goes, not what it leads
// to), folders made writable first. False when something could not be removed.
bool RemoveTree(const QString& path);

enum class MoveResult { Moved, SourceMissing, DestinationExists, Failed };

// Renames a file without ever replacing what is at the destination (renameat2 with
// RENAME_NOREPLACE, else link and unlink). error receives a short reason on failure.
MoveResult MoveNoReplace(const QString& from, const QString& to, QString* error = nullptr);

// The fallback of MoveNoReplace for file systems without RENAME_NOREPLACE: a hard link under the
// new name, then the old name removed. Declared here so that tests can reach it.
MoveResult MoveByLinkNoReplace(const QString& from, const QString& to, QString* error = nullptr);

} // namespace platform
