// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launcher/output_tail.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace launcher {

bool OutputTail::ReadSome(int fd) {
    const ssize_t n = read(fd, m_buffer.data() + m_size, m_buffer.size() - m_size);
    if (n < 0)
        return errno == EINTR || errno == EAGAIN;
    if (n == 0)
        return false;
    m_size += static_cast<std::size_t>(n);
    // Compacting as soon as the buffer is full leaves room for the next read: a zero-length read
    // would return 0 and pass for end-of-file, ending the output early.
    if (m_size == m_buffer.size()) {
        const std::size_t keep = platform::kLaunchTailBytes;
        std::memmove(m_buffer.data(), m_buffer.data() + m_size - keep, keep);
        m_size = keep;
    }
    return true;
}

} // namespace launcher
