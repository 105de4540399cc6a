// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/current_directory.h"

#include "platform/posix_helpers.h"

#include <QCoreApplication>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace platform {
namespace {

// Moves the whole process into a folder and back. The constructor takes the mutex, opens the
// present directory and then calls chdir; the destructor returns by that descriptor and releases
// the mutex last. As std::mutex is not recursive, a thread must not create a second object while
// its first lives.
std::mutex& CurrentDirectoryMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

// The previous directory is kept open, so that it comes back even if it was renamed meanwhile.
ScopedCurrentDirectory::ScopedCurrentDirectory(const QString& folder) {
    // Stays locked on the failure returns too, since the destructor unlocks whatever ok() says.
    CurrentDirectoryMutex().lock();
    m_previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_previous < 0) {
        m_error = QCoreApplication::translate("platform", "現在のフォルダを開けません: %1")
                      .arg(ErrnoText(errno));
        return;
    }
    if (chdir(NativeBytes(folder).constData()) != 0) {
        m_error = QCoreApplication::translate("platform", "作業フォルダに移れません: %1")
                      .arg(ErrnoText(errno));
        return;
    }
    m_ok = true;
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    if (m_previous >= 0) {
        if (m_ok) {
            [[maybe_unused]] int restored = fchdir(m_previous);
        }
        close(m_previous);
    }
    CurrentDirectoryMutex().unlock();
}

} // namespace platform
