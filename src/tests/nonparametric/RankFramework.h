#pragma once

// What the simulated rank tests share: the replicate's data of two samples growing stage by stage,
// the pooled ranking, the sum of the scores of sample 2, the exact permutation moments of a score
// sum under H0 and the p-value of the standardised statistic.
//
// A replicate keeps its observations in a value array and a label array (1 for sample 1, 2 for
// sample 2), elements 1..n; element 0 of the value array counts them. The count is kept
// explicitly because the dispatcher hands a fresh replicate arrays of two elements, which an
// upper bound would read as one observation held.
//
// Ties (which double-precision draws of a continuous family practically never give) take
// consecutive ranks in the order the observations were drawn, not midranks.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/POWEREQ.h"

namespace RankFramework {

// The number of observations a replicate holds (element 0 of its value array).
int HeldCount(const std::vector<double>& values);

// One stage's draw of the two-sample tests: m1 standard variates of the chosen family
// (DISTRTABLE::GenerateSample) times scale1 with label 1, then m2 times scale2 plus location with
// label 2, appended to what the replicate holds. Nothing when neither sample grows; otherwise
// returns true.
bool AppendTwoSamples(int m1, int m2, double location, double scale1, double scale2,
                      std::vector<double>& values, std::vector<double>& labels);

// order[i], i = 1..n: the position of the i-th smallest of values[1..n] (ties in drawing order).
// The returned buffer is a per-thread cache, reused by the thread's next call.
const std::vector<int32_t>& PooledOrder(const std::vector<double>& values, int n);

// The sum of score(i, n) over the pooled ranks i of the observations labelled `label` (sample 2,
// or a positive sign) among the n held.
template <class Score>
double ScoreSum(const std::vector<double>& values, const std::vector<double>& labels, int n,
                Score score, double label = 2.0) {
    n = std::min(n, static_cast<int>(labels.size()) - 1);
    const std::vector<int32_t>& order = PooledOrder(values, n);
    n = static_cast<int>(order.size()) - 1;
    double t = 0;
    for (int i = 1; i <= n; ++i)
        if (labels[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] == label)
            t += score(i, n);
    return t;
}

// The null mean n2 a-bar and variance n1 n2 / (N (N - 1)) sum (a(i) - a-bar)^2 of a sum of n2 of
// the N = n1 + n2 scores a(i) = score(i, N) (the exact permutation moments). Both 0 below two
// observations.
struct Moments {
    double mean = 0, variance = 0;
};
template <class Score>
Moments NullMoments(int n1, int n2, Score score) {
    const int n = n1 + n2;
    Moments m;
    if (n < 2) return m;
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += score(i, n);
    const double mean = sum / n;
    double squares = 0;
    for (int i = 1; i <= n; ++i) {
        const double d = score(i, n) - mean;
        squares += d * d;
    }
    m.mean = n2 * mean;
    m.variance = static_cast<double>(n1) * n2 / (static_cast<double>(n) * (n - 1)) * squares;
    return m;
}

// The per-stage null moments of a score sum for stages 1..stages with the cumulative sizes
// n1[k], n2[k] (element 0 unused), into mean[k] and variance[k].
template <class Score>
void StageMoments(int stages, const std::vector<int>& n1, const std::vector<int>& n2, Score score,
                  std::vector<double>& mean, std::vector<double>& variance) {
    const int k = std::max(stages, 0);
    mean.assign(static_cast<std::size_t>(k) + 1, 0.0);
    variance.assign(static_cast<std::size_t>(k) + 1, 0.0);
    for (int s = 1; s <= k; ++s) {
        if (static_cast<std::size_t>(s) >= n1.size() || static_cast<std::size_t>(s) >= n2.size())
            break;
        const Moments m =
            NullMoments(n1[static_cast<std::size_t>(s)], n2[static_cast<std::size_t>(s)], score);
        mean[static_cast<std::size_t>(s)] = m.mean;
        variance[static_cast<std::size_t>(s)] = m.variance;
    }
}

// The moments of stage k from the arrays StageMoments filled (0 and 0 outside them).
Moments StageMomentsAt(const std::vector<double>& mean, const std::vector<double>& variance, int k);

// The p-value of statistic t with null mean and standard deviation sd by the plan's sidedness
// (POWEREQ::NormalProb, no continuity term); 1 when either sample is empty.
double PValue(const POWEREQ::Plan& plan, int n1, int n2, double t, double mean, double sd);
// The same by the sidedness of the analysis on screen.
double PValue(int n1, int n2, double t, double mean, double sd);

// The standard normal quantile of the normal scores (double precision).
double NormalScore(int i, int n);

}  // namespace RankFramework
