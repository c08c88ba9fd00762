#pragma once

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"
#include "estimation/EstimationFrame.h"

// Bivariate normal distribution, item "correlation coefficient": the Test is Pearson's
// correlation test (one sample), the Conf. Interval the probability that the Fisher-z interval is
// narrower than w. Also the pair generator and the z test of one simulated sample, which the
// ratio of standard deviations and the regression coefficient share.
//
// Rows of the interval: 22, 101, 100 w, 220 rho, 14 n.
namespace PARNOR2CORREL {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of the H1 correlation of a simulated test (the first option group shown).
    int SelCorrForm = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void SetupTest();
void SetParListTest();
bool CheckInputTest();
void SetBoundsTest(double& lo, double& hi);
double EvaluateTest();
void SetParListCI();
// The rows of the interval, read once.
struct IntervalPlan {
    double level = 0, probability = 0, width = 0, rho = 0, n = 0;
};
IntervalPlan ReadInterval();
// The probability that the Fisher-z interval of n pairs at the true correlation rho is narrower
// than its width, minus its target (a width of 2 or more taken as 1.99999, n as at least 3.00001).
double IntervalResidual(const IntervalPlan& i);
double EvaluateCI();

// tanh(z), through the capped exponential.
double InverseFisherZ(double z);
// The sample correlation of n pairs from their sums.
double SampleCorrelation(int n, double sx, double sy, double sxx, double syy, double sxy);

void SimParamsTest(double& h0, double& h1, double& lo, double& hi);
void SimParamsEstimate(double& rho, double& w);
// Adds n bivariate normal pairs (means m1, m2, standard deviations s1, s2, correlation rho) to the
// running sums of x, y, x^2, y^2 and xy.
void SimDraw(int& n, double& m1, double& m2, double& s1, double& s2, double& rho, double& sx,
             double& sy, double& sxx, double& syy, double& sxy);
// The p-value of the Fisher-z test of the sample correlation of the pairs against h0 (or the
// limits lo and hi) by the plan's sidedness; 3 pairs or fewer, or no spread, give 1.
double StudyPValue(const POWEREQ::Plan& plan, const EstimationFrame::PairSums& s, double h0,
                   double lo, double hi);
// The role: StudyPValue of the analysis.
void SimTest(int& n, double& sx, double& sy, double& sxx, double& syy, double& sxy, double& h0,
             double& lo, double& hi, double& p);
// The Fisher-z interval of one simulated sample at the given level against the true correlation
// rho; 3 pairs or fewer: width 99999, covered 0.
EstimationFrame::StudyInterval IntervalOfStudy(const EstimationFrame::PairSums& s, double rho,
                                               double level);
// The role: IntervalOfStudy of the sums.
void SimEstimate(int& n, double& sx, double& sy, double& sxx, double& syy, double& sxy, double& rho,
                 double& level, int& covered, double& width);

void Register();

}  // namespace PARNOR2CORREL
