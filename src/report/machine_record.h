// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_record.h"

#include <QString>

// The machine Kalvento runs on: the CPU's model name, the logical processors online, the physical
// memory, the kernel and the distribution. What cannot be read stays empty or -1.
MachineRecord ReadMachineRecord();

// The same, with /proc/cpuinfo, /proc/meminfo, /etc/os-release, /usr/lib/os-release and the first
// processor's cpufreq governor (/sys/devices/system/cpu/cpu0/cpufreq) read below
// root instead of "/" (a folder of stand-in files). The processors and the kernel are always the
// running system's.
MachineRecord ReadMachineRecord(const QString& root);
