#pragma once

// Replicated k x k Latin squares with the square as a block factor (test 8): r squares, N = r k
// observations per treatment, r (k - 1)(k - 2) error degrees of freedom; the F test of the
// treatments only (no contrast).

#include <string>

#include "numerics/Matrix.h"

namespace TESTANOVALATINREPLRAND {

extern int EffectOption;
extern int GridLevels;
extern int GridRows;
extern double NoOfSquares;

void ResetModuleState();

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells);
float TableValue();

void Register();

}  // namespace TESTANOVALATINREPLRAND
