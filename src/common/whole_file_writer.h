// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Puts bytes whole into the file at a path, or says why not. A regular file, or a new one, is
// replaced at once: the bytes go to a temporary file beside it (beside a link's target: a link is
// written through, and only when its target exists) that takes the old file's mode and is renamed
// over it once every byte is in, so a failed write leaves the old file whole. A device or a FIFO
// is written into and never replaced; a FIFO that nobody reads fails at once.
class WholeFileWriter {
public:
    enum class Failure {
        None,
        NoFileName,
        IsFolder,
        DanglingLink, // a symbolic link whose target is missing: no file we may create
        IsSocket,
        NoReader,      // a FIFO that no process has open for reading
        CannotOpen,    // there, but not to be opened for writing (permissions, a folder in the way)
        CannotReplace, // no temporary file beside the target, or it could not take its place
        CannotWrite,   // not every byte went in: a full disk, the file size limit, a reader gone
    };

    bool Write(const QString& path, const QByteArray& bytes);

    Failure failure() const { return m_failure; }
    // The reason in the system's words (English), for the caller to put into its own message.
    QString errorString() const { return m_errorString; }

private:
    // mode: the old file's permissions, or -1 for a new file (0666 less the umask).
    bool Replace(const QByteArray& target, int mode, const QByteArray& bytes);
    bool WriteInto(const QByteArray& path, bool fifo, const QByteArray& bytes);
    bool Fail(Failure failure, const QString& reason);
    bool FailWithErrno(Failure failure);

    Failure m_failure = Failure::None;
    QString m_errorString;
};
