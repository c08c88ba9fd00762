#pragma once

// Pearson's correlation test (test 61): one correlation against a null value, its equivalence by
// two one-sided tests, or two independent correlations equal under H0. Every formula works on
// Fisher's z of the correlations with the normal approximation, z(r) having standard error
// 1 / sqrt(n - 3). The bivariate normal problem of the Distribution Parameters menu calls Setup,
// SetParList, CheckInput, SetBounds, Evaluate and FisherZ directly, with one sample, after the
// same steps the dispatcher takes.
//
// Rows (0 significance level, 1 power):
//   one sample, one- or two-sided: 2 H0 correlation, 3 H1 correlation (value, difference to H0
//   or ratio to H0), 4 sample size;
//   one sample, equivalence: 2 left limit, 3 right limit, 4 H1 correlation, 5 sample size;
//   two samples: 2 correlation 1, 3 correlation 2 (value, difference or ratio to correlation 1),
//   4 sample size 1, 5 sample size 2 (in SampleSize2Form).
//
// The one-sample layout, its checks and search intervals serve Spearman's test too (with that
// test's own value form).

#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTCORREL {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Value form of the H1 correlation (of correlation 2): 0 value, 1 difference, 2 ratio. Written
    // by SetParList.
    int H1Form = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Role procedures

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1: the normal power of Design(ReadInputs()).
double Evaluate();

// The rows of the analysis, read once: the correlations, the limits and the sizes.
struct Inputs {
    bool twoSamples = false, equivalence = false;
    double rho0 = 0;             // H0 correlation; correlation 1 of two samples
    double rho1 = 0;             // H1 correlation; correlation 2 of two samples
    double left = 0, right = 0;  // equivalence limits
    double n1 = 0, n2 = 0;       // sample sizes (n2 of two samples only)
    POWEREQ::Plan plan{};        // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// The design on Fisher's z scale: the H1 effect z(rho1) - z(rho0), or for equivalence the
// distances z(rho1) - z(left) and z(right) - z(rho1), and the standard error 1 / sqrt(n - 3)
// (two samples: sqrt(1 / (n1 - 3) + 1 / (n2 - 3))), each size lifted above 3 first.
struct ZDesign {
    double d = 0, dL = 0, dU = 0, se = 0;
};
ZDesign Design(const Inputs& in);

// 0.5 ln((1 + r) / (1 - r)); -99999 for r exactly -1 and 99999 for r exactly 1.
double FisherZ(double r);

// ---- The one-sample layout (shared with Spearman's test)

// Rows 2 on of one sample: the H0 and H1 correlation in `h1Form` and the size, or for equivalence
// the two limits, the H1 correlation and the size. Writes ParId and LastParPos.
void ListOneSampleRows(int h1Form);
// The left limit not above the right one (equivalence), or the H1 correlation in its form within
// the range of the H0 correlation.
bool CheckOneSample(int h1Form);
// The H1 correlation on the alternative's side of H0 and within [-0.99999, 0.99999]; sizes from 4
// (equivalence: from 3.00001, the H1 correlation on the chosen side of the limits' middle).
void OneSampleBounds(double& lo, double& hi, int h1Form);

// ---- Simulation: bivariate normal studies, their running sums and the z test of r

// The simulation inputs of the analysis: the correlations drawn under H0 and under H1 per sample
// and the equivalence limits (only those of the analysis's variant are written). Under H0 both
// samples share correlation 1; the equivalence study under H0 lies at the left limit.
void SimParams(double& h0Corr1, double& h0Corr2, double& h1Corr1, double& h1Corr2,
               double& leftLimit, double& rightLimit);
// Adds the pairs a stage draws (n1Inc for sample 1 at corr1, n2Inc for sample 2 at corr2 with two
// samples) to the running sums of x, y, x^2, y^2 and xy of each sample.
void SimDraw(int& n1Inc, int& n2Inc, double& corr1, double& corr2, double& sx1, double& sy1,
             double& sxx1, double& syy1, double& sxy1, double& sx2, double& sy2, double& sxx2,
             double& syy2, double& sxy2);
// p-value of the z test of the correlations of the sums, n1 and n2 pairs. A sample of 3 pairs or
// fewer (no standard error) or without spread gives p = 1.
void SimTest(int& n1, int& n2, double& sx1, double& sy1, double& sxx1, double& syy1, double& sxy1,
             double& sx2, double& sy2, double& sxx2, double& syy2, double& sxy2, double& h0Corr1,
             double& h0Corr2, double& leftLimit, double& rightLimit, double& p);
// n standard bivariate normal pairs of correlation corr in elements 1..n of x and y, drawn into a
// per-thread cache that the thread's next draw overwrites.
struct Pairs {
    std::vector<double> x, y;
};
const Pairs& DrawPairs(int n, double corr);
// The z test of a simulated study with correlation r1 of plan.n1 pairs (and r2 of plan.n2 pairs
// with two samples) against plan.rho0, or within the limits plan.left and plan.right: the
// estimate on Fisher's z scale, its standard error and the limits on that scale. Not valid with 3
// pairs or fewer in a sample (no standard error) or a correlation that is NaN (no spread).
struct ZTest {
    bool valid = false;
    double estimate = 0, se = 0, low = 0, high = 0;
};
ZTest SimulatedZTest(const Inputs& plan, double r1, double r2);
// The p-value of that z test by the sidedness of in.plan; 1 when the test is not valid.
double StudyPValue(const Inputs& in, double r1, double r2);
// Adds elements 1..n of x and y (and their squares and products) to the sums.
void AddSums(int n, const std::vector<double>& x, const std::vector<double>& y, double& sx,
             double& sy, double& sxx, double& syy, double& sxy);
// The samples of the rank correlation tests: x and y hold a study's pairs from element 1 on, and
// their element 0, unused by the pairs, counts the pairs held (the reset of a study to two zero
// elements makes it 0, so a first analysis of a single pair is counted too). Appends nInc
// bivariate normal pairs of correlation corr (nothing for nInc <= 0) and returns the count.
int AppendPairs(int nInc, double corr, std::vector<double>& x, std::vector<double>& y);
// (n sxy - sx sy) / sqrt((n sxx - sx^2)(n syy - sy^2)); NaN without spread.
double SampleCorrelation(int n, double sx, double sy, double sxx, double syy, double sxy);

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTCORREL
