#pragma once

#include <functional>

// Long loops of the table store call Yield() so that the window can process pending events. The
// application installs the hook; by default it does nothing. This is the program's one global.
using YieldHook = std::function<void()>;

void SetYieldHook(YieldHook hook);
void Yield();
