// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Owns one file descriptor and closes it at the end of its scope.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int Release();
    void Reset(int fd = -1);

private:
    int m_fd = -1;
};

// The descriptor moved to a number of 10 or more, close-on-exec, so that a child's dup2 onto
// 0..3 can never overwrite a descriptor that is still to be duplicated.
UniqueFd LiftFd(UniqueFd fd);

// strerror, thread-safe.
QString ErrnoText(int error);

// A path or argument as the kernel wants it (Qt 6 file names are UTF-8).
inline QByteArray NativeBytes(const QString& text) {
    return text.toUtf8();
}

// Whether a name's bytes come back unchanged through a QString (as NativeBytes gives them): whether
// they are UTF-8. A folder whose path fails it cannot be handed to the archivers as it is.
bool IsNativeUtf8(const QByteArray& bytes);

// The current folder's path as the kernel gives it; empty when it cannot be read.
QByteArray CurrentFolderBytes();

} // namespace platform
