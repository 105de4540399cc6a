// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cancel_token.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

static_assert(std::atomic<bool>::is_always_lock_free, "Cancel() must be async-signal-safe");

CancelToken::CancelToken() : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CancelToken::~CancelToken() {
    if (m_fd >= 0)
        close(m_fd);
}

// The counter is never read back, so the descriptor stays readable once cancelled.
void CancelToken::Cancel() {
    m_cancelled.store(true);
    if (m_fd >= 0) {
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(m_fd, &one, sizeof one);
    }
}

} // namespace platform
