#pragma once

#include "dispatch/ModuleState.h"
#include "estimation/EstimationFrame.h"

// Bivariate normal distribution, item "mean 2 - mean 1": the mean of the paired differences
// D = Y - X of n pairs, whose variance is s1^2 + s2^2 - 2 rho s1 s2. The paired t test (Test),
// the precision of the estimated mean difference (Point Estimate, normal quantile) and the width
// of its t interval (Conf. Interval); simulated from the differences alone.
//
// Rows: Test, one or two tails: 0, 1, 157 H0 mean, 158/159/160 H1 mean by SelMeanForm, 216 s1,
// 217/218/219 s2 by SelSdForm, 220 rho, 85 n; two one-sided tests: 0, 1, 6, 7 the limits, 159 the
// true mean difference itself, 216, s2, 220, 85. Point Estimate: 143, 18 or 19 (one-sided), 216,
// s2, 220, 85. Conf. Interval: 22, 101, 100, 216, s2, 220, 85.
namespace PARNOR2MEAN {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of the H1 mean (option group 21) and of s2 (group 29): 0 value, 1 difference, 2 ratio.
    int SelMeanForm = 0;
    int SelSdForm = 2;
};
inline constexpr SELLIST::ModuleState<State> state{};

// sqrt((s1^2 + s2^2 - 2 s1 s2 rho) / n): the standard error of the mean of n differences.
double SEDiff(double n, double s1, double s2, double rho);

// The first standard-deviation row of the layouts this item shares with the regression slope:
// Test 4 (two one-sided tests 5), Point Estimate 2, Conf. Interval 3.
int FirstSdRow();

// The rows of the test, read once: the standard error of the mean difference and n - 1 degrees
// of freedom, the effect or the true difference with the equivalence limits (its power is
// EstimationFrame::TPowerResidual).
EstimationFrame::EffectPlan ReadTestPlan();
// The rows of the point estimate or the interval, read once (its criterion is
// EstimationFrame::TResidual).
EstimationFrame::TEstimate ReadEstimate();

void SetupTest();
void SetParListTest();
void SetParListPoint();
void SetParListCI();
bool CheckInputTest();
bool CheckInputEstimate();
void SetBoundsTest(double& lo, double& hi);
void SetBoundsPoint(double& lo, double& hi);
void SetBoundsCI(double& lo, double& hi);
double EvaluateTest();
double EvaluatePoint();
double EvaluateCI();

// Simulated test: H0 and H1 mean difference, the limits, the SD of a difference; centred and
// capped at 10 standard deviations.
void SimParamsTest(double& h0, double& h1, double& lo, double& hi, double& sd);
// Simulated interval: true mean 0, the SD of a difference, the width w.
void SimParamsEstimate(double& mean, double& sd, double& w);
// The t interval of one simulated sample of n differences from their sum and sum of squares, at
// the given level against the true mean; too few differences for an SD: width 99999, covered 0.
EstimationFrame::StudyInterval IntervalOfStudy(int n, double sum, double sumsq, double mean,
                                               double level);
// The role: IntervalOfStudy of the first sample's sums.
void SimEstimate(int& n1, int& n2, double& sum1, double& sum2, double& sumsq1, double& sumsq2,
                 double& mean, double& sd, double& level, int& covered, double& width);

void Register();

}  // namespace PARNOR2MEAN
