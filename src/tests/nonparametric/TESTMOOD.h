#pragma once

// The Mood test of scale (test 48), simulated only: scores (i - (N + 1) / 2)^2 of the pooled ranks,
// judged with their exact permutation moments for the sizes of every stage. Its rows are the scale
// family's (TESTSIEGEL).

#include <vector>

#include "dispatch/ModuleState.h"

namespace TESTMOOD {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The null mean and variance of stages 1..NoOfStages (element 0 unused), filled by SimParams.
    std::vector<double> NullMean, NullVar;
};
inline constexpr SELLIST::ModuleState<State> state{};

// Tests 46 to 49: the scale family's check of the sizes, and its choice of the simulated family.
bool CheckInput();
bool SimPrepare(int& mode);

// The scales of the run, then the null moments of every stage.
void SimParams(double& scale1, double& scale2, int& stages, std::vector<int>& n1,
               std::vector<int>& n2);
double MoodScore(int i, int n);
double MoodStatistic(const std::vector<double>& values, const std::vector<double>& labels, int n);
void SimDraw(int& m1, int& m2, double& scale1, double& scale2, std::vector<double>& values,
             std::vector<double>& labels, double& stat);
// The p-value of stage k's statistic with its null moments; 1 when a sample is empty.
void SimTest(int& n1, int& n2, double& t, double& p, int& k);

void Register();

}  // namespace TESTMOOD
