#pragma once

#include "dispatch/ModuleState.h"

// Binomial distribution parameters (Distribution Parameters > Binomial Distribution): a proportion
// p of one sample, or the difference p2 - p1 of two independent samples, entered as proportions
// (ParVariant 0) or as odds (1, turned into proportions before any formula; errors and widths are
// always those of the proportion). The Test is the binomial test; the point estimate and the
// one-sample interval use the normal approximation with an optional continuity correction; the
// interval of two samples exists only as a simulation in a Monte Carlo window. The
// group-sequential design of proportions (test 126) runs through the Test's roles.
//
// Rows of the estimates (E the absolute error 18, or 19 one-sided; P2 104-106 or odds 235-237 by
// the form of the second proportion; N2 37, 38 or 5 by SampleSize2Form):
//   point estimate: 143, E, 102|233, 85 | 143, E, 103|234, P2, 4, N2
//   interval:       22, 101, 100, 102|233, 85 | 22, 101, 100, 103|234, P2, 4, N2 (simulated)
namespace PARBIN {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of the second proportion or odds (option group 12 or 35): 0 the value, 1 the difference
    // to the first, 2 the ratio.
    int Prop2Form = 0;
    // The box "&Continuity Correction" of the estimates (1 ticked).
    int ContCorr = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The criterion minus its target (estimates), or the binomial test's power residual.
double Evaluate();

// The simulated interval: the true proportions of the samples (p2 with two samples only) and the
// target width.
void SimParams(double& p1, double& p2, double& width);
// The interval of one simulated study at an analysis, from the cumulative sizes and success
// counts: its width, and covered 1 when the true value lies strictly inside. An empty sample, or
// two samples at the corners (no successes or only successes in each), forms no interval: width
// 99999, covered 0.
void SimEstimate(int& n1, int& n2, double& x1, double& x2, double& p1, double& p2, double& level,
                 int& covered, double& width);

// The point estimate's criterion z se - e - cc: z the normal quantile of alpha by the sidedness
// (tails 1 or 2; else z 0), e the error allowed, cc the continuity term.
double PointResidual(double alpha, double e, int tails, double se, double cc);

// The rows of a binomial (or hypergeometric) estimate, read once.
struct Estimate {
    bool interval = false, twoSamples = false;
    int tails = 2;
    double level = 0;                   // the significance level (point) or confidence level
    double error = 0;                   // point: the error allowed
    double width = 0, probability = 0;  // interval: the width and the probability of a narrower one
    // The true proportion and size of sample 1, the standard error and the continuity term.
    double p1 = 0, n1 = 0, se = 0, cc = 0;
    // The finite-population factor (N - n) / (N - 1) of one sample (1 drawn with replacement): the
    // interval is the binomial one of a sample of n / factor; a census (factor 0) is exact.
    double factor = 1;
};
// The rows and choices of the open analysis (an estimate, not the Test).
Estimate ReadEstimate();
// The criterion minus its target: the point residual, or the probability of an interval narrower
// than its width minus its target (two samples: 0, their interval is only simulated).
double Residual(const Estimate& e);

// The Wald interval's probability of being narrower than w (one sample): P(|P^ - 0.5| > r), with
// P^ normal about p with standard error se.
double NarrowerProbability(double p, double se, double n, double w, double z, double cc);

// Narrows [lo, hi] to the side of `pivot` that holds `value` (the pivot itself on the lower
// side). The error of one estimated proportion, and the width of its interval, are the same at p
// and 1 - p (pivot one half), and at odds o and 1/o (pivot 1): a solved value is not its mirror.
void ClipToSideOf(double pivot, double value, double& lo, double& hi);

// The interval of one simulated study of proportions (of one sample, or of two), the variance of
// each sample proportion times its factor f (1 drawn with replacement) and the continuity term by
// the box contCorr: as SimEstimate.
void JudgeProportions(bool twoSamples, int n1, int n2, double x1, double x2, double f1, double f2,
                      double p1, double p2, double level, int contCorr, int& covered,
                      double& width);

// The normal-approximation interval estimate +- (z se + cc) at the confidence level: its width, and
// covered 1 when the truth lies strictly inside.
void JudgeInterval(double estimate, double truth, double se, double cc, double level, int& covered,
                   double& width);

void Register();

}  // namespace PARBIN
