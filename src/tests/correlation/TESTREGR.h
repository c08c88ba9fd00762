#pragma once

// The t test of the slope of a simple linear regression (test 54): one line against a null slope,
// the equivalence of one slope by two one-sided tests, or the difference of the slopes of two
// independent lines (also by two one-sided tests). The standard error of a slope comes from the
// residual standard deviation and the standard deviation of the covariate; the power from the
// noncentral t approximation of the power equations. A simulated study draws the covariate and
// the response of each line on their own scale and judges the least-squares slopes by their t
// statistic.
//
// Rows (0 significance level, 1 power):
//   one line: 2 H0 slope, 3 H1 slope (value, difference or ratio to H0), 4 residual SD,
//   5 covariate SD, 6 sample size; equivalence: 2 left limit, 3 right limit, 4 H1 slope,
//   5 residual SD, 6 covariate SD, 7 sample size;
//   two lines: 2 H0 difference slope 2 - slope 1 (equivalence: its two limits, one row more),
//   then slope 1 and slope 2 (in its form), or in the difference form one row with the H1
//   difference; the residual SD; covariate SD 1, covariate SD 2 (in its form); sample size 1,
//   sample size 2 (in SampleSize2Form).

#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTREGR {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Value forms (0 value, 1 difference, 2 ratio) of the H1 slope (slope 2) and of covariate SD 2.
    // Written by SetParList.
    int SlopeForm = 0;
    int SdForm = 0;
    // The residual SD and the covariate SDs of the lines, kept by SimParams for the draw.
    double Sigma = 1, SdX1 = 1, SdX2 = 1;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();

// The rows, read once: the H0 slope (difference) or the equivalence limits, the H1 slope of one
// line or the H1 difference slope 2 - slope 1 of two, the residual SD, the covariate SDs and the
// sizes (those of line 2 only with two lines).
struct Inputs {
    bool twoLines = false, equivalence = false;
    double h0 = 0, left = 0, right = 0, effect = 0, sigma = 1;
    double sdX1 = 1, sdX2 = 1, n1 = 0, n2 = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// The t design of the estimated slope (difference): the H1 shift from H0, or the distances of H1
// from the limits, with the standard error sigma / (sqrt(n) sd(X)) on n - 2 degrees of freedom,
// sigma sqrt(1 / (n1 sd1^2) + 1 / (n2 sd2^2)) on n1 + n2 - 4 for two lines.
struct TDesign {
    double delta = 0, se = 0, dL = 0, dU = 0, df = 0;
};
TDesign Design(const Inputs& in);

// ---- Simulation

// The slopes each study is tested against (h0Slope1, h0Slope2; the H1 slopes are kept but not
// used by the test), the slopes drawn under H0 and under H1 per line (drawSlope...), and the
// equivalence limits; only those of the analysis's variant are written. The residual SD and the
// covariate SDs of the lines are kept for the draw.
void SimParams(double& h0Slope1, double& h0Slope2, double& h1Slope1, double& h1Slope2,
               double& drawSlopeH0Line1, double& drawSlopeH0Line2, double& drawSlopeH1Line1,
               double& drawSlopeH1Line2, double& leftLimit, double& rightLimit);
// Adds the pairs a stage draws for each line (slope1 and slope2 the slopes of the hypothesis
// simulated) to the running sums of x, y, x^2, y^2 and xy of the line.
void SimDraw(int& n1Inc, int& n2Inc, double& slope1, double& slope2, double& sx1, double& sy1,
             double& sxx1, double& syy1, double& sxy1, double& sx2, double& sy2, double& sxx2,
             double& syy2, double& sxy2);
// p-value of the t test of the slope (of the difference of the slopes) against the null value
// h0Slope1 (h0Slope2 - h0Slope1), or against the limits. A line that leaves no residual degrees
// of freedom, or whose covariate values coincide, gives p = 1.
void SimTest(int& n1, int& n2, double& sx1, double& sy1, double& sxx1, double& syy1, double& sxy1,
             double& sx2, double& sy2, double& sxx2, double& syy2, double& sxy2, double& h0Slope1,
             double& h0Slope2, double& h1Slope1, double& h1Slope2, double& leftLimit,
             double& rightLimit, double& p);
// The pairs of one line: x ~ N(0, sdX^2), y = slope x + sigma e with e standard normal, n pairs
// added to the sums. Draws 4 uniforms per pair.
void DrawLine(int n, double slope, double sdX, double sigma, double& sx, double& sy, double& sxx,
              double& syy, double& sxy);
// The residual SD and covariate SDs SimParams keeps for the draw.
void SetDrawSpreads(double sigma, double sdX1, double sdX2);

void Register();

}  // namespace TESTREGR
