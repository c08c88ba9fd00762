#pragma once

#include "dispatch/ModuleState.h"

// Hypergeometric distribution parameters (Distribution Parameters > Hypergeometric Distribution,
// and the population proportion of Finite Population): the proportion P of a population of size N
// sampled without replacement, or the difference P2 - P1 of two populations. The binomial
// problem's procedures with the finite-population factor (N - n) / (N - 1) on the variance of each
// sample proportion: the Test is the hypergeometric test; the point estimate and the one-sample
// interval use the normal approximation with an optional continuity correction (the interval's
// width condition is the binomial one, its probability carries the factor); the interval of two
// samples exists only as a simulation in a Monte Carlo window.
//
// Rows of the estimates (E the absolute error 18, or 19 one-sided; P2 104-106 by the form of the
// second proportion; N2 37, 38 or 5 by SampleSize2Form; POP2 197-199 by PopSize2Form):
//   point estimate: 143, E, 102, 85, 31 | 143, E, 103, P2, 4, N2, 196, POP2
//   interval:       22, 101, 100, 102, 85, 31 | 22, 101, 100, 103, P2, 4, N2, 196, POP2 (simulated)
namespace PARHYPER {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Forms of the second proportion (option group 12) and population size (25): 0 the value, 1 the
    // difference to the first, 2 the ratio.
    int Prop2Form = 0;
    int PopSize2Form = 0;
    // The box "&Continuity Correction" of the estimates (1 ticked).
    int ContCorr = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The criterion minus its target (estimates), or the hypergeometric test's power residual.
double Evaluate();

// The simulated interval: the whole population sizes (at most 32767, else refused with the range
// message and AbortFlag), the true proportions and the target width.
void SimParams(int& N1, int& N2, double& p1, double& p2, double& width);
// The interval of one simulated study at an analysis, as the binomial one with the factor
// (N - n) / (N - 1) of each sample inside the variance.
void SimEstimate(int& N1, int& N2, int& n1, int& n2, double& x1, double& x2, double& p1, double& p2,
                 double& level, int& covered, double& width);

void Register();

}  // namespace PARHYPER
