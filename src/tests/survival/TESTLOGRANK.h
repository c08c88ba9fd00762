#pragma once

// Exponential survival: the log-rank tests under exponential survival (test 31 by the hazard
// difference after Lachin and Foulkes, 202 by the log hazard ratio after George and Desu, 37 after
// Rubenstein and others), the log-rank group-sequential design (127), the tests of the exponential
// maximum-likelihood estimates (203 hazard difference, 204 and 205 hazard ratio with the variance
// under H0 or H1), their Monte Carlo items (331 log-rank, 85 Gehan-Wilcoxon, 90 Cox-Mantel, 95
// Cox F, 100 Peto-Peto) and, through the equivalence module, the survival equivalence and
// non-inferiority items (77, 84). One module state serves them all; the method code of the
// registry (SELLIST::LogRankMethod) selects each formula.
//
// Method codes: 4 log-rank, hazard difference; 5 log-rank, log hazard ratio with the average
// hazard under H0; 6 log-rank, log hazard ratio (Rubenstein); 7 maximum likelihood, hazard
// difference; 8 and 9 maximum likelihood, log hazard ratio with the variance under H0 or H1;
// 10 the stratified parametric log-rank tests (their own module).
//
// A design is dimensioned by the sample size, the total number of events or the total time at
// risk (option group 55). Rates are entered as hazards, incidences (probability of an event over
// the study: hazard -ln(1 - p)) or medians (hazard ln 2 / m; medians win when both boxes are
// ticked). Accrual is uniform (rate 0), truncated exponential (rate gamma: density proportional
// to e^(-gamma s) on the accrual period) or given by the user-defined accrual table (cumulative
// proportions accrued by the ends of its intervals).
//
// Rows are read by position from the offset k = ParOffset: two samples, sample size:
//   k+2 group-1 value, k+3 group-2 value (log-rank: the hazard ratio), k+4 accrual time T0,
//   k+5 accrual rate (the number of intervals with the table), k+6 total study time T,
//   k+7 loss 1, k+8 loss 2 in its form, k+9 size 1 (or the total), k+10 size 2 in its form
//   (or the ratio); events or time at risk: k+4 the total, k+5 the allocation ratio.
// The maximum-likelihood methods put the null value (or the left and right equivalence limits)
// in row 2 (and 3), so k is 1 (2 for two one-sided tests); the log-rank methods start at k = 0;
// a log-rank design by events with the effect as a ratio has k = -1 and the hazard ratio alone in
// row 2. One sample (methods 7 to 9): k+2 H0 value, k+3 H1 value in its form, then as above with
// k+7 the loss and k+8 the sample size.

#include <array>
#include <vector>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "numerics/Matrix.h"

namespace TESTLOGRANK {

// ---- Module state

// What a design is sized by, the choice of the first option group ("Sample Size", "Number of
// Events", "Time at Risk"): State::ParamKind, Inputs::kind and SimDesign::kind hold one.
enum DesignKind : int { kBySampleSize = 0, kByEvents = 1, kByTimeAtRisk = 2 };

// What the module keeps between roles, one value reset through the registry.
struct State {
    // The choices (SetParList and UpdateOptions write them, the later steps read them).
    int MethodCode = 0;
    bool IsLogRankMethod = false;  // codes 4 to 6 and 10
    int RowShift = 0;          // 0 log-rank; maximum likelihood 1, or 2 with two one-sided tests
    int ParOffset = 0;         // the row offset k
    int ParamKind = 0;         // 0 sample size, 1 number of events, 2 total time at risk
    int IncidenceFlag = 0;     // "I&ncidence"
    int MediansFlag = 0;       // "&Medians"
    int AccrualTableFlag = 0;  // "&User Defined Accrual"
    // The accrual table's rows as typed, read from the stored table at every reading of the
    // design's accrual (its intervals are integrated at every time a schedule's search tries).
    std::vector<std::array<double, 2>> TypedAccrual;
    int TotalSizeFlag = 0;      // "&Total Sample Size"
    int FixedInterimTimes = 0;  // "&Fixed Interim Times"
    int RelMode = 0;            // form of the H1 (group-2) value: 0 value, 1 difference, 2 ratio
    int LossRelMode = 0;        // form of the group-2 loss
    // Set while the panel is laid out: showing stored choices may run click handling, which asks
    // for the layout again; that inner request has nothing to add.
    bool LayingOut = false;

    // Simulation state of the replicate steps.
    int SimEventCount1 = 0, SimEventCount2 = 0;  // Poisson counts of the current stage
    double SimLastMaxTime = 0;                   // largest event time drawn at the current stage
    int SimCumEvents = 0;                        // events drawn so far in the replicate
    int CoxFDf1 = 0, CoxFDf2 = 0;                // event counts of the last Cox F statistic
    // The group-1 hazard under H0 of the hazard-difference test: the count-scale null value of the
    // events-driven estimate is formed from it at every analysis.
    double NullHazard1 = 0;
    // The stage of the events-driven parametrisations: cumulative analysis value and rounded event
    // target so far, and the events of the current stage.
    double CumulativeValue = 0;
    int RoundedTarget = 0;
    int StageEvents = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Options and rows

// Setup role: IsStratLogRank := 0, then SetupOptionsCore.
void Setup();
// The option groups and check boxes by method code, samples, tails and window kind, ending with
// UpdateOptions. The stratified tests enter here with IsStratLogRank 1.
void SetupOptionsCore();
// The chosen options into the module state.
void ReadOptions();
// SetParList role: ShiftDistr (exponential unless group-sequential), the options, the offset,
// the rows and the words of the test title.
void SetParList();
// UpdateOptions role: re-derives the panel from the choices it shows.
void UpdateOptions();

// ---- Checks and search intervals

// The pair checks of rows entered as a difference or ratio, the equivalence limits in order,
// and, with the accrual table, its checks and its entry before the calculation.
bool CheckInput();
void SetBounds(double& lo, double& hi);

// ---- Power

// lambda^2 / P: the variance term per subject of the hazard estimate of one group with event
// hazard lambda and loss hazard eta, P the probability that a subject has an observed event by
// the end of the study (among all subjects planned), from the accrual and study times of rows
// k+4 to k+6 or the accrual table (the rows are read, never written). An accrual time of exactly 0
// counts as 0.00001. At least 1e-8 (except with the table). NaN when no event is expected (P is 0
// in double precision, or the table gives no positive probability).
double LfVariance(double lambda, double eta);
// The same law without rows or table: accrual time T0 (0 taken as 0.00001, the loss kept),
// accrual shape gamma (0 uniform) and study time T as arguments.
double LfVarianceAt(double lambda, double eta, double T0, double gamma, double T);
// Evaluate role: achieved power minus row 1. 99999 when the rows give no power (a group size or a
// hazard that a search step made impossible).
double Evaluate();
double CalcOneSample();
double CalcTwoSample();
// H0 standard error of the two-sample hazard difference with group sizes n1, n2, hazards
// lambda1, lambda2, losses eta1, eta2 and null difference delta0: pooled hazard when delta0 is 0.
double HazardDiffSE(double n1, double n2, double lambda1, double lambda2, double eta1, double eta2,
                    double delta0);

// ---- The power as plain functions of the design

// How rates are entered: hazards, incidences (hazard -ln(1 - p)) or medians (hazard ln 2 / m;
// the medians win when both are set).
struct Entry {
    bool incidence = false, medians = false;
};

// The accrual of a sample-size design: accrual time T0, accrual shape gamma (0 uniform; the
// number of intervals with the table), total study time T, and the accrual table (row i: the end
// of interval i and the cumulative proportion accrued by then, as typed) or none.
struct Accrual {
    double T0 = 0, gamma = 0, T = 0;
    const std::vector<std::array<double, 2>>* table = nullptr;
};

// The design of an exponential-survival analysis, read once from its rows and choices.
struct Inputs {
    int samples = 2;
    int method = 0;            // the method code (SELLIST::LogRankMethod)
    int kind = kBySampleSize;  // a DesignKind
    POWEREQ::Plan plan{};      // the level, the required power and the sidedness
    Entry entry;
    // One sample: the H0 and the H1 value. Two samples: group 1's value (1 for a design by the
    // hazard ratio alone) and group 2's, the latter in its value form (the log-rank methods: the
    // group-1 value times the hazard ratio).
    double rate1 = 0, rate2 = 0;
    // The loss rates as entered, group 2's in its value form (one sample: loss1).
    double loss1 = 0, loss2 = 0;
    // One sample: the sample size (by sample size), the events or the time at risk. Two samples:
    // the total of these and the allocation ratio n2 / n1, as typed where size 2 is typed as a
    // ratio (total NaN when a group size entered is not positive).
    double size = 0, ratio = 0;
    Accrual accrual;  // by sample size
    // The maximum-likelihood tests: the H0 value (lower), or the equivalence limits.
    double lower = 0, upper = 0;
};
Inputs ReadInputs();
// The log-rank methods (4 to 6, and 10 of the stratified tests), as against maximum likelihood.
bool IsLogRankMethod(int method);
// The normal statistic of the design: the effect on the test's scale (negated with medians: a
// longer median is a smaller hazard), its standard errors under H0 and H1 and, for two one-sided
// tests, the distances from the limits. Its effect is NaN when the design gives no power.
POWEREQ::NormalStatistic Statistic(const Inputs& in);
// Achieved power minus the required power of the plan; DIMGNRL::kNoSolution when the design gives
// no power.
double PowerResidual(const Inputs& in);
// lambda^2 / P (see LfVariance) for the accrual given.
double LfVarianceOf(const Accrual& accrual, double lambda, double eta);

// The two groups of a two-sample design on the hazard scale: the shares of the total (N1, N2:
// subjects, events or time at risk) and as fractions of it (q1, q2, which the total does not
// enter), the event and loss hazards. valid false when the design has no positive total, ratio
// or hazards.
struct Groups {
    double N1 = 0, N2 = 0, q1 = 0, q2 = 0, lambda1 = 0, lambda2 = 0, eta1 = 0, eta2 = 0;
    bool valid = false;
};
Groups TwoGroups(const Inputs& in);

// The schedule of the log-rank group-sequential design from the two groups of the two-sample
// sample-size design: StageEvents (fixed interim times: the expected events by fraction f_i of
// the study time) with StageEventFraction (those events over the study's, per subject), or
// StageEvents and StageTimeAtRisk (scheduled by information: the calendar times at which the
// expected events under H1 and under H0 reach f_i of those of the whole study under H1).
void StageSchedule(const Groups& gr);
// The expected events of both groups when the study ends at time x (instead of row k+6's time).
double ExpectedEventsAt(double x, double n1, double n2, double lambda1, double lambda2, double eta1,
                        double eta2);

// ---- The accrual table

// Opens the accrual grid (table number 1 for the row of the number of intervals, or 2 for the
// group-sequential design) and stores it; true when a complete table was entered.
bool ParFromTable(int& row, int& table);
// The check of the open grid's cells after every commit.
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells);
// The number of intervals of the grid, after its empty-cell check.
double TableValue();
// The stored table (DataMat5) checked again before it is used: round(row k+5) rows, increasing
// ends up to the accrual time, increasing proportions up to 1. False after the first failing
// message.
bool CheckStoredAccrualTable();

// ---- Simulation inputs and the Distribution Graph

void SimParams(int& groupSize1, int& groupSize2, double& h0Mean1, double& h0Mean2, double& h1Mean1,
               double& h1Mean2, double& lossRate1, double& lossRate2, double& accrualTime,
               double& accrualRate, double& nullValue, double& altValue, double& lowerLimit,
               double& upperLimit, int& paramKind);
void SimParamsOneSample(int& groupSize1, int& groupSize2, double& h0Mean1, double& h0Mean2,
                        double& h1Mean1, double& h1Mean2, double& lossRate1, double& lossRate2,
                        double& accrualTime, double& accrualRate, double& nullValue,
                        double& altValue, double& lowerLimit, double& upperLimit, int& paramKind);
void SimParamsTwoSample(int& groupSize1, int& groupSize2, double& h0Mean1, double& h0Mean2,
                        double& h1Mean1, double& h1Mean2, double& lossRate1, double& lossRate2,
                        double& accrualTime, double& accrualRate, double& nullValue,
                        double& altValue, double& lowerLimit, double& upperLimit, int& paramKind);
// The two exponential distributions of the Distribution Graph (means): one sample H0 and H1,
// two samples group 1 and group 2 under H1.
bool DistrParams();

// ---- Replicate steps (arrays indexed from 1; status 0 an event, 1 censored; group 1.0 or 2.0)

// The statistic of the test number (SELLIST::SimStatistic) of the trial as seen at analysis value
// t: sample size, the trial of n1 + n2 subjects at calendar time t; events and time at risk, the
// events drawn so far (everyone enters at 0). Tests without a log-rank method code (the laws other
// than the exponential) are seen by sample size, their statistic never negated for medians.
void SimTestTwoSample(int& n1, int& n2, double& t, std::vector<double>& entry,
                      std::vector<double>& time, std::vector<double>& group,
                      std::vector<int>& status, double& statistic);
// One stage of the events or time-at-risk parametrisation: the events of the stage drawn by
// group and added to the time and group arrays.
void SimTestDrawGroup(double& increment, double& value, double& mean1, double& mean2, double& ratio,
                      std::vector<double>& time, std::vector<double>& group, int& analysis);
// The event counts of a stage: events, a binomial split of the increment; time at risk, two
// Poisson counts.
void SimTestDrawEventCounts(double& increment, double& mean1, double& mean2);
// The counts of the stage added to the cumulative counts d1, d2.
void SimTestAddEventCounts(double& increment, double& d1, double& d2);
// The maximum-likelihood estimate of the trial as seen at calendar time t and its standard error.
void SimTestMle(int& n1, int& n2, double& t, std::vector<double>& entry, std::vector<double>& time,
                std::vector<double>& group, std::vector<int>& status, double& estimate, double& se);
void SimTestPValueNormal(double& estimate, double& se, double& nullValue, double& lowerLimit,
                         double& upperLimit, double& p);
// The events-driven estimate from the cumulative counts d1, d2.
void SimTestPValueMle(double& d1, double& d2, double& nullValue, double& lowerLimit,
                      double& upperLimit, double& p);
// The p-value of the last Cox F statistic.
void SimTestPValueF(double& f, double& p);

// ---- The simulated study's decisions as plain functions

// What the decisions of a simulated study depend on, read once: the samples, the method code,
// the parametrisation (0 sample size, 1 events, 2 time at risk), medians (the estimate turned: a
// longer median is a smaller hazard), the allocation ratio r = n2 / n1 and group 1's hazard under
// H0 (SimParams sets both for the run), and the plan (level and sidedness).
struct SimDesign {
    int samples = 2, method = 0, kind = 0;
    bool medians = false;
    double ratio = 1, nullHazard1 = 0;
    POWEREQ::Plan plan{};
};
SimDesign ReadSimDesign();
// The events d and the total times at risk t of each group of a trial as an analysis sees it
// (arrays from 1; group 1.0 group 1; status 0 an event).
struct EventTotals {
    double d1 = 0, d2 = 0, t1 = 0, t2 = 0;
};
EventTotals TotalsOf(const std::vector<double>& time, const std::vector<double>& group,
                     const std::vector<int>& status);
// The maximum-likelihood estimate and its standard error: one sample, the hazard h = d / t
// (se sqrt(h / t)) or its logarithm (se 1 / sqrt(d)); two samples, h2 - h1 (se
// sqrt(h1 / t1 + h2 / t2)) or ln(h2 / h1) (se sqrt(1 / d1 + 1 / d2)). 0 and 1 where a group has
// no event.
struct Estimate {
    double estimate = 0, se = 1;
};
Estimate MleEstimate(const SimDesign& design, const EventTotals& totals);
// The p-value of the events-driven estimate from the cumulative counts d1, d2 at the cumulative
// analysis value (events, or time at risk): the hazard difference as d2 - r d1 (se
// sqrt(r^2 d1 + d2)) with the null value and limits on that scale, or ln(d2 / d1) - ln r (se
// sqrt(1 / d1 + 1 / d2)).
double EventsPValue(const SimDesign& design, double d1, double d2, double cumulative,
                    double nullValue, double lowerLimit, double upperLimit);
// The p-value of Cox's F statistic f with 2 d2 and 2 d1 degrees of freedom (d1, d2 the events of
// the groups); 1 when a group had none.
double CoxFPValue(const POWEREQ::Plan& plan, double f, int d1, int d2);

// ---- Censored two-sample statistics (SimStatistic role): positive (Cox F above 1) when group 2
// fails earlier.

// The log-rank statistic z = -u / sqrt(v) with its group-1 score u and permutation variance v
// (z 0 when v is 0).
struct LogRankScore {
    double u = 0, v = 0;
    float z = 0;
};
LogRankScore LogRankOf(const std::vector<double>& times, const std::vector<double>& groups,
                       const std::vector<int>& statuses);
// Cox's F statistic with the events d1, d2 of the groups (its degrees of freedom 2 d1, 2 d2).
struct CoxFRatio {
    float f = 0;
    int d1 = 0, d2 = 0;
};
CoxFRatio CoxFOf(const std::vector<double>& times, const std::vector<double>& groups,
                 const std::vector<int>& statuses);

float SimStatisticLogrank(std::vector<double>& times, std::vector<double>& groups,
                          std::vector<int>& statuses);
float SimStatisticGehanWilcoxon(std::vector<double>& times, std::vector<double>& groups,
                                std::vector<int>& statuses);
float SimStatisticCoxMantel(std::vector<double>& times, std::vector<double>& groups,
                            std::vector<int>& statuses);
float SimStatisticCoxF(std::vector<double>& times, std::vector<double>& groups,
                       std::vector<int>& statuses);
float SimStatisticPetoPeto(std::vector<double>& times, std::vector<double>& groups,
                           std::vector<int>& statuses);

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTLOGRANK
