#pragma once

// The non-inferiority log-rank test of two groups (test 201), always one-sided: under H0 the
// hazard ratio of group 2 to group 1 equals the margin M; the power is computed at equal
// hazards. With q = r / (1 + r) the share of group 2: d = (M - 1) sqrt(D q (1 - q)),
// b = sqrt(M), s = M (1 - q) + q. The design is the total number of events D, or a sample size
// with the hazard rate of group 1, a uniform accrual period and the total study time, from which
// D = N P, P = 1 - e^(-lambda b) (1 - e^(-lambda a)) / (lambda a) (accrual a, follow-up b after
// it).
//
// Rows: 0 significance level, 1 power; events form: 2 M, 3 D, 4 r; sample-size form: 2 hazard
// rate 1, 3 M, 4 accrual time, 5 total study time, 6 sample size 1 (or the total), 7 sample
// size 2 in its form (or the ratio).

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTLOGRANKNONINF {

// What the module keeps between roles, one value reset through the registry.
struct State {
    int SizeKind = 0;        // option group 55: 0 sample size, otherwise events
    int TotalSizeCheck = 0;  // "&Total Sample Size"
    // Up while the panel is laid out: the settings fire click handling, which asks for the layout
    // again; that inner request has nothing to add.
    bool LayingOut = false;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void UpdateOptions();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Evaluate role: Statistic() of the rows read once, handed to the normal power equation.
double Evaluate();

// ---- The power as plain functions of the design

// The design read once from the rows: the margin M, the allocation ratio r (group 2 : group 1)
// and the total number of events D (by sample size, N times the event probability of group 1).
struct Inputs {
    bool valid = false;  // false when the events, the ratio, the margin or a size is not positive
    double M = 0, D = 0, r = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The probability of an event by the end of a study with uniform accrual over a and follow-up b
// after it: 1 - e^(-lambda b) (1 - e^(-lambda a)) / (lambda a).
double EventProbability(double lambda, double a, double b);
// The test's normal statistic: its mean d at equal hazards, its standard error b under H0 (the
// critical value's multiplier) and s at equal hazards; power Phi((d - b z) / s).
POWEREQ::NormalStatistic Statistic(double M, double D, double r);
// Achieved power minus the required power of the plan; DIMGNRL::kNoSolution for a design that is
// not valid.
double PowerResidual(const Inputs& in);

void Register();

}  // namespace TESTLOGRANKNONINF
