#pragma once

// The Wald test of the coefficient of one covariate X1 in a logistic regression with further
// covariates X2 to Xp: test 56 for a continuous covariate (the effect per standard deviation of
// X1, Hsieh, Bloch and Larsen's approximation for a normal covariate), test 57 for a binary one
// (X1 = 0 or 1, the same structure with the variances of a two-point covariate). The log odds
// ratio is tested against 0 by a normal approximation (not exact), with the variance inflation
// 1 / (1 - R^2) for the multiple correlation R of X1 with the other covariates. One sample, one-
// or two-sided.
//
// Rows (0 significance level, 1 power): 2 the event probability at the mean of X1 (at X1 = 0),
// 3 that one standard deviation above (at X1 = 1) or the odds ratio; test 57 then 4 the share of
// the sample with X1 = 1; then R and the sample size.

namespace TESTLOGISTIC {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // True for test 56 (set by its Setup), false for test 57 (SetupBinary).
    bool ContinuousCovariate = true;
    // 0: the H1 effect is a probability, 1: an odds ratio. Written by SetParList.
    int EffectForm = 0;
};
State& state();

void ResetModuleState();

void Setup();
void SetupBinary();
void SetupCommon();
void SetParList();
// The odds ratio of H1 at most 3 (in the probability form: the odds at most three times those
// of the first probability).
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();

void Register();

}  // namespace TESTLOGISTIC
