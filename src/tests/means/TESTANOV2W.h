#pragma once

// Two-way analysis of variance with fixed effects (test 3): a levels of factor A, b of factor B,
// n observations per cell, with or without the interaction in the model ("Additive &Effects").
// The F test is about main effect A, main effect B or the interaction AxB; with "Analyse
// &Contrast" one contrast of the levels of a main effect is tested by a t test instead. The set-up,
// the grid of cell or level means with its reduction and the panel rules also serve the
// randomised blocks of two factors (test 11).

#include <string>

#include "dispatch/ModuleState.h"
#include "numerics/Matrix.h"
#include "tests/means/TESTANOV.h"

namespace TESTANOV2W {

// What a two-factor module keeps between roles: the choices of the list built last and the shape
// of the last grid. The randomised blocks of two factors keep a State of their own.
struct State {
    int TestedEffect = 0;   // "H0:": 0 "Main Effect A", 1 "Main Effect B", 2 "Interaction AxB"
    int EffectSizeOpt = 0;  // "H1: Effect Size"
    int ContrastFlag = 0;   // "Analyse &Contrast"
    int AdditiveFlag = 0;   // "Additive &Effects": the model without interaction
    int GridRows = 0;
    int GridCols = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Shared with the two-factor designs

// The choices of the panel for the list of rows into s: the contrast and additive-model boxes,
// the tested effect and the effect size.
void ReadChoices(State& s);

// The panel rules of two factors: "Interaction AxB" (option 2 of the first group) withdrawn with
// a contrast (the first box) or the second box ("Additive &Effects", for the split-plot designs
// "&Use Covariance Matrix"), the selection moving to A; the effect size (second group) only
// without a contrast; the tails a contrast allows. onPanel: choices are made as clicks make them;
// otherwise (set-up) the stored choice is changed and the panel filled from it afterwards.
void ApplyTwoFactorOptions(bool contrast, bool additive, bool onPanel);

// Error degrees of freedom of a levels of A, b of B and n per cell: a b n - a - b + 1 in the
// additive model, a b (n - 1) with the interaction.
double ErrorDf(double a, double b, double n, int additiveFlag);
// The interaction's share of one cell mean departing by d from all the other cells of an a x b
// layout: its interaction effects sum to d^2 (a - 1)(b - 1) / (a b) in squares, the least an
// interaction with a cell apart by d from the others can have ("Min Mean Differ." of AxB).
double InteractionShareOfOneCell(double a, double b);
// The least sum of squares, per d^2, of interaction terms x_ij - row_i - col_j + mean of which two
// differ by d ("Any Mean Differ." of AxB, as two level means d apart with the others between
// them are for a main effect): m / (2 (m - 1)) with m the larger level count.
double InteractionOfTwoTermsApart(double a, double b);
// The standard deviation (divisor a b) of the interaction terms x_ij - row_i - col_j + mean of an
// a x b matrix of cell means (from 1): the "Std.Dev of Means" of AxB.
double InteractionSpread(const numerics::Matrix& x);
// The same with row 1 of weight `first` and the others of weight `other` (groups of unequal size
// in rows): the column and grand means weighted, the squares weighted and divided by the total
// weight times the columns, so that (total weight) b d^2 is their weighted sum of squares.
double InteractionSpread(const numerics::Matrix& x, double first, double other);
// Noncentrality of the tested effect (0 A, 1 B, 2 AxB) for the effect d in the form of
// effectSizeOpt, with n observations per cell and the error standard deviation s; df1 its
// numerator degrees of freedom.
double Noncentrality(int testedEffect, int effectSizeOpt, double d, double s, double a, double b,
                     double n, double& df1);
// A design of two factors as its rows give it: rows 2 .. 6 (one- or two-sided) or 2 .. 8 (two
// one-sided tests of a contrast), the last one holding n (cells) or r (blocks).
struct TwoFactorDesign : TESTANOV::EffectRows {
    double a = 0, b = 0, n = 0;
};
// The only reader of the rows for the power.
TwoFactorDesign ReadTwoFactorDesign();
// The power residual of the design with the error degrees of freedom df2. No solution for a
// contrast of the interaction, which has no standard error, and for two one-sided F tests.
double PowerTwoFactors(const TwoFactorDesign& x, int testedEffect, int effectSizeOpt,
                       int contrastFlag, double df2);
// The same with the error degrees of freedom `errorDf` gives, from the rows.
double PowerTwoFactors(int testedEffect, int effectSizeOpt, int contrastFlag,
                       double (*errorDf)(double a, double b, double n, int additiveFlag),
                       int additiveFlag);
// ParFromTable: the level means of the tested main effect (with the coefficients of a contrast)
// or the a x b matrix of cell means of the interaction; gridRows and gridCols take its shape.
bool EditCellMeans(int row, int effectSizeOpt, int testedEffect, int& gridRows, int& gridCols,
                   int contrastFlag);
// TableValue: the standardised contrast, the standard deviation of the level means (divisor their
// number), or the standard deviation of the interaction terms x_ij - row_i - col_j + mean
// (divisor a b). 0 with AbortFlag after a refused grid.
double CellMeansEffectSD(int effectSizeOpt, int testedEffect, int gridRows, int gridCols,
                         int contrastFlag);
// The rows of a two-factor design: the effect (or the contrast mean, or the equivalence limits
// and the contrast mean), the standard deviation, the two level counts and `lastId`.
void ListTwoFactorRows(int effectSizeOpt, int contrastFlag, int lastId);

// ---- Role procedures of test 3 (Setup and UpdateOptions also of test 11)

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells);
double TableValue();
void UpdateOptions();

void Register();

}  // namespace TESTANOV2W
