#pragma once

// What the launcher writes back over its report pipe (fd 3) once the archiver has ended. Plain
// C++ so that the launcher, which must stay free of Qt, and RunProcess share one layout.

#include <cstdint>

namespace platform {

inline constexpr int kLaunchReportFd = 3;
inline constexpr std::uint32_t kLaunchReportMagic = 0x4b4c5231; // "KLR1"

struct LaunchReport {
    std::uint32_t magic = kLaunchReportMagic;
    std::int32_t waitStatus = 0; // raw status from wait4; meaningless when execErrno != 0
    std::int32_t execErrno = 0;  // non-zero: the archiver could not be exec'd
    std::int32_t reserved = 0;
    std::int64_t userCpuUs = 0;
    std::int64_t sysCpuUs = 0;
    std::int64_t peakRssKb = 0; // the archiver's own ru_maxrss
};

} // namespace platform
