// kalvento-launcher PROGRAM [ARGUMENT...]
//
// Started by RunProcess with the report pipe as fd 3. Forks, execs PROGRAM (an absolute path, no
// shell, no PATH search) with the arguments, waits for that child alone and writes a LaunchReport
// to fd 3. It exists so that the archiver's ru_maxrss is its own: a child of the Qt program would
// inherit the window's high-water mark across exec.

#include "../launch_report.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::LaunchReport;

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// In the child: exec the archiver with stdin, stdout and stderr only (whatever else the window
// left open stays behind); on failure send errno through the CLOEXEC pipe, moved to fd 3.
[[noreturn]] void ExecArchiver(char** argv, int errorPipe) {
    if (errorPipe != 3) {
        dup3(errorPipe, 3, O_CLOEXEC);
        errorPipe = 3;
    }
    close_range(4, ~0U, 0);
    execv(argv[0], argv);
    int error = errno;
    WriteAll(errorPipe, &error, sizeof error);
    _exit(127);
}

// In the launcher: 0 when the exec succeeded (the pipe closed without data), else its errno.
int ReadExecErrno(int errorPipe) {
    int error = 0;
    ssize_t n;
    do {
        n = read(errorPipe, &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

long long Microseconds(const timeval& tv) {
    return static_cast<long long>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

LaunchReport WaitForArchiver(pid_t child, int execErrno) {
    LaunchReport report;
    report.execErrno = execErrno;
    int status = 0;
    rusage usage{};
    pid_t done;
    do {
        done = wait4(child, &status, 0, &usage);
    } while (done < 0 && errno == EINTR);
    if (done < 0) {
        report.execErrno = report.execErrno ? report.execErrno : errno;
        return report;
    }
    report.waitStatus = status;
    report.userCpuUs = Microseconds(usage.ru_utime);
    report.sysCpuUs = Microseconds(usage.ru_stime);
    report.peakRssKb = usage.ru_maxrss;
    return report;
}

} // namespace

int main(int argc, char** argv) {
    const int reportFd = platform::kLaunchReportFd;
    if (argc < 2 || fcntl(reportFd, F_GETFD) < 0) {
        std::fprintf(stderr,
                     "usage: kalvento-launcher PROGRAM [ARGUMENT...] (report pipe on fd 3)\n");
        return 2;
    }
    // The archiver must not hold the report pipe.
    fcntl(reportFd, F_SETFD, FD_CLOEXEC);
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        LaunchReport report;
        report.execErrno = errno;
        return WriteAll(reportFd, &report, sizeof report) ? 0 : 1;
    }
    pid_t child = fork();
    if (child == 0) {
        close(errorPipe[0]);
        ExecArchiver(argv + 1, errorPipe[1]);
    }
    close(errorPipe[1]);
    if (child < 0) {
        LaunchReport report;
        report.execErrno = errno;
        return WriteAll(reportFd, &report, sizeof report) ? 0 : 1;
    }
    int execErrno = ReadExecErrno(errorPipe[0]);
    close(errorPipe[0]);
    LaunchReport report = WaitForArchiver(child, execErrno);
    return WriteAll(reportFd, &report, sizeof report) ? 0 : 1;
}
