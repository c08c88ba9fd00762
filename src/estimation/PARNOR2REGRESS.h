#pragma once

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"
#include "estimation/EstimationFrame.h"

// Bivariate normal distribution, item "regression coefficient": the slope b = rho sy / sx of the
// regression of Y on X for n pairs. Its standard error (sy / sx) sqrt(1 - r^2) / sqrt(n - 1) with
// n - 2 degrees of freedom carries the t test (r implied by the H1 slope), the point estimate and
// the t interval (r entered). The second standard deviation may be entered as a value, a
// difference, or only as the ratio R = sy / sx (then sx is 1 and its row goes).
//
// Rows (S2 217 or 218 by SelSdForm 0, 1; with SelSdForm 2 the pair 216, S2 becomes 219 R):
//   Test, one or two tails: 0, 1, 203 b0, 204/205/206 b1 by SelSlopeForm, 216, S2, 85
//   Test, two one-sided tests: 0, 1, 6, 7 the limits, 204 b1, 216, S2, 85
//   Point Estimate: 143, 18 or 19, 216, S2, 220 rho, 85
//   Conf. Interval: 22, 101, 100, 216, S2, 220 rho, 85
namespace PARNOR2REGRESS {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of the H1 slope (group 27) and of sy (group 29): 0 value, 1 difference, 2 ratio.
    int SelSlopeForm = 0;
    int SelSdForm = 2;
};
inline constexpr SELLIST::ModuleState<State> state{};

void SetupTest();
void SetupEstimate();
void SetParListTest();
void SetParListPoint();
void SetParListCI();
bool CheckInputTest();
bool CheckInputPoint();
bool CheckInputCI();
void SetBoundsTest(double& lo, double& hi);
void SetBoundsPoint(double& lo, double& hi);
void SetBoundsCI(double& lo, double& hi);
// The rows of the test, read once: the slope's effect (or the true slope with the equivalence
// limits), its standard error (sy / sx) sqrt(1 - r^2) / sqrt(n - 1) at r = b1 sx / sy and n - 2
// degrees of freedom (its power is EstimationFrame::TPowerResidual).
EstimationFrame::EffectPlan ReadTestPlan();
// The rows of the point estimate or the interval, read once (its criterion is
// EstimationFrame::TResidual).
EstimationFrame::TEstimate ReadEstimate();
double EvaluateTest();
double EvaluatePoint();
double EvaluateCI();

// The standard-deviation row `row` (sx, or R) keeps the correlation implied by slope b below 1;
// false after the range message.
bool CheckSdForSlope(int row, double b);
// Narrows the interval of an open standard-deviation row (row or row + 1) so that |b| sx < sy.
void SearchBoundsSdForSlope(double& lo, double& hi, int row, double b, int form);

void SimParamsTest(double& h0, double& h1, double& lo, double& hi, double& sx, double& sy);
void SimParamsEstimate(double& slope, double& sx, double& sy, double& w);
// The p-value of the t test of the least-squares slope of the pairs against h0 (or the limits lo
// and hi) by the plan's sidedness; 2 pairs or fewer, or no spread of x, give 1.
double StudyPValue(const POWEREQ::Plan& plan, const EstimationFrame::PairSums& s, double h0,
                   double lo, double hi);
// The role: StudyPValue of the analysis.
void SimTest(int& n, double& sx, double& sy, double& sxx, double& syy, double& sxy, double& h0,
             double& lo, double& hi, double& p);
// The t interval of the slope of one simulated sample at the given level against the true slope;
// 2 pairs or fewer, or no spread of x: width 99999, covered 0.
EstimationFrame::StudyInterval IntervalOfStudy(const EstimationFrame::PairSums& s, double slope,
                                               double level);
// The role: IntervalOfStudy of the sums.
void SimEstimate(int& n, double& sx, double& sy, double& sxx, double& syy, double& sxy,
                 double& slope, double& level, int& covered, double& width);

void Register();

}  // namespace PARNOR2REGRESS
