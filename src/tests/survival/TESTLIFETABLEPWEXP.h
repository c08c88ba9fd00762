#pragma once

// The life-table test under piecewise-exponential survival (test 30), which outside Monte Carlo
// windows also computes the log-rank test under piecewise-exponential survival (test 35) by the
// life-table approximation over ten equal sub-intervals of every interval. The hazards and losses
// of both groups come from the interval table (TESTLOGRANKPWEXP), stored with the analysis.
// Also the life-table power engine that every life-table calculation ends in, and the step that
// has a calculation's data table entered and read before the root search starts, which the
// exponential-survival tests use for their accrual table.
//
// Rows: 0 significance level, 1 power, 2 accrual time, 3 total study time, 4 number of
// intervals, 5 sample size 1 (or the total), 6 sample size 2 in its form (or the ratio).

#include <span>
#include <vector>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"

namespace TESTLIFETABLEPWEXP {

// Power minus the plan's required power of the two-sample life-table (Mantel-Haenszel) test at
// the plan's level and sidedness.
// Patients enter uniformly over the accrual time T0 and are analysed at the study time T; n1 and
// n2 are the group sizes. Interval i (1..m) runs from t[i] to t[i + 1] (t sized m + 2, t[1] = 0);
// q1[i], q2[i] are its probabilities of death and w1[i], w2[i] of loss to follow-up in the two
// groups (index 0 unused). The walk follows the expected numbers at risk, sums the expected excess
// of deaths in group 2 and the statistic's variances under H0 and H1 and hands them to the normal
// power equation. An interval that starts at or after T contributes nothing and ends the walk;
// with T0 = 0 an analysis time inside an interval takes the accrual time as 0.00001. When no
// interval contributes the result is the no-solution residual 99999.
double LifeTablePower(const POWEREQ::Plan& plan, double n1, double n2, double T0, double T,
                      const std::vector<double>& t, const std::vector<double>& q1,
                      const std::vector<double>& q2, const std::vector<double>& w1,
                      const std::vector<double>& w2);
// The same under the plan of the analysis on screen.
double LifeTablePower(double n1, double n2, double T0, double T, const std::vector<double>& t,
                      const std::vector<double>& q1, const std::vector<double>& q2,
                      const std::vector<double>& w1, const std::vector<double>& w2);

// The trial as the analysis at calendar time A sees it: the count patients who entered before A,
// in order, at 1..kept of the kept arrays (re-dimensioned to 0..kept); one whose event or loss
// lies at or after A is still followed (status 1) with time A - entry.
void CensorAtAnalysis(int count, double A, const std::vector<double>& entry,
                      const std::vector<double>& time, const std::vector<double>& group,
                      const std::vector<int>& status, std::vector<double>& keptTime,
                      std::vector<double>& keptGroup, std::vector<int>& keptStatus);

// The replicate step of the piecewise-exponential life-table test: the trial as seen at
// analysis time A and its life-table statistic over IntervalStarts. Nothing when both sizes are
// 0 or less; the statistic 0 while no grid is held.
void SimTest(int& n1, int& n2, double& A, std::vector<double>& entry, std::vector<double>& time,
             std::vector<double>& group, std::vector<int>& status, double& statistic);

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The interval grid of the piecewise-exponential life-table test as its interval table gives
    // it: the starts t(1..m) with t(1) = 0 and the entry after the last start 99999 (an open last
    // interval), index 0 unused; m intervals.
    std::vector<double> IntervalStarts;
    int NIntervals = 0;
    int TotalSizeMode = 0;  // "&Total Sample Size": row 5 the total, row 6 the ratio
    int HazardRel = 0;      // form of the table's group-2 hazard column
    int LossRel = 0;        // form of the table's group-2 loss column
    // Per interval (1..NIntervals, index 0 unused) the values of the table the calculation uses.
    std::vector<double> MeanHazard, Hazard1, Hazard2, Loss1, Loss2;
};
inline constexpr SELLIST::ModuleState<State> state{};

// Sub-intervals per table interval of the life-table approximation of test 35.
inline constexpr int kLogRankSubIntervals = 10;

// The life-table grid of the table's intervals up to the study time T, each cut into f equal
// sub-intervals: ends t(1..K+1) (t(1) = 0, the last T; intervals that start at or after T are left
// out, the last one kept ends at T) and per sub-interval the probabilities of death and loss of
// both groups from the interval's hazards and its length, within [0.00001, 0.99999]; entry 0 is 0.
// Returns K.
int SubIntervalGrid(std::span<const double> starts, std::span<const double> hazard1,
                    std::span<const double> hazard2, std::span<const double> loss1,
                    std::span<const double> loss2, double T, int f, std::vector<double>& t,
                    std::vector<double>& q1, std::vector<double>& q2, std::vector<double>& w1,
                    std::vector<double>& w2);

// The design of a calculation, read once: the level, power and sidedness, the group sizes (a total
// split by its ratio, not rounded), the accrual time T0, the study time T, the sub-intervals per
// table interval and the interval table (starts, hazards and losses as the module keeps them, index
// 0 unused; empty when the number of intervals of the rows is not the table's).
struct Inputs {
    POWEREQ::Plan plan{};
    double n1 = 0, n2 = 0, T0 = 0, T = 0;
    int subIntervals = 1;
    std::span<const double> starts, hazard1, hazard2, loss1, loss2;
};
Inputs ReadInputs();
// Power minus the required power of the life-table test of the design over the table's
// intervals up to T, each cut into its sub-intervals; the no-solution residual for values with no
// design or a table with no interval.
double PowerResidual(const Inputs& in);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
// Opens the interval grid for the number of intervals (or, row < 0, for the start of a run); a
// double-click into any other row opens nothing.
bool ParFromTable(int& row);
// The table just entered, read into the module's arrays when it is complete and passes its checks
// (otherwise AbortFlag): its number of intervals.
double TableValue();
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells);
// The inputs of a run of test 30 (uniform entry); the stored table's starts also become the grid
// of the replicate step.
void SimParams(int& groupSize1, int& groupSize2, std::vector<double>& intervalStarts,
               std::vector<double>& meanHazards, std::vector<double>& hazards1,
               std::vector<double>& hazards2, double& unused, std::vector<double>& lossRates1,
               std::vector<double>& lossRates2, double& accrualTime, double& accrualRate);

void Register();

// Makes sure that the data table of the row shown at display position k + 3 has been entered
// and read (the table roles of the analysis: ParFromTable opens the grid, TableValue reads it
// back). The outcome is AbortFlag: clear on success (TableDerived set, GridText emptied), set
// when the grid was cancelled, left incomplete or refused.
void EnsureIntervalGrid(int& k);

}  // namespace TESTLIFETABLEPWEXP
