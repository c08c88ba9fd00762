#pragma once

// The normal scores (van der Waerden) test of location of two samples (test 43), simulated only:
// the sum over sample 2 of the normal scores Phi^-1(i / (N + 1)) of the pooled ranks, judged with
// its exact permutation moments for the sizes of every stage. The rows give the H1 location shift
// and the common scale; the shift-model choice gives the family.

#include <vector>

#include "dispatch/ModuleState.h"

namespace TESTNORMSCORE {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The null mean and variance of stages 1..NoOfStages (element 0 unused), filled by SimParams.
    std::vector<double> NullMean, NullVar;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
bool CheckInput();
bool SimPrepare(int& mode);
// H0 location 0, H1 location row 2, both scales row 3; the null moments of every stage.
void SimParams(double& h0Location, double& h1Location, double& scale1, double& scale2, int& stages,
               std::vector<int>& n1, std::vector<int>& n2);
void SimDraw(int& m1, int& m2, double& location, double& scale1, double& scale2,
             std::vector<double>& values, std::vector<double>& labels, double& stat);
double NormalScoreStatistic(const std::vector<double>& values, const std::vector<double>& labels,
                            int n);
void SimTest(int& n1, int& n2, double& t, double& p, int& k);

void Register();

}  // namespace TESTNORMSCORE
