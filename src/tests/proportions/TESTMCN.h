#pragma once

// McNemar's test of two paired proportions (test 20; test 117 borrows every role but Setup), and
// the core every analysis of a paired 2 x 2 table of binary outcomes shares (the paired-
// proportions test TESTPAIRBIN and the confidence-interval analyses of paired proportions).
//
// The model: cells p11 (both 1), p10 (first 1, second 0), p01, p00; proportion 1 p1 = p11 + p10,
// proportion 2 p2 = p11 + p01; the discordant sum ps = p10 + p01 and the difference
// d = p2 - p1 = p01 - p10. The alternative is entered as p1, the second margin (value, difference
// or ratio) and p11 or ps, or as d and ps.
//
// Variant: 0 McNemar, 1 paired test with one or two tails, 2 paired equivalence (two one-sided
// tests). The rows of the alternative start at row variant + 2 (row 2 of the paired test is the H0
// difference, replaced by the two limits for equivalence):
//   group 20 "Proportion 11":     p1, second margin in its form, p11, number of pairs
//   group 20 "Prop.10 + Prop.01": p1, second margin (value or ratio), ps, number of pairs; or,
//                                 with the margin as a difference: d, ps, number of pairs
// The third option of group 20 (the ratio p10 / p01) is never offered: Setup moves a choice of it
// to the discordant sum.
//
// Cell arrays of the simulation are indexed 1 to 4: 1 p00, 2 p01, 3 p10, 4 p11 (index 0 unused).

#include <span>
#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/DIMROOT.h"
#include "engine/POWEREQ.h"
#include "numerics/Matrix.h"

namespace TESTMCN {

// ---- Choices of the list built last (PairedSetParList writes them)

// What the module keeps between roles, one value reset through the registry.
struct State {
    int SelSecondForm = 0;      // second margin: 0 value, 1 difference, 2 ratio
    int SelDiscordantForm = 0;  // the row after it: 0 p11, 1 the discordant sum
    int ChkExact = 0;           // McNemar: "&Exact Calculation"
    int ChkSecondOrder = 0;     // McNemar: "&Second Order Approach" (read without Exact)
    int ChkMultinomial = 0;     // McNemar: "&Multinomial Approach" (read without Exact)
    int ChkContCorr = 0;        // paired test: "&Continuity Correction"
    int ChkUnrestrictedML = 0;  // paired test: "&Unrestricted ML"
    int ChkScore = 0;           // paired test: "&Score Test"
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- The paired-proportions core

// The option groups of a paired analysis: the form of the second margin and what the row after it
// holds, the ratio p10 / p01 taken out.
void LayOutPairedGroups();
void PairedSetParList(int variant);
bool PairedCheckInput(int variant);
void PairedSetBounds(double& lo, double& hi, int variant);
// Power residual of the variant: achieved power - row 1.
double PairedEvaluate(int variant);

// The rows and choices of a paired analysis of the variant, read once.
struct Inputs {
    POWEREQ::Plan plan{};  // level, power and sidedness (tails 3: equivalence)
    int variant = 0;       // 0 McNemar, 1 paired test, 2 paired equivalence
    // McNemar: "&Exact Calculation", "&Second Order Approach", "&Multinomial Approach".
    bool exact = false, secondOrder = false, multinomial = false;
    // Paired test: "&Continuity Correction", "&Unrestricted ML", "&Score Test".
    bool contCorr = false, unrestrictedML = false, score = false;
    double n = 0;                 // number of pairs
    double d = 0, ps = 0;         // p2 - p1, and p10 + p01 (at most 0.99999)
    double p10 = 0, p01 = 0;      // (ps - d) / 2, (ps + d) / 2
    double d0 = 0;                // H0 difference (equivalence: the left limit; McNemar 0)
    double lower = 0, upper = 0;  // equivalence limits
};
Inputs ReadInputs(int variant);
// Achieved power - the plan's power of McNemar's test (variant 0: the first-order, second-order or
// multinomial variance, or the exact power) or of the paired test (restricted or unrestricted
// maximum-likelihood variance or the score test, with two one-sided tests for variant 2).
double PowerResidual(const Inputs& in);

// The model a simulation draws from: the margins, p11 and the H0 difference, with the
// equivalence limits.
struct SimModel {
    double p1 = 0, p2 = 0, p11 = 0, d0 = 0, lower = 0, upper = 0;
};
// H0 and H1 cells (1 to 4) of the model: under H0 the concordant cell and the discordant sum stay
// those of H1; only the split of the discordant pairs changes.
void SimCells(const SimModel& model, std::span<double> h0Cells, std::span<double> h1Cells);
// H0 and H1 cells (1 to 4) of a simulation; the equivalence limits (with two one-sided tests).
void PairedSimParams(std::span<double> h0Cells, std::span<double> h1Cells, double& leftLimit,
                     double& rightLimit, int variant);

// max(p1 + p2 - 2 p11, 1e-5).
double DiscordantSum(double p1, double p2, double p11);
// Cells 1 to 4 from the margins and p11; a margin below p11 is raised to it (the caller's values
// change, the other margin by the same amount).
void CellProbabilities(double& p1, double& p2, double p11, std::span<double> cells);
// Maximum-likelihood estimate of the discordant cell q under the H0 condition
// p_other - p_q = d0, when the observed proportions are pq and pq + dd.
double RestrictedMLE(double pq, double d0, double dd);
// The same from a sample of n pairs with xq in cell q and xo in the other discordant cell.
double RestrictedMLECounts(int n, int xq, int xo, double d0);

// ---- McNemar role procedures (variant 0)

void Setup();
void SetParList();
bool CheckInput();
// The core's interval.
void SetBounds(double& lo, double& hi);
double Evaluate();
// True when the open row is the number of pairs of an exact calculation: the whole numbers of
// pairs are tried from one below the first at which the bound of ExactTestPowers reaches the
// target (found by doubling and halving), up to the row's largest; false where the bound reaches
// it at no number of pairs, so none can.
bool ExactCountRange(double& lo, double& hi, double& offset, double& scale);
// The exact power of the conditional test at the plan's level, one-sided or two-sided, of
// round(n) pairs: given k discordant pairs the binomial test of the (0, 1) pairs against 1/2,
// weighted by the binomial probability of k. With it bounds whose sum it never passes
// (DIMROOT::CountBounds): rising, the power of the randomised conditional test on the side of the
// effect (the most powerful of its level at every k, and k grows with n; a one-sided tail on the
// other side: its level); falling, a two-sided test's randomised rejections on the other side. One
// sweep over the numbers of discordant pairs that count (weights above 1e-20) carries the
// critical count, which moves by 0 or 1 from one k to the next, and the tails at 1/2, theta and
// 1 - theta (theta = p01 / ps) by the ratios of the binomial masses: some 20 standard deviations
// of steps. The power no solution for other sidedness, more than a million pairs, or d and ps
// that are no model.
struct ExactPowers {
    double power = 0;
    DIMROOT::CountBounds bounds;
};
ExactPowers ExactTestPowers(const POWEREQ::Plan& plan, double n, double d, double ps);
// The exact power alone (not minus the target).
double ExactPower(const POWEREQ::Plan& plan, double n, double d, double ps);
// The same at the plan of the analysis on screen.
double ExactPower(double n, double d, double ps);

// ---- Simulation

// The simulation slots: the cells in rows 1 to 4 of a one-column matrix (re-dimensioned here),
// the counts in elements 1 to 4 of a vector the replicate dispatcher creates.
void SimParams(numerics::Matrix& h0Cells, numerics::Matrix& h1Cells, double& leftLimit,
               double& rightLimit);
// The cells of PairedSimParams in the slot's matrix.
void SimParamsInto(numerics::Matrix& h0Cells, numerics::Matrix& h1Cells, double& leftLimit,
                   double& rightLimit, int variant);
// One stage of a simulated study: DrawPairs of nInc pairs from the cells into the counts.
void SimDraw(int& nInc, numerics::Matrix& cells, std::vector<int>& counts);
// McNemar's p-value (McNemarPValue) and the paired test's (PairedPValue with the H0 difference
// of row 2) of the counts so far; the H0 cells are not read.
void SimTest(std::vector<int>& counts, numerics::Matrix& h0Cells, double& leftLimit,
             double& rightLimit, double& p);
void SimTestPaired(std::vector<int>& counts, numerics::Matrix& h0Cells, double& leftLimit,
                   double& rightLimit, double& p);
// The boxes a simulated study is judged by.
struct SimChoices {
    POWEREQ::Plan plan{};  // level and sidedness
    bool exact = false;    // McNemar
    bool contCorr = false, unrestrictedML = false, score = false;
};
// The plan and choices of the analysis simulated.
SimChoices AnalysisSimChoices();
// Adds nInc pairs drawn from the cells to counts 1 to 4 (one uniform each; a uniform at or above
// the last cumulative probability counts in the last cell).
void DrawPairs(int nInc, std::span<const double> cells, std::span<int> counts);
// McNemar's p-value of the counts so far: exact binomial test of the (0, 1) pairs among the
// discordant ones with Exact Calculation, otherwise the uncorrected statistic
// (x01 - x10) / sqrt(x01 + x10).
double McNemarPValue(const SimChoices& choices, std::span<const int> counts, double leftLimit,
                     double rightLimit);
double McNemarPValue(std::span<const int> counts, double leftLimit, double rightLimit);
// The paired test's p-value of the counts so far against the H0 difference d0 (the left limit
// with two one-sided tests), by the approach the boxes choose.
double PairedPValue(const SimChoices& choices, std::span<const int> counts, double d0,
                    double leftLimit, double rightLimit);
double PairedPValue(std::span<const int> counts, double d0, double leftLimit, double rightLimit);

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTMCN
