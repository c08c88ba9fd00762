#pragma once

// The Siegel-Tukey test of scale (test 45), simulated only, and what the family of two-sample rank
// tests of scale shares (tests 45 to 50): the set-up (two samples, never two one-sided tests), the
// rows (the H1 scale of sample 2 as a value or as a ratio to sample 1, group 16; the form of the
// second size, group 2), the check of the second size, the choice of the simulated family and the
// scales of a run. Its p-value with the moments of a sum of n2 of the scores 1..N serves the
// Wilcoxon rank-sum test too.

#include <vector>

#include "dispatch/ModuleState.h"

namespace TESTSIEGEL {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The choice of group 16: 0 the H1 scale of sample 2 as a value, 1 as a ratio to sample 1.
    int ScaleForm = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
// Rows 0 and 1, then in the value form 26, 141, the first and the second size; in the ratio form
// 128, the first and the second size.
void SetParList();
// The second size within the first size's range.
bool CheckInput();
// The family of the simulated samples from the shift-model choice (its location and scale only
// enter the headings).
bool SimPrepare(int& mode);
// scale1 1, scale2 the ratio of the rows (row 2 in the ratio form, row 3 / row 2 in the value
// form).
void SimParams(double& scale1, double& scale2);
// One stage: sample 1 of scale scale1, sample 2 of scale2; the Siegel-Tukey statistic of all held.
void SimDraw(int& m1, int& m2, double& scale1, double& scale2, std::vector<double>& values,
             std::vector<double>& labels, double& stat);
// Scores 2i - 1 for i <= (N + 1) / 2, else 2(N - i) + 2: 1 the smallest, 2 the largest, 3 the
// second smallest, ...
double SiegelTukeyScore(int i, int n);
double SiegelTukeyStatistic(const std::vector<double>& values, const std::vector<double>& labels,
                            int n);
// The p-value of a sum t of n2 of the scores 1..N (rank sums, Siegel-Tukey scores): mean
// n2 (N + 1) / 2, standard deviation sqrt(n1 n2 (N + 1) / 12); 1 when a sample is empty.
void SimTest(int& n1, int& n2, double& t, double& p);

// The rows of the two sizes: 4 and 5 in the value form, 3 and 4 in the ratio form.
int Size1Row(int scaleForm);

void Register();

}  // namespace TESTSIEGEL
