#pragma once

// The Wilcoxon-Mann-Whitney test of two samples: test 41 with a continuous outcome, whose effect is
// P(sample 2 > sample 1) (Noether's normal approximation; typed, or derived from a chosen shift
// model), and test 42 with ordered categories, whose effect is the common odds ratio of a
// proportional-odds model over C categories (the log odds ratio with the sum of cubed average
// category proportions). Its set-up of two samples serves the two-sample Kolmogorov-Smirnov and
// runs tests too, whose modules call it (two samples, no two one-sided tests, the form of the
// second size). Test 42 simulates the control proportions of the grid stored with the analysis
// (DataMat4), never the cells of a grid opened later.
// The menu routines of the main window are the same namespace in ui/TESTMW.h.

#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"
#include "numerics/Matrix.h"

namespace TESTMW {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // True for the continuous outcome (tests 41, 111, 113), False for ordered categories (42).
    bool IsContinuous = true;
    // The choice of group 26: 0 average proportions from the grid of control proportions, 1 all C
    // average proportions equal.
    int AverPropForm = 0;
    // C, the number of categories of the grid.
    int NoOfCategories = 0;
    // ControlProp[i], i = 1..C: the control group's proportion of category i (element 0 unused).
    std::vector<double> ControlProp;
    // The row last passed to ParFromTable of test 41.
    int TableRow = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// Tests 41, 111, 113: two samples, no two one-sided tests, the form of the second size (group 2).
void Setup();
// Test 42: the same and group 26 (in a Monte Carlo window only "Diff. Aver.Prop." is offered).
void SetupOrdered();
void SetParList();
// The second size within the first size's range; test 42 with the grid's proportions opens the
// grid when the result is not valid.
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();

// The rows, read once. Continuous: P(Y > X) and the sizes. Ordinal: the odds ratio, the sizes and
// the sum of the cubed average proportions (from row 3 or the control grid; not valid without a
// stored grid).
struct Inputs {
    bool continuous = true, valid = true;
    double p = 0.5, oddsRatio = 1, n1 = 0, n2 = 0, sumOfCubes = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// Continuous: Noether's design of the rank sum, shift n1 n2 (p - 1/2) with the null standard
// deviation sqrt(n1 n2 (n1 + n2 + 1) / 12). Ordinal: Whitehead's, ln(odds ratio) with standard
// error sqrt(3 (n1 + n2) / (n1 n2 (1 - S))), S held below 1.
POWEREQ::NormalStatistic Design(const Inputs& in);

// Test 41: the shift-model choice of the row, and P(Y > X) of that model into row 2.
bool ParFromTable(int& row);
double TableValue();
// Test 42: the grid of the control proportions (one row, C columns), and its proportions read.
bool ParFromTableOrdered(int& row);
double TableValueOrdered();

// The sum of the cubed average category proportions of control (ControlProp, n1) and treatment
// (the control's cumulative proportions shifted by the odds ratio, n2).
double AverageProportions(double oddsRatio, double n1, double n2);
// The treatment's category proportions of control proportions p[1..C] under the common odds
// ratio: T_i = cum_i / ((1 - cum_i) / OR + cum_i), q_i = T_i - T_(i-1).
std::vector<double> TreatmentProportions(const std::vector<double>& control, double oddsRatio);

// ---- Simulation

// Refreshes the rows derived from the distribution choice (tests 41, 51, 52).
bool SimPrepare(int& mode);
// Test 41: H0 location 0, H1 location ShiftPar1, both scales ShiftPar2.
void SimParams(double& h0Location, double& h1Location, double& testValue1, double& testValue2,
               double& scale1, double& scale2);
// Test 41: one stage of two samples of the chosen family, sample 2 shifted by location; the
// rank sum of sample 2 into stat.
void SimDraw(int& m1, int& m2, double& location, double& scale1, double& scale2,
             std::vector<double>& values, std::vector<double>& labels, double& stat);
// The sum of the pooled ranks of sample 2 among the n observations held.
double RankSumStatistic(const std::vector<double>& values, const std::vector<double>& labels,
                        int n);

// Test 42: the control proportions of the grid stored with the analysis (column 1 of h0) and the
// treatment's (column 1 of h1); refused with its message when no grid is stored.
void SimParamsOrdered(numerics::Matrix& h0, numerics::Matrix& h1);
// Test 42: m1 and m2 multinomial observations added to the category counts of the two groups,
// the standardised statistic of all counts into z.
void SimDrawOrdered(int& m1, int& m2, numerics::Matrix& probs1, numerics::Matrix& probs2,
                    std::vector<double>& counts1, std::vector<double>& counts2, double& z);
// U / sqrt(V): U the pairs with the group-1 observation in a higher category minus those in a
// lower, V = T1 T2 (T1 + T2)(1 - sum pbar^3) / 3 (at least 1e-5).
double OrderedStatistic(double t1, double t2, const std::vector<double>& counts1,
                        const std::vector<double>& counts2);
void SimTest(int& n1, int& n2, double& z, double& p);

void Register();

}  // namespace TESTMW
