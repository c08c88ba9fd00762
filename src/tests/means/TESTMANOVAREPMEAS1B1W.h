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

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "tests/means/TESTANOVAREPMEAS1B1W.h"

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
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Power: the rows read once, then a function of its arguments

// The analysis as the rows give it, in the single precision the power takes them in: the level,
// the required power and the sidedness, the effect (row 2) or the contrast's mean, the between
// error term, the combination's SD, the squared distance D2 of the differences, the level counts
// and the sizes. Rows a layout does not list read 0.
struct Inputs {
    int tested = 0;  // 0 between A, 1 within B, 2 interaction AxB
    int effectForm = 0;
    bool contrast = false;
    bool equivalence = false;  // two one-sided tests (of a contrast only)
    POWEREQ::Plan plan{};
    float effect = 0, contrastMean = 0;
    float betweenError = 0, contrastSd = 0, d2 = 0;
    float a = 0, b = 0;
    TESTANOVAREPMEAS1B1W::Sizes sizes;
    float lower = 0, upper = 0;
};
Inputs ReadInputs();
// The power residual: between A the one-factor F test (or contrast) on the between error term;
// within B the t test of a combination (variance pooled within the a groups, N - a degrees of
// freedom) or the exact noncentral F power of T2 on the b - 1 successive differences, N D2 (B) or
// n1 nk / (n1 + nk) D2 (AxB, two groups), df b - 1 and N - a - b + 2.
double PowerResidual(const Inputs& in);

void Setup();
void UpdateOptions();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells);
double TableValue();

void Register();

}  // namespace TESTMANOVAREPMEAS1B1W
