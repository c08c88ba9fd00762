/*
 * Builds pooled two-group samples, puts them in sorted order, and turns a statistic with its
 * moments into a normal p-value. Samples and labels live in vectors used from index 1, with the
 * count held in element 0 of the values, so repeated calls to AppendTwoSamples add to what is
 * there. PooledOrder then sorts positions rather than data, which keeps each value matched with
 * its group label.
 */
#include "tests/nonparametric/RankFramework.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/PROBDIST.h"

namespace RankFramework {

// The stored count is capped by the real length: 11 elements with 15 in element 0 give 10. An
// empty vector or a count that is not positive gives 0.
int HeldCount(const std::vector<double>& values) {
    if (values.empty()) return 0;
    const double held = values[0];
    const double most = static_cast<double>(values.size()) - 1;
    return held > 0 ? static_cast<int>(std::min(held, most)) : 0;
}

bool AppendTwoSamples(int m1, int m2, double location, double scale1, double scale2,
                      std::vector<double>& values, std::vector<double>& labels) {
    if (m1 < 1 && m2 < 1) return false;
    m1 = std::max(m1, 0);
    m2 = std::max(m2, 0);
    // Read before the resize, since the cap depends on the old length. With 10 held and 5 new per
    // group, group 1 goes to positions 11 to 15 and group 2 to 16 to 20.
    const int held = HeldCount(values);
    const auto total = static_cast<std::size_t>(held + m1 + m2);
    values.resize(total + 1, 0.0);
    labels.resize(total + 1, 0.0);
    auto at = static_cast<std::size_t>(held) + 1;
    const std::vector<double>& u = DIMGLOB.RandBuf;
    if (m1 > 0) {
        DISTRTABLE::GenerateSample(m1);
        for (int i = 1; i <= m1; ++i, ++at) {
            values[at] = u[static_cast<std::size_t>(i)] * scale1;
            labels[at] = 1.0;
        }
    }
    if (m2 > 0) {
        // Reuses the same buffer, so the first sample must already have been copied out.
        DISTRTABLE::GenerateSample(m2);
        for (int i = 1; i <= m2; ++i, ++at) {
            values[at] = u[static_cast<std::size_t>(i)] * scale2 + location;
            labels[at] = 2.0;
        }
    }
    values[0] = static_cast<double>(total);
    return true;
}

// The result refers to a per-thread buffer that the next call on this thread overwrites, so copy
// it to keep it. Values 3.1, 1.2, 2.5 give positions 2, 3, 1.
const std::vector<int32_t>& PooledOrder(const std::vector<double>& values, int n) {
    // cache: the sort's buffers, per thread, grown to the largest replicate so that a simulation
    // allocates nothing once they have grown.
    thread_local std::vector<std::pair<double, int32_t>> pairs;
    thread_local std::vector<int32_t> order;
    n = std::clamp(n, 0, static_cast<int>(values.size()) - 1);
    // Sorted as (value, position) pairs side by side: no indirection in the comparisons.
    pairs.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        pairs[static_cast<std::size_t>(i - 1)] = {values[static_cast<std::size_t>(i)], i};
    // Equal values fall back on position, so ties come out in a fixed order.
    std::sort(pairs.begin(), pairs.end());
    order.resize(static_cast<std::size_t>(n) + 1);
    order[0] = 0;
    for (int i = 1; i <= n; ++i) order[static_cast<std::size_t>(i)] = pairs[i - 1].second;
    return order;
}

Moments StageMomentsAt(const std::vector<double>& mean, const std::vector<double>& variance,
                       int k) {
    Moments m;
    // A stage outside the tables yields a default Moments instead of reading past the end.
    if (k < 1 || static_cast<std::size_t>(k) >= mean.size() ||
        static_cast<std::size_t>(k) >= variance.size())
        return m;
    m.mean = mean[static_cast<std::size_t>(k)];
    m.variance = variance[static_cast<std::size_t>(k)];
    return m;
}

double PValue(const POWEREQ::Plan& plan, int n1, int n2, double t, double mean, double sd) {
    if (n1 <= 0 || n2 <= 0) return 1.0;
    return POWEREQ::NormalProb(plan, t, mean, sd, 0, 0, 0);
}

double PValue(int n1, int n2, double t, double mean, double sd) {
    return PValue(POWEREQ::CurrentPlan(), n1, n2, t, mean, sd);
}

// Dividing by n + 1 keeps ranks 1 to n strictly between 0 and 1, where the quantile is finite.
// Rank 5 of 9 gives 0.5, the centre.
double NormalScore(int i, int n) {
    return PROBDIST::NormalQuantileFast(static_cast<double>(i) / (n + 1));
}

}  // namespace RankFramework
