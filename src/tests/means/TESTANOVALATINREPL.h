#pragma once

// Replicated Latin squares (test 7): r squares of k x k, each treatment once in every row and
// column of a square, N = r k observations per treatment; the F test of the treatments or the t
// test of one contrast of them. The module also holds what the three Latin-square designs (tests
// 6, 7, 8) share: the contrast check, the search interval, the power and the means grid.

#include <string>

#include "dispatch/ModuleState.h"
#include "numerics/Matrix.h"
#include "tests/means/TESTANOV.h"

namespace TESTANOVALATINREPL {

// What a Latin-square module keeps between roles: the choices of the list built last, the shape
// of the last grid and the number of squares of the last evaluation. The single square and the
// squares as blocks keep a State of their own (the single square has no NoOfSquares, the squares
// as blocks no contrast).
struct State {
    int EffectOption = 0;
    int ContrastFlag = 0;
    int GridLevels = 0;
    int GridRows = 0;
    double NoOfSquares = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Shared by the Latin squares

// Two one-sided tests of a contrast: the left limit not above the right one.
bool CheckContrast(int contrastFlag);
// The contrast's search interval (TESTANOV::ContrastSearchBounds); with sizeFloor 1 a square of at
// least 3.
void SetBoundsCore(double& lo, double& hi, int contrastFlag, int sizeFloor);
// Error degrees of freedom of r replicated k x k squares: (k r - 2)(k - 1).
double ErrorDf(double k, double r);
// A Latin-square design as its rows give it: the square size k in row 4 (row 6 for two one-sided
// tests of a contrast) and, for replicated squares, their number r in the row after it (1 for a
// single square); the effect d (the H1 contrast mean of two one-sided tests, between the limits
// L and U) and the standard deviation s.
struct LatinDesign : TESTANOV::EffectRows {
    double k = 0, r = 1;
};
// The only reader of the rows for the power.
LatinDesign ReadLatinDesign(int contrastFlag, bool replicated);
// The power residual with df2 error degrees of freedom: each treatment mean rests on r k
// observations; the F test of the effect in the form effectOption, or the t test of a contrast.
double PowerLatin(const LatinDesign& x, int effectOption, int contrastFlag, double df2);
// The same from the rows, errorDf(k, r) the design's error degrees of freedom.
double PowerLatin(int effectOption, int contrastFlag, bool replicated,
                  double (*errorDf)(double k, double r));
// The rows of a Latin-square design: the effect (or the contrast mean, or the equivalence limits
// and the contrast mean), the standard deviation, the square size `sizeId` and, for replicated
// squares, their number.
void ListLatinRows(int effectOption, int contrastFlag, int sizeId, bool replicated);
// ParFromTable: the grid of the k treatment means ("Factor Level", with the coefficients of a
// contrast), k the value of the row `sizeId`, at least minLevels.
bool EditLatinMeans(int row, int sizeId, int minLevels, int contrastFlag, int& gridLevels,
                    int& gridRows);

// ---- Role procedures of test 7

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells);
double TableValue();

void Register();

}  // namespace TESTANOVALATINREPL
