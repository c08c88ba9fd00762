#pragma once

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

// Test of the scale s of an exponential distribution (one sample, H0: s = s0) or of the ratio of
// the scales of two independent samples (H0: s2 / s1 = r0), with the location known (ParVariant 1:
// the scale estimate of n observations has d = 2n degrees of freedom, d s^ / s chi-square) or
// unknown (2: estimated from the minimum, d = 2(n - 1)); two samples by the F law of the ratio of
// the estimates with (d2, d1) degrees of freedom. One-sided, two-sided, or two one-sided tests.
// The Test procedure of the exponential problem's scale items, and the Distribution Graph of the
// whole exponential problem.
//
// Rows (0 significance level, 1 power; N2 the second size by SampleSize2Form):
//   one or two tails, one sample: 142 H0 scale, 124/125/126 H1 scale by ScaleForm, 85
//   one or two tails, two samples: 127 H0 ratio, then 128 H1 ratio (ScaleForm 1) or 26, 141 the
//   H1 scales (ScaleForm 0), then 4, N2
//   two one-sided tests: 116, 117 the limits, then 124 and 85 (one sample), 128 or 26, 141 and
//   4, N2 (two samples)
namespace TESTEXPSCALE {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // One sample (option group 15): 0 the H1 scale, 1 its difference to H0, 2 its ratio to H0. Two
    // samples (group 16): 0 both H1 scales, 1 their ratio.
    int ScaleForm = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- The test as plain functions of its inputs

// The rows of a power calculation, read once: the level, the power and the sidedness (tails 1, 2
// or 3 for two one-sided tests). One sample: the H0 and H1 scales h0 and h1 (two one-sided tests:
// the limits lower and upper and h1), with the degrees of freedom d1 of the estimate. Two samples:
// the H0 and H1 ratios scale 2 / scale 1 (or the limits of the ratio), the degrees of freedom d1
// and d2 of both estimates.
struct Inputs {
    POWEREQ::Plan plan{};
    bool twoSamples = false;
    double h0 = 0, h1 = 0, lower = 0, upper = 0, d1 = 0, d2 = 0;
};
// The rows and choices of the open analysis.
Inputs ReadInputs();
// The power of the chi-square (one sample) or F (two samples) test of the scale estimates; tails
// 1 to 3.
double Power(const Inputs& in);
// One observation of an exponential of scale `scale` about 0 from one uniform u in [0, 1).
double ExponentialDraw(double scale, double u);
// ScaleDf and ScaleEstimate with the location known or not given.
double ScaleDf(double n, bool locationKnown);
double ScaleEstimate(int n, double sum, double min, bool locationKnown);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();

// The degrees of freedom of the scale estimate of n observations: 2n with the location known,
// 2(n - 1) with it estimated.
double ScaleDf(double n);
// The running scale estimate of a sample of n with its sum and minimum: sum / n with the location
// known (0), with it unknown (sum - n min) / (n - 1), whose ScaleDf(n) est / scale is chi-square.
double ScaleEstimate(int n, double sum, double min);

// Simulation inputs: H0 value, H1 value (scales, or ratios of scales), equivalence limits.
void SimParams(double& h0, double& h1, double& lo, double& hi);
// The cumulative sizes, sums and minima of the samples of one simulated study.
struct Study {
    int n1 = 0, n2 = 0;
    double sum1 = 0, sum2 = 0, min1 = 0, min2 = 0;
};
// Adds n1 observations of scale `scale2` to the study's first sum (one sample), or n1 of scale1
// and n2 of scale2 to its two sums; with the location unknown they also lower the running minima
// (and two samples draw nothing until both have an observation). One uniform per observation.
void DrawStudy(bool locationKnown, bool twoSamples, int n1, int n2, double scale1, double scale2,
               Study& study);
// The role: DrawStudy of the analysis's item (nothing for the location item) and sample count.
void SimDraw(int& n1, int& n2, double& scale1, double& scale2, double& sum1, double& sum2,
             double& min1, double& min2);
// The p-value of the cumulative data against the H0 scale or ratio h0 (or the limits lo and hi)
// by the plan's sidedness; a sample too small for its scale estimate gives 1.
double StudyPValue(const POWEREQ::Plan& plan, bool locationKnown, bool twoSamples,
                   const Study& study, double h0, double lo, double hi);
// The role: StudyPValue of the analysis.
void SimTest(int& n1, int& n2, double& sum1, double& sum2, double& min1, double& min2, double& h0,
             double& lo, double& hi, double& p);
// The two exponential curves (location, scale) of the Distribution Graph; False for estimates.
bool DistrParams();

void Register();

}  // namespace TESTEXPSCALE
