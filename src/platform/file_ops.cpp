// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_ops.h"

#include "platform/posix_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Wraps POSIX calls that look at, move and remove files, telling failure by return value. A move
// tries renameat2 in MoveNoReplace and falls back to MoveByLinkNoReplace where that flag is not
// supported; both leave an existing destination alone and give their reason through SetError,
// which accepts a null pointer. RemoveTree walks with nftw, unlocking folders between two attempts
// at removal. PathExists looks at a link itself, while FileLength, IdentityOf and ModifiedNs
// follow it.
void SetError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Takes the saved code rather than reading errno, which calls made since the failure may have
// changed.
MoveResult Failure(QString* error, int code) {
    SetError(error,
             QCoreApplication::translate("platform", "移動できません: %1").arg(ErrnoText(code)));
    return MoveResult::Failed;
}

} // namespace

QString ListedName(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QStringList listed =
        info.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (listed.contains(name))
        return name;
    // Reached only without an exact match, so "a.txt" beside "A.txt" keeps its own name; asked for
    // "readme.txt", a folder listing just "Readme.TXT" gives the latter.
    for (const QString& entry : listed)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

bool PathExists(const QString& path) {
    struct stat info;
    // Also false when lstat fails for another reason, such as a parent folder that may not be
    // searched.
    return !path.isEmpty() && lstat(NativeBytes(path).constData(), &info) == 0;
}

QSet<QString> EntryNames(const QString& folder) {
    QSet<QString> names;
    DIR* dir = opendir(NativeBytes(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        // Skips just "." and "..": ".a" fails the test at its second byte and "..." at its third,
        // so both are kept.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        names.insert(QFile::decodeName(name));
    }
    closedir(dir);
    return names;
}

qint64 FileLength(const QString& path) {
    struct stat info;
    // An empty file gives 0, so -1 stays free for a folder, a device or nothing there.
    if (path.isEmpty() || stat(NativeBytes(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<qint64>(info.st_size);
}

namespace {

// The folders opening up found unreadable: opened now, but not entered on this pass.
thread_local int t_unreadFolders = 0;

int MakeFolderWritable(const char* path, const struct stat* info, int type, FTW*) {
    if (type == FTW_DNR)
        ++t_unreadFolders;
    // Adds the owner's rights and keeps the other bits: 0555 becomes 0755. Without FTW_DEPTH a
    // folder comes before its contents, so these can then be reached.
    if (type == FTW_D || type == FTW_DNR)
        chmod(path, (info->st_mode & 07777) | S_IRWXU);
    return 0;
}

int RemoveEntry(const char* path, const struct stat*, int type, FTW*) {
    // An unreadable folder comes as FTW_DNR, not FTW_DP, so unlink fails on it. The 1 returned
    // then stops the walk and makes RemoveTree open the folders up. An entry already gone counts
    // as removed.
    const int status = type == FTW_DP ? rmdir(path) : unlink(path);
    return status == 0 || errno == ENOENT ? 0 : 1;
}

} // namespace

bool RemoveTree(const QString& path) {
    const QByteArray native = NativeBytes(path);
    // Every entry, from the bottom up; where that fails (a folder made unreadable or unwritable),
    // the folders are opened up from the top down and the removal tried again.
    if (nftw(native.constData(), RemoveEntry, 16, FTW_PHYS | FTW_DEPTH) == 0)
        return true;
    // A folder that could not be read is opened but not entered: each pass goes one locked level
    // deeper, until one finds none locked (bounded, for a tree that keeps changing).
    for (int pass = 0; pass < 256; ++pass) {
        // Counted afresh on each pass: with locked folder b inside locked folder a, the passes
        // count 1, 1 and 0, and the third ends the loop.
        t_unreadFolders = 0;
        nftw(native.constData(), MakeFolderWritable, 16, FTW_PHYS);
        if (t_unreadFolders == 0)
            break;
    }
    return nftw(native.constData(), RemoveEntry, 16, FTW_PHYS | FTW_DEPTH) == 0;
}

FileIdentity IdentityOf(const QString& path) {
    FileIdentity identity;
    struct stat info;
    if (path.isEmpty() || stat(NativeBytes(path).constData(), &info) != 0)
        return identity;
    // Set only after stat succeeds; on failure the defaults go back, so two missing files compare
    // equal.
    identity.exists = true;
    identity.device = quint64(info.st_dev);
    identity.inode = quint64(info.st_ino);
    identity.size = qint64(info.st_size);
    identity.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    identity.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return identity;
}

MoveResult MoveByLinkNoReplace(const QString& from, const QString& to, QString* error) {
    const QByteArray source = NativeBytes(from);
    const QByteArray target = NativeBytes(to);
    // link() checks for the new name and creates it in one step, so nothing can appear at the
    // destination in between.
    if (link(source.constData(), target.constData()) != 0) {
        const int code = errno;
        if (code == EEXIST) {
            SetError(error, QCoreApplication::translate("platform", "移動先が既にあります"));
            return MoveResult::DestinationExists;
        }
        // ENOENT may also mean that the destination's folder is missing; only a source that is
        // really gone is reported as such.
        if (code == ENOENT && !PathExists(from)) {
            SetError(error, QCoreApplication::translate("platform", "移動元がありません"));
            return MoveResult::SourceMissing;
        }
        return Failure(error, code);
    }
    if (unlink(source.constData()) != 0) {
        const int code = errno;
        unlink(target.constData()); // leave one name, the old one, rather than two
        return Failure(error, code);
    }
    return MoveResult::Moved;
}

MoveResult MoveNoReplace(const QString& from, const QString& to, QString* error) {
    if (!PathExists(from)) {
        SetError(error, QCoreApplication::translate("platform", "移動元がありません"));
        return MoveResult::SourceMissing;
    }
    if (renameat2(AT_FDCWD, NativeBytes(from).constData(), AT_FDCWD, NativeBytes(to).constData(),
                  RENAME_NOREPLACE) == 0)
        return MoveResult::Moved;
    // Copied at once, because PathExists and the translation below may overwrite errno.
    const int code = errno;
    if (code == EEXIST) {
        SetError(error, QCoreApplication::translate("platform", "移動先が既にあります"));
        return MoveResult::DestinationExists;
    }
    // File systems without RENAME_NOREPLACE: link() fails on an existing name just the same.
    if (code == EINVAL || code == ENOSYS || code == ENOTSUP)
        return MoveByLinkNoReplace(from, to, error);
    // The source was there at the first check but may have vanished before the rename.
    if (code == ENOENT && !PathExists(from)) {
        SetError(error, QCoreApplication::translate("platform", "移動元がありません"));
        return MoveResult::SourceMissing;
    }
    return Failure(error, code);
}

qint64 ModifiedNs(const QString& path) {
    struct stat info;
    if (stat(NativeBytes(path).constData(), &info) != 0)
        return -1;
    return qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

bool SetModifiedNs(const QString& path, qint64 ns) {
    // The first element is the access time, the second the modification time: 1500000000 ns splits
    // into 1 s and 500000000 ns. The -1 of a failed ModifiedNs gives -1 ns, which utimensat
    // refuses.
    const timespec times[2] = {{0, UTIME_OMIT},
                               {time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)}};
    return utimensat(AT_FDCWD, NativeBytes(path).constData(), times, 0) == 0;
}

bool IsRootFolder(const QString& path) {
    const QFileInfo info(path);
    // The path as written settles "/"; the canonical one resolves links and "..".
    return info.isRoot() || QFileInfo(info.canonicalFilePath()).isRoot();
}

} // namespace platform
