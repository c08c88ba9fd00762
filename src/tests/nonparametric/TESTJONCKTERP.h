#pragma once

// The Jonckheere-Terpstra test of k >= 3 groups against locations increasing with the group number
// (test 112), simulated only, one-sided: the count J of pairs (x in group a, y in group b > a) with
// x < y, standardised by its null moments for the group sizes, judged in the upper tail. Rows,
// check, grid and draw are the Kruskal-Wallis test's (TESTKRUSKAL); its SimPrepare serves both.

#include <vector>

#include "dispatch/ModuleState.h"
#include "numerics/Matrix.h"

namespace TESTJONCKTERP {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The number of groups of the simulation, taken by SimParams from the Kruskal-Wallis test's.
    int NoOfGroups = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
bool CheckInput();
bool ParFromTable(int& row);
double TableValue();
// Tests 44 and 112: the means grid again (the derived row), then the shift-model choice of the
// family.
bool SimPrepare(int& mode);
void SimParams(numerics::Matrix& h0, numerics::Matrix& h1, double& unused1, double& unused2,
               double& scaleH0, double& scaleH1);
void SimDraw(int& m1, int& m2, numerics::Matrix& loc, double& scale, double& unused,
             std::vector<double>& values, std::vector<double>& labels, double& stat);
// J of the n observations held in k groups, counted over the pooled order (ties count 0).
double JonckheereCount(const std::vector<double>& values, const std::vector<double>& labels, int n,
                       int k);
// The null mean (N^2 - sum n_j^2) / 4 and variance (N^2 (2N + 3) - sum n_j^2 (2 n_j + 3)) / 72 of
// J for the group sizes (element 0 unused), in double precision.
void NullMoments(const std::vector<double>& sizes, double& mean, double& variance);
// (J - E) / sqrt(V) of the observations held.
double JonckheereZ(const std::vector<double>& values, const std::vector<double>& labels, int n,
                   int k);
// 1 - Phi(z), the upper tail whatever the sidedness; 1 when a size is 0.
void SimTest(int& n1, int& n2, double& stat, double& p);

void Register();

}  // namespace TESTJONCKTERP
