#pragma once

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

// The binomial test of one proportion against an H0 value, or of two independent proportions whose
// difference is tested against an H0 difference: proportions or odds, one-sided, two-sided or two
// one-sided tests of equivalence. Power is exact for one sample with "&Exact Calculation" (at every
// size, the size then the smallest whole size that reaches the power), otherwise the normal
// approximation (pooled standard error under H0 when the H0 difference is 0, unpooled otherwise,
// optional continuity correction) or the arc sine of the square root. Reached as a test of its own
// by the Distribution Parameters binomial problem, by the confidence-interval analyses of two
// proportions, by the group-sequential test of proportions, and as the provider of binomial
// replicates for the chi-square, Fisher and sign tests.
//
// Also the proportion formulas the tests of proportions share: null proportions of a simulation,
// the standard error of a difference, the arc sine and the exact power of the one-sample test.
//
// Row layouts (0 significance level, 1 power; odds only for the binomial problem's odds variant):
//   one sample:              2 H0, 3 H1 in its form, 4 sample size
//   two samples, proportions: 2 H0 difference, 3 proportion 1, 4 proportion 2 in its form,
//                             5 sample size 1, 6 sample size 2 in SampleSize2Form
//   two samples, odds:       2 odds 1, 3 odds 2 in its form, 4 sample size 1, 5 sample size 2
//   equivalence, one sample: 2 left limit, 3 right limit, 4 H1, 5 sample size
//   equivalence, two samples: 2 left limit, 3 right limit (of proportion 2 - proportion 1),
//                             4 proportion 1, 5 proportion 2 in its form, 6 and 7 the sizes

namespace TESTBIN {

// ---- Choices of the list built last (SetParList writes them; SimParams refreshes them)

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of the H1 value (one sample) or of proportion / odds 2 (two samples): 0 value,
    // 1 difference, 2 ratio.
    int SelH1Form = 0;
    // States 0 / 1 of the boxes "&Continuity Correction", "Arc Si&ne Transformation" and
    // "&Exact Calculation" (the last read with one sample only).
    int ChkContCorr = 0;
    int ChkArcSine = 0;
    int ChkExact = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// The largest sample whose exact power the test computes (beyond every size a row takes); a
// larger one has none.
inline constexpr double kLargestExact = 1e6;

// ---- Shared proportion formulas

// The H0 pair of a two-sample simulation: the mean of (p1, p2) and the difference d0, moved into
// [1e-5, 0.99999] keeping the difference (for a negative d0 by the mirrored moves).
void NullProportions(double p1, double p2, double d0, double& lo, double& hi);
// Standard error of p2 - p1: pooled when d0 is exactly 0, unpooled otherwise.
double SEDiffProportions(double n1, double n2, double p1, double p2, double d0);
// arcsin x for |x| < 1; sqrt(x) pi / 2 from 1 on.
double ArcSin(double x);
// The search interval of proportion 1 when proportion 2 is p1 + d: p1 and 1 - d - p1 swap
// successes and failures and, with equal groups, have the same power, so a power solved back has
// a root on either side of (1 - d) / 2. [lo, hi] keeps to the side that holds the row's value.
void KeepSideOfSwap(double& lo, double& hi, double value, double d);
// The largest count c whose lower tail P(X <= c) under Binomial(round(n), p0) does not exceed a
// (-1 when P(X = 0) does; round(n) when none exceeds a).
int LowerCriticalCount(double n, double p0, double a);
// The smallest count c whose upper tail P(X >= c) does not exceed a (round(n) + 1 when P(X = n)
// does); 0 when no upper tail exceeds a.
int UpperCriticalCount(double n, double p0, double a);
// Exact power of the one-sample test of round(n) units minus the plan's power, at its level and
// sidedness (0 without a sidedness): pA the H0 proportion (equivalence: the left limit), pB the
// right limit (equivalence only), p1 the H1 proportion. The masses are summed over the span where
// they are not 0, so a size of a hundred thousand costs some ten thousand terms. No solution for a
// size outside 0 .. kLargestExact.
double ExactPowerResidual(const POWEREQ::Plan& plan, double n, double pA, double pB, double p1);
// The whole sizes an exact search of the smallest size reaching the plan's power tries, within
// [lo, hi] on entry: from one below the first size at which bounds of the exact power (the
// randomised most powerful tests' powers, DIMROOT::FirstCountWithinBounds) reach the target, up to
// hi (at most kLargestExact). False, nothing written, where they reach it at no size up to hi, so
// no size can.
bool ExactSizeRange(const POWEREQ::Plan& plan, double pA, double pB, double p1, double& lo,
                    double& hi);

// ---- The power of an analysis, as a plain function of its values

// The rows and choices of an analysis, read once: sizes, proportions (odds converted) and the
// null value or equivalence limits, with the boxes that choose the method.
struct Inputs {
    POWEREQ::Plan plan{};  // level, power and sidedness (tails 3: equivalence)
    bool oneSample = true;
    bool contCorr = false, arcSine = false, exact = false;  // exact: one sample only
    double n1 = 0, n2 = 0;
    double p1 = 0, p2 = 0;        // H1: one sample p1 only
    double h0 = 0;                // one sample: H0 proportion; two samples: H0 difference
    double lower = 0, upper = 0;  // equivalence limits (one sample: proportions)
};
Inputs ReadInputs();
// Achieved power - the plan's power: exact for one sample with `exact`, the arc sine of the square
// root with `arcSine`, otherwise the normal approximation (pooled standard error
// when the H0 difference is 0, unpooled otherwise; an optional continuity shift).
double PowerResidual(const Inputs& in);
// The arc-sine form (no continuity term); the limits of two samples stay on the proportion scale.
double ArcSinePowerResidual(const Inputs& in);

// ---- Role procedures

void Setup();
void SetParList();
// Greys out two one-sided tests while two samples are judged by the arc sine (and for estimates).
void UpdateOptions();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Power residual: achieved power - row 1.
double Evaluate();
// The arc-sine form of Evaluate (no continuity term).
double EvaluateArcSine();
// True when the open row is the sample size of a one-sample analysis computed exactly: the whole
// sample sizes of ExactSizeRange, up to the row's largest.
bool ExactCountRange(double& lo, double& hi, double& offset, double& scale);

// ---- Simulation

// The choices a simulated study is judged by; the sign test passes its own.
struct SimChoices {
    int samples = 1;
    int contCorr = 0;
    int arcSine = 0;
    int exact = 0;
};
// The choices of the analysis simulated (SimParams copies them).
SimChoices AnalysisSimChoices();

// The proportions a simulation draws from: H1 as entered; H0 with the H1 pair's mean and the H0
// difference (equivalence: the left limit), one sample at the H0 value (the left limit).
struct Hypotheses {
    double p1H0 = 0, p2H0 = 0, p1H1 = 0, p2H1 = 0, lower = 0, upper = 0;
};
Hypotheses HypothesisProportions(const Inputs& in);
// H0 and H1 proportions of sample 1 and 2 and the equivalence limits, from the rows.
void SimParams(double& p1H0, double& p2H0, double& p1H1, double& p2H1, double& lower,
               double& upper);
// Successes among n new observations of success probability p: one uniform each, a success when
// it is below p.
double Successes(int n, double p);
// Adds the successes of n1 new observations with success probability pA to s1 and, with two
// samples, of n2 with pB to s2 (one uniform per observation; a success when it is below the
// probability).
void DrawSuccesses(int samples, int n1, int n2, double pA, double pB, double& s1, double& s2);
// DrawSuccesses with the samples of the analysis.
void SimDraw(int& n1, int& n2, double& pA, double& pB, double& s1, double& s2);
// p-value of a simulated study with the cumulative sizes n1, n2 and successes s1, s2; a, b the H0
// proportions, c, d the equivalence limits. Judged by the choices of the analysis simulated.
void SimTest(int& n1, int& n2, double& s1, double& s2, double& a, double& b, double& c, double& d,
             double& p);
// The same by the choices given, at the plan's level and sidedness.
double SimPValue(const POWEREQ::Plan& plan, const SimChoices& choices, int n1, int n2, double s1,
                 double s2, double a, double b, double c, double d);

// Binomial masses of H0 and H1 for the Distribution Graph (sizes up to 30).
bool DistrParams();

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTBIN
