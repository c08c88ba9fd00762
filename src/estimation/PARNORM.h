#pragma once

#include "dispatch/ModuleState.h"
#include "estimation/EstimationFrame.h"

// Normal distribution parameters (Distribution Parameters > Normal Distribution): a test of the
// mean or standard deviation, the sample size for the precision of a point estimate, or for the
// width of a confidence interval, of the mean with known (ParVariant 0) or unknown (1) standard
// deviation and of the variance with known (2) or unknown (3) mean, for one sample or the
// difference of two means and the ratio of two variances. The group-sequential design of normal
// means (test 124) runs through these roles too: whatever estimation options were chosen before,
// it lists the z test's rows and takes the z test's power, which hands over to the
// group-sequential engine.
//
// Rows of the estimates (ids of the catalogue; E the absolute error 18, or 19 one-sided; R the
// relative error 23, or 24 one-sided; SD2 217, 218 or 219 by the form of the second standard
// deviation; N2 37, 38 or 5 by SampleSize2Form; X the degrees of freedom 36 or the number of
// ANOVA groups 17, when their box is ticked):
//   point estimate: 143, E, 2, 85 | 143, E, 216, SD2, 4, N2 | 143, E, 2, 85, X |
//                   143, E, 2, 4, N2, X | 143, R, 85 | 143, R, 4, N2
//   interval:       22, 100, 2, 85 | 22, 100, 216, SD2, 4, N2 | 22, 101, 100, 2, 85, X |
//                   22, 101, 100, 2, 4, N2, X | 22, 101, 145, 85 | 22, 101, 145, 4, N2
namespace PARNORM {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of the second standard deviation: 0 the value, 1 SD2 - SD1, 2 SD2 / SD1.
    int SelSecondForm = 2;
    // The boxes "Degrees Of Freedom" and "No Of Groups In ANOVA" (1 ticked).
    int ChkDf = 0;
    int ChkAnovaGroups = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- The estimates as plain functions of their rows

// The rows of a point estimate or an interval, read once (ParVariant as `variant`).
struct Estimate {
    int variant = 0;
    bool interval = false, twoSamples = false, oneSided = false;
    double level = 0;        // the significance level (point) or the confidence level (interval)
    double error = 0;        // point: the error, relative for variances
    double width = 0;        // interval: the width, relative for variances
    double probability = 0;  // interval (not of a mean of known spread): of one narrower than width
    double se = 0, df = 0;  // means: the standard error and its degrees of freedom (spread unknown)
    double d1 = 0, d2 = 0;  // variances: the degrees of freedom of the estimates
};
// The rows and choices of the open analysis (an estimate, not the Test).
Estimate ReadEstimate();
// The criterion minus its target: the error a normal (t) quantile times the standard error
// reaches, the relative error's residual, the width of a known-spread interval, or the probability
// of an interval narrower than its width.
double Residual(const Estimate& e);

void SetupChecks();
void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The criterion minus its target (estimates), or the test's power residual.
double Evaluate();

// The point estimate of a variance (or of an exponential scale) within a relative error e: the
// probability that the estimate, df S / truth chi-square with d1 degrees of freedom (two samples:
// the ratio, F with d2 and d1), lies within 1 +- e times the truth (one-sided: below 1 + e), minus
// 1 - a.
double RelativeErrorResidual(double a, double e, double d1, double d2, bool twoSamples,
                             bool oneSided);

// The simulated confidence interval: the true location (0), the true standard deviations of the
// samples and the target width from the rows (variance problems: standard deviation 1 and the
// relative width).
void SimParams(double& location, double& scale1, double& scale2, double& target);
// The cumulative sizes, sums and sums of squares of the samples of one simulated study.
struct Study {
    int n1 = 0, n2 = 0;
    double sum1 = 0, sum2 = 0, sumsq1 = 0, sumsq2 = 0;
};
// Its interval at the confidence level: the width, and covered 1 when the true value (the
// location, or the variance scale1^2, or the ratio of variances 1) lies strictly inside. A sample
// too small for its statistic forms no interval: width 99999, covered 0. v as ParVariant.
using EstimationFrame::StudyInterval;
StudyInterval IntervalOfStudy(int v, bool twoSamples, const Study& study, double location,
                              double scale1, double scale2, double level);
// The role: IntervalOfStudy of the analysis's variant and sample count.
void SimEstimate(int& n1, int& n2, double& sum1, double& sum2, double& sumsq1, double& sumsq2,
                 double& location, double& scale1, double& scale2, double& level, int& covered,
                 double& width);

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace PARNORM
