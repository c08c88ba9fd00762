/*
 * Simulates a test of equal spread on the squared ranks of absolute deviations from the sample
 * means. SimParams must run first, because it stores the null moments of each stage that SimTest
 * later looks up by stage number. SimDraw keeps the raw draws and two running sums, from which it
 * forms the current means and then the statistic of all observations held.
 */
#include "tests/nonparametric/TESTCONOVER.h"

#include <algorithm>
#include <cmath>

#include "dispatch/SELLIST.h"
#include "tests/nonparametric/RankFramework.h"
#include "tests/nonparametric/TESTSIEGEL.h"

namespace TESTCONOVER {

namespace {

// The cast comes before the product, so ranks above 46340 do not overflow an int.
double SquaredRank(int i, int) {
    return static_cast<double>(i) * i;
}

}  // namespace

void SimParams(double& scale1, double& scale2, int& stages, std::vector<int>& n1,
               std::vector<int>& n2) {
    State& st = state();
    TESTSIEGEL::SimParams(scale1, scale2);
    RankFramework::StageMoments(stages, n1, n2, SquaredRank, st.NullMean, st.NullVar);
}

double ConoverStatistic(const std::vector<double>& values, const std::vector<double>& labels, int n,
                        double mean1, double mean2) {
    // cache: the deviations of the observations held, per thread, grown to the largest replicate.
    thread_local std::vector<double> deviations;
    n = std::clamp(n, 0, static_cast<int>(std::min(values.size(), labels.size())) - 1);
    deviations.resize(static_cast<std::size_t>(n) + 1);
    // Keeps the layout of a replicate's value array, with the count in element 0.
    deviations[0] = n;
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        deviations[at] = std::fabs(values[at] - (labels[at] == 2.0 ? mean2 : mean1));
    }
    // Deviations 2, 1, 3 in sample 1 and 5, 5, 0 in sample 2 give sample 2 the ranks 5, 6, 1 and
    // the sum 25 + 36 + 1 = 62.
    return RankFramework::ScoreSum(deviations, labels, n, SquaredRank);
}

void SimDraw(int& m1, int& m2, double& scale1, double& scale2, std::vector<double>& values,
             std::vector<double>& labels, double& stat, double& sum1, double& sum2) {
    if (m1 < 1 && m2 < 1) return;
    const int held = RankFramework::HeldCount(values);
    // An empty value array marks a new replicate, so the sums of the previous one are dropped.
    if (held == 0) sum1 = sum2 = 0;
    RankFramework::AppendTwoSamples(m1, m2, 0, scale1, scale2, values, labels);
    const int n = RankFramework::HeldCount(values);
    int count1 = 0, count2 = 0;
    // Only the new elements are added, since the sums already contain the first held ones.
    for (int i = held + 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (labels[at] == 2.0)
            sum2 += values[at];
        else
            sum1 += values[at];
    }
    for (int i = 1; i <= n; ++i) (labels[static_cast<std::size_t>(i)] == 2.0 ? count2 : count1)++;
    const double mean1 = count1 > 0 ? sum1 / count1 : 0, mean2 = count2 > 0 ? sum2 / count2 : 0;
    // New draws move the means and so change old deviations too: 1, 3 deviate by 1, 1, but once 8
    // joins them the mean is 4 and the deviations are 3, 1, 4.
    stat = ConoverStatistic(values, labels, n, mean1, mean2);
}

void SimTest(int& n1, int& n2, double& t, double& p, int& k) {
    const State& st = state();
    const RankFramework::Moments m = RankFramework::StageMomentsAt(st.NullMean, st.NullVar, k);
    p = RankFramework::PValue(n1, n2, t, m.mean, std::sqrt(m.variance));
}

void Register() {
    SELLIST::RegisterProcedure("TESTCONOVER.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTCONOVER.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTCONOVER.SimTest", &SimTest);
}

}  // namespace TESTCONOVER
