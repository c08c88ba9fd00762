#pragma once

#include "dispatch/ModuleState.h"

// Lognormal distribution parameters (Distribution Parameters > Lognormal Distribution): the median
// of a lognormal distribution, or the ratio Median2 / Median1 of two independent samples, with the
// shape (the standard deviation of the natural logarithm) known (ParVariant 0) or unknown (1).
// The Test is the z test (shape known) or the t test (unknown) on the log scale; the point
// estimate and the interval with the shape known are judged on the log scale, where the estimated
// median is the true one times exp(Z SE). With the shape unknown there is no point estimate, and
// the interval exists only as a simulation in a Monte Carlo window.
//
// Rows of the estimates (R the relative error 23, or 24 one-sided; SH2 54, 107 or 108 by the form
// of the second shape; N2 37, 38 or 5 by SampleSize2Form):
//   point estimate: 143, R, 27, 85 | 143, R, 50, SH2, 4, N2
//   interval:       22, 101, 145, 27, 85 | 22, 101, 145, 50, SH2, 4, N2 |
//                   (shape unknown) 22, 101, 145, 27, 85 | 22, 101, 145, 27, 4, N2
namespace PARLNORM {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of the second shape (option group 31): 0 the value, 1 shape 2 - shape 1, 2 the ratio.
    int Shape2Form = 2;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- The estimates of a known shape as plain functions of their rows

// The rows of a point estimate or an interval of the median (or the ratio of two), read once.
struct Estimate {
    bool interval = false, oneSided = false;
    double level = 0;        // the significance level (point) or the confidence level (interval)
    double error = 0;        // point: the relative error
    double width = 0;        // interval: the relative width
    double probability = 0;  // interval: the probability of one narrower than the width
    double se = 0;           // the standard error of the log of the estimate
};
// The rows and choices of the open analysis (an estimate with the shape known).
Estimate ReadEstimate();
// The criterion minus its target: the probability that the estimate lies within 1 +- error times
// the truth (one-sided: below 1 + error) minus 1 - level, or the probability that the interval
// exp(+- z se) is narrower than its relative width minus its target.
double Residual(const Estimate& e);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The criterion minus its target (estimates), or the test's power residual.
double Evaluate();
// The simulated interval: true log-scale location 0, the shapes of the samples, the relative
// target width.
void SimParams(double& location, double& scale1, double& scale2, double& target);

void Register();

}  // namespace PARLNORM
