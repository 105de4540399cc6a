// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launcher/end_descendants.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

std::vector<pid_t> ChildrenFromTaskFile(FILE* file) {
    std::vector<pid_t> children;
    long pid;
    while (std::fscanf(file, "%ld", &pid) == 1)
        children.push_back(static_cast<pid_t>(pid));
    return children;
}

// The parent is the fourth field of /proc/<pid>/stat, after the name in parentheses.
pid_t ParentOf(const char* pid) {
    char path[300], stat[512];
    std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
    FILE* file = std::fopen(path, "re");
    if (!file)
        return -1;
    const size_t n = std::fread(stat, 1, sizeof stat - 1, file);
    std::fclose(file);
    stat[n] = '\0';
    const char* close = std::strrchr(stat, ')');
    long parent = -1;
    return close && std::sscanf(close + 1, " %*c %ld", &parent) == 1 ? static_cast<pid_t>(parent)
                                                                     : -1;
}

// For kernels without the children file: every process whose parent we are.
std::vector<pid_t> ChildrenFromProcScan() {
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc)
        return children;
    const pid_t self = getpid();
    while (const dirent* entry = readdir(proc))
        if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9' && ParentOf(entry->d_name) == self)
            children.push_back(static_cast<pid_t>(std::atol(entry->d_name)));
    closedir(proc);
    return children;
}

// The launcher has one thread, so its task file lists all its children.
std::vector<pid_t> Children() {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/children", static_cast<int>(getpid()));
    FILE* file = std::fopen(path, "re");
    if (!file)
        return ChildrenFromProcScan();
    std::vector<pid_t> children = ChildrenFromTaskFile(file);
    std::fclose(file);
    return children;
}

// A child that had ended by itself is only reaped; one still running is killed, then reaped.
int EndChild(pid_t pid) {
    pid_t done;
    while ((done = waitpid(pid, nullptr, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (done != 0)
        return 0;
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return 1;
}

} // namespace

int EndDescendants() {
    int ended = 0;
    while (ChildrenLeft()) {
        const std::vector<pid_t> children = Children();
        if (children.empty())
            break; // /proc tells nothing; better to leave them than to spin
        for (pid_t pid : children)
            ended += EndChild(pid);
    }
    return ended;
}

} // namespace launcher
