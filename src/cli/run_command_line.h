// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// kalvento-cli: checks the command line, reads the table, lists its rows or runs the selected
// ones, and writes the result. Returns the exit status:
inline constexpr int kExitOk = 0;        // every row succeeded (one that ran once counts)
inline constexpr int kExitRowFailed = 1; // a row failed, or the result could not be written
inline constexpr int kExitBadUsage = 2;  // bad usage, an unreadable table or folder; no run
// Stopped by SIGINT, SIGTERM or SIGHUP, what was measured written: this + the signal's number.
inline constexpr int kExitSignalled = 128;

// argv as main got it: the names' bytes are checked before anything is decoded.
int RunCommandLine(int argc, char** argv);
