#pragma once

// Kendall's rank correlation tau (test 63): the test of independence of one sample of pairs,
// one- or two-sided, by the normal approximation of the null distribution. In Calculation, Table
// and Graph windows the alternative is tau or the probability that two pairs are concordant; in a
// Monte Carlo window it is the correlation of a bivariate normal distribution, whose simulated
// studies are judged by their estimated tau. H0 (tau 0, concordance 1/2) has no row.
//
// Rows (0 significance level, 1 power): 2 the alternative (tau, the probability of concordance,
// or in a Monte Carlo window the correlation), 3 sample size. The input check is the shared one
// that accepts every input (only the rows' range checks apply).

#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTKENDALL {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The form of the alternative: 0 tau ("Rank Correlation"), 1 probability of concordance. 0 in a
    // Monte Carlo window. Written by SetParList.
    int EffectForm = 0;
    // The null standard deviation of the statistic of the last evaluation or simulated test.
    double NullSD = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Role procedures

void Setup();
void SetParList();
void SetBounds(double& lo, double& hi);
double Evaluate();

// The rows, read once: the effect (tau, or the probability of concordance) and the size.
struct Inputs {
    bool concordance = false;
    double effect = 0, n = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// The normal design of tau, or of the number of concordant pairs: the shift from the null value
// and the null standard deviation, sqrt(2 (2n + 5) / (9 n (n - 1))) of tau or
// sqrt(n (n - 1) (2n + 5) / 72) of the count, under both hypotheses.
POWEREQ::NormalStatistic Design(const Inputs& in);

// ---- Simulation, on the sample arrays of the rank correlation tests (TESTCORREL::AppendPairs:
// pairs from element 1 on, element 0 counting them).

void SimParams(double& h1Corr);
// Appends nInc bivariate normal pairs of correlation corr and writes the number of concordant
// pairs of all pairs held into stat. Nothing for nInc <= 0.
void SimDraw(int& nInc, double& corr, std::vector<double>& x, std::vector<double>& y, double& stat);
// p-value of tau = 4c / (n (n - 1)) - 1 by its null standard deviation; p = 1 below 2 pairs.
void SimTest(double& n, double& c, double& p);
// The number of pairs i < j of elements 1..count with (x_i - x_j)(y_i - y_j) > 0 (ties and
// discordant pairs add nothing), counted in O(count log count).
double ConcordantPairs(const std::vector<double>& x, const std::vector<double>& y, int count);

void Register();

}  // namespace TESTKENDALL
