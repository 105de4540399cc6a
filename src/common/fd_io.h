// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whole reads and writes on blocking descriptors, retried across EINTR and short counts. Plain
// C++: the launcher uses them too.

#include <cstddef>

// False on an error (errno tells) or when the other end is gone.
bool WriteAll(int fd, const void* data, std::size_t size);

// Like WriteAll, but a reader that is gone gives EPIPE instead of killing the process with
// SIGPIPE, whatever the process does with that signal.
bool WriteAllWithoutSigpipe(int fd, const void* data, std::size_t size);

// Reads exactly size bytes; false on an error or on end-of-file before that (errno then 0).
bool ReadFull(int fd, void* data, std::size_t size);
