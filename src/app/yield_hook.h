// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Installs the table store's yield hook: on the user-interface thread, at most every few
// milliseconds, the window processes its pending events; elsewhere it does nothing.
void InstallWindowYieldHook();
