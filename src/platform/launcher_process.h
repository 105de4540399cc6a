// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/posix_helpers.h"

#include <QString>

#include <sys/types.h>

namespace platform {

// A running kalvento-launcher: its pid, which is also its process group, and our ends of its
// command and report pipes.
struct LauncherProcess {
    pid_t pid = -1;
    UniqueFd command; // we write requests here
    UniqueFd report;  // and read reports here
    bool running() const { return pid > 0; }
};

// Spawns the launcher at the absolute path in a process group of its own, stdin from
// /dev/null, the pipes on its fd 3 and 4. False with the reason in error.
bool StartLauncherProcess(const QString& path, LauncherProcess* process, QString* error);

// Kills its whole group (with the program it runs) and reaps it; returns its wait status.
int KillLauncherProcess(LauncherProcess* process);

// Closes the command pipe, on which the launcher ends by itself; after graceMs it is killed.
void CloseLauncherProcess(LauncherProcess* process, int graceMs);

} // namespace platform
