// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launcher/descendant_ending.h"

#include "platform/launch_report.h"
#include "platform/steady_clock.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace launcher {
namespace {

// Reaps what has already ended; true while children remain.
bool ChildrenLeft() {
    for (;;) {
        const pid_t pid = waitpid(-1, nullptr, WNOHANG);
        if (pid > 0 || (pid < 0 && errno == EINTR))
            continue;
        return pid == 0;
    }
}

bool IsNumber(const char* name) {
    return name[0] >= '0' && name[0] <= '9';
}

void AppendFromTaskFile(FILE* file, std::vector<pid_t>* children) {
    long pid;
    while (std::fscanf(file, "%ld", &pid) == 1)
        children->push_back(static_cast<pid_t>(pid));
}

// Its state and its parent, the third and fourth fields of /proc/<pid>/stat, after the name in
// parentheses.
bool ReadStat(pid_t pid, char* state, pid_t* parent) {
    char path[64], stat[512];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE* file = std::fopen(path, "re");
    if (!file)
        return false;
    const size_t n = std::fread(stat, 1, sizeof stat - 1, file);
    std::fclose(file);
    stat[n] = '\0';
    const char* close = std::strrchr(stat, ')');
    long parentPid = -1;
    if (!close || std::sscanf(close + 1, " %c %ld", state, &parentPid) != 2)
        return false;
    *parent = static_cast<pid_t>(parentPid);
    return true;
}

// For kernels without the children files: every process whose parent it is.
std::vector<pid_t> ChildrenFromProcScan(pid_t parent) {
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc)
        return children;
    while (const dirent* entry = readdir(proc)) {
        char state;
        pid_t parentOfEntry;
        const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        if (IsNumber(entry->d_name) && ReadStat(pid, &state, &parentOfEntry) &&
            parentOfEntry == parent)
            children.push_back(pid);
    }
    closedir(proc);
    return children;
}

// Each thread's children file lists the children that thread started.
std::vector<pid_t> ChildrenOf(pid_t parent) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task", static_cast<int>(parent));
    std::vector<pid_t> children;
    DIR* tasks = opendir(path);
    if (!tasks)
        return children; // gone
    bool read = false;
    while (const dirent* task = readdir(tasks)) {
        if (!IsNumber(task->d_name))
            continue;
        char file[384];
        std::snprintf(file, sizeof file, "%s/%.256s/children", path, task->d_name);
        if (FILE* list = std::fopen(file, "re")) {
            read = true;
            AppendFromTaskFile(list, &children);
            std::fclose(list);
        }
    }
    closedir(tasks);
    return read ? children : ChildrenFromProcScan(parent);
}

bool Contains(const std::vector<pid_t>& pids, pid_t pid) {
    return std::find(pids.begin(), pids.end(), pid) != pids.end();
}

// Every process below the launcher, parents before their children.
std::vector<pid_t> Descendants() {
    std::vector<pid_t> tree{getpid()};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (pid_t child : ChildrenOf(tree[i]))
            if (!Contains(tree, child))
                tree.push_back(child);
    tree.erase(tree.begin());
    return tree;
}

// SIGTERM, and SIGCONT so that a stopped one gets to it, through a pidfd taken before the process
// is checked to be running below the launcher: a pid that was used again since it was listed is
// signalled only when its new process is below the launcher as well. The system calls are made
// directly: glibc 2.36's <sys/pidfd.h> declares them without C linkage.
bool Terminate(pid_t pid, const std::vector<pid_t>& tree) {
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0u));
    if (pidfd < 0)
        return false;
    char state = 0;
    pid_t parent = -1;
    const bool below = ReadStat(pid, &state, &parent) && state != 'Z' && state != 'X' &&
                       (parent == getpid() || Contains(tree, parent));
    if (below) {
        syscall(SYS_pidfd_send_signal, pidfd, SIGTERM, nullptr, 0u);
        syscall(SYS_pidfd_send_signal, pidfd, SIGCONT, nullptr, 0u);
    }
    close(pidfd);
    return below;
}

// Reaps what ends until nothing is left below the launcher or the grace is over. SIGCHLD is held
// back from before the first look, so an end that comes between a look and the wait still wakes it.
void AwaitGrace(std::int64_t graceEndNs) {
    sigset_t childEnded, old;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childEnded, &old);
    while (ChildrenLeft()) {
        const std::int64_t leftNs = graceEndNs - platform::SteadyNowNs();
        if (leftNs <= 0)
            break;
        const timespec wait{static_cast<time_t>(leftNs / 1000000000),
                            static_cast<long>(leftNs % 1000000000)};
        sigtimedwait(&childEnded, nullptr, &wait);
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

// A child that had ended by itself is only reaped; one still running is killed, then reaped.
bool KillChild(pid_t pid) {
    pid_t done;
    while ((done = waitpid(pid, nullptr, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (done != 0)
        return false;
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return true;
}

} // namespace

void DescendantEnding::Begin() {
    if (m_begun)
        return;
    m_begun = true;
    m_graceEndNs = platform::SteadyNowNs() + std::int64_t(platform::kLaunchTermGraceMs) * 1000000;
    const std::vector<pid_t> tree = Descendants();
    for (pid_t pid : tree)
        if (Terminate(pid, tree))
            m_signalled.push_back(pid);
}

int DescendantEnding::Finish(pid_t program) {
    // The usual row leaves nothing: then not even /proc is read.
    if (!m_begun && !ChildrenLeft())
        return 0;
    Begin();
    AwaitGrace(m_graceEndNs);
    int ended = static_cast<int>(m_signalled.size()) - (Contains(m_signalled, program) ? 1 : 0);
    // Level by level: a killed child's own children come to the launcher next.
    while (ChildrenLeft()) {
        const std::vector<pid_t> children = ChildrenOf(getpid());
        if (children.empty())
            break; // /proc tells nothing; better to leave them than to spin
        for (pid_t pid : children)
            if (KillChild(pid) && !Contains(m_signalled, pid))
                ++ended;
    }
    return ended;
}

} // namespace launcher
