// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A write past the file size limit (ulimit -f) comes back as a short write (EFBIG) instead of
// ending the program with SIGXFSZ. Checked before each write, so a default put back since (a forked
// child's) is ignored again; a handler someone else installed stays.
void IgnoreFileSizeSignal();
