#pragma once

// The Cochran-Armitage test for a linear trend of a proportion over G ordered groups (test 24),
// one- or two-sided, by the normal approximation with a continuity correction of half the spacing
// of equally spaced levels. The design is four numbers (trend, average proportion, variance of the
// levels, variance term under H1), typed or derived together from a grid of the groups
// (proportion, level, share of the total sample).
//
// Its CheckInput, which accepts everything, is one of the shared trivial procedures. The
// continuity term comes from the analysis's own stored grid (data table 1 of test 24), never from
// a grid of another analysis.

#include <span>
#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"
#include "tests/proportions/SharedTrivial.h"

namespace TESTCA {

// The common spacing of the levels when they are equally spaced as typed (in any order), otherwise
// 0; 0 for fewer than two levels or more than a grid holds (ten).
double LevelSpacing(std::span<const double> levels);
// The spacing of the levels the analysis's own stored grid holds (row 2 of data table 1), 0 when
// the analysis claims no grid of this test (TableDerived): rows typed by hand get no correction,
// nor rows beside a grid an earlier analysis of the test left in the working copy.
double StoredLevelSpacing();

struct Design {
    double T, pbar, VL, VT;
};
struct Group {
    double p, x, f;
};
Design GroupSums(const std::vector<Group>& groups);

// The trend z of successes x and sizes n at levels L: U = sum x L - T xbar, V = pbar (1 - pbar)
// sum n (L - xbar)^2, z = U / sqrt(V) with |U| shrunk towards 0 by half the spacing; 0 when V <= 0
// or no observation has come yet.
double TrendStatistic(const std::vector<double>& x, const std::vector<double>& n,
                      const std::vector<double>& L, double spacing);

// What the module keeps between roles, one value reset through the registry.
struct State {
    // G of the grid opened last, and the row it was opened for.
    int NoOfGroups = 0;
    int GridRow = 0;
    // The levels and shares of the groups, from the stored grid by SimParams.
    std::vector<double> GroupLevel, GroupFraction;
    // The simulated study: successes and sizes by group (from index 0, group g at g - 1), the
    // levels in the same order, and the spacing of the simulated grid's levels.
    std::vector<double> Successes, Sizes, Levels;
    double SimSpacing = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Simulation (per group, index 0 unused)

// From the analysis's stored grid: p1 the groups' proportions, p0 every group at the first
// group's proportion; the levels, shares and their spacing. A run without the grid, or with one of
// another size than row 6, is refused.
void SimParams(std::vector<double>& p0, std::vector<double>& p1);
// Draws the m new subjects of the analysis into the groups, the counts cleared at the first
// analysis (callNo 1), and writes the trend z of all subjects so far (0 before any came).
void SimTest(int& m, std::vector<double>& p, double& z, int& callNo);
// One stage of the simulated study: round(m f[g]) new subjects in each group g = 1..G, their
// successes drawn with probability p[g] and added to successes[g - 1], their count to
// sizes[g - 1].
void AddStage(int m, int G, std::span<const double> p, std::span<const double> fraction,
              std::span<double> successes, std::span<double> sizes);

// The normal statistic of the Cochran-Armitage test of N subjects: the trend d, the standard error
// sqrt(pbar (1 - pbar) S0 / N) under H0 (pbar the average proportion, S0 the level variance term)
// and sqrt(S1 / N) under H1, and the continuity shift of half the level spacing, over N.
POWEREQ::NormalStatistic TrendNormalStatistic(double d, double pbar, double S0, double S1, double N,
                                              double spacing);

void Setup();
void SetParList();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
double TableValue();
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells);

void Register();

}  // namespace TESTCA
