#pragma once

// Simulated studies of the z tests (standard deviations known): the simulation inputs from the
// parameter rows, the draw of one analysis's new observations and the p-value of everything drawn
// so far. The t tests and the lognormal variants take their inputs from here too.

#include "engine/POWEREQ.h"

namespace TESTNOR {

// The six simulation inputs of the normal family: the null and alternative values of the effect,
// the equivalence limits and the two standard deviations, on the log scale for lognormal data.
// The effect is centred (H0 0, or the left limit for equivalence) and at most 10 standard
// deviations. One standard deviation for both samples gives sd2 = sd1. A lognormal one-sample H1
// median that is not positive is refused with the input check's message and AbortFlag.
void SimParams(double& h0, double& h1, double& lo, double& hi, double& sd1, double& sd2);

// Adds the sums of the d1 and d2 new observations to sum1 and sum2, each drawn at once as
// n mean + sd sqrt(n) Z. One sample: mean and sd1, sum2 = 0. Two samples: sample 1 around 0 with
// sd1, sample 2 around mean with sd2 (mean is the shift of sample 2).
void SimDraw(int& d1, int& d2, double& mean, double& sd1, double& sd2, double& sum1, double& sum2);
// The draw itself, of `samples` samples (1 or 2; any other draws nothing).
void DrawNormalSums(int samples, int d1, int d2, double mean, double sd1, double sd2, double& sum1,
                    double& sum2);

// p of the z statistic of the cumulative sums at sizes n1, n2 (ZPValue); an empty sample gives 1.
void SimTest(int& n1, int& n2, double& sum1, double& sum2, double& h0, double& lo, double& hi,
             double& sd1, double& sd2, double& p);
// The decision itself, of `samples` samples by the plan's sidedness.
double NormalPValue(const POWEREQ::Plan& plan, int samples, int n1, int n2, double sum1,
                    double sum2, double h0, double lo, double hi, double sd1, double sd2);

// The two normal curves of the Distribution Graph of a test, from the simulation inputs (so an H1
// far out is drawn centred and at most 10 standard deviations away): (h0, sd1) and (h1, sd2) in
// DistrGraphPar1 and DistrGraphPar2, entries 1 and 2 (one sample: sd1 for both). The tests of
// standard deviations (ParVariant 2, 3) draw (0, H0 value) and (0, H1 value) from their own
// simulation inputs, and have no graph while those are not built. False, nothing written, for a
// point estimate or an interval.
bool DistrParams();

// Registers the simulation procedures with the registry.
void RegisterSimulation();

}  // namespace TESTNOR
