// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "verify/content_hash.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {
class CancelToken;
} // namespace platform

// The dropped folder as it was before the run's first row: every entry below it
// (relative names, exactly as on disk), its type, and for regular files their length and the hash
// of their bytes. Symbolic links are never followed. Taken once per run, on the run's thread.
class FolderSnapshot {
public:
    enum class Type { File, Folder, Symlink, Other };

    struct Entry {
        Type type = Type::Other;
        qint64 size = -1; // files: the bytes read
        ContentHash hash; // files whose bytes could be read to the end
        bool hashed = false;
        QString linkTarget; // symbolic links: the link's text
    };

    // Walks the folder and reads every regular file once. False when the folder itself cannot be
    // read (errorString() says why); entries that cannot be read are listed in unreadable() and
    // kept as far as they are known. A cancel stops the reading (false, errorString() says so),
    // so that a stop is not kept waiting for a large folder's bytes.
    bool Take(const QString& folderPath, platform::CancelToken* cancel = nullptr);

    QString errorString() const { return m_errorString; }
    QString folderPath() const { return m_folderPath; }
    QString folderName() const { return m_folderName; }
    const QHash<QString, Entry>& entries() const { return m_entries; }
    QStringList unreadable() const { return m_unreadable; }
    qint64 fileBytes() const { return m_fileBytes; } // the regular files' bytes read

private:
    QString m_folderPath;
    QString m_folderName;
    QHash<QString, Entry> m_entries;
    QStringList m_unreadable;
    qint64 m_fileBytes = 0;
    QString m_errorString;
};
