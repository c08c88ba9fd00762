#pragma once

#include "estimation/EstimationFrame.h"
#include "estimation/TESTEXPSCALE.h"

// Exponential distribution parameters (Distribution Parameters > Exponential Distribution), in
// the model X = m + s E with E standard exponential: the location m with the scale known
// (ParVariant 0, one sample), the scale with the location known (1) or unknown (2), for one
// sample or the ratio s2 / s1 of two. The Test forwards to the location and scale tests; the point
// estimates and intervals rest on two laws: d s^ / s chi-square with d = 2n (location known) or
// 2(n - 1) (unknown; s^ = (sum - n min) / (n - 1)), F for the ratio of two estimates; and
// P(X(1) - m > t) = exp(-n t / s) for the minimum.
//
// Rows of the estimates (E 18 or 19 one-sided, R 23 or 24 one-sided, N2 37, 38 or 5 by
// SampleSize2Form):
//   point estimate: 143, E, 146, 85 | 143, R, 85 | 143, R, 4, N2
//   interval:       22, 100, 146, 85 | 22, 101, 145, 85 | 22, 101, 145, 4, N2
namespace PAREXP {

// ---- The estimates as plain functions of their rows

// The rows of a point estimate or an interval, read once.
struct Estimate {
    bool interval = false;    // the confidence interval (else the point estimate)
    bool location = false;    // the location (else the scale, or the ratio of two)
    bool twoSamples = false;  // scales only
    bool oneSided = false;    // point estimates of scales
    double alpha = 0;         // point: the significance level; interval: 1 - the confidence level
    double bound = 0;         // the error (point) or the width (interval); relative for scales
    double probability = 0;   // interval of scales: the probability of one narrower than `bound`
    double scale = 0, n = 0;  // location: the known scale and the sample size
    double d1 = 0, d2 = 0;    // scales: the degrees of freedom of the estimates
};
// The rows and choices of the open analysis (an estimate, not the Test).
Estimate ReadEstimate();
// The criterion minus its target: for the location n bound + scale ln(alpha) (the minimum errs
// only upward, one formula for both sidednesses and for the interval); for scales the relative
// error's residual, or the probability that the interval is narrower than `bound` minus its
// target.
double Residual(const Estimate& e);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The criterion minus its target (estimates), or the test's power residual.
double Evaluate();

// The simulated interval: true location 0, true scale (the location item's scale row; 1 for the
// scale items, whose coverage and relative width do not depend on it), target width.
void SimParams(double& location, double& scale, double& target);
// The cumulative sizes, sums and minima of the samples of one simulated study (as the scale
// test's simulation keeps them).
using TESTEXPSCALE::Study;
// Its interval at the confidence level for the item `variant` (as ParVariant): the width
// (relative to the true scale for the scale items), and covered 1 when the true value lies
// strictly inside. A sample too small for its estimate forms no interval: width 99999, covered 0.
using EstimationFrame::StudyInterval;
StudyInterval IntervalOfStudy(int variant, bool twoSamples, const Study& study, double location,
                              double scale, double level);
// The role: IntervalOfStudy of the analysis's item and sample count.
void SimEstimate(int& n1, int& n2, double& sum1, double& sum2, double& min1, double& min2,
                 double& location, double& scale, double& level, int& covered, double& width);

void Register();

}  // namespace PAREXP
