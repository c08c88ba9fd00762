#pragma once

// The Kruskal-Wallis test of k >= 3 groups (test 44), simulated only: the H1 location of every
// group from a one-row grid of means, one family (the shift-model choice) and one scale for all
// groups; every simulated study ranks the pooled groups and judges H against the chi-square law
// with k - 1 degrees of freedom. Its rows, check, grid and draw serve the Jonckheere-Terpstra test
// too. Group 1 has the first size, groups 2..k the second (in its form); the simulation draws them
// so, as the derived row weighs them.

#include <vector>

#include "dispatch/ModuleState.h"
#include "numerics/Matrix.h"

namespace TESTKRUSKAL {

// What the module keeps between roles, one value reset through the registry.
struct State {
    int GridGroups = 0;                     // k of the grid
    double SizeGroup1 = 1, SizeGroupK = 1;  // the weights of the grid's means
    int NoOfGroups = 0;                     // k of the simulation
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
bool CheckInput();
// The grid of the k group means (row 2, id 34).
bool ParFromTable(int& row);
// The weighted standard deviation of the grid's means.
double TableValue();

// Both scales row 3; k = row 4; H0 locations 0, H1 locations those of the grid stored with the
// analysis (refused with its message when none of k means is stored).
void SimParams(numerics::Matrix& h0, numerics::Matrix& h1, double& unused1, double& unused2,
               double& scaleH0, double& scaleH1);
// One stage: m1 observations of group 1 and m2 of each group 2..k (location loc(1, j), the common
// scale), appended to those held (element 0 of values counts them); labels are group numbers.
// Nothing when neither size grows. Returns false then.
bool AppendGroups(int m1, int m2, const numerics::Matrix& loc, double scale,
                  std::vector<double>& values, std::vector<double>& labels);
void SimDraw(int& m1, int& m2, numerics::Matrix& loc, double& scale, double& unused,
             std::vector<double>& values, std::vector<double>& labels, double& stat);
// H = 12 / (N (N + 1)) sum R_j^2 / n_j - 3 (N + 1) of the n observations held in k groups.
double KruskalH(const std::vector<double>& values, const std::vector<double>& labels, int n, int k);
// 1 - the chi-square distribution with k - 1 degrees of freedom at H; 1 when a size is 0.
void SimTest(int& n1, int& n2, double& stat, double& p);

void Register();

}  // namespace TESTKRUSKAL
