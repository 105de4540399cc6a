// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_helpers.h"

#include <QStringDecoder>

#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other)
        Reset(other.Release());
    return *this;
}

int UniqueFd::Release() {
    int fd = m_fd;
    m_fd = -1;
    return fd;
}

void UniqueFd::Reset(int fd) {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = fd;
}

UniqueFd LiftFd(UniqueFd fd) {
    if (!fd.valid() || fd.get() >= 10)
        return fd;
    // Takes the lowest free number from 10 up, so 4 becomes 10, or 11 if 10 is in use; the old
    // number closes with the parameter. A failed fcntl gives -1, an invalid UniqueFd.
    return UniqueFd(fcntl(fd.get(), F_DUPFD_CLOEXEC, 10));
}

bool IsNativeUtf8(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end an error, instead of holding it for a next
    // call.
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() is lazy: the conversion runs when its result becomes a QString, and hasError()
    // knows nothing before that.
    [[maybe_unused]] const QString decoded = strict.decode(bytes);
    return !strict.hasError();
}

QByteArray CurrentFolderBytes() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? QByteArray(buffer) : QByteArray();
}

QString ErrnoText(int error) {
    char buffer[256];
    // The GNU strerror_r, which returns the text (possibly not in buffer).
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

} // namespace platform
