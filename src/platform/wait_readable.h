// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/cancel_token.h"

#include <QtGlobal>

namespace platform {

enum class WaitEnd { Readable, TimedOut, Cancelled };

// Blocks in poll until fd is readable (data or its writer gone), the steady clock passes
// deadlineNs (SteadyNowNs()), or the token, when given, is cancelled.
WaitEnd WaitReadable(int fd, qint64 deadlineNs, CancelToken* cancel);

} // namespace platform
