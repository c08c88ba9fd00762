#pragma once

// The life-table (Mantel-Haenszel) test when survival follows a Weibull (test 27, which may be
// entered by medians), gamma (28) or lognormal (29) law with a shape common to both groups:
// uniform accrual, analysis at the total study time, exponential loss to follow-up and the
// follow-up grouped into intervals of a length the user chooses. The design reduces to the
// laws' per-interval probabilities for the life-table power engine; a Monte Carlo run scores each
// simulated trial with the life-table statistic over the module's grid.
//
// Rows (every window kind): 0 significance level, 1 power, 2 scale (or median) 1, 3 scale
// (median) 2 as value or ratio, 4 shape, 5 accrual time, 6 total study time, 7 interval length,
// 8 loss 1, 9 loss 2 in its form, 10 sample size 1 (or the total), 11 sample size 2 in its form
// (or the ratio).

#include <vector>

#include "dispatch/ModuleState.h"

namespace TESTLIFETABLEWEIB {

// What the module keeps between roles, one value reset through the registry.
struct State {
    int ScaleRel = 2;       // form of the second scale (median) row: 0 value, 2 ratio
    int LossRel = 2;        // form of the second loss row
    int MediansMode = 0;    // "&Medians" (test 27)
    int TotalSizeMode = 0;  // "&Total Sample Size"
    int NIntervals = 0;     // intervals of the simulated life table
    // Its starts t(1..m) = 0, L, 2L, ... and t(m + 1) = m L (at least the study time); index 0
    // unused.
    std::vector<double> IntervalStarts;
};
inline constexpr SELLIST::ModuleState<State> state{};

// The Setup of the survival tests under these laws, then the panel's layout for the position of
// the "&Total Sample Size" box.
void Setup();
// k: the position of the "&Total Sample Size" box among the panel's boxes (1 after the
// "&Medians" box of test 27, otherwise 0).
void UpdateOptions(int& k);
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
// With the interval length open: an upper bound of Evaluate over every length; with the study
// time open: over every study time up to the row's bound. False where the bound says nothing.
bool ResidualBound(double& upper);

// The ten values of the simulated trials (as the simulated log-rank tests under these laws have
// them, with uniform entry) and the interval length; the grid of the simulated life table.
void SimParams(int& groupSize1, int& groupSize2, double& h0Mean1, double& h0Mean2, double& h1Mean1,
               double& h1Mean2, double& lossRate1, double& lossRate2, double& accrualTime,
               double& accrualRate, double& intervalLength);
// The replicate step: the trial as seen at analysis time A and its life-table statistic over
// IntervalStarts. Nothing when both sizes are 0 or less.
void SimTest(int& n1, int& n2, double& A, double& intervalLength, std::vector<double>& entry,
             std::vector<double>& time, std::vector<double>& group, std::vector<int>& status,
             double& statistic);
// The two laws under H1 for the Distribution Graph (as the simulated tests under these laws).
bool DistrParams();
bool DistrParamsLognormal();

void Register();

}  // namespace TESTLIFETABLEWEIB
