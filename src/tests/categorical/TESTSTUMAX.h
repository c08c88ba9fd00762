#pragma once

// The test under the menu item "Stuart-Maxwell test" (test 105): symmetry of the C x C table of a
// sample of pairs, each pair classified twice into the same C categories (cell (i, j) as likely as
// cell (j, i)). This is Bowker's symmetry test with C(C - 1)/2 degrees of freedom, not the
// marginal-homogeneity test of that name (C - 1 degrees of freedom); the menu keeps its caption.
// Two-sided; its power from the noncentral chi-square distribution with lambda = w^2 n, the effect
// w typed or derived from a grid of the cell probabilities.
//
// Its SetBounds, which keeps the catalogue interval, is one of the shared trivial procedures.

#include <vector>

#include "dispatch/ModuleState.h"
#include "numerics/Matrix.h"
#include "tests/proportions/SharedTrivial.h"

namespace TESTSTUMAX {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // C, the size of the grid opened last.
    int NoOfCategories = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// sqrt of the sum over i < j with p_ij + p_ji > 0 of (p_ij - p_ji)^2 / (p_ij + p_ji) of the C x C
// probabilities in GridCells.
double EffectOfGrid(int C);
// The symmetry statistic of the C x C counts (cell (i, j) at (i - 1) C + j, from index 1) and its
// chi-square p-value with C(C - 1)/2 degrees of freedom; 1 for C < 2.
double SymmetryStatistic(const std::vector<double>& counts, int C);
double SymmetryPValue(const std::vector<double>& counts, int C);

// The power of the test of symmetry of a C x C table of n pairs at effect size w: the noncentral
// chi-square with C (C - 1) / 2 degrees of freedom and noncentrality n w^2.
double SymmetryPower(double alpha, double w, double C, double n);

void Setup();
void SetParList();
double Evaluate();
bool ParFromTable(int& row);
double TableValue();

// ---- Simulation: cells k = (i - 1) C + j from 1, as the rows of a one-column matrix

// From the analysis's stored grid: H1 the grid, H0 the symmetric table closest to it
// ((p_ij + p_ji) / 2). A run without the grid, or with one of another size than row 3, is refused.
void SimParams(numerics::Matrix& h0Cells, numerics::Matrix& h1Cells, double& a, double& b);
// m new pairs drawn into the cell counts.
void SimDraw(int& m, numerics::Matrix& cells, std::vector<int>& counts);
// The symmetry chi-square p-value of the counts; C from the size of the H0 cells.
void SimTest(std::vector<int>& counts, numerics::Matrix& h0Cells, double& a, double& b, double& p);

void Register();

}  // namespace TESTSTUMAX
