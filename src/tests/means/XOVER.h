#pragma once

// The general crossover trial on the additive scale (test 71): S sequences of P periods, T
// treatments, n subjects per sequence, with or without first-order carryover. It tests all
// treatment differences by the noncentral F test or, with "Analyse Linear &Combination", one
// linear combination of the treatment means by a t test (one-sided, two-sided, or two one-sided
// tests). The multiplicative model (XOVERLOG, test 72) shares everything here on log medians.
//
// The treatment means (and coefficients) and the sequence-by-period design are entered in two
// grids; the design variance turns them into the noncentrality Delta that one subject per sequence
// contributes to the F test, or into the combination's mean and its "&Variance due to Design" v.
// The design is read from the stored data tables (DataMat1, DataMat7) with their recorded sizes,
// never from the cells of whatever grid was shown last, so a value asked for again without
// reopening the grids reads the right design.
//
// Rows: 0 level, 1 power; F test: 2 Delta, 3 residual SD, 4 S, 5 P, 6 T, 7 n. Combination, one- or
// two-sided: 2 its mean, 3 residual SD, 4 v, 5 S, 6 P, 7 T, 8 n; two one-sided tests: 2 and 3 the
// limits, 4 its mean, 5 residual SD, 6 v, 7 S, 8 P, 9 T, 10 n.

#include <vector>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "numerics/Matrix.h"

namespace XOVER {

// ---- What the module keeps between roles, one value reset through the registry

struct State {
    // The design counts of the grids last opened (rounded to whole numbers) and the row that
    // opened them.
    int NoOfSequences = 0;
    int NoOfPeriods = 0;
    int GridRow = 0;
    // The number of treatments as the rows gave it last (rounded where it is used).
    double NoOfTreatments = 0;
    // The check boxes as the list built last stored them: "&Carryover Effect", "Analyse Linear
    // &Combination" (0 or 1).
    int ChkCarryover = 0;
    int ChkLinComb = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// The largest number of sequences, periods or treatments: the analysis record holds 10 x 10 data
// tables.
inline constexpr int kMaxDesignCount = 10;

// ---- Rows

struct RowLayout {
    int effect;     // Delta, or the combination's mean (median product)
    int sd;         // the residual standard deviation
    int variance;   // "&Variance due to Design" (-1 for the F test)
    int sequences;  // S; P, T and n follow it
};
RowLayout Rows(int linComb);

// ---- The design

// What the design analysis found.
enum class DesignStatus {
    Ok,
    TreatmentOutOfRange,  // a cell below 0 or above T
    TreatmentMissing,     // a treatment 1..T no cell gives
    Singular,             // X'X singular
    ContrastSingular,     // the treatment block of (X'X)^-1 singular
};
struct DesignResult {
    DesignStatus status = DesignStatus::Ok;
    double delta = 0;     // theta' M^-1 theta (F test)
    double variance = 0;  // L' B L (combination)
};

// The linear model of sequence, period, treatment and (carryover) first-order carryover effects,
// all in sum-to-zero coding, of design d (S x P cells holding treatment numbers, 0 a washout, as
// entered: a cell counts as its nearest whole number), one subject per sequence. With
// coefficients (c(1..T)), the variance factor of sum c_j mu_j; otherwise Delta of the effects
// means(1..T) - their mean. Index 0 of the vectors is not read.
DesignResult AnalyseDesign(const numerics::MatrixSng& d, int s, int p, int t, bool carryover,
                           const std::vector<double>& means,
                           const std::vector<double>* coefficients);

// The value of the table-valued row from the stored grids (DataMat1: means or medians and
// coefficients; DataMat7: the design, which must be NoOfSequences x NoOfPeriods): Delta, or with
// a combination its mean (logScale: the product of medians raised to their coefficients) and v
// written into their rows and the opening row's value returned. 0, after its message and with
// AbortFlag set, for a refused design.
double DesignVariance(int logScale, int linComb, int carryover);

// CheckInput's design step: S, P and T within 10, and not the 2 x 2 design with two treatments
// and carryover, whose design matrix is singular by construction.
bool CheckDesign(int linComb, int carryover);

// ---- Role procedures (test 71; test 72 forwards Setup, CheckInput and UpdateOptions here)

void Setup();
void UpdateOptions();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
double TableValue();

// ---- Shared with the multiplicative model

// The open row's search interval: beyond the centre of the limits (geometric with logScale) for
// the combination, the number of treatments pinned to its value, S and P at most 10.
void SetBoundsShared(double& lo, double& hi, int form, int logScale);
// The analysis as the rows give it: S, P, T (rounded to a count) and n per sequence, the residual
// SD, the effect (Delta for the F test; the combination's mean, its log for a median product), v
// and the limits (their logs on the log scale) of a combination, rows 0 and 1.
struct Inputs {
    double sequences = 0, periods = 0, treatments = 0, n = 0;
    double sigma = 0, effect = 0, variance = 0, lower = 0, upper = 0;
    POWEREQ::Plan plan{};
    int carryover = 0;
    bool linComb = false;
};
// logScale: the combination is a median product and the limits ratios.
Inputs ReadInputs(int logScale, int linComb, int carryover);
// The noncentral F power of all treatment differences, or the t power of the combination (two
// one-sided tests by the plan's sidedness), minus the plan's required power.
double PowerResidual(const Inputs& in);
// PowerResidual(ReadInputs(logScale, linComb, carryover)).
double EvaluateShared(int logScale, int linComb, int carryover);
// The treatment grid and then the design grid for a table-valued row; true when both were
// completed.
bool ParFromTableShared(int& row, int logScale, int linComb);

// The error degrees of freedom S n (P - 1) - (P - 1) - (T - 1) - c (T - 1), at least 1e-5.
double ErrorDf(double s, double p, double t, double n, int carryover);

void Register();

}  // namespace XOVER
