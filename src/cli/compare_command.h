// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// kalvento-cli compare BEFORE AFTER [--threshold T] [--format F]: two saved runs compared, the
// result on stdout. Returns the exit status, usable as a gate in a script:
inline constexpr int kExitNothingSlower = 0; // no row got slower beyond the threshold and noise
inline constexpr int kExitSlower = 1;        // a row did
// 2 (kExitBadUsage): bad usage, an input that is missing, unreadable or not Kalvento's results, or
// a result that could not be written; a one-line message on stderr.

// argv as main got it, "compare" its second word.
int RunCompareCommand(int argc, char** argv);
