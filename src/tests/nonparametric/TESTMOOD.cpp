/*
 * Simulates a test of equal spread that scores each pooled rank by its squared distance from the
 * middle rank. The input check and the preparation are those of TESTSIEGEL. SimParams stores the
 * null moments by stage and must precede SimTest, which reads them for the statistic that SimDraw
 * computed.
 */
#include "tests/nonparametric/TESTMOOD.h"

#include <cmath>

#include "dispatch/SELLIST.h"
#include "tests/nonparametric/RankFramework.h"
#include "tests/nonparametric/TESTSIEGEL.h"

namespace TESTMOOD {

bool CheckInput() {
    return TESTSIEGEL::CheckInput();
}

bool SimPrepare(int& mode) {
    return TESTSIEGEL::SimPrepare(mode);
}

double MoodScore(int i, int n) {
    // Dividing by 2.0 keeps the half rank of an even n: for n = 4 the middle is 2.5 and the scores
    // are 2.25, 0.25, 0.25, 2.25.
    const double d = i - (n + 1) / 2.0;
    return d * d;
}

void SimParams(double& scale1, double& scale2, int& stages, std::vector<int>& n1,
               std::vector<int>& n2) {
    State& st = state();
    TESTSIEGEL::SimParams(scale1, scale2);
    // With sizes 2 and 2 a stage gets mean 2 * 1.25 = 2.5 and variance 4 / 12 * 4 = 1.33.
    RankFramework::StageMoments(stages, n1, n2, MoodScore, st.NullMean, st.NullVar);
}

double MoodStatistic(const std::vector<double>& values, const std::vector<double>& labels, int n) {
    return RankFramework::ScoreSum(values, labels, n, MoodScore);
}

void SimDraw(int& m1, int& m2, double& scale1, double& scale2, std::vector<double>& values,
             std::vector<double>& labels, double& stat) {
    // When nothing is appended stat is not touched.
    if (!RankFramework::AppendTwoSamples(m1, m2, 0, scale1, scale2, values, labels)) return;
    stat = MoodStatistic(values, labels, RankFramework::HeldCount(values));
}

void SimTest(int& n1, int& n2, double& t, double& p, int& k) {
    const State& st = state();
    const RankFramework::Moments m = RankFramework::StageMomentsAt(st.NullMean, st.NullVar, k);
    p = RankFramework::PValue(n1, n2, t, m.mean, std::sqrt(m.variance));
}

void Register() {
    SELLIST::RegisterProcedure("TESTMOOD.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTMOOD.SimPrepare", &SimPrepare);
    SELLIST::RegisterProcedure("TESTMOOD.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTMOOD.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTMOOD.SimTest", &SimTest);
}

}  // namespace TESTMOOD
