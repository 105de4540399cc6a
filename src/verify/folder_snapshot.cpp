// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/folder_snapshot.h"

#include "platform/cancel_token.h"
#include "platform/folder_census.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr std::size_t kReadBlock = 1 << 20;

bool Cancelled(const platform::CancelToken* cancel) {
    return cancel && cancel->IsCancelled();
}

// Hashes the file's bytes to its end; false on a read error or a cancel.
bool HashFile(int fd, ContentHasher& hasher, std::vector<char>& buffer,
              FolderSnapshot::Entry& entry, const platform::CancelToken* cancel) {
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

QString LinkText(int folderFd, const char* name, qint64 length) {
    QByteArray target(qMax<qint64>(length, 0) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = readlinkat(folderFd, name, target.data(), target.size());
        if (n < 0)
            return QString();
        if (n < target.size())
            return QFile::decodeName(target.left(n));
        target.resize(target.size() * 2); // grew since it was described
    }
}

} // namespace

bool FolderSnapshot::Take(const QString& folderPath, platform::CancelToken* cancel) {
    m_folderPath = QDir::cleanPath(folderPath);
    m_folderName = QFileInfo(m_folderPath).fileName();
    m_entries.clear();
    m_unreadable.clear();
    m_fileBytes = 0;
    m_errorString.clear();

    ContentHasher hasher;
    std::vector<char> buffer(kReadBlock);
    QStringList unhashed;
    const platform::FolderCensus census =
        platform::TakeFolderCensus(m_folderPath, [&](const platform::CensusEntry& found) {
            Entry entry;
            const mode_t mode = found.info.st_mode;
            if (Cancelled(cancel))
                return; // the walk ends on its own; nothing more is read
            if (S_ISREG(mode)) {
                entry.type = Type::File;
                entry.size = found.info.st_size;
                const int fd = openat(found.folderFd, found.name,
                                      O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
                if (fd < 0 || !HashFile(fd, hasher, buffer, entry, cancel))
                    unhashed << QFile::decodeName(found.path);
                else
                    m_fileBytes += entry.size;
                if (fd >= 0)
                    close(fd);
            } else if (S_ISDIR(mode)) {
                entry.type = Type::Folder;
            } else if (S_ISLNK(mode)) {
                entry.type = Type::Symlink;
                entry.linkTarget = LinkText(found.folderFd, found.name, found.info.st_size);
            }
            m_entries.insert(QFile::decodeName(found.path), entry);
        });
    if (!census.readable) {
        const QFileInfo info(m_folderPath);
        m_errorString = !info.exists()  ? QStringLiteral("%1: no such folder").arg(m_folderPath)
                        : !info.isDir() ? QStringLiteral("%1: not a folder").arg(m_folderPath)
                                        : QStringLiteral("%1: cannot be read").arg(m_folderPath);
        return false;
    }
    if (Cancelled(cancel)) {
        m_entries.clear();
        m_fileBytes = 0;
        m_errorString = QStringLiteral("cancelled");
        return false;
    }
    m_unreadable = census.unreadable + unhashed;
    return true;
}
