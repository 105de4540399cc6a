#include "launcher_row.h"

#include "../steady_clock.h"
#include "end_descendants.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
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
    ~Fd() {
        if (fd >= 0)
            close(fd);
    }
};

struct Child {
    pid_t pid = -1;
    Fd output; // read end of the program's stdout and stderr
    Fd pidfd;
    std::int64_t startNs = 0;
};

bool Fail(LaunchReport* report, LaunchStartStep step, int error) {
    report->startStep = step;
    report->startErrno = error;
    return false;
}

// An empty mask and default handlers in the program. The launcher itself starts with default
// handlers and then ignores SIGPIPE alone, so only that one needs resetting: a reset of every
// signal would cost the program some sixty system calls inside its timed span.
void SetUpAttributes(posix_spawnattr_t* attr) {
    posix_spawnattr_init(attr);
    posix_spawnattr_setflags(attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    sigset_t none, changed;
    sigemptyset(&none);
    sigemptyset(&changed);
    sigaddset(&changed, SIGPIPE);
    posix_spawnattr_setsigmask(attr, &none);
    posix_spawnattr_setsigdefault(attr, &changed);
}

// Only 0, 1 and 2 reach the program: the launcher's own stdin, which is /dev/null, and the
// output pipe.
void SetUpFileActions(posix_spawn_file_actions_t* actions, int folder, int output) {
    posix_spawn_file_actions_init(actions);
    if (folder >= 0)
        posix_spawn_file_actions_addfchdir_np(actions, folder);
    posix_spawn_file_actions_adddup2(actions, output, 1);
    posix_spawn_file_actions_adddup2(actions, output, 2);
    posix_spawn_file_actions_addclosefrom_np(actions, 3);
}

bool SpawnProgram(const Request& request, int folder, int output, Child* child,
                  LaunchReport* report) {
    std::vector<char*> argv;
    for (const std::string& word : request.argv)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SetUpAttributes(&attr);
    SetUpFileActions(&actions, folder, output);
    child->startNs = platform::SteadyNowNs();
    const int error = posix_spawn(&child->pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return error == 0 || Fail(report, LaunchStartStep::Exec, error);
}

bool Start(const Request& request, Child* child, LaunchReport* report) {
    // posix_spawn resolves a relative name after the change of folder, never through PATH.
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
    Fd writeEnd{pipeFds[1]};
    if (!SpawnProgram(request, folder.fd, writeEnd.fd, child, report))
        return false;
    child->pidfd.fd = static_cast<int>(syscall(SYS_pidfd_open, child->pid, 0));
    if (child->pidfd.fd >= 0)
        return true;
    const int error = errno;
    kill(child->pid, SIGKILL);
    while (waitpid(child->pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return Fail(report, LaunchStartStep::Watch, error);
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

// What came on the command pipe while the program runs: an End kills it, a closed or broken
// pipe too, and then the launcher stops listening.
void TakeCommand(const Child& child, pollfd* command, RowEnd* end) {
    Request ignored;
    const Received received = ReadRequest(command->fd, &ignored);
    kill(child.pid, SIGKILL);
    if (received == Received::End) {
        end->report.endedOnRequest = 1;
        return;
    }
    end->commandClosed = true;
    command->fd = -1;
}

// One blocking poll for the program's end, its output and our commands, until it is reaped.
void Watch(const Child& child, int commandFd, OutputTail& tail, RowEnd* end) {
    pollfd fds[3] = {
        {child.pidfd.fd, POLLIN, 0}, {child.output.fd, POLLIN, 0}, {commandFd, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            kill(child.pid, SIGKILL);
            Reap(child, 0, &end->report);
            return;
        }
        if (fds[0].revents != 0 && Reap(child, WNOHANG, &end->report))
            return;
        if (fds[1].revents != 0 && !tail.ReadSome(fds[1].fd))
            fds[1].fd = -1;
        if (fds[2].revents != 0)
            TakeCommand(child, &fds[2], end);
    }
}

} // namespace

RowEnd RunRow(const Request& request, int commandFd, OutputTail& tail) {
    RowEnd end;
    tail.Clear();
    Child child;
    if (!Start(request, &child, &end.report))
        return end;
    Watch(child, commandFd, tail, &end);
    end.report.descendantsEnded = EndDescendants();
    // Every writer of the pipe is dead now, so this ends.
    while (tail.ReadSome(child.output.fd)) {
    }
    end.report.tailBytes = static_cast<std::uint32_t>(tail.size());
    return end;
}

} // namespace launcher
