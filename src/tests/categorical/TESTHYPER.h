#pragma once

// The test of one proportion, or of the difference of two, when each sample is drawn without
// replacement from a finite population of known size: the Test procedure of the Distribution
// Parameters problems "Hypergeometric Distribution" and "Finite Population". The power comes from
// a normal approximation whose binomial variances carry the finite-population factor
// (N - n)/(N - 1), or, for one sample with "Exact Calculation" and at most 1000 units, exactly from
// the hypergeometric distribution with critical counts at the nominal level (conservative, a step
// function of n and N). With "Exact Calculation" its ExactCountRange (reached for the finite
// population's proportion through PARFINITE.ExactCountRange) hands the whole-count search the one
// count its own scan found: the smallest sample size whose exact power reaches the target, or the
// last population, counting up from the sample size, before the exact power first falls short.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTHYPER {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The first option group shown: the H1 proportion as a value, difference or ratio.
    int SelPropForm = 0;
    int ChkContCorr = 0;
    // "Exact Calculation" (one sample; kept from the last one-sample analysis).
    int ChkExact = 0;
    // Option group 25: population size 2 as a value, difference or ratio (two samples).
    int SelPopSizeForm = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Exact test of one proportion (N and n rounded to whole numbers, halves to even)

// The largest c with P(X <= c) <= a, -1 when P(X = 0) > a; the scan ends within 0..n (n when the
// sum never exceeds a).
int LowerCriticalCount(double N, double n, double p, double a);
// The smallest c with P(X >= c) <= a, n + 1 when P(X = n) > a; 0 when the sum never exceeds a.
int UpperCriticalCount(double N, double n, double p, double a);
// Exact power under p1 at the plan's level and sidedness minus its power: pA the H0 proportion or
// the left limit, pB the right limit (equivalence only).
double ExactPowerResidual(const POWEREQ::Plan& plan, double N, double n, double pA, double pB,
                          double p1);
// The same at the plan of the analysis on screen.
double ExactPowerResidual(double N, double n, double pA, double pB, double p1);
// The normal approximation of a test of proportions sampled without replacement, each variance
// times the finite-population factor (N - n) / (N - 1). One sample: the H0 proportion L (or the
// limits L and U), the H1 proportion p1, sample n of population N. Two samples: the H0 difference
// d0 (or the limits L and U of p2 - p1), the proportions, the samples and their populations; the
// H0 standard error pools the proportions where d0 is 0. With the continuity correction the shift
// 1 / (2 n), or (1/n1 + 1/n2) / 2.
struct OneSampleDesign {
    double L = 0, U = 0, p1 = 0, n = 0, N = 0;
    bool equivalence = false, continuity = false;
};
POWEREQ::NormalStatistic OneSampleStatistic(const OneSampleDesign& d);
struct TwoSampleDesign {
    double L = 0, U = 0, p1 = 0, p2 = 0, n1 = 0, n2 = 0, N1 = 0, N2 = 0;
    bool equivalence = false, continuity = false;
};
POWEREQ::NormalStatistic TwoSampleStatistic(const TwoSampleDesign& d);
// Exact p-value of x successes in a sample of n out of N against q (or the limits L, U), by the
// plan's sidedness (1 without one).
double ExactPValue(const POWEREQ::Plan& plan, double N, double n, double x, double q, double L,
                   double U);
// The same by the sidedness of the analysis on screen.
double ExactPValue(double N, double n, double x, double q, double L, double U);

// The smallest whole n in [3, N - 1] whose exact power reaches the target (99999 for none).
double ExactSampleSize(const POWEREQ::Plan& plan, double N, double pA, double pB, double p1);
double ExactSampleSize(double N, double pA, double pB, double p1);
// Populations scanned upward from n + 1: the last N before the exact power first falls below the
// target, so every population up to the answer reaches it; 99999 when N = n + 1 already falls
// short. The scan ends at 1000, the exact limit.
double ExactPopulationSize(const POWEREQ::Plan& plan, double n, double pA, double pB, double p1);
double ExactPopulationSize(double n, double pA, double pB, double p1);

// sqrt((f1/n1 + f2/n2) pbar (1 - pbar)) (pooled, d0 = 0) or sqrt(f1 p1 q1 / n1 + f2 p2 q2 / n2).
double SEDiffFinite(double N1, double N2, double n1, double n2, double p1, double p2, double d0);
// "Exact Calculation Chosen. Population Size Must Be <= 1000." for a population above 1000 in a
// row not being solved; false then.
bool CheckExactLimit(int row);

// The masses of the Distribution Graph (one sample: H0 and H1 counts of n; two samples: the counts
// of each sample under its H1 proportion), n at most 30; DistrMassTable laid out (distribution,
// count).
bool DistrParams();

// ---- Simulation

// The populations (whole, at most 32767), the H0 proportions, the H1 proportions and the
// equivalence limits; a population out of range is refused with its message.
void SimParams(int& N1, int& N2, double& q1, double& q2, double& p1, double& p2, double& L,
               double& U);
// Draws n1 (n2) of the N1 (N2) units left, whose share of successes is p1 (p2), and adds the
// successes to x1 (x2); an empty draw adds nothing.
void SimDraw(int& N1, int& N2, int& n1, int& n2, double& p1, double& p2, double& x1, double& x2);
// The p-value of x1 (and x2) successes in the cumulative samples n1 (n2) of N1 (N2): exact for
// one sample with "Exact Calculation" up to 1000 units, otherwise the normal approximation with
// the finite-population factors; 1 for an empty sample and for two samples both empty, both full
// or one empty and the other full.
void SimTest(int& N1, int& N2, int& n1, int& n2, double& x1, double& x2, double& q1, double& q2,
             double& L, double& U, double& p);
// The same as a plain function: the choices the p-value depends on, and one simulated study (the
// populations, the cumulative samples and their successes, the H0 proportions and the limits).
struct StudyChoices {
    bool oneSample = true, exact = false, continuity = false;
};
struct Study {
    double N1 = 0, N2 = 0, n1 = 0, n2 = 0, x1 = 0, x2 = 0, q1 = 0, q2 = 0, L = 0, U = 0;
};
double StudyPValue(const POWEREQ::Plan& plan, const StudyChoices& choices, const Study& s);

// One sample with "Exact Calculation": the open sample size (ExactSampleSize) or population size
// (ExactPopulationSize) as the one whole count the search tries; false for any other row.
bool ExactCountRange(double& lo, double& hi, double& offset, double& scale);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();

void Register();

}  // namespace TESTHYPER
