#pragma once

// Tests of standard deviations: the chi-square test of one standard deviation against a null
// value and the F test of the ratio SD 2 / SD 1 of two, each one-sided, two-sided or as two
// one-sided tests (equivalence), with the population mean known (a sample of n has n degrees of
// freedom) or estimated (n - 1). The test procedure of the Normal problem of the Distribution
// Parameters menu when its quantity is a standard deviation (variant 2 mean known, 3 estimated);
// it has no menu item of its own.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTS2 {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The form of the H1 standard deviation of one sample (0 value, 1 difference to the H0 SD, 2
    // ratio to it) or of SD 2 of two samples (0 value, 1 ratio SD 2 / SD 1): the choice of the
    // first shown option group, taken by SetParList and SimParams.
    int SdForm = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Power: the rows read once, then a function of its arguments

// The test as the rows give it. One sample: the H0 and H1 standard deviations (or the equivalence
// limits and the H1 SD), df1 its degrees of freedom. Two samples: the null ratio SD 2 / SD 1 (or
// the limits of the ratio) and the H1 ratio, df1 and df2 the degrees of freedom of sample 1 and 2.
struct Inputs {
    bool twoSamples = false;
    bool equivalence = false;
    double null = 0;              // H0 SD or H0 ratio (one- and two-sided tests)
    double lower = 0, upper = 0;  // equivalence limits
    double h1 = 0;                // H1 SD or H1 ratio
    double df1 = 0, df2 = 0;
    POWEREQ::Plan plan{};
};
Inputs ReadInputs();
// Power of the chi-square test of one SD, or of the F test of (SD 2 / SD 1)^2 with sample 2 in
// the numerator, by the plan's level and sidedness, minus its required power.
double PowerResidual(const Inputs& in);

// ---- Role procedures

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// PowerResidual(ReadInputs()).
double Evaluate();

// ---- Simulation

// The simulated H0 and H1 values (standard deviations of one sample, ratios SD 2 / SD 1 of two)
// and the equivalence limits, as the power equation forms them; also the two curves of the
// normal family's distribution graph.
void SimParams(double& h0, double& h1, double& lower, double& upper);
// Adds the new observations of an analysis, all normal with mean 0: one sample of size1 with
// standard deviation b; two samples, sample 1 with standard deviation a and sample 2 with b.
void SimDraw(int& size1, int& size2, double& a, double& b, double& sum1, double& sum2,
             double& sumSq1, double& sumSq2);
// The p-value of the cumulative data: the chi-square test of the sum of squares over null^2, or
// the F test of the variance ratio (sample 2 over sample 1) over null^2, by the number of tails
// (two one-sided tests against the squared limits). Degrees of freedom by the mean known or
// estimated; a sample that leaves none gives 1.
void SimTest(int& size1, int& size2, double& null, double& lower, double& upper, double& sum1,
             double& sum2, double& sumSq1, double& sumSq2, double& p);
// The decision itself, by the plan's sidedness: one sample or two, the population mean known
// (meanKnown) or estimated.
double SpreadPValue(const POWEREQ::Plan& plan, bool twoSamples, bool meanKnown, int size1,
                    int size2, double null, double lower, double upper, double sum1, double sum2,
                    double sumSq1, double sumSq2);

void Register();

}  // namespace TESTS2
