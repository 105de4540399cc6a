// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <sys/types.h>
#include <vector>

namespace launcher {

// Ends every process below the launcher (it is a child subreaper, so whatever a program left
// running ends up as its child, level by level): SIGTERM to all of them first, so that an archiver
// can remove its temporary files, then, once they are gone or platform::kLaunchTermGraceMs has
// passed, SIGKILL to what is left, until none is. One per row.
class DescendantEnding {
public:
    // SIGTERM (and SIGCONT, for one that was stopped) to every process below the launcher; the
    // grace starts now. Only the first call does anything.
    void Begin();
    bool begun() const { return m_begun; }
    std::int64_t graceEndNs() const { return m_graceEndNs; } // platform::SteadyNowNs() time

    // Once the program itself is reaped: begins when not begun yet (nothing is signalled when
    // nothing is left), waits out the grace while any remain, kills and reaps the rest. Returns how
    // many were still running, the program not counted; those already ended are reaped uncounted.
    int Finish(pid_t program);

private:
    bool m_begun = false;
    std::int64_t m_graceEndNs = 0;
    std::vector<pid_t> m_signalled; // running when Begin() sent SIGTERM
};

} // namespace launcher
