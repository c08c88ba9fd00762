#pragma once

// Stratified log-rank tests: the non-parametric approach (test 179), the Lachin-Foulkes hazard
// approach (180), the George-Desu (181) and Rubenstein (182) log-hazard approaches, and the Monte
// Carlo simulation (183, and the routes of 184-187). Values common to all strata are rows; the
// values that differ by stratum are entered in the strata grid, one row per stratum: its share of
// the total, its allocation ratio (group 2 : group 1) and, by approach and parametrisation, its
// hazard (incidence, median or survival proportion), accrual and losses.
//
// The strata table a calculation uses is the one stored with the analysis (the data matrix of its
// slot), read once per calculation when the input is checked, never the cells of whichever grid
// was shown last: two stratified analyses in two windows each compute with their own strata. A
// Monte Carlo run reads it once; its replicates keep their subjects or events per stratum in the
// strata store and compute each stratum's log-rank score and variance with the exponential
// module's statistic (TESTLOGRANK).
//
// Method codes (SELLIST::LogRankMethod): 1 non-parametric, 4 Lachin-Foulkes, 5 George-Desu,
// 6 Rubenstein, 10 simulation. Rows by the slot-0 choice (0 sample size, 1 events, 2 time at
// risk), the number of strata in row k+2 and the total in row k+3, k = RowOffset:
//   code 1:        2 hazard ratio, 3 strata, 4 total                      (k = 1)
//   codes 4-6, 0:  2 ratio, 3 accrual time, 4 study time, 5 strata, 6 total (k = 3)
//   codes 4-6, 1-2: 2 ratio, 3 strata, 4 total                            (k = 1)
//   code 10:       2 strata, 3 total, 4 study time (sample size only)     (k = 0)

#include <string>
#include <vector>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"

namespace TESTLOGRANKSTRAT {

// Largest number of strata a grid holds.
inline constexpr int kMaxStrata = 10;

// One stratum of the strata table: Cell[c] the value of column c (1 .. 8; 0 unused).
struct Stratum {
    double Cell[9] = {};
};
// What a simulated replicate has drawn in one stratum, in the order of drawing (arrays from 1).
struct StratumStore {
    std::vector<double> entry{0.0}, time{0.0}, group{0.0};
    std::vector<int> status{0};
    int count = 0;
};

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Setup and SetParList write the choices.
    int MethodCode = 0;
    int ParamKind = 0;      // 0 sample size, 1 number of events, 2 total time at risk
    int IncidenceFlag = 0;  // "I&ncidence" (0 for the non-parametric approach)
    int MediansFlag = 0;    // "&Medians" (0 for the non-parametric approach)
    int LossRelMode = 0;    // form of the group-2 loss column: 0 value, 1 difference, 2 ratio
    int RatioMode = 2;      // always 2: the group-2 hazard is the group-1 value times the ratio
    int RowOffset = 0;      // k
    int TableRow = 0;       // the row the strata grid was last opened for (-1 by CheckInput)
    // The strata of the current calculation (Strata()).
    std::vector<Stratum> StrataTable;
    // The strata store of the replicate being simulated, one per stratum.
    std::vector<StratumStore> Store;
};
inline constexpr SELLIST::ModuleState<State> state{};

// The strata of the current calculation, read from the analysis's stored table by CheckInput (and
// by SimParams).
const std::vector<Stratum>& Strata();

// ---- Options, rows and the strata grid

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Opens the strata grid for `row` (-1: before a calculation) and stores it with the analysis;
// true when it was accepted.
bool ParFromTable(int& row);
// The check of cell (row = stratum, column) of the open grid when it is left.
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells);
// The whole grid checked (no empty cell, every cell, the shares summing to 1); always 0.
double TableValue();

// The grid's layout for the current options: its column count, headings ("," separated) and the
// data slot (4, 5, 6 or 8) that keeps it.
struct GridLayout {
    int Columns = 0;
    std::string Headings;
    int Slot = 0;
};
GridLayout Layout();

// The stored strata table of the analysis read into Strata(): round(row k+2) strata of the
// layout's columns, refused with the grid's messages when a cell is missing or fails its check
// or the shares do not sum to 1.
bool LoadStoredStrata();

// ---- Power

// lambda^2 / P of one stratum: the exponential event law with its times as arguments.
double LfVarianceStratum(double lambda, double eta, double T0, double gamma, double T);
// The combined effect and its variances under H0 and H1, per unit of the total of row k+3; false
// when a stratum has no valid hazard. CombineStrata() of the rows and the strata read once.
bool StrataVariance(double& D, double& V0, double& V1);

// The design the strata are combined under, read once from the rows and the choices.
struct StrataDesign {
    int method = 0;     // method code (1, 4, 5, 6)
    int paramKind = 0;  // 0 sample size, 1 number of events, 2 total time at risk
    bool incidence = false, medians = false;  // the entered forms (never for the method 1)
    int lossRelMode = 0;                      // form of the group-2 loss column
    double R = 0;                             // the ratio row (the hazard ratio for the method 1)
    double T0 = 0, T = 0;  // accrual and total study time (methods 4-6 by sample size)
};
StrataDesign ReadStrataDesign();
// The inverse-variance combination of the strata's effects (for the method 1 the unnormalised
// sum of their scores): D and the variances V0 (H0) and V1 (H1) per unit of the total; not valid
// without strata or when a stratum has no usable hazard.
struct StrataEffect {
    bool valid = false;
    double D = 0, V0 = 0, V1 = 0;
};
StrataEffect CombineStrata(const StrataDesign& design, const std::vector<Stratum>& strata);
// Achieved power minus the required power of the plan for the combined effect and a total of N:
// 0 for two one-sided tests (no such test), DIMGNRL::kNoSolution when the effect is not valid or
// N not positive.
double PowerResidual(const POWEREQ::Plan& plan, const StrataEffect& e, double N);
// Evaluate role: achieved power minus row 1 (99999 when the strata give no power).
double Evaluate();

// ---- Simulation (test 183)

void SimParams(int& groupSize1, std::vector<double>& h0Mean, std::vector<double>& h1Mean1,
               std::vector<double>& h1Mean2, std::vector<double>& accrualTime,
               std::vector<double>& accrualRate, std::vector<double>& loss1,
               std::vector<double>& loss2, std::vector<double>& share, std::vector<double>& ratio,
               std::vector<double>& spare, int& paramKind, int& statisticKind);
// The per-stratum inputs from the strata table (arrays indexed 1 .. S).
void StrataDistrPars(std::vector<double>& h0Mean, std::vector<double>& h1Mean1,
                     std::vector<double>& h1Mean2, std::vector<double>& accrualTime,
                     std::vector<double>& accrualRate, std::vector<double>& loss1,
                     std::vector<double>& loss2, std::vector<double>& share,
                     std::vector<double>& ratio);
// The replicate step at analysis c: every stratum its own trial, combined into
// -sum U / sqrt(sum V + 0.00001).
void SimTest(int& groupSize1, int& analysis, std::vector<double>& analysisValues,
             std::vector<double>& mean1, std::vector<double>& mean2,
             std::vector<double>& accrualTime, std::vector<double>& accrualRate,
             std::vector<double>& loss1, std::vector<double>& loss2, std::vector<double>& share,
             std::vector<double>& ratio, std::vector<double>& spare, int& paramKind,
             int& statisticKind, double& statistic);
void SimTestPValue(int& statisticKind, double& statistic, double& p);

// The sizes of one stratum of a simulated trial of `total` subjects: n its share of the total,
// n1 its share of the allocation (group 2 : group 1 = ratio), each rounded (halves to even), and
// n2 the rest.
struct StratumSizes {
    int n = 0, n1 = 0, n2 = 0;
};
StratumSizes SplitStratum(int total, double share, double ratio);
// The events of one stage of a stratum, drawn from the random source: by events (paramKind 1)
// the stratum's share of the cumulative target now less its share of the target before (each
// rounded once), split binomially by the groups' expected shares of the events; by time at risk
// (2) two Poisson counts of the groups' shares of the stage's time at risk.
struct StageCounts {
    int e1 = 0, e2 = 0;
};
StageCounts DrawStageCounts(int paramKind, double now, double before, double share, double ratio,
                            double mean1, double mean2);
// The stratified statistic of the strata's summed log-rank scores U and variances V.
double CombinedStatistic(double sumU, double sumV);

// ---- The strata store: the simulated subjects (or events) of a replicate, kept per stratum in
// the order of drawing, so that a later analysis sees everything drawn before it.

void StoreClear(int strata, int capacity);
void StoreStratum(int s, const std::vector<double>& entry, const std::vector<double>& time,
                  const std::vector<double>& group, const std::vector<int>& status, int n);
void StoreStratumEvents(int s, const std::vector<double>& time, const std::vector<double>& group,
                        int n);
// Copies stratum s out (arrays indexed from 1, sized to the count + 1); returns the count.
int ExtractStratum(int s, std::vector<double>& entry, std::vector<double>& time,
                   std::vector<double>& group, std::vector<int>& status);
int ExtractStratumEvents(int s, std::vector<double>& time, std::vector<double>& group);
int StoreCount(int s);

void Register();

}  // namespace TESTLOGRANKSTRAT
