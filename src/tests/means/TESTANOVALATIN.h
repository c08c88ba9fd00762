#pragma once

// A single k x k Latin square (test 6): each treatment once in every row and column, k
// observations per treatment; the F test of the treatments, (k - 1)(k - 2) error degrees of
// freedom, or the t test of one contrast of them. Set-up and options panel are those of the
// randomised blocks.

#include <string>

#include "dispatch/ModuleState.h"
#include "numerics/Matrix.h"
#include "tests/means/TESTANOVALATINREPL.h"

namespace TESTANOVALATIN {

// The choices of the list built last and the shape of the last grid, as the replicated squares
// keep them (NoOfSquares unused), in a State of this module's own.
struct State : TESTANOVALATINREPL::State {};
inline constexpr SELLIST::ModuleState<State> state{};

void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells);
double TableValue();

void Register();

}  // namespace TESTANOVALATIN
