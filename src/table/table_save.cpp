// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_save.h"

#include "table/table_messages.h"

#include <QFileInfo>
#include <QSaveFile>

#include <mutex>

#include <signal.h>

namespace {

// A write past the file size limit (ulimit -f) must come back as a short write, not end the
// program with SIGXFSZ. Done once; a handler that someone else installed stays.
void IgnoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            signal(SIGXFSZ, SIG_IGN);
    });
}

} // namespace

bool ReplaceFileAtomically(const QString& path, const QByteArray& bytes, QString& error) {
    if (path.isEmpty()) {
        error = TableMessages::NoFileName();
        return false;
    }
    const QFileInfo info(path);
    if (info.isDir()) {
        error = TableMessages::IsFolder();
        return false;
    }
    // A link is written through to its target, but a dangling link is no file we may create.
    if (info.isSymLink() && !info.exists()) {
        error = TableMessages::DanglingLink();
        return false;
    }
    IgnoreFileSizeSignal();
    // Never in place: without a temporary file beside the target the save fails. Unbuffered, so
    // that a short write (full disk, size limit) shows in write()'s count: a buffered QSaveFile
    // can lose it and commit a cut-off file.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = TableMessages::CannotReplace();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        error = TableMessages::CannotWrite();
        return false;
    }
    if (!file.commit()) {
        error = file.error() == QFileDevice::RenameError ? TableMessages::CannotReplace()
                                                         : TableMessages::CannotWrite();
        return false;
    }
    return true;
}
