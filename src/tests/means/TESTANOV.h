#pragma once

// One-way analysis of variance with fixed effects (test 2) and of covariance with one covariate
// (test 130): the F test of k group means, group 1 of its own size and groups 2 to k of a common
// size, or with "Analyse &Contrast" the t test of one contrast c1X1+...+ckXk (one-sided, two-sided
// or two one-sided tests for equivalence). The covariate's correlation with the outcome shrinks
// the error standard deviation by sqrt(1 - rho^2) and leaves the degrees of freedom at N - k.
//
// The module also holds what the designs of the analysis-of-variance family share: the options
// panel of a design with more than two groups, the grid of level means (with a row of contrast
// coefficients) and its reduction to the effect row, the noncentral F power of one factor and the
// power of a contrast.

#include <string>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"
#include "engine/POWEREQ_CriticalT.h"
#include "numerics/Matrix.h"

namespace TESTANOV {

// What the module keeps between roles: the choices of the list built last (SetParList writes
// them), the shape of the one-way means grid and the group sizes read for it.
struct State {
    int ContrastFlag = 0;   // 1: "Analyse &Contrast" ticked
    int EffectSizeOpt = 0;  // "H1: Effect Size": 0 "Std.Dev of Means", 1 "Any Mean Differ.",
                            // 2 "Min Mean Differ."
    int GridRows = 0;
    int GridCols = 0;
    float FirstGroupSize = 0;
    float OtherGroupSize = 0;
    // The critical values of the simulated contrast's analyses, made at the first study of a run.
    POWEREQ::RunCriticalT CriticalValues;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Shared by the family

// Parameter identifier of the H1 effect row for an effect-size option (34, 147, 148); 247, the
// contrast mean, when the contrast is analysed.
int EffectParId(int effectSizeOpt, int contrastFlag);

// The state of "Analyse &Contrast" (the first shown box) for the list of rows; with the contrast
// the analysis counts as one sample (NoOfSamples 1, until the panel's options are next applied).
int ReadContrastFlag();
// A parameter row whose value can come from a data table.
bool IsTableRow(int row);

// The options panel of a design with more than two groups: only ">Two Samples" (NoOfSamples 3),
// the check box "Analyse &Contrast" first, and the tails its stored state allows.
void SetupDesignOptions();
// The tails a contrast allows: without it only the two-sided F test (one-sided and two one-sided
// tests disabled, the left-tail box too), with it all three and the left-tail box.
void ContrastTails(bool contrast);
// "Analyse &Contrast" (the first shown box) as the panel shows it, for UpdateOptions. A click on a
// box reaches UpdateOptions before its state is stored, and a change of the tails there sets the
// analysis up again from the stored states: so the shown states are stored first.
bool ContrastAsShown();

// The panel rules of a one-way design, also of the Latin squares and the randomised blocks: the
// effect size and the size form apply to the F test only, and a simulation, which draws its
// groups from the means of the grid, takes the effect as the standard deviation of the means.
// onPanel: a click reached UpdateOptions and a choice is made as a click makes it; otherwise
// (set-up) the stored choice changes and the panel is filled from it afterwards.
void OneWayOptions(bool contrast, bool onPanel);

// Two one-sided tests of a contrast: the left limit (row 2) not above the right one (row 3).
bool CheckContrastLimits(int contrastFlag);
// The search interval of a contrast's rows: its mean on the H1 side of 0 (row 2, one- or
// two-sided), or of the limits' midpoint (row 4, two one-sided tests, the limits kept ordered).
void ContrastSearchBounds(double& lo, double& hi, int contrastFlag);

// Opens the grid of `levels` level means titled `caption` for parameter row `row`, with a row of
// contrast coefficients when contrastFlag is 1; stores it as data table 1. rows: the grid's rows.
// True when it was accepted complete.
bool OpenMeansGrid(int row, int levels, const std::string& caption, int contrastFlag, int& rows);
// ParFromTable of the one-way design: the means of the k groups (and the coefficients), after
// reading the group sizes that weight them. False without a grid for a row that is not a data
// table, fewer than 2 groups, a group below 2, or a count or size that is a Table or Graph axis.
bool EditGroupMeans(int row, int contrastFlag, const std::string& caption = "Factor A");
// The sizes that weight the means of a grid, group 1 and each other group, into the module state
// (1 and 1 for sizes equal by construction); anyRow: asked without a row, the sizes per group.
// False for a group below 2 or a size that is a Table or Graph axis.
bool ReadGroupWeights(bool anyRow);
// CheckTable: with the contrast, a coefficient row with one empty cell is completed to sum 0.
bool GridCellCheck(int contrastFlag);
// TableValue: the standardised contrast (coefficients summing to 0, not all 0), or the standard
// deviation of the means with divisor their total weight, group 1 weighted by `first` and the
// others by `other` (equal weights without sizes). 0 with AbortFlag after a refused grid.
double GridMeansSD(int contrastFlag, float first, float other);
double GridMeansSD(int contrastFlag);

// The least n_i n_j / (n_i + n_j) over two of k groups, group 1 of g1 and the others of g: the
// noncentrality per (d / sigma)^2 of the least favourable means with two of them d apart
// ("Any Mean Differ.").
double SmallestPairWeight(double k, double g1, double g);
// Power residual of one factor of k groups, group 1 of g1 and the others of g: the noncentral F
// test of the effect d in the form of effectSizeOpt, or with the contrast flag the t test of the
// standardised contrast d (groups of g1, standard error sigma / sqrt(g1)). Each covariate of an
// analysis of covariance takes one error degree of freedom.
double PowerF(const POWEREQ::Plan& plan, double k, double g1, double g, double d, double sigma,
              int contrastFlag, int effectSizeOpt, int covariates = 0);
// Noncentrality of the F test of a factor with `levels` levels of `perLevel` observations each,
// r = (d / sigma)^2 for the effect d in the form of effectSizeOpt: 0 the standard deviation of
// the level means (r levels perLevel), 1 two levels apart by d, the others at their midpoint
// (r perLevel / 2), 2 one level apart by d from all others (r perLevel (levels - 1) / levels).
double FactorNoncentrality(int effectSizeOpt, double r, double levels, double perLevel);
// Power residual of two one-sided t tests of a contrast of k groups of g: limits L < U, H1
// contrast m, error standard deviation sigma, less one error degree of freedom a covariate.
double PowerContrast(const POWEREQ::Plan& plan, double k, double g, double L, double m, double U,
                     double sigma, int covariates = 0);

// The effect rows every fixed-effects design lists first: the effect d and the standard deviation
// s (rows 2 and 3), or for two one-sided tests of a contrast the limits L and U, the H1 contrast
// mean d and s (rows 2 to 5), with the level, power and sidedness of the analysis. The designs'
// own rows follow.
struct EffectRows {
    double d = 0, L = 0, U = 0, s = 0;
    bool equivalence = false;  // two one-sided tests of a contrast
    POWEREQ::Plan plan{};
};
// Reads them into e (the plan too), the equivalence layout when `equivalence`; the first row after
// them.
int ReadEffectRows(EffectRows& e, bool equivalence);
// The power residual of a factor of `levels` levels of `perLevel` observations each, with df2
// error degrees of freedom: the F test of the effect in the form effectSizeOpt, the t test of a
// contrast of its levels (standard error s / sqrt(perLevel)), or two one-sided t tests of the
// contrast (none without the contrast).
double PowerOfFactor(const EffectRows& e, double levels, double perLevel, double df2,
                     int effectSizeOpt, int contrastFlag);

// A one-way design as its rows give it: k groups, group 1 of g1 and the others of g (of g1 with
// a contrast), the effect d (the H1 contrast mean for two one-sided tests, between the limits L
// and U), the error standard deviation (for ANCOVA shrunk by the covariate's correlation) and the
// covariates, each taking one error degree of freedom.
struct OneWayDesign {
    double k = 0, g1 = 0, g = 0, d = 0, sigma = 0, L = 0, U = 0;
    int covariates = 0;
    bool equivalence = false;  // two one-sided tests
    POWEREQ::Plan plan{};
};
// The only reader of the rows for the power: the second size row in its form sampleSize2Form.
OneWayDesign ReadOneWayDesign(int sampleSize2Form);
// The power residual of the design: PowerF, or PowerContrast for two one-sided tests of a
// contrast (none without the contrast).
double PowerOneWay(const OneWayDesign& x, int contrastFlag, int effectSizeOpt);

// ---- Role procedures of tests 2 and 130

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells);
double TableValue();
// Also for the Latin squares (tests 6, 7, 8) and the randomised blocks (test 10).
void UpdateOptions();

void Register();

}  // namespace TESTANOV
