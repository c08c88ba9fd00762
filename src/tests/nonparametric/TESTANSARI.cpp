/*
 * Simulates a rank test of equal spread whose scores rise from both ends of the pooled ranking
 * towards its middle. SimDraw appends a stage's draws and scores everything held again, and
 * SimTest turns the sum into a p-value. The null moments follow from the two sizes alone, so the
 * module keeps nothing between calls.
 */
#include "tests/nonparametric/TESTANSARI.h"

#include <algorithm>
#include <cmath>

#include "dispatch/SELLIST.h"
#include "tests/nonparametric/RankFramework.h"
#include "tests/nonparametric/TESTSIEGEL.h"

namespace TESTANSARI {

void SetParList() {
    TESTSIEGEL::SetParList();
}

void SimParams(double& scale1, double& scale2) {
    TESTSIEGEL::SimParams(scale1, scale2);
}

// For n = 5 the scores are 1, 2, 3, 2, 1. A widely spread sample 2 therefore gives a small sum,
// the reverse of the Mood and Klotz scores.
double AnsariBradleyScore(int i, int n) {
    return std::min(i, n + 1 - i);
}

double AnsariBradleyStatistic(const std::vector<double>& values, const std::vector<double>& labels,
                              int n) {
    return RankFramework::ScoreSum(values, labels, n, AnsariBradleyScore);
}

void SimDraw(int& m1, int& m2, double& scale1, double& scale2, std::vector<double>& values,
             std::vector<double>& labels, double& stat) {
    // Without new observations stat keeps the value it came in with.
    if (!RankFramework::AppendTwoSamples(m1, m2, 0, scale1, scale2, values, labels)) return;
    stat = AnsariBradleyStatistic(values, labels, RankFramework::HeldCount(values));
}

void NullMoments(int n1, int n2, double& mean, double& variance) {
    const double a = n1, b = n2, n = a + b;
    if (n1 + n2 < 2) {
        mean = variance = 0;
        return;
    }
    // Sizes 2 and 2 give mean 2 * 6 / 4 = 3 and variance 4 * 6 * 2 / (48 * 3) = 1/3, which the
    // scores 1, 2, 2, 1 confirm.
    if ((n1 + n2) % 2 == 0) {
        mean = b * (n + 2) / 4;
        variance = a * b * (n + 2) * (n - 2) / (48 * (n - 1));
    } else {
        mean = b * (n + 1) * (n + 1) / (4 * n);
        variance = a * b * (n + 1) * (3 + n * n) / (48 * n * n);
    }
}

void SimTest(int& n1, int& n2, double& t, double& p) {
    double mean = 0, variance = 0;
    NullMoments(n1, n2, mean, variance);
    p = RankFramework::PValue(n1, n2, t, mean, std::sqrt(variance));
}

void Register() {
    SELLIST::RegisterProcedure("TESTANSARI.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANSARI.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTANSARI.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTANSARI.SimTest", &SimTest);
}

}  // namespace TESTANSARI
