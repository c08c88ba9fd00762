#pragma once

// The Wilcoxon signed-rank test of one sample (test 51): Noether's normal approximation from
// P(X > 0) and P(X + X' > 0) of the H1 distribution, typed or derived from a chosen symmetric
// distribution, with an optional continuity correction; simulated by ranking the absolute values
// of samples of that distribution. The trivial grid check the namespace also holds is shared by
// several tests (tests/proportions/SharedTrivial.h).

#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTWSIGN {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // State 0/1 of check box 1 "&Continuity Correction" (SetParList).
    int ContCorr = 0;
    // The row last passed to ParFromTable.
    int TableRow = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
// An open probability is kept on the side, of the value at which the design's shift is 0, that
// the test rejects on (two-sided: that holds the row's value): the power falls towards that value
// from either side, and each side holds one root.
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();

// The rows, read once: P(X > 0), P(X + X' > 0), the number of observations and the continuity
// correction.
struct Inputs {
    double p1 = 0, p2 = 0, n = 0;
    bool continuityCorrection = false;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// Noether's design of the signed-rank sum: its shift n (n - 1) (p2 - 1/2) / 2 + n (p1 - 1/2) from
// the null mean, the null standard deviation sqrt(n (n + 1) (2n + 1) / 24) under both hypotheses
// and a continuity shift of 1/2 when asked.
POWEREQ::NormalStatistic Design(const Inputs& in);
bool ParFromTable(int& row);
double TableValue();

// ---- Simulation: one sample whose absolute values are held in the value array and whose signs
// (1 for an observation that was positive) in the sign array, elements 1..n; element 0 of the
// value array counts them.

void SimParams(double& h0Location, double& h1Location, double& testValue1, double& testValue2,
               double& scale1, double& scale2);
// Adds m observations u * scale + location (u of the chosen family); the signed-rank sum of all
// held into stat. Nothing when m <= 0.
void SimDraw(int& m, double& location, double& scale, std::vector<double>& values,
             std::vector<double>& signs, double& stat);
// The sum of the ranks of |x| of the positive observations among the n held.
double SignedRankSum(const std::vector<double>& values, const std::vector<double>& signs, int n);
// The p-value of T+ of n observations: mean n (n + 1) / 4, variance n (n + 1)(2n + 1) / 24; no
// continuity term; 1 for no observation.
void SimTest(double& n, double& stat, double& p);

void Register();

}  // namespace TESTWSIGN
