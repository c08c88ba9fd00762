#pragma once

// The Savage test of scale (test 50), the rank test of exponential scores. A Calculation compares
// the two hazard rates (the inverse scales) of exponential samples by the normal approximation; a
// Monte Carlo window draws from a chosen scale/shape family (exponential, Weibull, gamma,
// lognormal) with the common shape of its Shape row and judges the Savage statistic with its exact
// permutation moments. It shares the set-up, the basic rows and the check of the sizes with the
// scale family (TESTSIEGEL); its Setup is theirs too.

#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTSAVAGE {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The choice of group 16: 0 the H1 scale of sample 2 as a value, 1 as a ratio.
    int ScaleForm = 0;
    std::vector<double> NullMean, NullVar;
};
inline constexpr SELLIST::ModuleState<State> state{};

// Tests 46 to 50: the scale family's set-up.
void Setup();
// The scale family's rows; in a Monte Carlo window the Shape row (329) before the first size.
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();
// The rows, read once: the two scales (the first 1 when row 2 holds their ratio) and the sizes.
struct Inputs {
    double s1 = 1, s2 = 1, n1 = 0, n2 = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// The design on the hazard scale: the difference 1 / s1 - 1 / s2 of the hazards, its standard
// deviation under H0 (the size-weighted pooled hazard times sqrt(1 / n1 + 1 / n2)) and under H1
// (sqrt(h1^2 / n1 + h2^2 / n2)).
POWEREQ::NormalStatistic Design(const Inputs& in);

// The rows of a Monte Carlo window: Shape and the first size.
int ShapeRow();
// The family from the scale/shape choice; the distribution graph entries, headings and title of
// the two samples. A Shape of 0 or less is refused (the range message) before any dialog.
bool SimPrepare(int& mode);
// The scales (1 and the ratio of the rows), ShiftPar1 the shape, the null moments of every stage.
void SimParams(double& notWritten, double& scale1, double& scale2, int& stages,
               std::vector<int>& n1, std::vector<int>& n2);
void SimDraw(int& m1, int& m2, double& notUsed, double& scale1, double& scale2,
             std::vector<double>& values, std::vector<double>& labels, double& stat);
// a(i) = sum_{j = N - i + 1..N} 1/j - 1.
double SavageScore(int i, int n);
double SavageStatistic(const std::vector<double>& values, const std::vector<double>& labels, int n);
void SimTest(int& n1, int& n2, double& t, double& p, int& k);

void Register();

}  // namespace TESTSAVAGE
