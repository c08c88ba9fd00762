#pragma once

// The chi-square goodness-of-fit test of one sample, two-sided: a 1 x C table of category
// proportions (tests 25 and 106) or, with the observations grouped into intervals, a continuous
// distribution (test 107). Its power is that of the noncentral chi-square distribution with C - 1
// degrees of freedom and noncentrality n e, the value per observation e typed or derived from a
// grid of the H0 and H1 proportions.

#include <string>
#include <vector>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "numerics/Matrix.h"

namespace TESTCHI2GOF {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // 0 discrete (tests 25, 106), 1 continuous (test 107).
    int IsContinuous = 0;
    // The grid opened last: its cells (categories or intervals), rows and the row it was opened
    // for.
    int NoOfCells = 0;
    int GridRowCount = 0;
    int GridRow = 0;
    // The pair of continuous distributions of the intervals, as chosen and as their functions
    // take it.
    int H0Distr = 0, H1Distr = 0;
    double H0ParDef1 = 0, H0ParDef2 = 0, H1ParDef1 = 0, H1ParDef2 = 0;
    double H0Par1 = 0, H0Par2 = 0, H1Par1 = 0, H1Par2 = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// Sum over the categories of (p1 - p0)^2 / p0, a p0 of 0 counted as 0.00001.
double Noncentrality(const std::vector<double>& p0, const std::vector<double>& p1);
// Pearson's statistic of the counts of n observations against p0 (a p0 of 0 counted as 0.00001)
// and its p-value with C - 1 degrees of freedom.
double PearsonStatistic(const std::vector<double>& counts, double n, const std::vector<double>& p0);
double PearsonPValue(const std::vector<double>& counts, double n, const std::vector<double>& p0);

// The probabilities of the intervals that `ends` close under the distribution (family, p1, p2)
// as its functions take it: interval i runs from end i - 1 (from the family's lower limit for the
// first) to end i, and the last is open (its end is not read). Differences of the distribution
// function at the ends, in full precision.
std::vector<double> IntervalMasses(const std::vector<double>& ends, double p1, double p2,
                                   int family);

// The description up to its first blank and from its "(" on, commas as semicolons.
std::string ShortDistrText(const std::string& text);

// The power of the goodness-of-fit test of K classes and n observations with noncentrality
// lambda1 per observation: the noncentral chi-square with K - 1 degrees of freedom and n lambda1.
double FitPower(double alpha, double lambda1, double K, double n);

void SetupCommon();
void SetupContinuous();
void SetupDiscrete();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
double TableValue();
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells);

// ---- Simulation: the categories (or intervals) as the rows of one-column matrices

// H0 and H1 probabilities from the analysis's stored grid (rows 1, 2; intervals rows 2, 3); a run
// without the grid, or with one of another size than row 3, is refused.
void SimParams(numerics::Matrix& p0, numerics::Matrix& p1);
// m new observations drawn into the category counts.
void SimDraw(int& m, std::vector<int>& counts, numerics::Matrix& p);
// Pearson's p-value of the counts of n observations against p0 (no observation: 1).
void SimTest(int& n, std::vector<int>& counts, numerics::Matrix& p0, double& p);

void Register();

}  // namespace TESTCHI2GOF
