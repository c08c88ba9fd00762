#pragma once

#include "dispatch/ModuleState.h"
#include "estimation/EstimationFrame.h"

// The mean of a finite population of known size N sampled without replacement (Distribution
// Parameters > Finite Population, "population mean"), or the difference of the means of two such
// populations, with a known standard deviation common to both: the z test, the precision of the
// estimated mean and the width of its interval, each sample mean's variance carrying the factor
// 1 - n/N. A census (n = N) leaves no sampling error: the estimates accept it (their criteria
// become w and -E), the Test refuses it. Nothing of this is simulated.
//
// Rows of the Test (M the H1 mean 58-60 by MeanForm, M2 87 or 88 by MeanForm, N2 37, 38 or 5 by
// SampleSize2Form, POP2 197-199 by PopSize2Form):
//   one or two tails: 0, 1, 57, M, 2, 85, 31 | MeanForm 1: 0, 1, 61, 62, 2, 4, N2, 196, POP2
//                     | MeanForm 0, 2: 0, 1, 61, 86, M2, 2, 4, N2, 196, POP2
//   two one-sided tests: 0, 1, 6, 7, 58, 2, 85, 31 | MeanForm 1: 0, 1, 6, 7, 62, 2, 4, N2, 196,
//   POP2
//                     | MeanForm 0, 2: 0, 1, 6, 7, 86, M2, 2, 4, N2, 196, POP2
// Rows of the estimates (E the absolute error 18, or 19 one-sided):
//   point estimate: 143, E, 2, 85, 31 | 143, E, 2, 4, N2, 196, POP2
//   interval:       22, 100, 2, 85, 31 | 22, 100, 2, 4, N2, 196, POP2
namespace PARFINNOR {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of the alternative mean (option group 0 with one sample, 1 with two) and of the second
    // population size (group 25): 0 the value, 1 the difference to the first, 2 the ratio.
    int MeanForm = 0;
    int PopSize2Form = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// The standard error of a sample mean of n drawn from N, SD sd, with the factor 1 - n/N (0 for a
// census and beyond).
double StandardError(double sd, double n, double N);

// ---- The test and the estimates as plain functions of their rows

// The rows of the test's power, read once: the standard error of the estimated mean (or
// difference of means), and the effect (H1 - H0) or, for two one-sided tests, the true value with
// the equivalence limits. Its power is EstimationFrame::NormalPowerResidual.
EstimationFrame::EffectPlan ReadTestPlan();

// The rows of a point estimate or an interval, read once.
struct Estimate {
    int tails = 2;
    double level = 0;  // the significance level (point) or the confidence level (interval)
    double bound = 0;  // the error (point) or the width (interval)
    double se = 0;     // the standard error of the estimated mean (difference of means)
};
Estimate ReadEstimate();
// z SE - E, z the normal quantile of the level by the sidedness.
double PointResidual(const Estimate& e);
// w - 2 z SE, z the two-sided normal quantile of the confidence level.
double IntervalResidual(const Estimate& e);

void SetupTest();
void SetupEstimate();
void SetParListTest();
void SetParListPoint();
void SetParListInterval();
bool CheckInputTest();
bool CheckInputEstimate();
void SetBoundsTest(double& lo, double& hi);
void SetBoundsEstimate(double& lo, double& hi);
// The normal power minus row 1.
double EvaluateTest();
// z SE - E.
double EvaluatePoint();
// w - 2 z SE.
double EvaluateInterval();

}  // namespace PARFINNOR
