#pragma once

// Two-sample survival tests under Weibull, gamma and lognormal survival: a group's survival time
// is its scale times a standard variate of the law, the shape common to both groups (Weibull
// P(X > x) = exp(-x^s); gamma of shape s; lognormal with ln X of standard deviation 1 / s, so
// the scale is the median). Patients enter uniformly or truncated-exponentially over the accrual
// time and are lost to follow-up at exponential rates.
//
// The log-rank, Gehan-Wilcoxon, Cox-Mantel, Cox F and Peto-Peto tests are simulated in Monte
// Carlo windows (the trial, the statistics and their p-values are the log-rank family's); in a
// Calculation, Table or Graph window the log-rank items compute by a life-table approximation
// over intervals of 0.1 handed to the life-table power engine. The Setup, the interval grid and
// the interval probabilities of the laws also serve the life-table tests under these laws.
//
// Rows (Calculation, Table, Graph): 0 significance level, 1 power, 2 scale (or Weibull median)
// 1, 3 scale (median) 2 as value or ratio, 4 shape, 5 accrual time, 6 total study time, 7 loss 1,
// 8 loss 2 in its form, 9 sample size 1 (or the total), 10 sample size 2 in its form (or the
// ratio). A Monte Carlo window has the accrual rate as row 6 and every later row one further down.

#include <optional>
#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTLOGRANKWEIB {

// What the module keeps between roles, one value reset through the registry.
struct State {
    int ScaleRel = 2;       // form of the second scale (median) row: 0 value, 2 ratio
    int LossRel = 2;        // form of the second loss row: 0 value, 1 difference, 2 ratio
    int MediansMode = 0;    // "&Medians" (the Weibull log-rank item): rows 2 and 3 are medians
    int TotalSizeMode = 0;  // "&Total Sample Size": the first size row is the total
    // Up while the panel is laid out: the settings fire click handling, which asks for the layout
    // again; that inner request has nothing to add.
    bool LayingOut = false;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- The laws and the life-table grid, shared with the life-table tests under these laws

// The shape below which a law has no meaning here (every shape row is refused below it).
inline constexpr double kMinShape = 0.00001;

// The grid of the life-table approximations: ends t(1..m+1) = 0, L, ..., (m - 1) L and T, with
// m = TESTLIFETABLE::IntervalCount(T, L) (the last interval cut at, or stretched to, the study
// time); t sized m + 2, index 0 unused. Returns m.
int StudyGrid(double T, double L, std::vector<double>& t);

// Per interval j = 1..m of the grid t(1..m+1): the probability of failing within (t(j), t(j+1)]
// given survival to t(j) under the law `distr` (5 Weibull, 10 gamma, 8 lognormal) with the given
// scale and shape, each interval from its own ends; held within [0.00001, 0.99999]. For gamma the
// masses of the intervals are turned into conditional probabilities by the running survival
// (floored at 0.00001). q sized m + 1, entry 0 is 0.
void LawFailureProbs(int distr, double scale, double shape, const std::vector<double>& t, int m,
                     std::vector<double>& q);
// The loss probability of every interval from its own length at loss hazard l, held within
// [0.00001, 0.99999]; w sized m + 1, entry 0 is 0.
void LossProbs(double l, const std::vector<double>& t, int m, std::vector<double>& w);

// The design of a life-table calculation under one of these laws: the level, power and
// sidedness, the law `distr` (5 Weibull,
// 10 gamma, 8 lognormal) and its shape, the H1 scales s1 and s2, the loss hazards l1 and l2, the
// group sizes n1 and n2 (not rounded), uniform accrual over T0, the study time T and the interval
// length L.
struct LawInputs {
    POWEREQ::Plan plan{};
    int distr = 0;
    double shape = 0, s1 = 0, s2 = 0, l1 = 0, l2 = 0;
    double n1 = 0, n2 = 0, T0 = 0, T = 0, L = 0;
};
// Power minus the required power of the life-table test of the design over the grid
// StudyGrid(T, L). The
// interval probabilities are kept while only the sizes, the accrual time or the level change. The
// no-solution residual for values with no design.
double LawPowerResidual(const LawInputs& in);
// An upper bound of the power of the design's life table over every interval length (every grid
// covering [0, T]) where the law gives one (Weibull and lognormal; not gamma, nor a design without
// a value).
std::optional<double> LawPowerBound(const LawInputs& in);
// An upper bound of the power of the design's life table at every study time up to `most` and
// every accrual time, over intervals of its length L; nothing where the bound says nothing (a
// gamma law whose survival falls to the floor of the walk's running survival where patients are
// still at risk, or a design without a value).
std::optional<double> LawStudyTimeBound(const LawInputs& in, double most);
// The same with the law ShiftDistr, under the plan of the analysis on screen.
double LawLifeTablePower(double n1, double n2, double T0, double T, double L, double s1, double s2,
                         double shape, double l1, double l2);

inline constexpr int kShapeId = 329;  // "Shape"

// Where a layout of these tests holds what rows 2 to 6 do not: the forms of its rows and the
// first loss and size rows (each followed by its second row).
struct LawRows {
    int medians, scaleRel, lossRel, total;
    int lossRow, sizeRow;
};
// The ids of the two scale rows: the medians (94, then 95 as a value or 96 as a ratio) or the
// scales (26, then 141 or 128).
struct ScaleIds {
    int first, second;
};
ScaleIds ScaleRowIds(bool medians, int scaleRel);
// The lowest shape of the law the test number names (0.05 Weibull log-rank and life-table items,
// 1 gamma ones, otherwise kMinShape).
double MinShape();
// The design of a layout whose rows 2 to 6 are the scales, the shape, the accrual time and the
// study time, over intervals of length L, read once with the law ShiftDistr (medians turn into
// scales with the shape in ShiftPar1).
LawInputs ReadLawInputs(const LawRows& rows, double L);
// Power minus row 1 of such a layout: the law set from the test number and the shape written to
// ShiftPar1 (as the analysis keeps them), then LawPowerResidual of its design.
double LawEvaluate(const LawRows& rows, double L);
// The sizes, the H1 scales, the H0 scales (both at their mean) and the loss hazards of the
// simulated trials of a layout; the law and its shape set for the data generator.
void LawSimInputs(const LawRows& rows, int& groupSize1, int& groupSize2, double& h0Mean1,
                  double& h0Mean2, double& h1Mean1, double& h1Mean2, double& lossRate1,
                  double& lossRate2);

// ---- Role procedures

void Setup();
void UpdateOptions();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The log-rank items outside Monte Carlo windows: power minus row 1 by the life-table
// approximation over intervals of 0.1.
double Evaluate();
// The ten values of the simulated trials: sizes, the scales under H0 (both groups at the mean of
// the H1 scales) and H1, loss hazards, accrual time and accrual rate (the law and its shape
// chosen for the data generator).
void SimParams(int& groupSize1, int& groupSize2, double& h0Mean1, double& h0Mean2, double& h1Mean1,
               double& h1Mean2, double& lossRate1, double& lossRate2, double& accrualTime,
               double& accrualRate);
// The two laws under H1 for the Distribution Graph: shape and scale per group (Weibull, gamma);
// ln(scale) and 1 / shape (lognormal). False, with no parameters, for a shape below kMinShape or
// a scale that is no positive number.
bool DistrParams();
bool DistrParamsLognormal();

// Registers the procedures that the routing tables name.
void Register();

}  // namespace TESTLOGRANKWEIB
