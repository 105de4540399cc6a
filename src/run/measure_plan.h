// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// What the page cache holds of the folder before each counted run of a command.
enum class CacheState {
    AsItIs, // nothing done
    Cold,   // the folder's files dropped from the page cache before every run (best effort)
    Warm,   // the folder's files read once before the first run
};

// How each row of a run is measured: its counted runs, the warm-up runs before them, their order
// and the page cache before each. The one place of the counts' bounds: the window's dialog and
// INI, the command line and the run all hold to them.
struct MeasurePlan {
    static constexpr int kMinRepeats = 1;
    static constexpr int kMaxRepeats = 1000;
    static constexpr int kMinWarmup = 0;
    static constexpr int kMaxWarmup = 100;

    int repeats = 1;        // counted runs of each row
    int warmup = 0;         // runs of each row before the counted ones
    bool interleave = true; // rows take turns (1, 2, 3, 1, 2, 3, ...) rather than run back to back
    CacheState cache = CacheState::AsItIs;

    static bool RepeatsInBounds(int count) { return count >= kMinRepeats && count <= kMaxRepeats; }
    static bool WarmupInBounds(int count) { return count >= kMinWarmup && count <= kMaxWarmup; }
    bool InBounds() const { return RepeatsInBounds(repeats) && WarmupInBounds(warmup); }

    // The plan with each count taken to its nearest bound, so that no sum or product of counts
    // made from it can overflow.
    MeasurePlan Bounded() const;
    // Runs of every row, warm-ups included, of the bounded plan: 1 to 1,100.
    int RunsPerRow() const;
    // Runs of the whole run over rows rows.
    qint64 TotalRuns(qint64 rows) const { return rows * RunsPerRow(); }

    bool operator==(const MeasurePlan&) const = default;
};
