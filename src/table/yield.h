// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

// Long loops of the table store call Yield() so that the window can process pending events. The
// application installs the hook; by default it does nothing. This is the program's one global.
using YieldHook = std::function<void()>;

// Loops call Yield() after every step, far more often than a window needs; so the hook runs at
// most once per interval on each thread. An interval of zero runs it on every call.
inline constexpr std::chrono::milliseconds DefaultYieldInterval{2};

void SetYieldHook(YieldHook hook, std::chrono::milliseconds interval = DefaultYieldInterval);
void Yield();
