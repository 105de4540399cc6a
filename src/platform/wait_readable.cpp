// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wait_readable.h"

#include "platform/steady_clock.h"

#include <algorithm>
#include <climits>
#include <poll.h>

namespace platform {

WaitEnd WaitReadable(int fd, qint64 deadlineNs, CancelToken* cancel) {
    const int cancelFd = cancel ? cancel->fd() : -1;
    for (;;) {
        if (cancel && cancel->IsCancelled())
            return WaitEnd::Cancelled;
        const qint64 leftNs = deadlineNs - SteadyNowNs();
        if (leftNs <= 0)
            return WaitEnd::TimedOut;
        qint64 leftMs = std::min<qint64>((leftNs + 999999) / 1000000, INT_MAX);
        // A token that got no eventfd can only be looked at now and then.
        if (cancel && cancelFd < 0)
            leftMs = std::min<qint64>(leftMs, 50);
        pollfd fds[2] = {{fd, POLLIN, 0}, {cancelFd, POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(leftMs)) > 0 && fds[0].revents != 0)
            return WaitEnd::Readable;
    }
}

} // namespace platform
