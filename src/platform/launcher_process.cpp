// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launcher_process.h"

#include "platform/launch_report.h"
#include "platform/steady_clock.h"
#include "platform/wait_readable.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

struct Pipe {
    UniqueFd read, write;
};

// Both ends above 10, so that the child's dup2 onto 3 and 4 never overwrites one still to come.
bool MakePipe(Pipe* pipe) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    pipe->read = LiftFd(UniqueFd(fds[0]));
    pipe->write = LiftFd(UniqueFd(fds[1]));
    return pipe->read.valid() && pipe->write.valid();
}

// A fresh process group, an empty signal mask and default handlers, whatever the calling
// thread blocks or ignores.
void SetUpAttributes(posix_spawnattr_t* attr) {
    posix_spawnattr_init(attr);
    posix_spawnattr_setflags(attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                       POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(attr, 0);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(attr, &none);
    posix_spawnattr_setsigdefault(attr, &all);
}

void SetUpFileActions(posix_spawn_file_actions_t* actions, const Pipe& command,
                      const Pipe& report) {
    posix_spawn_file_actions_init(actions);
    posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions, command.read.get(), kLauncherCommandFd);
    posix_spawn_file_actions_adddup2(actions, report.write.get(), kLauncherReportFd);
    // It lives for many rows: no stray descriptor of the window's may stay open in it.
    posix_spawn_file_actions_addclosefrom_np(actions, kLauncherReportFd + 1);
}

} // namespace

bool StartLauncherProcess(const QString& path, LauncherProcess* process, QString* error) {
    if (!path.startsWith(QLatin1Char('/'))) {
        *error =
            QCoreApplication::translate("platform", "ランチャーが見つかりません: %1").arg(path);
        return false;
    }
    Pipe command, report;
    if (!MakePipe(&command) || !MakePipe(&report)) {
        *error =
            QCoreApplication::translate("platform", "パイプを作れません: %1").arg(ErrnoText(errno));
        return false;
    }
    QByteArray program = NativeBytes(path);
    char* argv[] = {program.data(), nullptr};
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SetUpAttributes(&attr);
    SetUpFileActions(&actions, command, report);
    pid_t pid = -1;
    const int failure = posix_spawn(&pid, argv[0], &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (failure != 0) {
        *error = QCoreApplication::translate("platform", "ランチャーを起動できません: %1")
                     .arg(ErrnoText(failure));
        return false;
    }
    process->pid = pid;
    process->command = std::move(command.write);
    process->report = std::move(report.read);
    return true;
}

// The launcher, unreaped, keeps its group's id, so the group cannot be someone else's yet.
int KillLauncherProcess(LauncherProcess* process) {
    int status = 0;
    if (!process->running())
        return status;
    kill(-process->pid, SIGKILL);
    while (waitpid(process->pid, &status, 0) < 0 && errno == EINTR) {
    }
    process->pid = -1;
    process->command.Reset();
    process->report.Reset();
    return status;
}

void CloseLauncherProcess(LauncherProcess* process, int graceMs) {
    if (!process->running())
        return;
    process->command.Reset();
    // Its report pipe reaches end-of-file when it has ended.
    WaitReadable(process->report.get(), SteadyNowNs() + qint64(graceMs) * 1000000, nullptr);
    KillLauncherProcess(process);
}

} // namespace platform
