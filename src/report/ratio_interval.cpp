// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ratio_interval.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Up to this m·n the bound comes from the counts of every ordering; its cost grows as (m·n)².
constexpr qint64 kExactPairs = 10'000;
// The normal quantile of 1 - (1 - kIntervalConfidence) / 2.
constexpr double kZ = 1.959963984540054;
constexpr double kTail = (1 - kIntervalConfidence) / 2;

// How many of the C(m + n, m) orderings of two samples give U = 0, 1, ..., m·n, counted by where
// the largest value is: among the n, it beats all m (f(m, n - 1) shifted by m), else it adds
// nothing (f(m - 1, n)). Rolled over n, so only the rows of one n are kept.
std::vector<double> UCounts(int m, int n) {
    std::vector<std::vector<double>> previous(m + 1, std::vector<double>{1}); // f(a, 0)
    for (int b = 1; b <= n; ++b) {
        std::vector<std::vector<double>> current(m + 1);
        current[0] = {1};
        for (int a = 1; a <= m; ++a) {
            std::vector<double> counts(size_t(a) * b + 1, 0.0);
            const std::vector<double>& largestIsOfN = previous[a]; // f(a, b - 1)
            for (size_t u = 0; u < largestIsOfN.size(); ++u)
                counts[u + a] += largestIsOfN[u];
            const std::vector<double>& largestIsOfM = current[a - 1]; // f(a - 1, b)
            for (size_t u = 0; u < largestIsOfM.size(); ++u)
                counts[u] += largestIsOfM[u];
            current[a] = std::move(counts);
        }
        previous = std::move(current);
    }
    return previous[m];
}

MannWhitneyBound ExactBound(int m, int n) {
    // U's distribution is the same with the samples' roles swapped; the smaller one is rolled.
    const std::vector<double> counts = UCounts(std::min(m, n), std::max(m, n));
    double total = 0;
    for (double count : counts)
        total += count;
    MannWhitneyBound bound;
    double below = 0; // P(U <= bound.w) · total
    for (size_t u = 0; u < counts.size(); ++u) {
        if ((below + counts[u]) > kTail * total * (1 + 1e-12))
            break;
        below += counts[u];
        bound.w = int(u);
    }
    bound.confidence = 1 - 2 * below / total;
    return bound;
}

MannWhitneyBound NormalBound(int m, int n) {
    const double pairs = double(m) * double(n);
    const double sigma = std::sqrt(pairs * (double(m) + double(n) + 1) / 12);
    MannWhitneyBound bound;
    bound.w = int(std::max(-1.0, std::floor(pairs / 2 - 0.5 - kZ * sigma)));
    if (bound.w >= 0) {
        const double z = (bound.w + 0.5 - pairs / 2) / sigma;
        bound.confidence = 1 - std::erfc(-z / std::sqrt(2.0)); // 1 - 2 Φ(z)
    }
    return bound;
}

// The logarithms of two sorted samples and the k-th smallest (from 1) of their m·n pair
// differences after - before, found without making them all: a bisection on the value, each step
// counting the pairs at or below it in one walk of both samples.
class PairDifferences {
public:
    PairDifferences(const QList<double>& before, const QList<double>& after) {
        for (double value : before)
            m_before.push_back(std::log(value));
        for (double value : after)
            m_after.push_back(std::log(value));
        std::sort(m_before.begin(), m_before.end());
        std::sort(m_after.begin(), m_after.end());
    }

    qint64 count() const { return qint64(m_before.size()) * qint64(m_after.size()); }

    double Smallest(qint64 k) const {
        double low = m_after.front() - m_before.back(); // the least difference
        double high = m_after.back() - m_before.front();
        if (AtOrBelow(low) >= k)
            return low;
        // AtOrBelow(low) < k <= AtOrBelow(high) until the two are neighbouring doubles: then
        // high is the difference of some pair, the k-th.
        for (;;) {
            const double middle = low + (high - low) / 2;
            if (middle <= low || middle >= high)
                return high;
            if (AtOrBelow(middle) >= k)
                high = middle;
            else
                low = middle;
        }
    }

    // The median of the differences; of the middle two for an even count.
    double Median() const {
        const qint64 n = count();
        if (n % 2)
            return Smallest(n / 2 + 1);
        return (Smallest(n / 2) + Smallest(n / 2 + 1)) / 2;
    }

private:
    qint64 AtOrBelow(double t) const {
        qint64 pairs = 0;
        size_t j = 0; // after values with after[j] - before[i] <= t: grows with i
        for (double b : m_before) {
            while (j < m_after.size() && m_after[j] - b <= t)
                ++j;
            pairs += qint64(j);
        }
        return pairs;
    }

    std::vector<double> m_before;
    std::vector<double> m_after;
};

bool AllPositive(const QList<double>& values) {
    return std::all_of(values.begin(), values.end(),
                       [](double v) { return v > 0 && std::isfinite(v); });
}

} // namespace

MannWhitneyBound MannWhitneyBoundFor(int m, int n) {
    if (m < 1 || n < 1)
        return {};
    if (qint64(m) * n > kExactPairs)
        return NormalBound(m, n);
    // Most rows of a run have the same counts: each pair of counts is counted once.
    static std::mutex mutex;
    static std::map<std::pair<int, int>, MannWhitneyBound> known;
    const std::pair<int, int> key(std::min(m, n), std::max(m, n));
    const std::lock_guard lock(mutex);
    const auto found = known.find(key);
    if (found != known.end())
        return found->second;
    return known[key] = ExactBound(m, n);
}

std::optional<RatioInterval> EstimateRatio(const QList<double>& before,
                                           const QList<double>& after) {
    if (before.isEmpty() || after.isEmpty())
        return std::nullopt;
    RatioInterval ratio;
    if (!AllPositive(before) || !AllPositive(after)) {
        ratio.missing = RatioInterval::Missing::NotPositive;
        return ratio;
    }
    const PairDifferences differences(before, after);
    ratio.estimate = std::exp(differences.Median());
    if (before.size() == 1 || after.size() == 1) {
        ratio.missing = RatioInterval::Missing::OneRun;
        return ratio;
    }
    const MannWhitneyBound bound = MannWhitneyBoundFor(int(before.size()), int(after.size()));
    if (bound.w < 0) {
        ratio.missing = RatioInterval::Missing::TooFewRuns;
        return ratio;
    }
    ratio.low = std::exp(differences.Smallest(bound.w + 1));
    ratio.high = std::exp(differences.Smallest(differences.count() - bound.w));
    ratio.confidence = bound.confidence;
    return ratio;
}
