#pragma once

// The split-plot design analysed multivariately (test 17): subjects in a groups (between factor
// A, group 1 of its own size, the others of a common size), each measured at the b levels of the
// within factor B. Between A: the F test of the group means of the subjects' averages (or one
// contrast) on the between error term. Within B: Hotelling's T2 on the b - 1 successive
// differences of the B means (or the t test of one linear combination). Interaction AxB, two
// groups: T2 on the difference of the two groups' profiles.
//
// The squared distance D2 of the differences, the combination's mean and SD, the SD of the A
// means and the between error term come from grids: the means of A or B (or the a x b cell means)
// and the SDs and correlations or the covariances of the B levels. The panel rules and the between
// error term are those of the split-plot design (TESTANOVAREPMEAS1B1W); the successive-difference
// distance is that of TESTMANOVAREPMEAS1W.

#include "dispatch/SELLIST.h"

namespace TESTMANOVAREPMEAS1B1W {

// What the module keeps between roles, one value reset through the registry: the choices of the
// list built last and the grids.
struct State {
    int SelTestedEffect = 0;  // 0 between A, 1 within B, 2 interaction AxB
    int SelEffectSize = 0;
    int ChkContrast = 0;
    int ChkCovMatrix = 0;
    int GridRows = 0;
    int GridCols = 0;
    int GridKind = 0;  // 1 means, 2 SDs or covariances, 3 correlations
    int GridRow = 0;
};
State& state();

// Back to the start values (registered with the registry).
void ResetModuleState();

void Setup();
void UpdateOptions();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells);
float TableValue();

void Register();

}  // namespace TESTMANOVAREPMEAS1B1W
