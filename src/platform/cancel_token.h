// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

namespace platform {

// Lets another thread stop a running archiver: Cancel() wakes the wait of RunProcess, which then
// ends the archiver's process group. Once cancelled it stays cancelled.
class CancelToken {
public:
    CancelToken();
    ~CancelToken();
    CancelToken(const CancelToken&) = delete;
    CancelToken& operator=(const CancelToken&) = delete;

    // Async-signal-safe (a lock-free store and one write(2)): a signal handler may call it.
    void Cancel();
    bool IsCancelled() const { return m_cancelled.load(); }
    int fd() const { return m_fd; } // readable once cancelled; for poll()

private:
    std::atomic<bool> m_cancelled{false};
    int m_fd = -1;
};

} // namespace platform
