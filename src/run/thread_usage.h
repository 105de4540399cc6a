// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The CPU time the calling thread has used so far: an in-process library call runs on it.
struct ThreadCpuTimes {
    qint64 userUs = 0;
    qint64 sysUs = 0;
};

ThreadCpuTimes CurrentThreadCpuTimes();
