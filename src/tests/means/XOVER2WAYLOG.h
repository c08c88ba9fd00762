#pragma once

// The 2 x 2 crossover trial on the multiplicative scale (test 70): medians and their ratio,
// analysed on the natural-log scale with the residual standard deviation of the log values. The
// rows, checks, search intervals and power are those of XOVER2WAY with ratio-scale identifiers:
// the null ratio, the ratio limits (defaults 0.80 and 1.25), Median 1 and Median 2 or their ratio.

#include "dispatch/ModuleState.h"
#include "tests/means/XOVER2WAY.h"

namespace XOVER2WAYLOG {

// What the module keeps between roles, one value reset through the registry: its own copies of the
// choices of the list built last.
struct State {
    // 0 Median 2 given, 1 the ratio given.
    int SelMedianForm = 0;
    // The parameterization, as XOVER2WAY's.
    int SelParameterization = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The rows of the list built last on the log scale, read once; Evaluate is
// XOVER2WAY::PowerResidual(ReadInputs()).
XOVER2WAY::Inputs ReadInputs();
double Evaluate();

void Register();

}  // namespace XOVER2WAYLOG
