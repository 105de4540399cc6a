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
// ends it and all below it: SIGTERM, a grace, SIGKILL), then ends whatever it left the same way
// and reads the output to its end.
RowEnd RunRow(const Request& request, int commandFd, OutputTail& tail);

} // namespace launcher
