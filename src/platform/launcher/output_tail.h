// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The last kLaunchTailBytes of what a program writes, read from its output pipe; nothing older is
// kept, and nothing goes to disk.

#include "platform/launch_report.h"

#include <cstddef>
#include <vector>

namespace launcher {

class OutputTail {
public:
    OutputTail() : m_buffer(2 * platform::kLaunchTailBytes) {}

    // One read; false at end-of-file or on an error other than EINTR and EAGAIN.
    bool ReadSome(int fd);
    void Clear() { m_size = 0; }

    const char* data() const { return m_buffer.data() + m_size - size(); }
    std::size_t size() const {
        return m_size < platform::kLaunchTailBytes ? m_size : platform::kLaunchTailBytes;
    }

private:
    // Twice the tail, so that each read goes to one free stretch and the kept end moves to the
    // front only once per tail's worth of output.
    std::vector<char> m_buffer;
    std::size_t m_size = 0;
};

} // namespace launcher
