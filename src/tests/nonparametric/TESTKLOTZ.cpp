/*
 * Simulates a test of equal spread that scores each pooled rank by its squared normal quantile.
 * SimParams stores the null moments of every stage, SimDraw sums the scores of sample 2 over all
 * observations held, and SimTest combines that sum with the moments of its stage. SimParams must
 * therefore run before SimTest.
 */
#include "tests/nonparametric/TESTKLOTZ.h"

#include <cmath>

#include "dispatch/SELLIST.h"
#include "tests/nonparametric/RankFramework.h"
#include "tests/nonparametric/TESTSIEGEL.h"

namespace TESTKLOTZ {

double KlotzScore(int i, int n) {
    const double z = RankFramework::NormalScore(i, n);
    // Squaring drops the sign, so extreme low and extreme high ranks both raise the sum.
    return z * z;
}

void SimParams(double& scale1, double& scale2, int& stages, std::vector<int>& n1,
               std::vector<int>& n2) {
    State& st = state();
    TESTSIEGEL::SimParams(scale1, scale2);
    // The moments need quantiles for every rank of a stage, so they are computed once here and not
    // in each SimTest.
    RankFramework::StageMoments(stages, n1, n2, KlotzScore, st.NullMean, st.NullVar);
}

double KlotzStatistic(const std::vector<double>& values, const std::vector<double>& labels, int n) {
    return RankFramework::ScoreSum(values, labels, n, KlotzScore);
}

void SimDraw(int& m1, int& m2, double& scale1, double& scale2, std::vector<double>& values,
             std::vector<double>& labels, double& stat) {
    if (!RankFramework::AppendTwoSamples(m1, m2, 0, scale1, scale2, values, labels)) return;
    stat = KlotzStatistic(values, labels, RankFramework::HeldCount(values));
}

void SimTest(int& n1, int& n2, double& t, double& p, int& k) {
    const State& st = state();
    // A stage outside the stored arrays yields mean and variance 0.
    const RankFramework::Moments m = RankFramework::StageMomentsAt(st.NullMean, st.NullVar, k);
    p = RankFramework::PValue(n1, n2, t, m.mean, std::sqrt(m.variance));
}

void Register() {
    SELLIST::RegisterProcedure("TESTKLOTZ.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTKLOTZ.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTKLOTZ.SimTest", &SimTest);
}

}  // namespace TESTKLOTZ
