// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <optional>

// How many times larger one set of times is than another, and how sure that is: the
// Hodges–Lehmann estimate and the Mann–Whitney (Wilcoxon rank-sum) confidence interval, taken on
// the ratios after / before of every pair of runs (the shift between the times' logarithms).
//
// Chosen over a bootstrap because it is exact and needs no random numbers: the interval covers
// the true factor at least as often as it says, whatever the shape of the times' spread, also at
// the few runs a row usually has, where a bootstrap's interval of a median is too narrow; the same
// runs give the same interval on every machine, and one disturbed run moves it by one rank only.
// Its price is honesty at small counts: three runs against three cannot reach 95% at all.

// The confidence asked of every interval.
inline constexpr double kIntervalConfidence = 0.95;

// The Mann–Whitney statistic's bound for samples of m and n values under no difference: the
// largest w with P(U <= w) <= (1 - kIntervalConfidence) / 2, and the confidence the interval
// between the (w + 1)-th and the (m·n - w)-th pair ratio then has (at least kIntervalConfidence).
// w is -1 when even P(U = 0) is larger: no interval reaches the confidence. Exact for m·n up to
// 10,000 (the counts of every ordering), a normal approximation with continuity correction beyond,
// which errs towards a wider interval.
struct MannWhitneyBound {
    int w = -1;
    double confidence = 1;
};
MannWhitneyBound MannWhitneyBoundFor(int m, int n);

// What the runs of one measure say of the factor between two runs of a row.
struct RatioInterval {
    enum class Missing {
        None,
        OneRun,      // a side has a single run: its spread is unknown
        TooFewRuns,  // no interval reaches the confidence (three runs against three, say)
        NotPositive, // a run measured 0 (or less): no ratio of it can be taken
    };
    // The median of all after / before pair ratios; empty when a value is not positive.
    std::optional<double> estimate;
    // The interval, both ends or neither.
    std::optional<double> low;
    std::optional<double> high;
    double confidence = 0; // what the interval attains; 0 without one
    Missing missing = Missing::None;
};

// Empty when a side has no values.
std::optional<RatioInterval> EstimateRatio(const QList<double>& before, const QList<double>& after);
