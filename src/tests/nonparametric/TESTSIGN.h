#pragma once

// The sign test of one sample (test 52): the number of positive observations among n is binomial
// with p = P(X > 0), H0 p = 0.5. Exact binomial power with "&Exact Calculation" (the sample size
// then the smallest whole n reaching the power), otherwise the normal approximation with an
// optional continuity correction of 0.5 in counts. The effect is typed or derived from a chosen
// symmetric distribution. A simulated study draws binomial counts and is judged with the sign
// test's own boxes.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTSIGN {

// What the module keeps between roles, one value reset through the registry.
struct State {
    int ContCorr = 0;   // check box 1 "&Continuity Correction"
    int ExactCalc = 0;  // check box 7 "&Exact Calculation"
    int TableRow = 0;   // the row last passed to ParFromTable
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();

// The rows and choices, read once: P(X > 0), the number of observations, the continuity
// correction and the exact binomial power.
struct Inputs {
    double p = 0, n = 0;
    bool continuityCorrection = false, exact = false;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// The normal design of the number of positive signs: shift (p - 1/2) n, standard deviations
// sqrt(n / 4) under H0 and sqrt(n p (1 - p)) under H1, a continuity shift of 1/2 when asked.
POWEREQ::NormalStatistic Design(const Inputs& in);
// The sample size solved with "&Exact Calculation": the whole sizes of TESTBIN::ExactSizeRange.
bool ExactCountRange(double& lo, double& hi, double& offset, double& scale);
bool ParFromTable(int& row);
double TableValue();

// H0 proportion 0.5 and H1 proportion row 2.
void SimParams(double& p0, double& p1);
// The p-value of s positive observations among n1: exact binomial with "&Exact Calculation", else
// normal with the continuity term of its box (never the arc sine).
void SimTest(int& n1, int& n2, double& s1, double& s2, double& a, double& b, double& c, double& d,
             double& p);

void Register();

}  // namespace TESTSIGN
