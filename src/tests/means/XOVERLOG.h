#pragma once

#include "dispatch/ModuleState.h"

// The general crossover trial on the multiplicative scale (test 72): the design, grids, checks and
// power of XOVER on the natural logarithms of the treatment medians. The F test's Delta comes from
// log medians; a combination is the product of the medians raised to their coefficients
// ("H1: &Median^c1*....*Median^ck"), the limits are ratios and the residual SD is on the log scale.

namespace XOVERLOG {

// What the module keeps between roles, one value reset through the registry: copies of the check
// boxes as the list built last stored them.
struct State {
    int ChkCarryover = 0;
    int ChkLinComb = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void SetParList();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
double TableValue();

void Register();

}  // namespace XOVERLOG
