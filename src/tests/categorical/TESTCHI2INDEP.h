#pragma once

// The chi-square test of independence of two classifications of one sample in an R x C table
// (test 110): two-sided, its power from the noncentral chi-square distribution with
// (R - 1)(C - 1) degrees of freedom. The alternative is the noncentrality per observation, typed
// or derived from a grid of the joint probabilities of the cells.
//
// Its grid check (cells are proportions, the table sums to at most 1, a single empty cell is
// completed) also serves the other tests whose grids are tables of probabilities, and its
// noncentral chi-square power (NoncentralChiSquarePower) every R x C, symmetry and
// goodness-of-fit test. The simulations of the contingency tables read the grid stored with the
// analysis (StoredGridFits refuses a run without it, or with another size than its row) and draw
// categories through DrawCategories, which counts every draw.

#include <vector>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"

namespace TESTCHI2INDEP {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The grid's size, set when it is opened: X categories (rows) and Y categories (columns).
    int NoOfXCategories = 0;
    int NoOfYCategories = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// Power of the chi-square test at level alpha with df degrees of freedom and noncentrality
// lambda: 1 - F(c; df, lambda) at the central quantile c of 1 - alpha.
double NoncentralChiSquarePower(double alpha, double df, double lambda);

// Sum over the cells of (P(i,j) - r_i c_j)^2 / (r_i c_j) of the rows x cols probabilities in
// GridCells; cells whose product of margins is 0 add nothing.
double NoncentralityOfGrid(int rows, int cols);

// ---- Shared by the simulations of the categorical tests

// True when the analysis's own grid is stored (data table 1 in DataMat4) with `rows` x `cols`
// cells, every one entered, where row `sizeRow` gives the size that must match: a run reads the
// grid of the analysis it simulates, never the cells of a grid opened for another. Otherwise the
// run is refused with a message naming the row and the stored size.
bool StoredGridFits(int rows, int cols, int sizeRow);

// Adds m draws from the categories 1..K of p (p[1..K], one uniform a draw, inverted on the
// running sums) to counts[1..K]. A uniform at or beyond the last running sum, where the
// probabilities sum to a little less than 1, counts in the last category with a probability, so
// every draw is counted.
void DrawCategories(int m, const double* p, int K, int* counts);

// The power of the test of independence of an X x Y table of n subjects with noncentrality lambda1
// per subject: the noncentral chi-square with (X - 1)(Y - 1) degrees of freedom and n lambda1.
double IndependencePower(double alpha, double lambda1, double X, double Y, double n);

void Setup();
void SetParList();
double Evaluate();
bool ParFromTable(int& row);
double TableValue();
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells);

void Register();

}  // namespace TESTCHI2INDEP
