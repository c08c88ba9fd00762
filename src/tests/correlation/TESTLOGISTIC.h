#pragma once

// The Wald test of the coefficient of one covariate X1 in a logistic regression with further
// covariates X2 to Xp: test 56 for a continuous covariate (the effect per standard deviation of
// X1, Hsieh, Bloch and Larsen's approximation for a normal covariate), test 57 for a binary one
// (X1 = 0 or 1, Hsieh, Bloch and Larsen's comparison of the event probabilities of the two
// groups). Both are normal approximations (not exact), with the variance inflation 1 / (1 - R^2)
// for the multiple correlation R of X1 with the other covariates. One sample, one- or two-sided.
//
// Rows (0 significance level, 1 power): 2 the event probability at the mean of X1 (at X1 = 0),
// 3 that one standard deviation above (at X1 = 1) or the odds ratio; test 57 then 4 the share of
// the sample with X1 = 1; then R and the sample size.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTLOGISTIC {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // True for test 56 (set by its Setup), false for test 57 (SetupBinary).
    bool ContinuousCovariate = true;
    // 0: the H1 effect is a probability, 1: an odds ratio. Written by SetParList.
    int EffectForm = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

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

// The rows, read once: the event probability p0 at the covariate's mean (continuous) or at X = 0
// (binary), the odds ratio (per standard deviation, or of X = 1), the share with X = 1 (binary),
// the multiple correlation r of the covariate with the others and the size.
struct Inputs {
    bool continuous = true;
    double p0 = 0.5, oddsRatio = 1, share = 0.5, r = 0, n = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// Hsieh, Bloch and Larsen's design of the Wald test of ln(odds ratio) = beta. A normal covariate:
// the shift beta sqrt(n p0 (1 - r^2) / (1 + 2 p0 delta)) with the standard deviations 1 under H0
// and exp(-beta^2 / 4) under H1. A binary covariate: TwoProportions.
POWEREQ::NormalStatistic Design(const Inputs& in);
// A binary covariate with a share B of the sample at X1 = 1 (event probability p1, from p0 and the
// odds ratio) and 1 - B at X1 = 0 (p0): the two-proportion form, the shift
// (p1 - p0) sqrt(n (1 - r^2)) with the standard deviations sqrt(pbar (1 - pbar) (1/B + 1/(1 - B)))
// under H0, pbar = (1 - B) p0 + B p1, and sqrt(p0 (1 - p0) / (1 - B) + p1 (1 - p1) / B) under H1.
POWEREQ::NormalStatistic TwoProportions(const Inputs& in);

void Register();

}  // namespace TESTLOGISTIC
