#pragma once

// Replicated k x k Latin squares with the square as a block factor (test 8): r squares, N = r k
// observations per treatment, r (k - 1)(k - 2) error degrees of freedom; the F test of the
// treatments only (no contrast).

#include <string>

#include "dispatch/ModuleState.h"
#include "numerics/Matrix.h"
#include "tests/means/TESTANOVALATINREPL.h"

namespace TESTANOVALATINREPLRAND {

// The choices of the list built last, the shape of the last grid and the number of squares of
// the last evaluation, as the replicated squares keep them (no contrast: ContrastFlag stays 0),
// in a State of this module's own.
struct State : TESTANOVALATINREPL::State {};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells);
double TableValue();

void Register();

}  // namespace TESTANOVALATINREPLRAND
