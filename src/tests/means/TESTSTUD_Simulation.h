#pragma once

// Simulated studies of the t tests: the simulation inputs (the normal family's, with the degrees
// of freedom or number of groups of the extra row), the draw of one analysis's new observations
// into running sums and sums of squares, and the p-value of the t statistic of everything drawn so
// far. The draw is also the normal sampler of the standard-deviation tests and of several interval
// simulations.

#include "engine/POWEREQ.h"
#include "tests/means/TESTSTUD.h"

namespace TESTSTUD {

// The normal family's six inputs (TESTNOR::SimParams); without the Welch-Satterthwaite box the
// two samples share standard deviation 1; the extra row's value into the
// module state's DfValue.
void SimParams(double& h0, double& h1, double& lo, double& hi, double& sd1, double& sd2);

// Adds d1 and d2 new normal observations to the sums and sums of squares (one sample: mean and
// sd1, the second sums 0; two samples: sample 1 around 0 with sd1, sample 2 around mean with
// sd2). The observations of a sample are drawn as their sum and their sum of squares about their
// mean, from the exact joint law (sum = d mean + sd sqrt(d) Z, squares about the mean = sd^2 times
// a chi-square with d - 1 degrees of freedom), so a draw costs two deviates whatever its size.
void SimDraw(int& d1, int& d2, double& mean, double& sd1, double& sd2, double& sum1, double& sum2,
             double& squares1, double& squares2);
// The draw itself, of `samples` samples (1 or 2; any other draws nothing).
void DrawStudentSums(int samples, int d1, int d2, double mean, double sd1, double sd2, double& sum1,
                     double& sum2, double& squares1, double& squares2);

// StudentPValue of the sums, or where the critical values of the analysis decide the study
// (POWEREQ::RunCriticalT, kept in the module's State), a value on the same sides of its level and
// acceptance limit: the run counts only those sides.
void SimTest(int& n1, int& n2, double& sum1, double& sum2, double& squares1, double& squares2,
             double& null, double& lo, double& hi, double& p);
// p of the t statistic of the cumulative sums at sizes n1, n2, by the plan's sidedness: pooled, or
// Welch-Satterthwaite with its box, the degrees of freedom replaced by the entered ones or taken
// from the groups of an analysis of variance; an empty sample gives 1.
double StudentPValue(const POWEREQ::Plan& plan, const TDegrees& how, int n1, int n2, double sum1,
                     double sum2, double squares1, double squares2, double null, double lo,
                     double hi);

void RegisterSimulation();

}  // namespace TESTSTUD
