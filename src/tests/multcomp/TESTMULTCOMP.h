#pragma once

// Multiple comparisons among k normal group means (tests 135 to 145) and the options and rows of
// Friedman's test (377). Kinds (test number - 135; 11 for 377): 0 comparisons with a control,
// 1 all pairwise comparisons, 2 comparisons with the best (simultaneous confidence intervals,
// computed exactly or simulated); 3 to 6 analysis-of-variance test families (with a control, all
// pairs, each mean, linear combinations) and 7 to 10 the same for one sample of a multivariate
// normal vector, simulated only.
//
// The interval kinds compute the probability that every interval covers its true difference and
// is narrower than w, by a double integral over a standardised mean and s/sigma (INTEGRA2), with
// the critical value of the chosen adjustment method: exact (Dunnett, Tukey, constrained MCB),
// Bonferroni or Sidak.
//
// The multivariate kinds open Hotelling's grid sequence (TESTHOTELLING1, with one coefficient row
// per linear combination); the analysis-of-variance kinds draw their groups with the one-way
// design's draw and sums of squares. The window steps after a run (the result captions and the
// docked table of rejection rates) are SETOTHER::CaptionMultCompResults and
// SETOTHER::ShowGridPanel, which the module installs as the hooks of SETOTHER::SetMonteLabels and
// POWERINT::RunSimulation.

#include <optional>
#include <string>
#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"
#include "numerics/Matrix.h"
#include "platform/FastPath.h"

class MonteResultGrid;

namespace TESTMULTCOMP {

// ---- Module state

// The critical value of the exact intervals with what it was computed for. Only a value found
// without a Cancel and below the no-solution value is kept.
struct CriticalValueCache {
    double value = 0;
    float k = 0;
    float df = 0;
    int kind = 0;
    int method = 0;
    int tails = 0;
    double level = 0;
    // The size ratio of a comparison with a control changes its critical value at equal df.
    float ratio = 0;
    bool valid = false;
};

// Which grid of a test kind is open.
enum class ShownGrid { None, Means, Covariance, Families, Weights };

// The results table of a test kind as set up before a run: its cells, row labels, header and the
// data-table number it is stored under after the run.
struct ResultTable {
    numerics::Array2<std::string> cells;
    std::string labels;
    std::string header;
    int slot = 0;
};

// One step of a family as its critical value depends on it: the kind (3 to 10), normal or
// Student's t statistics, tails, k groups, step j of m tests, error df, level 1 - q, the method
// code and the size ratio of a comparison with a control.
struct FamilyStep {
    int kind = 0;
    bool normal = true;
    int tails = 2, k = 0, j = 1, m = 0;
    float df = 0, q = 0;
    int method = 0;
    float ratio = 1;
    bool operator==(const FamilyStep&) const = default;
};

// A critical value of a run's families with what it was computed for.
struct MemoizedCriticalValue {
    FamilyStep step;
    float value = 0;
};

// The residual of an interval calculation with every input it was computed from (the critical
// value is a function of them): a search that asks again at a value of the open row that reads as
// the same single takes it back.
struct KnownResidual {
    int kind = 0, method = 0, tails = 0, k = 0;
    double level = 0;
    double target = 0;
    float w = 0, s = 0, n1 = 0, n2 = 0;
    double residual = 0;
    bool SameInputs(const KnownResidual& o) const {
        return kind == o.kind && method == o.method && tails == o.tails && k == o.k &&
               level == o.level && target == o.target && w == o.w && s == o.s && n1 == o.n1 &&
               n2 == o.n2;
    }
};

// Where a root of an open size was found: the analysis window, and the row and value of a series'
// curves there.
struct RootPlace {
    int window = -1;
    int curveRow = -1;
    double curve = 0;
    bool operator==(const RootPlace&) const = default;
};
// Friedman's rank sums (index 1 .. k) and the number of blocks they hold.
struct FriedmanSums {
    std::vector<double> rankSum;
    long blocks = 0;
};

// What the module keeps between roles: the choices SetParList and the method choice make, the
// grids' families and methods, what a run prepares and counts. One value, reset through the
// registry (Register).
struct State {
    // 0 to 11 as above.
    int CompKind = 0;
    // Option group 54: 0 disjunctive, 1 conjunctive, 2 average power.
    int PowerDefinition = 0;
    // Option group 39: 0 compound symmetry, 1 autocorrelation, 2 general matrix (0 for other
    // kinds).
    int CorrStructure = 0;
    // The "Use Covariance Matrix" box while the structure is a general matrix, else 0.
    int UseCovMatrix = 0;
    int SerialGate = 0;
    int ParallelGate = 0;
    // SerialGate + ParallelGate: families are formed only when it is exactly 1.
    int GateCount = 0;
    // The statistics are referred to the normal distribution (else Student's t).
    bool NormalFlag = true;
    // Number of tests of a linear-combinations analysis.
    int NumTests = 0;
    // Adjustment method of the interval kinds: 0 exact (Dunnett, Tukey or constrained MCB),
    // 1 Bonferroni, 2 Sidak, 3 Scheffe.
    int CIMethod = 0;
    CriticalValueCache CritCache;
    // How many critical values Evaluate computed (not read from the cache) since the last reset.
    int CriticalValueComputations = 0;
    // The residuals computed last, in turn (IntervalSearch), and the slope in the logarithm of the
    // open row that the search of an open size (row 5 or 6) found last: the next point of a Table
    // starts from it.
    std::vector<KnownResidual> known;
    int nextKnown = 0;
    int slopeRow = -1;
    double logSlope = 0;
    // The roots that search found last and the one before, and where each was found: a point of a
    // Table or Graph starts from them only in the same window on the same curve.
    double roots[2] = {0, 0};
    RootPlace rootPlaces[2];

    // The test kinds (3 to 10): grids, families, methods, preparation and counters.
    // Rows and columns of the grid being built or shown, the coefficient rows under the means, the
    // number of the data table being entered (after the last grid: the number of tables) and the
    // row labels and column header handed to the grid.
    int GridRows = 0;
    int GridCols = 0;
    int ExtraRows = 0;
    int DataTableNo = 0;
    std::string RowLabels;
    std::string ColHeader;
    // Families by analysis a = 1 .. stages and family f = 1 .. NumFamilies[a]: the tests of each
    // (in increasing test number, FamilyTest[a][f][j] for j = 1 .. FamilySize), its level and
    // method.
    std::vector<int> NumFamilies;
    std::vector<std::vector<int>> FamilySize;
    std::vector<std::vector<std::vector<int>>> FamilyTest;
    std::vector<std::vector<float>> FamilyAlpha;
    std::vector<std::vector<int>> MethodCode;
    int MaxFamilies = 1;
    // The weights of the weighted-Bonferroni families: row c the c-th such family (over analyses,
    // then families), column t the weight of test t.
    std::vector<std::vector<float>> Weights;
    // Prepared before a run: critical value of step j of family f of analysis a, CritVal[a][f][j];
    // the true nulls of the simulated model and the number of false ones.
    std::vector<std::vector<std::vector<float>>> CritVal;
    std::vector<char> TrueNull;
    int NumFalseNulls = 0;
    // Rejections of test t in family f at analysis a (RejCount[f][a][t]) and the trials judged at
    // the first analysis; both grow by 2 per replicate.
    std::vector<std::vector<std::vector<int>>> RejCount;
    int SimTrials = 0;
    // Critical value of the simulated intervals, by analysis.
    std::vector<float> CICrit;
    // Covariance of one observation vector of the multivariate kinds and its Cholesky factor.
    numerics::Matrix CovMatrix;
    numerics::Matrix CholFactor;

    // Which grid is open: the completion of a committed cell depends on it.
    ShownGrid shown = ShownGrid::None;
    // The results table as set up before the run.
    ResultTable results;
    // The critical values a parallel gate asks for again within a run, each computed once.
    std::vector<MemoizedCriticalValue> memo;
    // The rank sums of Friedman's test over the blocks of the study's analyses so far.
    FriedmanSums friedman;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Role procedures

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Interval kinds: min(P, L) - row 1, P the probability of coverage and width below w. An adapter:
// the rows read once (ReadIntervalInputs), the critical value from the cache or
// IntervalCriticalValue, the residual from IntervalResidual.
double Evaluate();

// ---- The exact intervals as plain functions (arguments in, number out)

// The rows and choices of an interval calculation: kind (0 to 2), adjustment method, the plan
// (its sidedness: the level L and the probability sought, row 1, are a confidence level and a
// probability, read as such below), number of groups, width w, standard deviation s and the sizes
// of group 1 and of groups 2 to k. The level is read as typed, in double precision: as a single
// (0.95 - 1.2e-8) it moved the probability by as much, and with it a size by units of its last
// digit where the probability is flat.
struct IntervalInputs {
    int kind = 0, method = 0;
    POWEREQ::Plan plan{};
    int k = 0;
    double level = 0;
    double target = 0;
    float w = 0, s = 0, n1 = 0, n2 = 0;
};
// The probability sought, where it shows as the level L (within half a unit of its fifth decimal,
// the digits the row shows): L less that half unit, the least probability that shows as L. The
// probability never exceeds L and, where the width does not bind, nears it only as the open row
// nears its bound. Any other target as it is.
double TargetToShownDigits(double target, double level);
// The rows read once (the target by TargetToShownDigits, unless the level or the probability is
// the open row); the open quantity clamped so that w stays at most 10 s sqrt(2 / N1) (the
// rows themselves unchanged), N2 derived from the clamped N1.
IntervalInputs ReadIntervalInputs();
// Error degrees of freedom (k - 1) n2 + n1 - k, formed in single precision.
float IntervalErrorDf(int k, float n1, float n2);
// The critical value of the intervals of a kind at level conf by method (0 the exact Dunnett,
// Tukey or constrained MCB value, 1 Bonferroni, 2 Sidak, 3 Scheffe), in double precision; ratio
// the size of groups 2 to k over that of group 1 (the exact comparison with a control). 0 for
// another method.
double IntervalCriticalValue(int method, int tails, int k, float df, double conf, int kind,
                             float ratio);
// The probability that every interval of the kind covers its true difference and is narrower
// than w at critical value c: the double integral over a standardised mean and s/sigma up to the
// s/sigma at which the half-width c S sqrt(1/N1 + 1/N2) reaches w / 2 (sigma = s). Rounded to
// kProbabilityBits significant bits (below).
double IntervalProbability(double c, int kind, int k, float n1, float n2, float w, float s);
// The probability's rounding: to 32 significant bits, within 1.2e-10 of the integral (itself
// within 1e-13 of the probability). The probability is that flat where the probability sought
// is near the level (2.4e-5 a unit of the size of each group at the defaults of comparisons with
// the best), so a size is right to its last shown digit only where the probability is right to
// some 1e-9; a single (6e-8) moved it by units of that digit. The rounding makes the probability
// the same to the bit whether the critical value was found from one start or another, and lets
// the stand-in of the law prove the same bits where it lies far from a rounding
// (ResidualByStandIn).
inline constexpr int kProbabilityBits = 32;
double RoundedProbability(double p);
// min(P, L) - target with P the probability above at critical value c.
double IntervalResidual(const IntervalInputs& in, double c);
// The residual Evaluate gives at the rows as they stand, with the law of the statistic replaced
// by its stand-in over the size ratio (INTEGRA2::MixtureStandIn, fine or coarse) in the exact
// critical value and in the probability, every rounding kept: where the search over the size
// ratio proposes its root. Nothing is read from or kept in the module's caches.
double StandInResidual(bool coarse = false);
// The residual Evaluate gives, bit for bit, computed on the stand-in of the law over the size
// ratio (fine) where that is proven to give the same rounded probability: the stand-in's
// probability lies so far from a rounding (kProbabilityBits) that the law's own rounds to the same
// one. Kept as Evaluate keeps its residuals. None where the stand-in cannot tell (a probability
// near a rounding, some 1 % of the ratios): Evaluate decides there. A Table's points
// after the first, whose stand-in is laid out over stretches of ratios they share, need no law of
// their own so.
std::optional<double> ResidualByStandIn();
// The search of an open size of an interval kind (the size of group 1 or of every group, row 5,
// or with a control that of groups 2 to k in its form, row 6) narrowed to the two neighbouring
// values of the row, as the calculation reads it (a single), between which the residual changes
// sign. Every value of the row between two such singles reads as one of them, so the root search
// on the narrowed interval ends where the search on the whole one ends, without a further
// critical value or law of the statistic. The two are found by a secant search on the
// residual itself, in the logarithm of the row, from the value the row holds (in a Table or
// Graph, from the root the points before foretell, where the residual there puts it between the
// held value and the point's root: the walk from there meets the change of sign the walk from the
// held value meets) with the slope the search found last. The size ratio
// (a new law at every trial ratio) is searched so on its stand-in first (StandInResidual): in a
// Table after its first point, on the law interpolated over stretches of ratios, and the two
// singles it proposes are computed exactly (where their signs do not differ, the search on the
// residual goes on from there); otherwise on the coarse law, from whose root the search on the
// residual starts. The stand-in gives the slope where the search on the residual has no point
// far enough from the change of sign to take it from. Nothing changes
// where that search finds no change of sign within its budget, meets a residual of exactly 0,
// without a value or across a jump, or is cancelled; nor where the residual is so flat at its root
// that it may change sign again within the steps of a single probability (the level as the
// probability sought), or, in a Calculation window, where another change of sign that near would
// show other digits: the search of the whole interval decides.
void NarrowSizeSearch(double& lo, double& hi);
// The narrowing above; its plain twin (for the tests that compare the two) leaves the search to
// the whole interval.
inline platform::FastPath SizeNarrowing;
// Enables "Use Covariance Matrix" while the structure is a general matrix.
void UpdateOptions();
// The adjustment-method choice before a calculation of tests 135 and 136; the method's name ends
// the title. False when cancelled or already chosen for this series.
bool ParFromTableCI(int& row);
// The modal choice of an adjustment method under `title`; sets CIMethod. False when cancelled.
bool ChooseMethod(int row, const std::string& title);

// The grids of a test kind (means and coefficients, covariances, families, methods, weights);
// the results table prepared. Row := 2, the row the grids derive. False when a grid or a choice
// was cancelled or a check failed.
bool ParFromTable(int& row);
// The standard deviation (divisor k) of the means of the grid.
double TableValue();
// A committed cell of the grid being shown: coefficient rows and weights completed, covariance
// and correlation cells checked and mirrored.
bool CheckTable(int& row, int& col, numerics::Array2<std::string>& cells);

// ---- Results table of a test kind

void ResultsTableSetup();
void SimResultsTable();
void SetResultLabels(MonteResultGrid& grid);
// The row labels of the results table ("Final Analysis" alone without families and interim
// analyses).
std::string ResultRowLabels();

// ---- Simulation

// Interval kinds and analysis-of-variance kinds: the means matrix (equal means 0 for the
// intervals), sizes completed, true nulls and the critical values.
void SimParams(numerics::Matrix& means, double& sd, double& width, int& stages,
               std::vector<int>& n1, std::vector<int>& n2);
// Multivariate kinds and Friedman's test: covariance matrix and its factor, then as SimParams.
void SimParamsMvn(numerics::Matrix& other, numerics::Matrix& means, std::vector<int>& n1,
                  std::vector<int>& n2);
// Row by row factorisation a = l l'; failed when a pivot is not positive.
void Cholesky(const numerics::Matrix& a, numerics::Matrix& l, bool& failed);
void SimDraw(int& d1, int& d2, numerics::Matrix& means, double& sd, std::vector<double>& totals,
             double& sumSq);
void SimDrawMvn(int& dn, numerics::Matrix& means, std::vector<double>& sums,
                numerics::Matrix& cross);
// Adds to sums[1 .. p] the sum of dn vectors of the multivariate normal with mean row 1 of means
// and covariance factor * factor' (p its rows), drawn at once as dn mu + sqrt(dn) factor z with z
// standard normal deviates of the program's generator; deviates is working storage.
void AddMvnSum(int dn, const numerics::Matrix& factor, const numerics::Matrix& means,
               std::vector<double>& sums, std::vector<double>& deviates);
void SimTest(int& n1, int& n2, std::vector<double>& totals, double& sumSq, numerics::Matrix& means,
             double& outcome, int& h, int& analysis, bool& stop);
// The adjustment methods of a test family (MethodCode): 0 weighted Bonferroni, 1 Bonferroni,
// 2 Sidak, 3 the simultaneous method of the kind (Dunnett, Tukey, studentized maximum modulus,
// Scheffe), 4 a fixed sequence, 5 Holm, 6 Hochberg.
enum Method : int {
    kWeightedBonferroni = 0,
    kBonferroni = 1,
    kSidak = 2,
    kSimultaneous = 3,
    kFixedSequence = 4,
    kHolm = 5,
    kHochberg = 6,
};

// The data of one trial at one analysis: the coefficients (rows 2 .. NumTests + 1 of means; row 1
// the true means), the group sums (or the sum of the observation vectors), the sizes of group 1
// and of groups 2 to k, and the error mean square of the analysis-of-variance kinds or the
// covariance of one observation vector of the multivariate kinds (then not null).
struct TrialData {
    const numerics::Matrix& means;
    const std::vector<double>& sums;
    int n1, n2;
    double meanSquare;
    const numerics::Matrix* cov;
};
// The standardised contrast of every test into z[1 .. n], n = z.size() - 1 tests (means has at
// least n + 1 rows): as it is for a one-sided test
// (tails 1; negated when it rejects in the left tail), else its absolute value.
void ContrastStatistics(const TrialData& trial, int tails, bool leftTail, std::vector<float>& z);

// One family of one analysis as a trial tests it: its method, its m tests (tests[1 .. m]) and the
// critical value of each step (crit[1 .. m]).
struct FamilyPlan {
    int method;
    int size;
    const std::vector<int>& tests;
    const std::vector<float>& crit;
    float df = 0;  // of the t statistics; unused for normal statistics
    bool normal = true;
};
// What one family rejects: rejected[1 .. count] the tests, r0 of them true nulls and r1 false
// ones; passedLevel the sum of the upper tail beyond c over the steps that passed (normal for
// normal statistics, else Student's t with the family's df: the level a parallel gate passes on)
// and notAll whether a serial gate closes (a step did not pass).
struct FamilyResult {
    int count = 0, r0 = 0, r1 = 0;
    double passedLevel = 0;
    bool notAll = false;
};
// The family's rejections for the statistics z, order the tests in increasing order of z (Holm
// and Hochberg walk their family in it); rejected needs room for the family's tests.
FamilyResult FamilyRejections(const FamilyPlan& family, const std::vector<float>& z,
                              const std::vector<int>& order, const std::vector<char>& trueNull,
                              bool serialGate, std::vector<int>& rejected);

// One trial at one analysis: statistics, families with their methods and gatekeeping, counters;
// outcome 1 (no event), 0 (event) or minus the percentage of false nulls rejected. The prepared
// critical values are read, never rewritten: a family that a parallel gate opens is tested at
// the critical values of the level passed on, found for this trial.
void SimTestProcedure(int& n1, int& n2, std::vector<double>& sums, numerics::Matrix& v,
                      numerics::Matrix& means, double& outcome, int& h, int& analysis, bool& stop);

// What one trial at one analysis is judged by: the analysis's families (index 1 .. families: the
// method, size, tests and prepared critical values of each), the true nulls, whether the
// statistics are normal (else Student's t with df), the gates (one gate:
// exactly one of the two, which stops at a family that did not pass), the tails, and what a
// parallel gate needs to find the next family's critical values at the level passed on (k, the
// error df, the size ratio, the function that gives the critical value of a step and the test
// kind; unused without a parallel gate).
struct TrialPlan {
    int families;
    const std::vector<int>& methods;
    const std::vector<int>& sizes;
    const std::vector<std::vector<int>>& tests;
    const std::vector<std::vector<float>>& crit;
    const std::vector<char>& trueNull;
    bool normal, serialGate, parallelGate, oneGate;
    int tails, k;
    float df, ratio;
    float (*gateCritical)(const FamilyStep& step);
    int kind = 0;
};
// The true nulls (r0) and false nulls (r1) a trial rejected over its families.
struct TrialRejections {
    int r0 = 0, r1 = 0;
};
// Where a trial's rejections are counted: rejections[f][analysis][t] grows by 2 for a true null
// rejected in an error trial (h 0) and a false null rejected in a power trial (h 1).
struct TrialCounts {
    std::vector<std::vector<std::vector<int>>>& rejections;
    int analysis, h;
};
// The families of one trial for the statistics z (order: the tests in increasing order of z),
// tested in turn with their gates; counts (when not null) receives every rejection.
TrialRejections JudgeFamilies(const TrialPlan& plan, const std::vector<float>& z,
                              const std::vector<int>& order, TrialCounts* counts);
// A trial's outcome by power definition (0 disjunctive, 1 conjunctive, 2 average) from its
// rejections: error trial (h 0) 0 when a true null was rejected, else 1; power trial 0 when any
// (disjunctive) or every (conjunctive) false null was rejected, minus the percentage of false nulls
// rejected (average), else 1. stop: the study ends here (disjunctive: any rejection; conjunctive:
// every test rejected).
double TrialOutcome(int powerDefinition, int h, const TrialRejections& r, int numTests,
                    int numFalseNulls, bool& stop);
void SimEstimate(int& n1, int& n2, std::vector<double>& totals, double& sumSq,
                 numerics::Matrix& means, double& sd, double& level, int& covered, double& width);
// The half-width h = crit s sqrt(1/n1 + 1/n2) of the simulated intervals of one replicate, s the
// root error mean square of the group totals (1 .. k) and sum of squares of n1 observations in
// group 1 and n2 in groups 2 to k; false (no interval) without observations or error df.
bool IntervalHalfWidth(float crit, const std::vector<double>& totals, double sumSq, int k, int n1,
                       int n2, double& h);
// Whether every simulated interval of the kind (0 to 2) covers its true difference (all means
// equal) for the group totals (1 .. k), the sizes n1 of group 1 and n2 of groups 2 to k and the
// half-width h; the first interval missed ends the test.
bool IntervalsCover(int kind, const std::vector<double>& totals, int k, int n1, int n2, double h);
// covered := 0 and missed when x lies outside [lo, hi] (bounds included).
void IntervalCovers(double x, double lo, double hi, int& covered, bool& missed);
// The interval of comparison with the best for an observed difference d to the best: it always
// reaches 0.
void ConstrainedInterval(double d, double h, double& lo, double& hi);
// Marks the tests whose effect is exactly 0 as true nulls.
void TestEffects(int k, const numerics::Matrix& means);
// trueNull[1 .. n] := whether test t's effect, the product of the true means (row 1 of means) with
// its coefficients (row t + 1) over k columns in single precision, is exactly 0 (a rounding
// residue is an effect); returns the number of false nulls.
int MarkTrueNulls(int k, int n, const numerics::Matrix& means, std::vector<char>& trueNull);
// The covariance of p measurements with standard deviation sigma and correlation rho: compound
// symmetry (structure 0, every pair rho) or autocorrelation (1, rho^|i - j|).
void StructuredCovariance(int structure, double sigma, double rho, int p, numerics::Matrix& cov);
bool FamilyCriticalValues(int k, const std::vector<int>& n1, const std::vector<int>& n2);

// ---- Critical values

// Number of comparisons of a kind with k groups.
int NumberOfTests(int k, int kind);
// The value exceeded with probability p: normal while NormalFlag, else Student's t with df.
float UpperCritical(double p, double df);
// The same with the distribution named: normal, else Student's t with df.
float UpperQuantile(double p, double df, bool normal);
// Critical value of the simultaneous intervals at level conf by CIMethod (ratio: the size of
// groups 2 to k over that of group 1), as a single (the simulated intervals keep theirs so).
float CICriticalValue(int k, float df, float conf, int kind, float ratio = 1);
// Critical value of step j of a family of m tests at level 1 - q by method code 1 to 6 (an
// adapter over StepCriticalValue with the module's kind and distribution and the analysis's
// tails; ratio as above).
float MethodCriticalValue(int k, int j, int m, float df, float q, int method, float ratio = 1);
// Critical value of one step of a family (the plain function MethodCriticalValue adapts).
float StepCriticalValue(const FamilyStep& step);
// "Interim No 1,...,Final Analysis" for NoOfInterim interim analyses.
std::string AnalysisLabels();

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTMULTCOMP
