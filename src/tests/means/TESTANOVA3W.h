#pragma once

// Three-way analysis of variance with fixed effects in the additive model (test 4): a, b and c
// levels of the factors A, B and C, n observations per cell, main effects only. The F test is
// about one main effect; with "Analyse &Contrast" one contrast of the levels of that factor is
// tested by a t test instead. Its panel rules also serve Hotelling's T2 of two groups (test 15).

#include <string>

#include "numerics/Matrix.h"

namespace TESTANOVA3W {

extern int TestedEffect;   // "H0:": 0 "Main Effect A", 1 "Main Effect B", 2 "Main Effect C"
extern int EffectSizeOpt;  // "H1: Effect Size"
extern int ContrastFlag;   // "Analyse &Contrast"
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
void UpdateOptions();

void Register();

}  // namespace TESTANOVA3W
