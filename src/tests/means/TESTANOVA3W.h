#pragma once

// Three-way analysis of variance with fixed effects in the additive model (test 4): a, b and c
// levels of the factors A, B and C, n observations per cell, main effects only. The F test is
// about one main effect; with "Analyse &Contrast" one contrast of the levels of that factor is
// tested by a t test instead. Its panel rules also serve Hotelling's T2 of two groups (test 15).

#include <string>

#include "dispatch/ModuleState.h"
#include "numerics/Matrix.h"
#include "tests/means/TESTANOV.h"

namespace TESTANOVA3W {

// What the module keeps between roles: the choices of the list built last and the shape of the
// last grid.
struct State {
    int TestedEffect = 0;   // "H0:": 0 "Main Effect A", 1 "Main Effect B", 2 "Main Effect C"
    int EffectSizeOpt = 0;  // "H1: Effect Size"
    int ContrastFlag = 0;   // "Analyse &Contrast"
    int GridRows = 0;
    int GridCols = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// A three-factor design as its rows give it: a, b, c levels and n per cell, the effect d (the H1
// contrast mean of two one-sided tests, between the limits L and U) and the standard deviation s.
struct ThreeFactorDesign : TESTANOV::EffectRows {
    double a = 0, b = 0, c = 0, n = 0;
};
// The only reader of the rows for the power.
ThreeFactorDesign ReadThreeFactorDesign();
// The power residual of the main effect `testedEffect` (0 A, 1 B, 2 C) in the additive model:
// the F test of the effect in the form effectSizeOpt, or the t test of a contrast of its levels
// (none for two one-sided F tests).
double PowerThreeFactors(const ThreeFactorDesign& x, int testedEffect, int effectSizeOpt,
                         int contrastFlag);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells);
double TableValue();
void UpdateOptions();

void Register();

}  // namespace TESTANOVA3W
