#pragma once

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"
#include "estimation/EstimationFrame.h"
#include "numerics/RANDDIST.h"

// Poisson distribution parameters (Distribution Parameters > Poisson Distribution): the mean count
// per unit of one sample (ParVariant 0, n units) or the hazard rate per unit of time (1, study
// time n), or the difference m2 - m1 of two independent samples. The total count of a sample is
// Poisson with mean m n; its estimate of m has the variance m / n. The same numbers give the same
// results in both variants; only rows and titles differ.
//
// Point estimate and confidence interval (normal approximation, optional continuity term cc =
// 1 / (2n), or (1/n1 + 1/n2) / 2), the test of one mean or of a difference (exact one-sample power
// with "&Exact Calculation", otherwise the normal approximation), their simulation in a Monte
// Carlo window and the Distribution Graph of the two Poisson distributions of the test.
//
// Rows (E the absolute error 18, or 19 one-sided; M2 and N2 by the form of the second mean and
// SampleSize2Form; mean ids first, hazard rate ids after "|"):
//   point estimate: 143, E, 175|180, 163|170 | 143, E, 176|181, M2, 164|171, N2
//   interval:       22, 101, 100, then the same model rows
//   test, one or two tails: 0, 1, 161|63, H1 162..|81.., 163|170 | 0, 1, 61|64, 168|9, M2,
//                   164|171, N2
//   test, two one-sided tests: 0, 1, 166, 167, 162|81, 163|170 | 0, 1, 6, 7, 168|9, M2, 164|171,
//                   N2
namespace ParPoisson {

// A simulated mean lies within these (not the catalogue's 99999).
inline constexpr double kSmallestSimMean = 1e-5;
inline constexpr double kLargestSimMean = 999;

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The form of the second mean (two samples) or of the one-sample test's H1 mean: 0 the value, 1
    // the difference to the first (H0) mean, 2 the ratio.
    int SelSecondForm = 0;
    // The box "&Continuity Correction" (1 ticked).
    int ChkContCorr = 0;
    // The box "&Exact Calculation" of the one-sample test (1 ticked).
    int ChkExact = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- The estimates as plain functions of their rows

// The rows of a point estimate or an interval of a mean (rate), or of the difference of two, read
// once.
struct Estimate {
    bool interval = false, twoSamples = false;
    int tails = 2;
    double level = 0;                   // the significance level (point) or the confidence level
    double error = 0;                   // point: the error allowed
    double width = 0, probability = 0;  // interval: the width and the probability of a narrower one
    // The true means (per unit), the sizes (units or time) and the continuity term.
    double m1 = 0, m2 = 0, n1 = 0, n2 = 0, cc = 0;
};
Estimate ReadEstimate();
// The criterion minus its target: z SE - E - cc with SE^2 = m1 / n1 (+ m2 / n2); or the
// probability that the interval is narrower than its width, its estimated variance taken as normal
// about SE^2 with variance m1 / n1^3 (+ m2 / n2^3), minus its target.
double Residual(const Estimate& e);

// ---- Roles of the problem (the Test procedure forwards to the *Test procedures below)

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The criterion minus its target (estimates), or the test's power minus row 1.
double Evaluate();

// The simulated interval: the true means (m2 with two samples only) and the target width. A mean
// outside [1e-5, 999] refuses the simulation (message, abort flag).
void SimParams(double& m1, double& m2, double& width);
// Adds the counts of the units (or time) n1, n2 added since the analysis before to the totals x1,
// x2: one Poisson count of mean n m per sample (one sample: x2 is 0), drawn into buf.
void DrawCounts(bool twoSamples, double n1, double n2, double m1, double m2, double& x1, double& x2,
                RANDDIST::SampleBuffer& buf);
// The role: DrawCounts of the analysis's sample count into the working copy's sample buffer.
void SimDraw(double& n1, double& n2, double& m1, double& m2, double& x1, double& x2);
// The interval of one simulated study from the cumulative sizes and totals, the continuity term
// by the box contCorr: its width and covered 1 when the true value lies strictly inside. An empty
// sample forms no interval: width 99999, covered 0.
using EstimationFrame::StudyInterval;
StudyInterval IntervalOfStudy(bool twoSamples, int contCorr, double n1, double n2, double x1,
                              double x2, double m1, double m2, double level);
// The role: IntervalOfStudy of the analysis's sample count and box.
void SimEstimate(double& n1, double& n2, double& x1, double& x2, double& m1, double& m2,
                 double& level, int& covered, double& width);

// ---- The test

// Its level, power and sidedness (tails 3: two one-sided tests) and its choices, read once: what
// a simulated study's decision takes too.
struct TestOptions {
    POWEREQ::Plan plan{};
    bool twoSamples = false;
    bool exact = false;  // the one-sample power and p-value from the Poisson distribution
    int contCorr = 0;    // the box "&Continuity Correction" (1 ticked)
    bool Equivalence() const { return plan.tails == 3; }
};
TestOptions ReadTestOptions();
// The test's rows, read once: the H0 mean m0 (one sample) or the null difference d0 (two), the
// equivalence limits, the true means m1 (m2 the second sample's), the sizes and the continuity
// term.
struct TestInputs {
    TestOptions options;
    double m0 = 0, d0 = 0, lower = 0, upper = 0, m1 = 0, m2 = 0, n1 = 0, n2 = 0, cc = 0;
};
TestInputs ReadTestInputs();
// The power minus its target: the exact one-sample power (no solution beyond means of 2e9), or
// the normal approximation. Two-sided, the continuity term is at most the effect.
double TestPowerResidual(const TestInputs& in);
// A bound on the exact one-sample power at size n that grows with n, or -1 when the true mean
// lies on the side of the null hypothesis (the power never exceeds the level there): the
// randomized most powerful test's power, plus the level of the tail on the far side for a
// two-sided test, the lesser of the two one-sided tests' for two one-sided tests.
double ExactPowerBound(double n, const TestInputs& in);

void SetupTest();
void SetParListTest();
bool CheckInputTest();
void SetBoundsTest(double& lo, double& hi);
double EvaluateTest();
// The one-sample size of the exact test of a mean is a count of units: the exact power is a step
// function of it (the critical counts jump), so the search tries whole sizes and takes the
// smallest whose power reaches the target. A study time is no count: it is searched as any row.
bool ExactCountRange(double& lo, double& hi, double& offset, double& scale);

// The exact one-sample power minus row 1: the total count is Poisson with mean n a under H0 (a
// the H0 mean, or the left limit with b the right one for two one-sided tests) and n m1 under H1.
double ExactPower(double n, double a, double b, double m1);
// The exact one-sample power itself at level alpha (tails 1, 2 or 3, and for one tail whether H1
// lies on the left; 0 for another sidedness), the means no larger than 2e9.
double ExactPowerOf(int tails, bool rejectLeft, double alpha, double n, double a, double b,
                    double m1);
// The largest k with P(X <= k) <= alpha for X Poisson with mean mu; -1 when P(X = 0) > alpha.
int LowerCritical(double mu, double alpha);
// The smallest c with P(X >= c) <= alpha.
int UpperCritical(double mu, double alpha);
// The standard deviation of m2^ - m1^ under H0 with null difference d: pooled when d is 0,
// otherwise that under H1.
double NullStdDev(double n1, double n2, double m1, double m2, double d);

// The simulated test's means: under H0 (h0b the second sample's), under H1, and the equivalence
// limits. Every refused mean stops the simulation (message, abort flag).
void SimParamsTest(double& h0a, double& h0b, double& h1a, double& h1b, double& lower,
                   double& upper);
// The null means of a simulated study (h0b the second sample's) and the equivalence limits.
struct Hypotheses {
    double h0a = 0, h0b = 0, lower = 0, upper = 0;
};
// The p-value of the simulated totals x1, x2 over the cumulative sizes n1, n2; an empty sample
// gives 1. Two samples: the normal statistic of the difference of the estimated means, its
// standard error pooled when the null difference is 0 (one or two tails).
double StudyPValue(const TestOptions& o, const Hypotheses& h, double n1, double n2, double x1,
                   double x2);
// The role: StudyPValue of the analysis's options.
void SimTest(double& n1, double& n2, double& x1, double& x2, double& h0a, double& h0b,
             double& lower, double& upper, double& p);
// The exact one-sample p-value of the total x1 over n1 units by the plan's sidedness. The
// two-sided value is 2 min(P(X <= x), P(X >= x)), not capped at 1.
double SimExactTest(const POWEREQ::Plan& plan, double n1, double x1, double h0a, double lower,
                    double upper);
// The same at the analysis's sidedness.
double SimExactTest(double n1, double x1, double h0a, double lower, double upper);
// The two Poisson distributions of one unit of the Distribution Graph (H0 and H1 means of one
// sample, the H1 means of two); False for the estimates and after a refused mean.
bool DistrParams();

// The null means of two samples whose H1 means are a and b and whose null difference hi - lo is d:
// they keep the total a + b. When the first would fall below 1e-5 it is 1e-5 and the second is d
// itself. The survival tests take their H0 scales from here (d = 0: both the mean of a and b).
void NullRates(double a, double b, double d, double& lo, double& hi);

void Register();

}  // namespace ParPoisson
