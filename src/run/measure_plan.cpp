// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/measure_plan.h"

#include <algorithm>

// Clamps a copy, leaving this plan's counts alone: repeats 0 becomes 1, warmup 250 becomes 100;
// interleave and cache carry over.
MeasurePlan MeasurePlan::Bounded() const {
    MeasurePlan bounded = *this;
    bounded.repeats = std::clamp(repeats, kMinRepeats, kMaxRepeats);
    bounded.warmup = std::clamp(warmup, kMinWarmup, kMaxWarmup);
    return bounded;
}

int MeasurePlan::RunsPerRow() const {
    const MeasurePlan bounded = Bounded();
    return bounded.warmup + bounded.repeats;
}
