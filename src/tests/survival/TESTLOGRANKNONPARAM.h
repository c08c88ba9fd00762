#pragma once

// The events formulas of the log-rank test under proportional hazards, without a survival law:
// Schoenfeld's (test 200) and Freedman's (test 36). Two groups are compared through the hazard
// ratio HR of group 2 to group 1, entered directly ("&Hazard Ratio") or through the survival
// proportions S1 and S2 of the groups (S2 = S1^HR, HR = ln S2 / ln S1). The design is a total
// number of events D with the allocation ratio r, or a sample size from which the expected
// events follow through the event proportions 1 - S and a proportion of drop-outs.
//
// Rows: 0 significance level, 1 power; sample-size form: 2 S1, 3 S2 in its form (or HR),
// 4 drop-outs, 5 sample size 1 (or the total), 6 sample size 2 in its form (or the ratio);
// events form: 2 S1, 3 S2 in its form, 4 D, 5 r; events form with the hazard ratio: 2 HR, 3 D,
// 4 r.
//
//   Schoenfeld: q = r / (1 + r); d = ln HR sqrt(D q (1 - q)), b = s = 1;
//               sample size: D = N (1 - w) (1 - ((1 - q) S1 + q S2)).
//   Freedman:   d = (HR - 1) sqrt(r), b = s = (1 + r HR) / sqrt(D);
//               sample size: D = N (1 - w) ((1 - S1) + r (1 - S2)) / (1 + r).

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTLOGRANKNONPARAM {

// What the module keeps between roles, one value reset through the registry.
struct State {
    int Method = 1;            // 1 Schoenfeld, 2 Freedman
    int SizeKind = 0;          // option group 55: 0 sample size, otherwise events
    int RelMode = 0;           // form of survival proportion 2: 0 value, 1 difference, 2 ratio
    int HazardRatioInput = 0;  // "&Hazard Ratio"
    int TotalSizeCheck = 0;    // "&Total Sample Size"
    // Up while the panel is laid out: the settings fire click handling, which asks for the layout
    // again; that inner request has nothing to add.
    bool LayingOut = false;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void UpdateOptions();
void BuildOptionControls();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Evaluate role: Statistic() of the rows read once, handed to the normal power equation.
double Evaluate();

// ---- The power as plain functions of the design

// The design read once from the rows: the method, the hazard ratio, the allocation ratio r
// (group 2 : group 1) and the total number of events D (by sample size, ExpectedEvents()).
struct Inputs {
    bool valid = false;  // false when the events, the ratio, the hazard ratio or a size is unusable
    int method = 0;
    double hr = 0, D = 0, r = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The events expected of N subjects of whom a share w is lost, with survival proportions s1 and
// s2 at the end of the study: (1 - w) N times the share of the two groups that dies.
double ExpectedEvents(int method, double N, double w, double r, double s1, double s2);
// The normal statistic of the method: its mean d and its standard error b, the same under H0 and
// H1 (s = b); power Phi(|d| / b - z). Schoenfeld: d = ln(hr) sqrt(D q (1 - q)), q = r / (1 + r),
// b = 1; Freedman: d = (hr - 1) sqrt(r), b = (1 + r hr) / sqrt(D).
POWEREQ::NormalStatistic Statistic(int method, double hr, double D, double r);
// Achieved power minus the required power of the plan; DIMGNRL::kNoSolution for a design that is
// not valid.
double PowerResidual(const Inputs& in);

void Register();

}  // namespace TESTLOGRANKNONPARAM
