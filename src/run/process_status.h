// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/process_runner.h"

// The status a process that did not end well gives a row or its own extraction; both name their
// failures alike, so one mapping serves either status type.
template <typename Status> Status StatusOfEnd(platform::ProcessResult::End end) {
    using End = platform::ProcessResult::End;
    switch (end) {
    case End::Exited:
        return Status::ExitFailed;
    case End::Signalled:
        return Status::Crashed;
    case End::TimedOut:
        return Status::TimedOut;
    case End::Cancelled:
        return Status::Cancelled;
    case End::StartFailed:
        return Status::StartFailed;
    case End::LauncherFailed:
        return Status::LauncherFailed;
    }
    return Status::LauncherFailed;
}
