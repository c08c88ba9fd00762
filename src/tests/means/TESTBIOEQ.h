#pragma once

// Average bioequivalence (test 78; the confidence-interval analysis of test 79 calls the same
// procedures): a 2 x 2 crossover of test and reference formulation analysed by two one-sided t
// tests on the natural-log scale, the model of sequence, treatment and period. Bioequivalence is
// concluded when the ratio of the medians lies between the limits (defaults 0.80 and 1.25).
//
// Rows: 0 level, 1 power, 2 and 3 the ratio limits, then Median 1 and Median 2 or their ratio, the
// residual SD of the log values or the coefficient of variation, the size of sequence 1 and the
// size of sequence 2 in its form. Checks and search intervals are those of the 2 x 2 family.
//
// A simulated study: each subject's period difference on the log scale, normal with the SD of a
// difference (sigma sqrt 2) about +effect in sequence 1 and -effect in sequence 2; the estimate of
// the log ratio is half the difference of the sequence means, judged by the two one-sided t tests.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"
#include "engine/POWEREQ_CriticalT.h"
#include "tests/means/XOVER2WAY.h"

namespace TESTBIOEQ {

// What the module keeps between roles, one value reset through the registry: the choices of the
// list built last (SetParList and SimParams write them), the median form (0 Median 2 given, 1 the
// ratio given) and the spread form (0 residual SD on the log scale, 1 CV).
struct State {
    int SelMedianForm = 0;
    int SelSdForm = 0;
    // The critical values of the simulated test's analyses, made at the first study of a run.
    POWEREQ::RunCriticalT CriticalValues;
};
inline constexpr SELLIST::ModuleState<State> state{};

// The residual SD on the log scale of a coefficient of variation: sqrt(ln(CV^2 + 1)).
double LogSdOfCv(double cv);

// ---- Role procedures

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The rows of the list built last on the log scale, read once, in the sequence-treatment-period
// model; Evaluate is XOVER2WAY::PowerResidual(ReadInputs()).
XOVER2WAY::Inputs ReadInputs();
double Evaluate();

// ---- Simulation: plain functions of their arguments and the program's random source

// The H0 effect ln(lower limit), the H1 effect ln(ratio), the log limits and the SD of a period
// difference, from the rows.
void SimParams(double& h0, double& h1, double& lower, double& upper, double& sd);
// Adds n1 and n2 new subjects' period differences (means +effect and -effect, SDs sd1 and sd2) to
// the running sums and sums of squares of sequence 1 and 2.
void SimDraw(int& n1, int& n2, double& effect, double& sd1, double& sd2, double& sum1, double& sum2,
             double& squares1, double& squares2);
// CrossoverPValue of the sums, or where the critical values of the analysis decide the study, a
// value on the same sides of its level and acceptance limit: the run counts only those sides.
void SimTest(int& n1, int& n2, double& sum1, double& sum2, double& squares1, double& squares2,
             double& null, double& lower, double& upper, double& p);
// The t statistic of the cumulative sums of n1 and n2 subjects: the half difference of the two
// sequences' means, its standard error from the pooled SD of the period differences, n1 + n2 - 2
// degrees of freedom (0 while a sequence has no subject).
struct CrossoverT {
    double est = 0, se = 0;
    int df = 0;
};
CrossoverT CrossoverStatistic(int n1, int n2, double sum1, double sum2, double squares1,
                              double squares2);
// p of the two one-sided t tests (by the plan's sidedness) of that statistic; 1 (no rejection)
// while a sequence has no subject or there are no error degrees of freedom.
double CrossoverPValue(const POWEREQ::Plan& plan, int n1, int n2, double sum1, double sum2,
                       double squares1, double squares2, double null, double lower, double upper);

void Register();

}  // namespace TESTBIOEQ
