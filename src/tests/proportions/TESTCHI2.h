#pragma once

// The chi-square test of a 2 x 2 table (test 21), computed as the normal-approximation test of two
// independent proportions (H0: equal proportions), with an optional continuity correction and the
// proportions optionally entered as odds.
//
// Also the layout Fisher's exact test shares with it, rows 0 significance level, 1 power,
// 2 proportion (odds) 1, 3 proportion (odds) 2 in its form, 4 sample size 1, 5 sample size 2 in
// SampleSize2Form, with its checks and search intervals.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTCHI2 {

// ---- Choices of the list built last (SetParList writes them; SimParams refreshes two)

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of proportion (odds) 2: 0 value, 1 difference, 2 ratio.
    int SelSecondForm = 0;
    // States 0 / 1 of "&Continuity Correction" and "&Odds".
    int ChkContCorr = 0;
    int ChkOdds = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// o / (o + 1).
double OddsToProportion(double o);

// ---- Role procedures

void Setup();
void SetParList();
void UpdateOptions();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Power residual: achieved power - row 1.
double Evaluate();

// ---- Simulation (the data are drawn by TESTBIN.SimDraw)

// H0 proportions (both the mean of the H1 pair) and H1 proportions from the rows.
void SimParams(double& p1H0, double& p2H0, double& p1H1, double& p2H1);
// The p-value of a simulated table with the sizes n1, n2 and successes s1, s2 against the H0
// difference d0, at the plan's sidedness: the normal statistic with the pooled standard error when
// d0 is 0 (each group's own otherwise) and, with `continuity`, the shift (1/n1 + 1/n2) / 2. A
// table without spread (an empty group, no success or no failure, complete separation) gives 1.
double SimPValue(const POWEREQ::Plan& plan, int n1, int n2, double s1, double s2, double d0,
                 bool continuity);
// p-value of a simulated table with the cumulative sizes n1, n2 and successes s1, s2 against the
// H0 difference p2H0 - p1H0, with the continuity correction where the chi-square test (test 21)
// is simulated with its box ticked.
void SimTest(int& n1, int& n2, double& s1, double& s2, double& p1H0, double& p2H0, double& p);

// ---- The layout of two proportions shared with Fisher's exact test

// Lists the rows; `odds`: rows 2 and 3 hold odds; form: the form of row 3.
void ListTwoProportionRows(bool odds, int form);
// Row 3 in its form within the catalogue range of row 2, row 5 in SampleSize2Form within that of
// row 4. False after the range message.
bool CheckTwoProportions(int form);
// The search interval of an open proportion (odds) or sample size.
void TwoProportionBounds(double& lo, double& hi, int form);
// The sizes and proportions (odds converted) of the rows.
struct TwoProportions {
    double n1, n2, p1, p2;
};
TwoProportions ReadTwoProportions(bool odds, int form);
// The normal statistic of the chi-square test of two proportions: the difference p2 - p1, its
// standard error with the pooled proportion (H0) and with each group's own (H1), and, with the
// continuity correction, the shift (1/n1 + 1/n2) / 2.
POWEREQ::NormalStatistic ChiSquareStatistic(const TwoProportions& t, bool continuity);

// The rows and choices of the chi-square test, read once.
struct Inputs {
    POWEREQ::Plan plan{};
    TwoProportions t{};
    bool continuity = false;
};
Inputs ReadInputs();
// Achieved power - the plan's power.
double PowerResidual(const Inputs& in);

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTCHI2
