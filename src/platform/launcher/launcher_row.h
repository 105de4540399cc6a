// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/launch_report.h"
#include "platform/launcher/launch_request.h"
#include "platform/launcher/output_tail.h"

namespace launcher {

struct RowEnd {
    platform::LaunchReport report; // without the tail, which stays in the OutputTail
    bool commandClosed = false;    // our side is gone: the launcher ends after this row
};

// Starts the program, keeps the tail of its output, waits for it (an End request on commandFd
// kills it), then kills whatever it left and reads the output to its end.
RowEnd RunRow(const Request& request, int commandFd, OutputTail& tail);

} // namespace launcher
