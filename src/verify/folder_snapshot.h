// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "verify/content_hash.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {
class CancelToken;
} // namespace platform

// The dropped folder as it was before the run's first row: every entry below it by the bytes of
// its relative name (as the file system has them, UTF-8 or not), its type, and for regular files
// their length and the hash of their bytes. Symbolic links are never followed. Taken once per
// run, before any archiver runs, its files hashed on several threads. What it keeps is small: each
// name once in one array of bytes, the rest in a few fixed fields per entry.
class FolderSnapshot {
public:
    enum class Type : quint8 { File, Folder, Symlink, Other };

    struct Entry {
        ContentHash hash;       // files whose bytes could be read to the end
        qint64 size = -1;       // files: the bytes read
        quint64 nameAt = 0;     // where the name starts in the names' bytes
        quint32 nameSize = 0;   // its length
        quint32 targetSize = 0; // symbolic links: the link's text, right after the name
        Type type = Type::Other;
        bool hashed = false;
    };

    // Walks the folder and reads every regular file once. False when the folder itself cannot be
    // read (errorString() says why); entries that cannot be read are listed in unreadable() and
    // kept as far as they are known. A cancel stops the reading (false, errorString() says so),
    // so that a stop is not kept waiting for a large folder's bytes.
    bool Take(const QString& folderPath, platform::CancelToken* cancel = nullptr);

    QString errorString() const { return m_errorString; }
    QString folderPath() const { return m_folderPath; }
    QByteArray folderName() const { return m_folderName; } // the folder's own name's bytes
    // Every entry, in the order of their names' bytes.
    const std::vector<Entry>& entries() const { return m_entries; }
    QByteArrayView name(const Entry& entry) const {
        return QByteArrayView(m_names.constData() + entry.nameAt, entry.nameSize);
    }
    QByteArrayView linkTarget(const Entry& entry) const {
        return QByteArrayView(m_names.constData() + entry.nameAt + entry.nameSize,
                              entry.targetSize);
    }
    // The entry of that relative name; null when there is none.
    const Entry* find(QByteArrayView name) const;
    QStringList unreadable() const { return m_unreadable; } // as platform::ShownName shows them
    qint64 fileBytes() const { return m_fileBytes; }        // the regular files' bytes read
    // The memory the snapshot keeps for its entries and their names.
    qint64 heldBytes() const;

private:
    void HashFiles(int rootFd, const std::vector<std::size_t>& files,
                   platform::CancelToken* cancel);

    QString m_folderPath;
    QByteArray m_folderName;
    QByteArray m_names;
    std::vector<Entry> m_entries;
    QStringList m_unreadable;
    qint64 m_fileBytes = 0;
    QString m_errorString;
};
