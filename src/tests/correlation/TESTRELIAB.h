#pragma once

// The F test of an intraclass correlation (test 64) in a one-way random-effects design of n
// subjects each rated by k raters: against a null value, one- or two-sided, or by two one-sided
// tests of equivalence. The power is exact under the model: the ratio of the between-subjects to
// the within-subjects mean square, divided by 1 + k rho / (1 - rho), is central F with n - 1 and
// n (k - 1) degrees of freedom.
//
// Rows (0 significance level, 1 power):
//   one- or two-sided: 2 H0 intraclass correlation, 3 H1 (value, difference or ratio to H0),
//   4 raters, 5 subjects;
//   equivalence: 2 left limit, 3 right limit, 4 H1 intraclass correlation, 5 raters, 6 subjects.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTRELIAB {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Value form of the H1 intraclass correlation: 0 value, 1 difference, 2 ratio.
    int H1Form = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();

// The rows, read once: the intraclass correlations (H0 and H1, or the equivalence limits and H1),
// the raters per subject and the subjects.
struct Inputs {
    bool equivalence = false;
    double rho0 = 0, rho1 = 0, left = 0, right = 0, raters = 0, subjects = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// The F design of the one-way ANOVA's ratio: (1 + k theta(rho0)) / (1 + k theta(rho1)) with
// theta(rho) = rho / (1 - rho) (for equivalence the limits' ratios to H1 instead), on n - 1 and
// (k - 1) n degrees of freedom.
struct FDesign {
    double ratio = 0, ratioL = 0, ratioU = 0, df1 = 0, df2 = 0;
};
FDesign Design(const Inputs& in);

void Register();

}  // namespace TESTRELIAB
