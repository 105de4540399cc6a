// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/whole_file_writer.h"

#include "common/fd_io.h"
#include "common/file_size_signal.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where a link leads in the end, as bytes: a name that is not UTF-8 stays what it is.
QByteArray RealPath(const QByteArray& path) {
    char* real = realpath(path.constData(), nullptr);
    if (!real)
        return QByteArray();
    const QByteArray result(real);
    std::free(real);
    return result;
}

// A hidden name beside the target; its name is cut so that the temporary name still fits.
QByteArray TemporaryPath(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + '.' + target.mid(slash + 1).left(200) + '.' +
           QByteArray::number(QRandomGenerator::global()->generate(), 16);
}

// Closes the descriptor (when open) and removes the temporary file, keeping the errno that said
// why.
void Discard(int fd, const QByteArray& temporary) {
    const int error = errno;
    if (fd >= 0)
        close(fd);
    unlink(temporary.constData());
    errno = error;
}

} // namespace

bool WholeFileWriter::Write(const QString& path, const QByteArray& bytes) {
    m_failure = Failure::None;
    m_errorString.clear();
    if (path.isEmpty())
        return Fail(Failure::NoFileName, QStringLiteral("No file name"));
    const QByteArray native = QFile::encodeName(path);
    struct stat entry {};
    if (lstat(native.constData(), &entry) != 0)
        return errno == ENOENT ? Replace(native, -1, bytes) : FailWithErrno(Failure::CannotOpen);
    QByteArray target = native;
    if (S_ISLNK(entry.st_mode)) {
        if (stat(native.constData(), &entry) != 0)
            return errno == ENOENT
                       ? Fail(Failure::DanglingLink, QStringLiteral("The link's target is missing"))
                       : FailWithErrno(Failure::CannotOpen);
        target = RealPath(native);
        if (target.isEmpty())
            return FailWithErrno(Failure::CannotOpen);
    }
    if (S_ISDIR(entry.st_mode))
        return Fail(Failure::IsFolder, QStringLiteral("Is a folder"));
    if (S_ISSOCK(entry.st_mode))
        return Fail(Failure::IsSocket, QStringLiteral("Is a socket"));
    // A device or a FIFO, opened by the name given: a link of /proc/self/fd opens only that way.
    if (!S_ISREG(entry.st_mode))
        return WriteInto(native, S_ISFIFO(entry.st_mode), bytes);
    // A file the user may not write is not replaced behind its back, though its folder allows it.
    if (faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return FailWithErrno(Failure::CannotOpen);
    return Replace(target, int(entry.st_mode & 07777), bytes);
}

bool WholeFileWriter::Replace(const QByteArray& target, int mode, const QByteArray& bytes) {
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryPath(target);
        fd =
            open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return FailWithErrno(Failure::CannotReplace);
    if (mode >= 0 && fchmod(fd, mode_t(mode)) != 0) {
        Discard(fd, temporary);
        return FailWithErrno(Failure::CannotReplace);
    }
    // Every count checked: a short write (a full disk, the size limit) must not be committed.
    IgnoreFileSizeSignal();
    errno = 0;
    if (!WriteAllWithoutSigpipe(fd, bytes.constData(), size_t(bytes.size())) ||
        (fdatasync(fd) != 0 && errno != EINVAL)) {
        Discard(fd, temporary);
        return FailWithErrno(Failure::CannotWrite);
    }
    if (close(fd) != 0) {
        Discard(-1, temporary);
        return FailWithErrno(Failure::CannotWrite);
    }
    if (rename(temporary.constData(), target.constData()) != 0) {
        Discard(-1, temporary);
        return FailWithErrno(Failure::CannotReplace);
    }
    return true;
}

bool WholeFileWriter::WriteInto(const QByteArray& path, bool fifo, const QByteArray& bytes) {
    // Without O_NONBLOCK, opening a FIFO waits for a reader for ever; with it, no reader is ENXIO.
    const int fd = open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fifo && errno == ENXIO
                   ? Fail(Failure::NoReader, QStringLiteral("No process is reading the FIFO"))
                   : FailWithErrno(Failure::CannotOpen);
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || S_ISREG(opened.st_mode)) {
        // A regular file put there since is never written in place.
        close(fd);
        return Fail(Failure::CannotOpen, QStringLiteral("Replaced while it was opened"));
    }
    const int flags = fcntl(fd, F_GETFL);
    IgnoreFileSizeSignal();
    errno = 0;
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !WriteAllWithoutSigpipe(fd, bytes.constData(), size_t(bytes.size()))) {
        const int error = errno;
        close(fd);
        errno = error;
        return FailWithErrno(Failure::CannotWrite);
    }
    if (close(fd) != 0)
        return FailWithErrno(Failure::CannotWrite);
    return true;
}

bool WholeFileWriter::Fail(Failure failure, const QString& reason) {
    m_failure = failure;
    m_errorString = reason;
    return false;
}

bool WholeFileWriter::FailWithErrno(Failure failure) {
    // A write that stopped without an error of its own (a count of 0) is still a failure.
    return Fail(failure, qt_error_string(errno ? errno : EIO));
}
