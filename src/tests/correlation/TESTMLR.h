#pragma once

// The F test that p of the p + q coefficients of a multiple linear regression are zero (test 55).
// The effect is given by two multiple correlations of the response: with all p + q covariates
// (full model, R_f) and with the q covariates not tested (reduced model, R_r); the power comes
// from the noncentral F law with p and n - p - q - 1 degrees of freedom and noncentrality
// n (R_f^2 - R_r^2) / (1 - R_f^2). One sample, two-sided in nature, no option groups.
//
// Rows (0 significance level, 1 power): 2 p, 3 p + q, 4 R_r, 5 R_f, 6 sample size.

#include "engine/POWEREQ.h"

namespace TESTMLR {

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();

// The rows, read once: the tested coefficients p, all coefficients p + q, the multiple
// correlations of the reduced and the full model, and the size.
struct Inputs {
    double tested = 1, all = 1, rReduced = 0, rFull = 0, n = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// The noncentral F design: lambda = n (Rf^2 - Rr^2) / (1 - Rf^2) (Cohen's f^2 times n) on p and
// n - (p + q) - 1 degrees of freedom.
struct FDesign {
    double lambda = 0, df1 = 0, df2 = 0;
};
FDesign Design(const Inputs& in);

void Register();

}  // namespace TESTMLR
