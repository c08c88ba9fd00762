#pragma once

// The 2 x 2 crossover trial on the additive scale (test 69): two sequences of N1 and N2 subjects,
// two periods, two treatments; the treatment difference is judged by a t test whose standard error
// and error degrees of freedom follow the crossover model chosen ("Treat+Per+Carry",
// "Treat+Per+Trt * Per", "Seq+Treat+Per"). The multiplicative model (XOVER2WAYLOG) and average
// bioequivalence (TESTBIOEQ) share its rows, checks, search intervals and power.
//
// Rows: 0 level, 1 power; then either the null difference (one- and two-sided) or the left and
// right equivalence limits (two one-sided tests); the alternative as one row (the difference, or
// on the log scale the ratio) or two (mean 1 and mean 2 in its form); the residual standard
// deviation; the size of sequence 1; the size of sequence 2 in its form (SampleSize2Form).

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace XOVER2WAY {

// ---- What the module keeps between roles: the choices of the list built last (SetParList writes
// them), one value reset through the registry.
struct State {
    // Frame 0: the form of the second mean (0 Mean 2, 1 Mean 2 - Mean 1, 2 Mean 2 / Mean 1); on
    // the log scale 0 Median 2, 1 Median 2 / Median 1. Form 1 enters the alternative as one row.
    int SelMeanForm = 0;
    // Frame 1: 0 "Treat+Per+Carry", 1 "Treat+Per+Trt * Per", 2 "Seq+Treat+Per".
    int SelParameterization = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- The rows of the 2 x 2 family, by sidedness and form of the alternative

struct RowLayout {
    int alternative;  // the alternative's first row
    int sd;           // the residual standard deviation
    int size1;        // the size of sequence 1; the size of sequence 2 follows it
};
// For NoOfTails and the form of the alternative (1: one row; otherwise two).
RowLayout Rows(int form);

// ---- The crossover model

// The variance factor f of the treatment contrast: SE = sigma sqrt(f (1/N1 + 1/N2)).
double VarianceFactor(int parameterization);
// The error degrees of freedom of sequence sizes n1, n2 (fractional sizes taken as they are).
double ErrorDf(int parameterization, double n1, double n2);
// The treatment comparison as the rows give it: the true difference d (of means, or of log
// medians), residual SD sigma, sizes n1 and n2, tested against the null difference d0 (one- and
// two-sided) or between the limits lower and upper (two one-sided tests), in the crossover model
// `parameterization`.
struct Inputs {
    double d = 0, d0 = 0, lower = 0, upper = 0;
    double sigma = 0, n1 = 0, n2 = 0;
    int parameterization = 0;
    POWEREQ::Plan plan{};
};
// The power residual of the comparison: two one-sided tests of the limits, or the test of d
// against d0, by the plan.
double PowerResidual(const Inputs& in);
// The sizes of sequence 1 and 2 (this in its form) from the family's rows, the alternative in
// `form`, into in.n1 and in.n2.
void ReadSizes(int form, Inputs& in);

// ---- Role procedures

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The rows of the list built last, read once; Evaluate is PowerResidual(ReadInputs()).
Inputs ReadInputs();
double Evaluate();

// ---- Shared with the multiplicative model and bioequivalence

// The sequence-2 size, converted by its form, within the catalogue range of the sequence-1 row;
// for two one-sided tests the left limit not above the right one.
bool CheckInputShared(int form);
// The search interval of the open row for the rows of the family, the alternative in `form`;
// logScale: the limits and the alternative are ratios (geometric centre, ratio relations).
void SetBoundsShared(double& lo, double& hi, int form, int logScale);

void Register();

}  // namespace XOVER2WAY
