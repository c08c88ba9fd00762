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

namespace TESTLOGRANKNONINF {

// What the module keeps between roles, one value that its Register() has the registry reset.
struct State {
    int SizeKind = 0;        // option group 55: 0 sample size, otherwise events
    int TotalSizeCheck = 0;  // "&Total Sample Size"
    // Up while the panel is laid out: the settings fire click handling, which asks for the layout
    // again; that inner request has nothing to add.
    bool LayingOut = false;
};
State& state();

void ResetModuleState();

void Setup();
void UpdateOptions();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();

void Register();

}  // namespace TESTLOGRANKNONINF
