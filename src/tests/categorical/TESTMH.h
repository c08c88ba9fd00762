#pragma once

// The Mantel-Haenszel test that two groups have the same proportion in K strata (test 23), one-
// or two-sided, with an optional continuity correction. The design is three sums per unit of the
// total size: the expected difference D and the variances S0 (under H0) and S1 (under H1) of the
// statistic, typed or derived together from a grid of the strata (proportion 1, proportion 2 or
// odds ratio, share of the total sample, size ratio group 2 / group 1).

#include <span>
#include <vector>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"

namespace TESTMH {

struct Sums {
    double D, S0, S1;
};
// One stratum: proportions p1, p2 of groups 1 and 2, share f of the total, size ratio r.
struct Stratum {
    double p1, p2, f, r;
};
Sums StratumSums(const std::vector<Stratum>& strata);
// The second proportion from the odds ratio to p1 (p1 itself at 0 or 1, where the odds of p1 are
// not defined).
double ProportionFromOddsRatio(double p1, double oddsRatio);

// The Mantel-Haenszel z of successes x and sizes n per stratum (index 0 group 1, 1 group 2): over
// the strata with more than one observation, U = sum (x1 - n1 T / N), V = sum n1 n2 T (N - T) /
// (N^2 (N - 1)); z = -U / sqrt(V), with the continuity correction shrinking |U| by 0.5 towards 0;
// 0 when V <= 0.
struct StratumCounts {
    double x1, n1, x2, n2;
};
double MHStatistic(const std::vector<StratumCounts>& strata, bool continuity);

// What the module keeps between roles, one value reset through the registry.
struct State {
    int ChkContCorr = 0;
    int ChkOddsRatio = 0;
    // K of the grid opened last, and the row it was opened for.
    int NoOfStrata = 0;
    int GridRow = 0;
    // The share of the total sample and the size ratio group 2 / group 1 of each stratum, from the
    // stored grid by SimParams.
    std::vector<double> StratumFraction, SizeRatio;
    // The successes and sizes of the simulated study, stratum by stratum (from index 1).
    std::vector<StratumCounts> SimCounts;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Simulation (per stratum, index 0 unused)

// From the analysis's stored grid: p1, p2 of each stratum (p2 from the odds ratio when that box is
// ticked) and p0 = p1. A run without the grid, or with one of another size than row 5, is refused.
void SimParams(std::vector<double>& p0, std::vector<double>& p1, std::vector<double>& p2);
// Draws the m new subjects of the analysis into the strata (group 1 with pa, group 2 with pb), the
// counts cleared at the first analysis (callNo 1), and writes the z of all subjects so far (0
// before any stratum holds two).
void SimTest(int& m, std::vector<double>& pa, std::vector<double>& pb, double& z, int& callNo);
// One stage of the simulated study: in each stratum s = 1..K, round(m fraction[s]) new subjects,
// split round(ms / (ratio[s] + 1)) into group 1 and the rest into group 2, their successes drawn
// with pa[s] and pb[s] and added to counts[s].
struct StageDesign {
    std::span<const double> pa, pb, fraction, ratio;
};
void AddStage(int m, int K, const StageDesign& d, std::span<StratumCounts> counts);

// The normal statistic of the Mantel-Haenszel test of N subjects: the effect d with the standard
// errors sqrt(V0 / N) and sqrt(V1 / N) of the variance components under H0 and H1, and with the
// continuity correction the shift 0.5 / N.
POWEREQ::NormalStatistic MHNormalStatistic(double d, double V0, double V1, double N,
                                           bool continuity);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
double TableValue();
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells);

void Register();

}  // namespace TESTMH
