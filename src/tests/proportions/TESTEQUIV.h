#pragma once

// Equivalence and non-inferiority by confidence intervals: the probability that the two-sided
// interval of a difference (or ratio) lies within the equivalence limits, or that the interval
// lies above the non-inferiority limit. An interval at level 1 - 2 alpha lies within the limits
// exactly when both one-sided tests at level alpha reject, and a one-sided interval at level
// 1 - alpha lies above the limit exactly when the one-sided test rejects; so every role is the
// role of the sub-problem's test, run at the significance level the typed confidence level
// implies, and the probability of an interval within the limits takes the power's place.
//
// Sub-problems (TestNo - 74 for 74 to 84, otherwise the test number): equivalence 0 difference of
// means (t test), 1 ratio of medians (t test on the log scale), 2 difference of proportions
// (binomial test), 3 survival, 5 crossover, 121 paired proportions; non-inferiority 7, 8, 9, 10,
// 122 the same models. Row 0 holds the confidence level (id 321 equivalence, 22 non-inferiority),
// row 1 the target probability (id 318); a non-inferiority analysis has its limit in row 2.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTEQUIV {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Set by Setup from the test number.
    int SubProblem = 0;
    // 1 for equivalence; for non-inferiority the state of "T&wo-sided Conf. Interval".
    int ChkTwoSided = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// Writes the id of row 0 (the confidence level) and returns the divisor term of the level
// conversion: significance level = (1 - confidence level) / (FirstParameter() + 1).
int FirstParameter();

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The plan of the model's tests: the plan of the analysis with its level (a confidence level)
// turned into the significance level (1 - level) / (twoSided + 1).
POWEREQ::Plan TestPlan(POWEREQ::Plan plan, int twoSided);
// The sub-problem's power residual at the significance level of the confidence level in row 0:
// the probability of an interval within the limits - row 1. The model's rows are read as its own
// Evaluate reads them, and its power residual is handed the plan of TestPlan.
double Evaluate();

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTEQUIV
