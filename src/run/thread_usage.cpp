// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/thread_usage.h"

#include <sys/resource.h>

namespace {

// Widened to 64 bits before scaling: 2 s and 5 µs give 2000005.
qint64 Microseconds(const timeval& time) {
    return qint64(time.tv_sec) * 1000000 + time.tv_usec;
}

} // namespace

ThreadCpuTimes CurrentThreadCpuTimes() {
    rusage usage{};
    // On failure both times are zero.
    if (getrusage(RUSAGE_THREAD, &usage) != 0)
        return {};
    return {Microseconds(usage.ru_utime), Microseconds(usage.ru_stime)};
}
