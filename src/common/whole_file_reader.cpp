// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/whole_file_reader.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor when the reading ends, however it ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::optional<QByteArray> WholeFileReader::Fail(Failure failure, const QString& reason) {
    m_failure = failure;
    m_errorString = reason;
    return std::nullopt;
}

std::optional<QByteArray> WholeFileReader::FailWithErrno(Failure failure) {
    return Fail(failure, QString::fromLocal8Bit(std::strerror(errno)));
}

std::optional<QByteArray> WholeFileReader::Read(const QString& path) {
    m_failure = Failure::None;
    m_errorString.clear();
    if (path.isEmpty())
        return Fail(Failure::NoFileName, QStringLiteral("No file name"));
    // Not blocking: opening a FIFO must not wait for a writer. A regular file ignores the flag.
    const Descriptor file{
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        if (errno == ENOENT)
            return Fail(Failure::NotFound, QStringLiteral("No such file"));
        return FailWithErrno(Failure::CannotOpen);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return FailWithErrno(Failure::CannotRead);
    if (S_ISDIR(info.st_mode))
        return Fail(Failure::IsFolder, QStringLiteral("Is a folder"));
    if (!S_ISREG(info.st_mode))
        return Fail(Failure::NotRegular, QStringLiteral("Not a regular file"));
    if (info.st_size > m_limit)
        return Fail(Failure::TooLarge, QStringLiteral("Larger than %1 bytes").arg(m_limit));

    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size));
    qint64 have = 0;
    // One byte past the size: a file that grew since fstat is read to its end or to the limit.
    for (;;) {
        if (have == bytes.size()) {
            if (have > m_limit)
                return Fail(Failure::TooLarge, QStringLiteral("Larger than %1 bytes").arg(m_limit));
            bytes.resize(qsizetype(std::min<qint64>(m_limit + 1, have + 65536)));
        }
        const ssize_t got = ::read(file.fd, bytes.data() + have, size_t(bytes.size() - have));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FailWithErrno(Failure::CannotRead);
        }
        if (got == 0)
            break;
        have += got;
    }
    if (have > m_limit)
        return Fail(Failure::TooLarge, QStringLiteral("Larger than %1 bytes").arg(m_limit));
    bytes.resize(qsizetype(have));
    return bytes;
}
