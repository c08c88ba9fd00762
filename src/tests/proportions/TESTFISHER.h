#pragma once

// Fisher's exact test of two independent proportions (test 19): the conditional test of a 2 x 2
// table with fixed group sizes, proportions or odds, one- or two-sided. Power is exact for groups
// of at most 1000 each (every total of successes, the tables of the conditional rejection region
// weighted by their unconditional probabilities), by the arc sine above, which the statement and
// the output then name. The rows are those of
// the chi-square test (TESTCHI2's layout of two proportions); its Setup is the front end the
// chi-square test starts from. Simulated studies draw with TESTBIN.SimDraw and are judged by the
// exact p-value at every size.

#include <string>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"
#include "tests/proportions/TESTCHI2.h"

namespace TESTFISHER {

// ---- Choices of the list built last

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of proportion (odds) 2: 0 value, 1 difference, 2 ratio.
    int SelSecondForm = 0;
    // State 0 / 1 of the one check box, "&Odds".
    int ChkOdds = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// The exact power holds up to this many units in each group; above, the arc sine.
inline constexpr double kExactGroup = 1000;
// The largest group ExactPower takes.
inline constexpr int kLargestGroup = 100000;

// The probability that sample 2 holds x of the m successes of a table with group sizes
// round(n1), round(n2) and fixed margins (swap the sizes for sample 1).
double ConditionalTableProb(double n1, double n2, int x, int m);

// ---- Role procedures

// Two samples only, no equivalence, the box "&Odds", the form groups of proportion (odds) 2 and
// sample size 2.
// The exact power of the conditional test of a and b subjects with success probabilities p1 and p2
// at level alpha: one-sided (tails 1) in the left tail (few successes in sample 2) or the right
// (few in sample 1), two-sided (tails 2) at alpha / 2 each side; no solution for other tails.
double ExactPower(int a, int b, double p1, double p2, double alpha, int tails, bool leftTail);
// The same power, and a bound of it that does not fall as either size grows: of a tail on the
// side of the effect the power of the randomised conditional test at its level (the most powerful
// unbiased test), of a tail on the other side its level. Both no solution for tails other than 1
// and 2, a negative size or one above kLargestGroup, a proportion outside [0, 1] or a level not
// above 0.
struct ExactPowers {
    double power = 0, bound = 0;
};
ExactPowers ExactTestPowers(int a, int b, double p1, double p2, double alpha, int tails,
                            bool leftTail);

void Setup();
void SetParList();
void UpdateOptions();
// Shows the form group of odds 2 (odds) or of proportion 2 in the first frame, with its own
// remembered choice.
void ShowSecondValueGroup(bool odds);
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Power residual: achieved power - row 1.
double Evaluate();

// The rows of the test, read once.
struct Inputs {
    POWEREQ::Plan plan{};
    TESTCHI2::TwoProportions t{};
};
Inputs ReadInputs();
// Achieved power - the plan's power: exact when both groups hold at most kExactGroup, the arc
// sine above.
double PowerResidual(const Inputs& in);
// The sentence that says the power is the arc sine approximation, where a group holds more than
// kExactGroup; empty where the power is exact.
std::string PowerApproximation();
// True when the open row is a sample size of groups computed exactly: the whole counts up to
// kExactGroup, from the first whose power may reach the target.
bool ExactCountRange(double& lo, double& hi, double& offset, double& scale);

// ---- Simulation

// H0 proportions (both the mean of the H1 pair) and H1 proportions from the rows.
void SimParams(double& p1H0, double& p2H0, double& p1H1, double& p2H1);
// Fisher's exact p-value of the simulated table: two-sided, or one-sided in the direction of the
// exact power (left tail: few successes in sample 2; right tail: few in sample 1).
void SimTest(int& n1, int& n2, double& s1, double& s2, double& p);
// The same p-value at the plan's sidedness, of n1 and n2 subjects with s1 and s2 successes; 1 for
// an empty group. `abort` is raised when the table cannot be computed.
double SimPValue(const POWEREQ::Plan& plan, int n1, int n2, double s1, double s2, bool& abort);

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTFISHER
