#include "process_runner.h"

#include "launch_report.h"
#include "posix_helpers.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

struct Spawned {
    pid_t pid = -1;
    UniqueFd report; // read end of the launcher's report pipe, non-blocking
    QString error;
};

// The descriptors the launcher gets as 0..3, and the folder it starts in.
struct ChildFds {
    UniqueFd input, output, reportWrite, folder;
    UniqueFd reportRead;
    QString error;
};

UniqueFd OpenLifted(const QString& path, int flags, mode_t mode = 0) {
    return LiftFd(UniqueFd(open(NativeBytes(path).constData(), flags | O_CLOEXEC, mode)));
}

ChildFds OpenChildFds(const ProcessRequest& request) {
    ChildFds fds;
    fds.input = OpenLifted(QStringLiteral("/dev/null"), O_RDONLY);
    const QString log = request.logFile.isEmpty() ? QStringLiteral("/dev/null") : request.logFile;
    fds.output = OpenLifted(log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!fds.input.valid() || !fds.output.valid()) {
        fds.error = QStringLiteral("ログファイルを開けません: %1").arg(ErrnoText(errno));
        return fds;
    }
    if (!request.workingDirectory.isEmpty()) {
        fds.folder = OpenLifted(request.workingDirectory, O_RDONLY | O_DIRECTORY);
        if (!fds.folder.valid()) {
            fds.error = QStringLiteral("作業フォルダを開けません: %1").arg(ErrnoText(errno));
            return fds;
        }
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        fds.error = QStringLiteral("パイプを作れません: %1").arg(ErrnoText(errno));
        return fds;
    }
    fds.reportRead = UniqueFd(pipeFds[0]);
    fds.reportWrite = LiftFd(UniqueFd(pipeFds[1]));
    // The launcher blocks on its report write, not we on our read.
    fcntl(fds.reportWrite.get(), F_SETFL, 0);
    return fds;
}

// A fresh process group, an empty signal mask and default handlers, whatever the calling
// thread blocks or ignores.
void SetUpAttributes(posix_spawnattr_t* attr) {
    posix_spawnattr_init(attr);
    posix_spawnattr_setflags(attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                       POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(attr, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2,
                    SIGTSTP, SIGTTIN, SIGTTOU, SIGXFSZ})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(attr, &defaults);
}

void SetUpFileActions(posix_spawn_file_actions_t* actions, const ChildFds& fds) {
    posix_spawn_file_actions_init(actions);
    if (fds.folder.valid())
        posix_spawn_file_actions_addfchdir_np(actions, fds.folder.get());
    posix_spawn_file_actions_adddup2(actions, fds.input.get(), 0);
    posix_spawn_file_actions_adddup2(actions, fds.output.get(), 1);
    posix_spawn_file_actions_adddup2(actions, fds.output.get(), 2);
    posix_spawn_file_actions_adddup2(actions, fds.reportWrite.get(), kLaunchReportFd);
}

Spawned SpawnLauncher(const ProcessRequest& request) {
    Spawned spawned;
    ChildFds fds = OpenChildFds(request);
    if (!fds.error.isEmpty()) {
        spawned.error = fds.error;
        return spawned;
    }
    const QString launcher =
        request.launcherPath.isEmpty() ? DefaultLauncherPath() : request.launcherPath;
    if (!launcher.startsWith(QLatin1Char('/'))) {
        spawned.error = QStringLiteral("ランチャーが見つかりません: %1").arg(launcher);
        return spawned;
    }
    std::vector<QByteArray> words{NativeBytes(launcher), NativeBytes(request.program)};
    for (const QString& argument : request.arguments)
        words.push_back(NativeBytes(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SetUpAttributes(&attr);
    SetUpFileActions(&actions, fds);
    int error = posix_spawn(&spawned.pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (error != 0) {
        spawned.pid = -1;
        spawned.error = QStringLiteral("ランチャーを起動できません: %1").arg(ErrnoText(error));
        return spawned;
    }
    spawned.report = std::move(fds.reportRead);
    return spawned;
}

enum class WaitOutcome { Ended, TimedOut, Cancelled };

// True once the launcher has ended; it stays a zombie for ReapLauncher.
bool HasEnded(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// Polls the launcher's pidfd and the cancel token until one fires or the bound passes. Without
// a pidfd (or an eventfd) the launcher (or the token) is looked at between short slices.
WaitOutcome WaitBounded(pid_t pid, int pidfd, Clock::time_point deadline, CancelToken* cancel) {
    const int cancelFd = cancel ? cancel->fd() : -1;
    const bool sliced = pidfd < 0 || (cancel && cancelFd < 0);
    for (;;) {
        if (cancel && cancel->IsCancelled())
            return WaitOutcome::Cancelled;
        if (pidfd < 0 && HasEnded(pid))
            return WaitOutcome::Ended;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return WaitOutcome::TimedOut;
        left = std::min<decltype(left)>(left, sliced ? 20 : 1 << 30);
        pollfd fds[2] = {{pidfd, POLLIN, 0}, {cancelFd, POLLIN, 0}};
        int n = poll(fds, 2, static_cast<int>(left));
        if (n > 0 && fds[0].revents != 0)
            return WaitOutcome::Ended;
    }
}

// Reaps our own launcher, and only it.
int ReapLauncher(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

bool ReadReport(int fd, LaunchReport* report) {
    ssize_t n;
    do {
        n = read(fd, report, sizeof *report);
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof *report) && report->magic == kLaunchReportMagic;
}

void FillFromStatus(ProcessResult* result, int status) {
    if (WIFEXITED(status)) {
        result->end = ProcessResult::End::Exited;
        result->exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result->end = ProcessResult::End::Signalled;
        result->termSignal = WTERMSIG(status);
    }
}

void FillEnded(ProcessResult* result, int reportFd, int launcherStatus) {
    LaunchReport report;
    if (!ReadReport(reportFd, &report)) {
        FillFromStatus(result, launcherStatus);
        if (result->end == ProcessResult::End::Exited) {
            result->end = ProcessResult::End::StartFailed;
            result->exitCode = -1;
        }
        result->error = QStringLiteral("ランチャーが結果を返さずに終了しました");
        return;
    }
    if (report.execErrno != 0) {
        result->end = ProcessResult::End::StartFailed;
        result->error =
            QStringLiteral("プログラムを起動できません: %1").arg(ErrnoText(report.execErrno));
        return;
    }
    FillFromStatus(result, report.waitStatus);
    result->userCpuUs = report.userCpuUs;
    result->sysCpuUs = report.sysCpuUs;
    result->peakRssKb = report.peakRssKb;
}

} // namespace

ProcessResult RunProcess(const ProcessRequest& request, CancelToken* cancel) {
    ProcessResult result;
    if (!request.program.startsWith(QLatin1Char('/'))) {
        result.error = QStringLiteral("プログラムが見つかりません: %1").arg(request.program);
        return result;
    }
    if (cancel && cancel->IsCancelled()) {
        result.end = ProcessResult::End::Cancelled;
        return result;
    }
    const auto start = Clock::now();
    Spawned spawned = SpawnLauncher(request);
    if (spawned.pid < 0) {
        result.error = spawned.error;
        return result;
    }
    UniqueFd pidfd(static_cast<int>(syscall(SYS_pidfd_open, spawned.pid, 0)));
    const WaitOutcome outcome = WaitBounded(
        spawned.pid, pidfd.get(), start + std::chrono::milliseconds(request.waitLimitMs), cancel);
    // Also ends whatever the archiver left running; the launcher, unreaped, keeps the group's id.
    kill(-spawned.pid, SIGKILL);
    const int launcherStatus = ReapLauncher(spawned.pid);
    result.wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (outcome == WaitOutcome::TimedOut)
        result.end = ProcessResult::End::TimedOut;
    else if (outcome == WaitOutcome::Cancelled)
        result.end = ProcessResult::End::Cancelled;
    else
        FillEnded(&result, spawned.report.get(), launcherStatus);
    return result;
}

} // namespace platform
