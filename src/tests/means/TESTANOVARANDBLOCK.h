#pragma once

// Randomised complete blocks of one factor (test 10): k treatments in r blocks, one observation per
// treatment and block, fixed effects; the F test of the treatments or the t test of one contrast of
// them. Its Setup is also that of the Latin squares (tests 6, 7, 8).

#include <string>

#include "dispatch/ModuleState.h"
#include "numerics/Matrix.h"
#include "tests/means/TESTANOV.h"

namespace TESTANOVARANDBLOCK {

// What the module keeps between roles: the choices of the list built last and the shape of the
// last grid.
struct State {
    int ContrastFlag = 0;
    int EffectSizeOpt = 0;
    int GridRows = 0;
    int GridCols = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// k treatments in r blocks as the rows give them: the effect d (the H1 contrast mean of two
// one-sided tests, between the limits L and U) and the standard deviation s.
struct BlockDesign : TESTANOV::EffectRows {
    double k = 0, r = 0;
};
// The only reader of the rows for the power.
BlockDesign ReadBlockDesign();
// The power residual: each treatment mean rests on r observations, with (r - 1)(k - 1) error
// degrees of freedom; the F test of the effect in the form effectSizeOpt, or the t test of a
// contrast (none for two one-sided F tests).
double PowerBlocks(const BlockDesign& x, int effectSizeOpt, int contrastFlag);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells);
double TableValue();

void Register();

}  // namespace TESTANOVARANDBLOCK
