// SPDX-License-Identifier: GPL-3.0-or-later
// kalvento-launcher (started by platform::Launcher, requests on fd 3, reports on fd 4)
//
// Runs programs one after the other as our side asks: each one from an argument vector (no
// shell, no PATH search), timed from its spawn to its wait4, with only the tail of its output
// kept. It exists so that a program's ru_maxrss is its own, not the window's high-water mark a
// child of the Qt program would inherit, and, as a child subreaper, so that nothing a program
// starts outlives its row.

#include "common/fd_io.h"
#include "platform/launch_report.h"
#include "platform/launcher/launch_request.h"
#include "platform/launcher/launcher_row.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using namespace launcher;

bool SendReport(const RowEnd& end, const OutputTail& tail) {
    return WriteAll(platform::kLauncherReportFd, &end.report, sizeof end.report) &&
           WriteAll(platform::kLauncherReportFd, tail.data(), end.report.tailBytes);
}

// Reads the next request as a SCHED_BATCH task, one whose wakeup does not preempt the thread that
// wakes it. Our side writes a request and then goes to sleep until the report comes; the kernel
// mostly wakes the launcher on that very CPU, and a launcher that preempted the writer there would
// leave it runnable beside the program it starts, competing with it inside its timed span. The
// row itself, and so the program, which inherits the policy, run as SCHED_OTHER again; a launcher
// that could not switch back must not start anything.
Received WaitForRequest(Request* request) {
    const sched_param none{};
    const bool batch = sched_setscheduler(0, SCHED_BATCH, &none) == 0;
    const Received received = ReadRequest(platform::kLauncherCommandFd, request);
    if (batch && sched_setscheduler(0, SCHED_OTHER, &none) != 0)
        return Received::Broken;
    return received;
}

// glibc keeps the first real-time signals for itself and lets no signal() touch them, and its
// posix_spawn leaves them ignored in the child it makes, this launcher included. A program should
// find them at their default, as it does when a shell starts it, so they are reset here once, by
// the system call itself; a zeroed kernel sigaction is SIG_DFL without flags or mask in every
// architecture's layout.
void DefaultReservedSignals() {
    const unsigned long zeroed[8] = {};
    for (int sig = __SIGRTMIN; sig < SIGRTMIN; ++sig)
        syscall(SYS_rt_sigaction, sig, zeroed, nullptr, (_NSIG - 1) / 8);
}

bool SetUp() {
    for (int fd : {platform::kLauncherCommandFd, platform::kLauncherReportFd})
        if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0)
            return false;
    // Default handlers for everything, once, so that each program needs only SIGPIPE reset.
    // A reader that is gone must end the launcher through its checks, not by a signal; and
    // SIGCHLD must not be ignored, or ended children would not wait to be reaped.
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP)
            std::signal(sig, SIG_DFL);
    DefaultReservedSignals();
    std::signal(SIGPIPE, SIG_IGN);
    return prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}

} // namespace

int main(int argc, char**) {
    if (argc != 1 || !SetUp()) {
        std::fprintf(stderr, "kalvento-launcher: to be started by Kalvento (fd 3 and 4)\n");
        return 2;
    }
    OutputTail tail;
    for (;;) {
        Request request;
        switch (WaitForRequest(&request)) {
        case Received::Closed:
            return 0;
        case Received::Broken:
            return 1;
        case Received::End: // the row it meant has already ended
            continue;
        case Received::Run:
            break;
        }
        const RowEnd end = RunRow(request, platform::kLauncherCommandFd, tail);
        if (!SendReport(end, tail))
            return 1;
        if (end.commandClosed)
            return 0;
    }
}
