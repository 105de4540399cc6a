// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launcher/launcher_row.h"

#include "platform/launcher/descendant_ending.h"
#include "platform/steady_clock.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace launcher {
namespace {

using platform::LaunchReport;
using platform::LaunchStartStep;

struct Fd {
    int fd = -1;
    ~Fd() { Close(); }
    void Close() {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
};

struct Child {
    pid_t pid = -1;
    Fd output; // read end of the program's stdout and stderr
    // Our copy of the write end, kept until the program is reaped: the pipe then never reaches
    // end-of-file as the program exits, which would wake us once more inside its timed span,
    // just before its pidfd does.
    Fd outputWriter;
    Fd pidfd;
    std::int64_t startNs = 0;
};

bool Fail(LaunchReport* report, LaunchStartStep step, int error) {
    report->startStep = step;
    report->startErrno = error;
    return false;
}

// What the program's side of the clone needs; it shares our memory until its exec.
struct ChildSetUp {
    const char* path;
    char* const* argv;
    int folder;    // -1: stay in the launcher's working directory
    int output;    // becomes its stdout and stderr
    int error = 0; // set by the child when it gets no further than its exec
};

// The child of a CLONE_VM | CLONE_VFORK clone: system calls only, nothing that allocates or locks.
// The launcher has no signal handlers (it ignores SIGPIPE alone), so no handler can run here on
// our memory, and the exec itself would reset caught signals; only SIGPIPE needs its default
// back. glibc's posix_spawn cannot know that and resets every signal, two system calls each,
// inside the program's timed span.
int ChildMain(void* argument) {
    auto* setUp = static_cast<ChildSetUp*>(argument);
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigset_t none;
    sigemptyset(&none);
    if (sigaction(SIGPIPE, &defaultAction, nullptr) != 0 ||
        (setUp->folder >= 0 && fchdir(setUp->folder) != 0) || dup2(setUp->output, 1) != 1 ||
        dup2(setUp->output, 2) != 2) {
        setUp->error = errno;
        _exit(127);
    }
    // Everything of ours is close-on-exec already; this also closes what another library might
    // have opened without it. A kernel without close_range leaves that to close-on-exec.
    syscall(SYS_close_range, 3u, ~0u, 0u);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(setUp->path, setUp->argv, environ);
    setUp->error = errno;
    _exit(127);
}

// The child's stack while it shares our memory: it only makes system calls. One launcher
// thread, one child starting at a time.
alignas(64) char g_childStack[64 * 1024];

// Starts the program as posix_spawn would (a clone that shares our memory and stops us until
// its exec), with a pidfd from the clone itself. Every signal stays blocked across the clone so
// that none is taken in the child before it has set its own mask.
bool SpawnProgram(const Request& request, int folder, int output, Child* child,
                  LaunchReport* report) {
    std::vector<char*> argv;
    for (const std::string& word : request.argv)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    ChildSetUp setUp{argv[0], argv.data(), folder, output};
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    int pidfd = -1;
    child->startNs = platform::SteadyNowNs();
    const pid_t pid = clone(ChildMain, g_childStack + sizeof g_childStack,
                            CLONE_VM | CLONE_VFORK | CLONE_PIDFD | SIGCHLD, &setUp, &pidfd);
    const int cloneError = errno;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    // The one descriptor the clone makes is the pidfd.
    if (pid < 0)
        return Fail(report,
                    cloneError == EMFILE || cloneError == ENFILE ? LaunchStartStep::Watch
                                                                 : LaunchStartStep::Exec,
                    cloneError);
    child->pid = pid;
    child->pidfd.fd = pidfd;
    if (setUp.error == 0)
        return true;
    // It never became the program: reap it here, it reports nothing.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    child->pid = -1;
    return Fail(report, LaunchStartStep::Exec, setUp.error);
}

bool Start(const Request& request, Child* child, LaunchReport* report) {
    // A relative name would be taken after the change of folder; and there is no PATH search.
    if (request.argv.front().empty() || request.argv.front()[0] != '/')
        return Fail(report, LaunchStartStep::Request, EINVAL);
    Fd folder;
    if (!request.folder.empty()) {
        folder.fd = open(request.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder.fd < 0)
            return Fail(report, LaunchStartStep::WorkingDirectory, errno);
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return Fail(report, LaunchStartStep::OutputPipe, errno);
    child->output.fd = pipeFds[0];
    child->outputWriter.fd = pipeFds[1];
    return SpawnProgram(request, folder.fd, pipeFds[1], child, report);
}

long long Microseconds(const timeval& tv) {
    return static_cast<long long>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

// True once the program is reaped; the clock is read right after its wait4.
bool Reap(const Child& child, int options, LaunchReport* report) {
    int status = 0;
    rusage usage{};
    pid_t done;
    while ((done = wait4(child.pid, &status, options, &usage)) < 0 && errno == EINTR) {
    }
    if (done != child.pid)
        return false;
    report->wallNs = platform::SteadyNowNs() - child.startNs;
    report->waitStatus = status;
    report->userCpuUs = Microseconds(usage.ru_utime);
    report->sysCpuUs = Microseconds(usage.ru_stime);
    report->peakRssKb = usage.ru_maxrss;
    return true;
}

// What came on the command pipe while the program runs: an End ends it and all below it, a closed
// or broken pipe too, and then the launcher stops listening.
void TakeCommand(pollfd* command, DescendantEnding& ending, RowEnd* end) {
    Request ignored;
    const Received received = ReadRequest(command->fd, &ignored);
    ending.Begin();
    if (received == Received::End) {
        end->report.endedOnRequest = 1;
        return;
    }
    end->commandClosed = true;
    command->fd = -1;
}

// How long poll may sleep: for ever, or, once the ending has begun, until its grace is over.
int PollTimeoutMs(const DescendantEnding& ending, bool killed) {
    if (!ending.begun() || killed)
        return -1;
    const std::int64_t leftNs = ending.graceEndNs() - platform::SteadyNowNs();
    return leftNs <= 0 ? 0 : static_cast<int>((leftNs + 999999) / 1000000);
}

// One blocking poll for the program's end, its output and our commands, until it is reaped; a
// program still there when the grace of its ending is over is killed.
void Watch(const Child& child, int commandFd, OutputTail& tail, DescendantEnding& ending,
           RowEnd* end) {
    pollfd fds[3] = {
        {child.pidfd.fd, POLLIN, 0}, {child.output.fd, POLLIN, 0}, {commandFd, POLLIN, 0}};
    bool killed = false;
    for (;;) {
        const int ready = poll(fds, 3, PollTimeoutMs(ending, killed));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            kill(child.pid, SIGKILL);
            Reap(child, 0, &end->report);
            return;
        }
        if (ready == 0) {
            kill(child.pid, SIGKILL);
            killed = true;
            continue;
        }
        if (fds[0].revents != 0 && Reap(child, WNOHANG, &end->report))
            return;
        if (fds[1].revents != 0 && !tail.ReadSome(fds[1].fd))
            fds[1].fd = -1;
        if (fds[2].revents != 0)
            TakeCommand(&fds[2], ending, end);
    }
}

} // namespace

RowEnd RunRow(const Request& request, int commandFd, OutputTail& tail) {
    RowEnd end;
    tail.Clear();
    Child child;
    if (!Start(request, &child, &end.report))
        return end;
    DescendantEnding ending;
    Watch(child, commandFd, tail, ending, &end);
    end.report.descendantsEnded = ending.Finish(child.pid);
    // Every other writer of the pipe is dead now, so once ours is closed this ends.
    child.outputWriter.Close();
    while (tail.ReadSome(child.output.fd)) {
    }
    end.report.tailBytes = static_cast<std::uint32_t>(tail.size());
    return end;
}

} // namespace launcher
