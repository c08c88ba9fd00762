#pragma once

// The chi-square test that R groups share one distribution over C categories (test 22): two-sided,
// its power from the noncentral chi-square distribution with (R - 1)(C - 1) degrees of freedom.
// Group 1 has its own size, groups 2..R share one, typed as a value, a difference or a ratio to
// size 1. The effect is the standard deviation of the proportions (also from a grid of every
// group's proportions), any difference between two groups in one category, or the minimal
// difference.

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"

namespace TESTCHI2RXC {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Option group 37: 0 standard deviation, 1 any difference, 2 minimal difference.
    int SelEffectForm = 0;
    // The grid's size, set when it is opened.
    int NoOfCategories = 0;
    int NoOfGroups = 0;
    // Weights of group 1 and of each other group in the grid's reduction (1 and 1 for equal sizes).
    float WeightGroup1 = 0;
    float WeightGroupK = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// Noncentrality of effect e in form `form` with R groups, size n1 of group 1 and nk of the others.
double Noncentrality(int form, double e, double R, double n1, double nk);

// The effect (standard deviation form) of the groups x categories proportions in GridCells with
// the weights w1 (group 1) and wk (the others): sqrt(min(lambda1 / N, 0.99999)).
double EffectOfGrid(int groups, int categories, double w1, double wk);

// The power of the test of homogeneity of R groups in C categories: the noncentral chi-square
// with (C - 1)(R - 1) degrees of freedom and the noncentrality of effect e in `form` (above),
// group 1 of n1 and the others of nk subjects.
double HomogeneityPower(double alpha, int form, double e, double C, double R, double n1, double nk);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
double TableValue();
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells);

void Register();

}  // namespace TESTCHI2RXC
