#pragma once

// Spearman's rank correlation (test 62) of one sample of pairs: against a null value, one- or
// two-sided, or by two one-sided tests of equivalence. The user gives correlations of an
// underlying bivariate normal distribution; they are turned into Spearman's scale,
// (6 / pi) arcsin(rho / 2), and the sample rank correlation is judged by a t statistic whose null
// value need not be 0: (r - rho) sqrt((n - 2) / ((1 - r^2)(1 - rho^2))) with n - 2 degrees of
// freedom. The rows, their checks and search intervals are those of one sample of Pearson's test.

#include <vector>

#include "dispatch/ModuleState.h"

namespace TESTSPEAR {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Value form of the H1 correlation: 0 value, 1 difference, 2 ratio. Written by SetParList.
    int H1Form = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1: Power(ReadInputs()) - row 1.
double Evaluate();

// The sidedness of the test: NoOfTails (1 one-sided, 2 two-sided, 3 equivalence) and, one-sided,
// whether the left tail rejects.
struct Sides {
    int tails = 2;
    bool leftTail = false;
};
// The rows of the analysis, read once: the level, the correlations of the underlying bivariate
// normal law (H0 and H1, or the equivalence limits and H1) and the number of pairs.
struct Inputs {
    double alpha = 0.05;
    Sides sides;
    double rho0 = 0, rho1 = 0, left = 0, right = 0, n = 0;
};
Inputs ReadInputs();
// The power of the t test of the rank correlation: the critical sample correlations about
// Spearman's H0 value (about each limit for equivalence) and the statistic's law at the H1 value.
// 99999 (no solution) for a sidedness other than 1 to 3.
double Power(const Inputs& in);

// A Pearson correlation on Spearman's scale: 0 and 1 unchanged, else (6 / pi) arcsin(rho / 2).
double ToSpearmanScale(double rho);
// The critical t of df degrees of freedom: the quantile of 1 - alpha / 2 two-sided, of 1 - alpha
// one-sided in the right tail and for equivalence, minus it in the left tail.
double CriticalT(double alpha, const Sides& sides, double df);
// The sample rank correlations whose statistic against rho is -t and +t (the roots of
// CorrelationT(n, r, rho) = +-t), held within [-0.99999, 0.99999]; a negative discriminant counts
// as 0.
void CriticalCorrelations(double n, double t, double rho, double& lo, double& hi);
// (r - rho) sqrt((n - 2) / ((1 - r^2)(1 - rho^2))).
double CorrelationT(double n, double r, double rho);
// The power from the statistic's values at the critical correlations (t law, df) by the
// sidedness; 99999 (no solution) for a sidedness other than 1 to 3.
double PowerFromT(const Sides& sides, double tLow, double tHigh, double df);

// ---- Simulation, on the sample arrays of the rank correlation tests (TESTCORREL::AppendPairs:
// pairs from element 1 on, element 0 counting them).

void SimParams(double& h0Corr, double& h1Corr, double& leftLimit, double& rightLimit);
// Appends nInc bivariate normal pairs of correlation corr and writes the rank correlation of all
// pairs held into stat. Nothing for nInc <= 0.
void SimDraw(int& nInc, double& corr, std::vector<double>& x, std::vector<double>& y, double& stat);
// p-value of the rank correlation stat of n pairs; a statistic of exactly 1 or -1 is first moved
// 0.00001 towards 0 (in its slot). Two pairs or fewer leave no degrees of freedom: p = 1.
void SimTest(double& n, double& h0Corr, double& leftLimit, double& rightLimit, double& stat,
             double& p);
// Spearman's correlation 1 - 6 sum d^2 / (n (n^2 - 1)) of elements 1..count, each sample ranked
// by its sorted order (ties not averaged); 0 below two pairs.
double RankCorrelation(const std::vector<double>& x, const std::vector<double>& y, int count);

void Register();

}  // namespace TESTSPEAR
