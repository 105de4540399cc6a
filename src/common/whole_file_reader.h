// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// Reads a regular file whole, up to a size limit, or says why not. Anything else at the path (a
// device such as /dev/zero, a FIFO, a socket, a folder) is refused before a byte is read, so no
// reading can run without end or wait for a writer; a file past the limit (also one that grows
// past it while it is read) is refused too.
class WholeFileReader {
public:
    enum class Failure {
        None,
        NoFileName,
        NotFound,
        IsFolder,
        NotRegular, // a device, a FIFO or a socket
        TooLarge,   // larger than the limit
        CannotOpen, // there, but not to be opened for reading (permissions)
        CannotRead, // an error part way
    };

    explicit WholeFileReader(qint64 limitBytes) : m_limit(limitBytes) {}

    std::optional<QByteArray> Read(const QString& path);

    qint64 limit() const { return m_limit; }
    Failure failure() const { return m_failure; }
    // The reason in the system's words (English), for the caller to put into its own message.
    QString errorString() const { return m_errorString; }

private:
    std::optional<QByteArray> Fail(Failure failure, const QString& reason);
    std::optional<QByteArray> FailWithErrno(Failure failure);

    qint64 m_limit;
    Failure m_failure = Failure::None;
    QString m_errorString;
};
