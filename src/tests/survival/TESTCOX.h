#pragma once

// Cox proportional-hazards regression with one tested covariate X1, continuous (test 38) or
// binary (test 39), and possibly further covariates X2 to Xp correlated with it (multiple
// correlation R). The normal test of the coefficient beta (or hazard ratio e^beta) has standard
// error 1 / (sqrt(D) sigma sqrt(1 - R^2)), sigma the standard deviation of X1 (binary:
// sqrt(p (1 - p)), p the share with X1 = 1). The number of events D is entered, or a sample size
// times the probability of an event: given (test 38, or "Proportion" of test 39), from the event
// proportion of one covariate group (S2 = S1^HR), or from the median survival of one group under
// exponential survival with uniform accrual.
//
// Rows: 0 significance level, 1 power, 2 beta (or HR), 3 sigma (test 38) or p (test 39), 4 R;
// then 5 D; or test 38: 5 event probability, 6 sample size; test 39: 5 the proportion of the
// chosen group (or overall), 6 sample size; with medians: 5 accrual time, 6 total study time,
// 7 the median of the chosen group, 8 sample size.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTCOX {

// What the module keeps between roles, one value reset through the registry.
struct State {
    bool CovariateKind = false;  // true: continuous X1 (test 38)
    int EffectForm = 0;          // option group 57: 0 regression coefficient, 1 hazard ratio
    int EventsGiven = 0;         // "&Number of Events"
    int MediansGiven = 0;        // test 39: "&Medians"
    int EventInfoForm = 0;       // test 39: chosen option of group 41 or 42
    // Up while the panel is laid out: the settings fire click handling, which asks for the layout
    // again; that inner request has nothing to add.
    bool LayingOut = false;
};
inline constexpr SELLIST::ModuleState<State> state{};

void SetupContinuous();
void SetupBinary();
void SetupCommon();
void UpdateOptions();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
// The probability of an event of a cohort accrued uniformly over a time a and followed a further
// time b, with exponential survival of median m.
double EventProbUniformAccrual(double a, double b, double m);

// ---- The power as plain functions of the design

// The design read once from the rows: the regression coefficient beta, the number of events D,
// the spread of X1 (its standard deviation, or sqrt(c (1 - c)) for a binary X1 with a share c at
// 1) and the multiple correlation R of X1 with the other covariates.
struct Inputs {
    double beta = 0, D = 0, spread = 0, R = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The standard error of the estimated beta, the same under H0 and H1:
// 1 / (sqrt(D) spread sqrt(1 - R^2)).
double StdError(double D, double spread, double R);
// Achieved power minus the required power of the plan; DIMGNRL::kNoSolution when the design gives
// no standard error or effect.
double PowerResidual(const Inputs& in);

void Register();

}  // namespace TESTCOX
