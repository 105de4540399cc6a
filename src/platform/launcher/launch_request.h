// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace launcher {

struct Request {
    std::string folder;            // empty: the launcher's own working directory
    std::vector<std::string> argv; // the program's absolute path first
};

enum class Received {
    Run,    // request holds the program to start
    End,    // end the running program
    Closed, // our side closed the pipe: nothing more will come
    Broken, // not a request of ours
};

// Reads one whole request from fd (blocking).
Received ReadRequest(int fd, Request* request);

} // namespace launcher
