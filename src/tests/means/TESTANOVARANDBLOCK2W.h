#pragma once

// Randomised complete blocks of two factors (test 11): the a b combinations of the factors A and
// B in r blocks, one observation per combination and block, with or without the interaction AxB
// in the model. The two-way design's rules with the blocks r in place of the cell size n.

#include <string>

#include "dispatch/ModuleState.h"
#include "numerics/Matrix.h"
#include "tests/means/TESTANOV2W.h"

namespace TESTANOVARANDBLOCK2W {

// The choices of the list built last and the shape of the last grid, as the two-way design keeps
// them, in a State of this module's own.
struct State : TESTANOV2W::State {};
inline constexpr SELLIST::ModuleState<State> state{};

// Error degrees of freedom: a b r - r - a - b + 2 in the additive model, (a b - 1)(r - 1) with the
// interaction.
double ErrorDf(double a, double b, double r, int additiveFlag);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells);
double TableValue();

void Register();

}  // namespace TESTANOVARANDBLOCK2W
