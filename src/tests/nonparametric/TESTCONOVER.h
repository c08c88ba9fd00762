#pragma once

// Conover's squared-ranks test of scale (test 49), simulated only: the observations are replaced by
// their absolute deviations from their own sample's mean, pooled and ranked, and the squared ranks
// of sample 2 summed; judged with the exact permutation moments of the stage's sizes. Its rows are
// the scale family's (TESTSIEGEL).

#include <vector>

#include "dispatch/ModuleState.h"

namespace TESTCONOVER {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The null mean and variance of stages 1..NoOfStages (element 0 unused), filled by SimParams.
    std::vector<double> NullMean, NullVar;
};
inline constexpr SELLIST::ModuleState<State> state{};

void SimParams(double& scale1, double& scale2, int& stages, std::vector<int>& n1,
               std::vector<int>& n2);
// One stage: the draws of both samples kept as drawn (sum1 and sum2 their running sums); the
// statistic of all held, every deviation taken from the mean of all its sample's observations so
// far (not only the stage's).
void SimDraw(int& m1, int& m2, double& scale1, double& scale2, std::vector<double>& values,
             std::vector<double>& labels, double& stat, double& sum1, double& sum2);
// The sum over sample 2 of the squared pooled ranks of |x - mean of its sample|, the means given.
double ConoverStatistic(const std::vector<double>& values, const std::vector<double>& labels, int n,
                        double mean1, double mean2);
void SimTest(int& n1, int& n2, double& t, double& p, int& k);

void Register();

}  // namespace TESTCONOVER
