#pragma once

// Randomised complete blocks of one factor (test 10): k treatments in r blocks, one observation per
// treatment and block, fixed effects; the F test of the treatments or the t test of one contrast of
// them. Its Setup is also that of the Latin squares (tests 6, 7, 8).

#include <string>

#include "numerics/Matrix.h"

namespace TESTANOVARANDBLOCK {

extern int ContrastFlag;
extern int EffectSizeOpt;
extern int GridRows;
extern int GridCols;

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

}  // namespace TESTANOVARANDBLOCK
