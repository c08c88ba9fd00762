#pragma once

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

// Test of the location (threshold) m of an exponential distribution of known scale s, from one
// sample of n: the statistic is the sample minimum X(1), with P(X(1) > m + t) = exp(-n t / s), so
// every power and p-value is a closed form in exponentials (arguments capped at 75). One-sided,
// two-sided, or two one-sided tests for equivalence. The Test procedure of the exponential
// problem's location item; its check of the equivalence limits also serves the bivariate normal
// ratio of standard deviations.
//
// Rows (0 significance level, 1 power): one or two tails: 2 H0 location, 3 H1 location (value,
// difference or ratio to H0 by LocationForm), 4 scale, 5 sample size; two one-sided tests: 2 left
// limit, 3 right limit, 4 H1 location, 5 scale, 6 sample size.
namespace TESTEXPLOC {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of the H1 location (option group 14): 0 value, 1 difference to H0, 2 ratio to H0.
    int LocationForm = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- The test as plain functions of its inputs

// The rows of a power calculation, read once: the level, the power and the sidedness (one-sided
// with rejectLeft: H1 below H0; two-sided; or two one-sided tests, tails 3); one or two tails
// compare the H0 location h0 with the H1 location h1, two one-sided tests the limits lower and
// upper with h1.
struct Inputs {
    POWEREQ::Plan plan{};
    double h0 = 0, h1 = 0, lower = 0, upper = 0, scale = 0, n = 0;
};
// The rows and choices of the open analysis.
Inputs ReadInputs();
// The power of the test of the minimum of n observations (not clamped as a whole for two one-sided
// tests: an empty rejection region gives 0 or less); 0 for an unknown sidedness, which Evaluate
// answers with 0.
double Power(const Inputs& in);
// The minimum of n observations of location and scale from one uniform u in [0, 1):
// location + (scale / n) (-ln(1 - u)).
double MinimumDraw(double location, double scale, int n, double u);
// The p-value of the minimum of n observations against the H0 location h0 (one or two tails) or
// the limits lower and upper (two one-sided tests), by the plan's sidedness; 1 for an unknown one.
double PValue(const POWEREQ::Plan& plan, double minimum, double n, double h0, double scale,
              double lower, double upper);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();

// The simulation inputs: H0 and H1 location, the scale under H0 and H1, the equivalence limits;
// centred (H0 at 0, or the limits symmetric about 0) and the effect capped at 10 scales.
void SimParams(double& h0, double& h1, double& scaleH0, double& scaleH1, double& lo, double& hi);
// Lowers the running minimum min1 by the minimum of n1 new observations of the location and scale,
// drawn at once as location + (scale / n1) times a standard exponential (nothing for n1 <= 0).
void SimDraw(int& n1, int& n2, double& location, double& scale, double& scale2, double& min1,
             double& min2);
// The p-value of the minimum min1 of n1 observations against the H0 location (or the limits);
// an empty sample gives 1.
void SimTest(int& n1, int& n2, double& min1, double& min2, double& h0, double& scale, double& lo,
             double& hi, double& p);

void Register();

}  // namespace TESTEXPLOC
