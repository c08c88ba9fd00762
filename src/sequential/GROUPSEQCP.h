#pragma once

// Conditional and predictive power at an interim analysis (tests 400 to 405): how likely the final
// analysis is to reject H0, given the standardised statistic Z_t at information fraction t, for
// normal means, proportions and the log-rank test. With the B-value B = Z_t sqrt(t) and a drift
// theta (the expected final statistic), the final B(1) is normal with mean B + (1 - t) theta and
// variance 1 - t; the conditional power takes the drift of the design (Design), of the data seen
// so far (Trend, theta = B / t) or of H0 (Null); the predictive power averages over the drift the
// interim data suggest, which widens the standard deviation to sqrt((1 - t) / t).

#include "dispatch/ModuleState.h"

namespace GROUPSEQCP {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // 0 normal means (400, 401), 1 proportions (402, 403), 2 log-rank (404, 405).
    int DataKind = 0;
    // Predictive power (401, 403, 405) instead of conditional power.
    int Predictive = 0;
    // Drift assumed for the rest of the trial: 0 Design, 1 Trend, 2 Null (option group 56).
    int SlopeProjection = 0;
    // Form of the H1 value: 0 the value, 1 a difference to the reference, 2 a ratio to it.
    int RelMode = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Role procedures

void Setup();
void SetParList();
// The second sample size in its form within the range of the first's parameter; the H1 proportion
// and the observed second proportion within (0, 1).
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved conditional or predictive power minus row 1; 99999 when the drift points away from the
// tested side of a one-sided test, and for two one-sided tests.
double Evaluate();

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace GROUPSEQCP
