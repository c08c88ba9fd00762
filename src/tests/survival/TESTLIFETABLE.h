#pragma once

// The life-table (Mantel-Haenszel) test under exponential survival (test 26): two groups with
// exponential survival (hazards or incidences), uniform accrual over the accrual time, analysis
// at the total study time, exponential loss to follow-up, and the follow-up grouped into
// intervals of a fixed length. The design reduces to per-interval probabilities of death and
// loss that the life-table power engine walks. Also the p-value step that the simulated tests
// with an approximately standard normal statistic share.
//
// Rows: 0 significance level, 1 power, 2 hazard (incidence) 1, 3 hazard (incidence) 2 as value,
// difference or ratio, 4 accrual time, 5 total study time, 6 interval length, 7 loss 1, 8 loss 2
// in its form, 9 sample size 1 (or the total), 10 sample size 2 in its form (or the ratio).

#include <optional>
#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTLIFETABLE {

// What the module keeps between roles, one value reset through the registry.
struct State {
    int Rel2 = 0;                      // form of the second hazard (incidence) row
    int IncidenceMode = 0;             // "I&ncidence": rows 2, 3, 7, 8 are probabilities
    int LossRel = 0;                   // form of the second loss row
    int TotalSizeMode = 0;             // "&Total Sample Size": row 9 the total, row 10 the ratio
    int NIntervals = 0;                // intervals of the simulated trials' grid
    std::vector<double> IntervalEnds;  // t(1..m+1), index 0 unused
    // Up while the panel is laid out: the settings fire click handling, which asks for the layout
    // again; that inner request has nothing to add.
    bool LayingOut = false;
};
inline constexpr SELLIST::ModuleState<State> state{};

// The most intervals of a grid.
inline constexpr int kMaxIntervals = 500;
// Number of intervals of length L that reach the study time T: the smallest k with
// k L >= T (1 - 1e-6), at least 1; at most kMaxIntervals (a longer grid is widened to
// kMaxIntervals intervals).
int IntervalCount(double T, double L);
// The grid of a study time T cut into intervals of length L: ends t(1..m+1) = 0, L, 2L, ... with
// the last one exactly T (L widened to T / m beyond 500 intervals), t sized m + 2 with index 0
// unused; returns m = IntervalCount(T, L).
int IntervalGrid(double T, double L, std::vector<double>& t);
// That grid kept as the module's IntervalEnds and NIntervals; returns the number of intervals.
int BuildIntervalGrid(double T, double L);

// A hazard entered as an incidence (the probability of the event within one unit of time):
// -ln(1 - x); otherwise x itself.
double AsHazard(bool incidence, double x);

// The design of a calculation, read once from the rows and the choices: the level, power and
// sidedness, the group sizes (a total
// split by its ratio, not rounded), the hazards of death and of loss of both groups (incidences
// turned into hazards), the accrual time T0, the study time T and the interval length L.
struct Inputs {
    POWEREQ::Plan plan{};
    double n1 = 0, n2 = 0;
    double h1 = 0, h2 = 0, l1 = 0, l2 = 0;
    double T0 = 0, T = 0, L = 0;
};
Inputs ReadInputs();
// Power minus the required power of the life-table test of the design: the exponential
// laws' probabilities of death and loss per interval of IntervalGrid(T, L) handed to the
// life-table power engine. The no-solution residual for values with no design.
double PowerResidual(const Inputs& in);

void Setup();
void UpdateOptions();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
// An upper bound of the power of the design over every interval length (every grid covering
// [0, T]); nothing where the bound says nothing.
std::optional<double> PowerBound(const Inputs& in);
// An upper bound of the power of the design at every study time up to `most` (at most 500 L,
// beyond which the grid widens its intervals) and every accrual time; nothing where the bound says
// nothing.
std::optional<double> StudyTimeBound(const Inputs& in, double most);
// With the interval length open: PowerBound minus the required power; with the study time open:
// StudyTimeBound over the study times searched, minus the required power.
bool ResidualBound(double& upper);

// The values of the simulated trials: sizes (rounded, halves to even), mean survival times under
// H0 (both groups at the mean hazard) and H1, loss hazards, accrual time, accrualRate 0 (uniform
// entry) and the interval length of the grid (the exponential distribution chosen).
void SimParams(int& groupSize1, int& groupSize2, double& h0Mean1, double& h0Mean2, double& h1Mean1,
               double& h1Mean2, double& lossRate1, double& lossRate2, double& accrualTime,
               double& accrualRate, double& intervalLength);
// The two exponential laws under H1 for the Distribution Graph.
bool DistrParams();

// The two-sample life-table (Mantel-Haenszel) statistic of the observations 1..n (time on study,
// group label 1 or 2, status 0 death, otherwise withdrawn) over the intervals [t(j), t(j + 1)),
// j = 1..m: withdrawals count half at risk (rounded, halves to even), an interval with at most
// one at risk adds nothing; -S / sqrt(V), positive when group 2 dies faster; 0 when V = 0.
double LifeTableStatistic(const std::vector<double>& time, const std::vector<double>& group,
                          const std::vector<int>& status, const std::vector<double>& t, int m);
// The life-table statistic of a simulated trial of `count` patients (entry, time, group, status
// from 1) as the analysis at calendar time A sees it, over the intervals t(1..m+1).
double StatisticAtAnalysis(int count, double A, const std::vector<double>& entry,
                           const std::vector<double>& time, const std::vector<double>& group,
                           const std::vector<int>& status, const std::vector<double>& t, int m);
// The replicate step of test 26: StatisticAtAnalysis over the simulation's grid (the interval
// length is not used). Nothing when both sizes are 0 or less.
void SimTest(int& n1, int& n2, double& A, double& intervalLength, std::vector<double>& entry,
             std::vector<double>& time, std::vector<double>& group, std::vector<int>& status,
             double& statistic);

// p of a standard normal statistic z by the sidedness of the analysis (null value 0, standard
// error 1): one-sided 1 - Phi(z), with "Reject in Left Tail" Phi(z); two-sided
// 2 (1 - Phi(|z|)); two one-sided tests max(1 - Phi(z), Phi(z)).
void SimTestPValue(double& z, double& p);

// Registers the procedures that the routing tables name.
void Register();

}  // namespace TESTLIFETABLE
