#pragma once

// The life-table test under piecewise-exponential survival. Built so far: the life-table power
// engine that every life-table calculation ends in, and the step that has a calculation's data
// table entered and read before the root search starts, which the exponential-survival tests use
// for their accrual table.

#include <vector>

namespace TESTLIFETABLEPWEXP {

// Power minus the required power (row 1) of the two-sample life-table (Mantel-Haenszel) test.
// Patients enter uniformly over the accrual time T0 and are analysed at the study time T; n1 and
// n2 are the group sizes. Interval i (1..m) runs from t[i] to t[i + 1] (t sized m + 2, t[1] = 0);
// q1[i], q2[i] are its probabilities of death and w1[i], w2[i] of loss to follow-up in the two
// groups (index 0 unused). The walk follows the expected numbers at risk, sums the expected excess
// of deaths in group 2 and the statistic's variances under H0 and H1 and hands them to the normal
// power equation. An interval that starts at or after T contributes nothing and ends the walk;
// with T0 = 0 an analysis time inside an interval takes the accrual time as 0.00001. When no
// interval contributes the result is the no-solution residual 99999.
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

// The interval grid of the piecewise-exponential life-table test as its interval table gives it:
// the starts t(1..m) with t(1) = 0 and the entry after the last start 99999 (an open last
// interval), index 0 unused; m intervals.
extern std::vector<double> IntervalStarts;
extern int NIntervals;

// The replicate step of the piecewise-exponential life-table test: the trial as seen at
// analysis time A and its life-table statistic over IntervalStarts. Nothing when both sizes are
// 0 or less; the statistic 0 while no grid is held.
void SimTest(int& n1, int& n2, double& A, std::vector<double>& entry, std::vector<double>& time,
             std::vector<double>& group, std::vector<int>& status, double& statistic);

// Makes sure that the data table of the row shown at display position k + 3 has been entered
// and read (the table roles of the analysis: ParFromTable opens the grid, TableValue reads it
// back). The outcome is AbortFlag: clear on success (TableDerived set, GridText emptied), set
// when the grid was cancelled, left incomplete or refused.
void EnsureIntervalGrid(int& k);

}  // namespace TESTLIFETABLEPWEXP
