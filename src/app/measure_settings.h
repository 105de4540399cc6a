// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/run_driver.h"

#include <QString>

// How each row is measured: its counted runs, the warm-up runs before them, their order, the
// page cache before each, and whether its archive is checked after it. Kept in the INI in a section
// of its own; a value that is missing or out of range reads as its default, which is a single run,
// as a run always was.
struct MeasureSettings {
    static constexpr int MaxRepeats = 1000;
    static constexpr int MaxWarmup = 100;

    int repeats = 1;
    int warmup = 0;
    bool interleave = true;
    CacheState cache = CacheState::AsItIs;
    bool verify = true; // each archive read back and compared with the folder after its row

    static MeasureSettings Read(const QString& iniPath);
    bool Write(const QString& iniPath) const;
    void ApplyTo(RunOptions& options) const;
    // Runs of every row, warm-ups included.
    int RunsPerRow() const { return warmup + repeats; }
};
