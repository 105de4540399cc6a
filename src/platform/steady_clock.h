// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one clock every measurement is read from: the steady (monotonic) clock, in nanoseconds.
// Plain C++, so that the launcher, which stays free of Qt, reads the very same clock.

#include <chrono>
#include <cstdint>

namespace platform {

inline std::int64_t SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace platform
