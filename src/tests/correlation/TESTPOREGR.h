#pragma once

// The Wald test of the coefficient of one covariate X1 in a Poisson regression of event counts
// over a study time, with further covariates X2 to Xp: test 58 for a continuous covariate (the
// effect per standard deviation of X1), test 59 for a binary one (X1 = 0 or 1). The power is
// Signorini's normal approximation for the log rate ratio (not exact), with the variance inflation
// 1 / (1 - R^2) for the multiple correlation R of X1 with the other covariates, an optional
// overdispersion factor and, for the binary covariate, optionally gamma-distributed rates. The
// variance under H0 is the null variance or, on request, the H1 variance. One sample, one- or
// two-sided. With gamma-distributed rates (the binary covariate's overdispersion) the counts are
// negative binomial and the last row is the gamma shape of the rates, whose inverse adds to each
// group's 1 / (r t); a shape below 0.00001 is refused.
//
// Rows (0 significance level, 1 power): 2 the rate at the mean of X1 (at X1 = 0), 3 the rate one
// standard deviation above (at X1 = 1) or the rate ratio; test 59 then 4 the share of the sample
// with X1 = 1; then R, the study time and the sample size; with "&Overdispersion" ticked a last
// row with the overdispersion factor, or the shape of gamma-distributed rates.

#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTPOREGR {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // True for test 58 (set by its Setup), false for test 59 (SetupBinary).
    bool ContinuousCovariate = true;
    // 0: the H1 effect is a rate, 1: a rate ratio.
    int EffectForm = 0;
    // States 0 / 1 of "&Overdispersion" and "&Use Var(H1) under H0".
    int Overdispersion = 0;
    int UseVarH1 = 0;
    // The rate distribution of test 59 with overdispersion: 0 constant, 1 gamma distributed.
    int GammaRates = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetupBinary();
void SetupCommon();
// Test 59: the rate distribution offered while "&Overdispersion" is ticked on the panel.
void UpdateOptions();
void SetParList();
// With overdispersion: appends the last row, the shape of gamma-distributed rates or the
// overdispersion factor, to the row ids.
void AddDispersionRow(std::vector<int>& rows);
// phi (overdispersion factor) and k = 1 / shape (the heterogeneity of gamma-distributed rates)
// from row `row`: 1 and 0 without overdispersion.
void GetDispersion(int row, double& phi, double& k);
// The shape of gamma-distributed rates, unless it is the open row, at least 0.00001.
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();

// The rows and choices, read once: the base rate r0 (at the covariate's mean, or at X = 0), the
// rate ratio, the share with X = 1 (binary), the multiple correlation r with the other
// covariates, the study time, the size, the overdispersion factor phi and the heterogeneity k of
// gamma-distributed rates (1 / shape), and whether the H1 variance serves under H0 too.
struct Inputs {
    bool continuous = true, useVarianceH1 = false;
    double rate0 = 1, ratio = 1, share = 0.5, r = 0, time = 1, n = 0, phi = 1, k = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// The design of the Wald test of ln(rate ratio) = beta: the shift beta with the standard errors
// under H0 and H1, sqrt(phi / (n t r0 (1 - r^2))) and that times exp(-beta^2 / 4) for a normal
// covariate; for a binary one the negative binomial variances phi u0 (1/a1 + 1/a0) under H0 and
// phi (u0/a0 + u1/a1) under H1, with u = 1/(r t) + k, a1 = n B (1 - r^2) and
// a0 = n (1 - B) (1 - r^2).
POWEREQ::NormalStatistic Design(const Inputs& in);

void Register();

}  // namespace TESTPOREGR
