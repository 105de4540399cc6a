// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The messages between Launcher (our side) and kalvento-launcher, over two pipes: requests on the
// launcher's fd 3, reports back on its fd 4. Both ends are built from the same tree and run on the
// same machine, so the structs go over the pipes as they lie in memory. Plain C++, so that the
// launcher, which must stay free of Qt, shares this very layout.

#include <cstdint>
#include <type_traits>

namespace platform {

inline constexpr int kLauncherCommandFd = 3;
inline constexpr int kLauncherReportFd = 4;

inline constexpr std::uint32_t kLaunchRequestMagic = 0x4b4c5132; // "KLQ2"
inline constexpr std::uint32_t kLaunchReportMagic = 0x4b4c5232;  // "KLR2"
// How much of a program's stdout and stderr the launcher keeps and sends back: the end of it.
inline constexpr std::uint32_t kLaunchTailBytes = 64 * 1024;
// How long a program and what it started have, between SIGTERM and SIGKILL, to clean up after
// themselves (zip removes its temporary file) when a row is ended.
inline constexpr int kLaunchTermGraceMs = 200;
// A request beyond this is taken as a broken channel, not as a command line.
inline constexpr std::uint32_t kLaunchRequestMaxBytes = 16u << 20;

enum class LaunchRequestKind : std::uint32_t {
    Run = 1, // start a program; `words` NUL-terminated texts follow: folder, program, arguments
    End = 2, // kill the running program and all it left; ignored between rows
};

struct LaunchRequestHeader {
    std::uint32_t magic = kLaunchRequestMagic;
    LaunchRequestKind kind = LaunchRequestKind::Run;
    std::uint32_t words = 0; // the folder (empty: the launcher's own), the program, its arguments
    std::uint32_t bytes = 0; // their length, NULs included
};

// Which step of starting the program failed, when startErrno is not 0.
enum class LaunchStartStep : std::int32_t {
    None = 0,
    Request = 1,          // the request itself made no sense
    WorkingDirectory = 2, // the folder could not be opened
    OutputPipe = 3,       // no pipe for the output
    Exec = 4,             // posix_spawn (exec) failed
    Watch = 5,            // no pidfd for the child
};

// Sent once per Run request, followed by tailBytes bytes of output.
struct LaunchReport {
    std::uint32_t magic = kLaunchReportMagic;
    std::int32_t waitStatus = 0; // raw status from wait4
    std::int32_t startErrno = 0; // not 0: nothing ran, startStep says what failed
    LaunchStartStep startStep = LaunchStartStep::None;
    std::int32_t descendantsEnded = 0; // left running by the program, killed after it
    std::uint32_t endedOnRequest = 0;  // 1: an End request killed the program
    std::int64_t wallNs = -1;          // spawn -> wait4, SteadyNowNs()
    std::int64_t userCpuUs = -1;
    std::int64_t sysCpuUs = -1;
    std::int64_t peakRssKb = -1; // the program's own ru_maxrss
    std::uint32_t tailBytes = 0;
    std::uint32_t reserved = 0;
};

static_assert(std::is_trivially_copyable_v<LaunchRequestHeader> &&
              sizeof(LaunchRequestHeader) == 16);
static_assert(std::is_trivially_copyable_v<LaunchReport> && sizeof(LaunchReport) == 64);

} // namespace platform
