// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace launcher {

// Kills and reaps every process below the launcher (it is a child subreaper, so whatever a
// program left running ends up as its child, level by level) until none is left. Returns how
// many were still running; those already ended are reaped without counting.
int EndDescendants();

} // namespace launcher
