#pragma once

// The one-sample Kolmogorov-Smirnov test against a fully specified H0 distribution, its power
// under a fully specified H1 distribution: continuous (test 109) or discrete (test 108, reachable
// from a file). The pair is chosen in two dialogs (H0, then H1) at every calculation; the power is
// computed exactly from the probabilities that the empirical distribution function crosses the
// boundaries of the one-sided statistics (n up to 30).
//
// The two dialogs open from CheckInput, at every calculation of a Calculation window; a Table,
// Graph or Monte Carlo run asks for the pair once. The sample size is a whole number of 3 to 30
// through ExactCountRange. The discrete test keeps the masses of its pair by category
// (CategoryMasses) beside the graph's DistrMassTable, which holds them at their counts.

#include <span>
#include <vector>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "numerics/Matrix.h"

namespace TESTKOLSMI {

// The calculation parameters of a definition.
void CalcParameters(int family, double a, double b, double& p1, double& p2);
// The quantile at u of family `fam` with calculation parameters p1, p2.
double DistrQuantile(double u, double p1, double p2, int fam);
// One definition of the pair: its family and parameters a, b as the dialog returns them, the
// calculation parameters p1, p2 of a continuous family (CalcParameters), and a multinomial's masses
// of categories 1..K (category k at index k).
struct Definition {
    int family = 0;
    double a = 0, b = 0;
    double p1 = 0, p2 = 0;
    std::span<const double> masses;
};
// The H0 and H1 definitions, continuous (test 109) or discrete (test 108).
struct Pair {
    bool continuous = true;
    Definition h0, h1;
};
// The pair the dialogs defined (a multinomial's masses viewed in the State, valid while it holds
// them).
Pair StoredPair();
// What the power reads, once: the level, the required power and the sidedness, the pair and the
// sample size (row 2).
struct Inputs {
    POWEREQ::Plan plan{};
    Pair pair;
    double n = 0;
};
Inputs ReadInputs();

// The H1 probabilities beyond the boundary points of the one-sided statistic sup (F0 - Fn) (upper)
// or sup (Fn - F0) (lower) at distance d, i = 0..m.
void UpperBoundaryProbs(const Pair& pair, double n, double d, int m, std::vector<double>& b);
void LowerBoundaryProbs(const Pair& pair, double n, double d, int m, std::vector<double>& b);
// The same of the stored pair.
void UpperBoundaryProbs(double n, double d, int m, std::vector<double>& b);
void LowerBoundaryProbs(double n, double d, int m, std::vector<double>& b);
// The exact power of the pair for n observations at the plan's level, one-sided (tails 1, in the
// left tail when rejectLeft) or two-sided (tails 2, each side at alpha / 2); 99999 when a critical
// value cannot be found, 0 for any other sidedness.
double ExactPower(const POWEREQ::Plan& plan, const Pair& pair, double n);
// The same of the stored pair at level alpha, by NoOfTails and RejectLeftTail.
double ExactPower(double n, double alpha);
// The exact power minus the required power.
double PowerResidual(const Inputs& in);

// Both dialogs from the given definitions; false (the H0 choice written) when one is cancelled.
bool DistrDefinition(int& row, int& fam1, double& a1, double& b1, int& fam2, double& a2,
                     double& b2);

// ---- The discrete pair (test 108): binomial (11), multinomial (12) or Poisson (13)

// Both "Discrete Distributions" dialogs (and a multinomial's grid of proportions) from the given
// definitions; false when one is cancelled or a grid refused (the H0 choice written).
bool DiscreteDistrDefinition(int& row, int& fam1, double& a1, double& b1, int& fam2, double& a2,
                             double& b2);
// Start values of a first definition: the binomial of 5 trials and proportion 0.5.
void DiscreteDefaults(double& a, double& b);
// The categories of a definition: a binomial's counts 0..N, a multinomial's categories, a
// Poisson's 0..9 and 10 or more.
int SupportSize(int fam, double a);
// The masses of definition `hyp` (1 H0, 2 H1) over K categories: category k of a binomial or a
// Poisson is the count k - 1 (the Poisson's category 11 all of 10 or more), a multinomial's from
// its grid. Into CategoryMasses (category k at k) and into the graph's DistrMassTable (counts at
// their count, a multinomial's categories at their number). False when a grid is refused.
bool DiscreteMasses(int fam, double a, double b, int hyp);
// The distribution function of a discrete definition.
double DiscreteCdf(double x, const Definition& def);
// The H0 quantile at u (a count, or a multinomial's category): the smallest point whose H0
// distribution function reaches u, the point of an upper boundary.
double DiscreteQuantileH0(double u, const Definition& h0);
// The point of a lower boundary: the largest whose H0 distribution function does not exceed u
// (-1, a multinomial's 0, when none). Fn - F0 reaches d at a point x exactly when at least
// n (F0(x) + d) observations lie at or below x, so the crossing of level u = 1 - d - i/n is
// decided at the last point with F0(x) <= u; the quantile's point can lie above u and make the
// crossing too likely.
double DiscreteLowerPointH0(double u, const Definition& h0);
// The same of the stored definitions, with family `fam`.
double DiscreteQuantileH0(double u, int fam);
double DiscreteLowerPointH0(double u, int fam);
double DiscreteCdfH0(double x, int fam);
double DiscreteCdfH1(double x, int fam);

void SetupContinuous();
void SetupDiscrete();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
double TableValue();
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells);
// What the module keeps between roles, one value reset through the registry.
struct State {
    bool IsContinuous = true;
    // The pair as the dialogs return it (family code and parameters a, b), and the calculation
    // parameters of the continuous pair (a lognormal's shape 1/s and scale exp(m) become m and s).
    int H0Family = 0, H1Family = 0;
    double H0ParA = 0, H0ParB = 0, H1ParA = 0, H1ParB = 0;
    double H0CalcPar1 = 0, H0CalcPar2 = 0, H1CalcPar1 = 0, H1CalcPar2 = 0;
    // K, the categories of the pair (the larger support of the two).
    int NoOfCategories = 0;
    // The category probabilities of the discrete pair (H0 at 0, H1 at 1), category k at index k.
    std::vector<double> CategoryMasses[2];
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Simulation (index 0 of every array unused)

// The pair's parameters and families; for the discrete test the category probabilities as the
// rows of one-column matrices.
void SimParams(double& h0a, double& h0b, double& h1a, double& h1b, int& h0fam, int& h1fam,
               numerics::Matrix& h0probs, numerics::Matrix& h1probs);
// m observations of the definition (fam, a, b as entered) into out[1..m].
void DrawObservations(int m, int fam, double a, double b, double* out);
// The draw of the two-sample tests of two definitions: m1 observations of (fam1, a1, b1) labelled
// 1 and m2 of (fam2, a2, b2) labelled 2 appended to the `count` values held (elements 1..count);
// count then holds them all. False, and nothing drawn, when neither sample grows.
bool AppendTwoDefinitions(int m1, int m2, int fam1, double a1, double b1, int fam2, double a2,
                          double b2, std::vector<double>& values, std::vector<double>& labels,
                          int& count);
// D of n sorted observations against the H0 definition (fam, a, b as entered): sup (F0 - Fn)
// (one-sided), sup (Fn - F0) ("Reject in Left Tail"), the larger of the two (two-sided).
double ContinuousStatistic(const POWEREQ::Plan& plan, std::span<const double> sorted, int h0Family,
                           double h0a, double h0b);
// The p-value of D for n observations: 1 - P(D+ <= D) for each tail tested (1 without
// observations).
double ContinuousPValue(const POWEREQ::Plan& plan, int n, double D);
// The p-value of the counts of n observations in categories 1..K against the H0 masses of
// categories 0..K (category 0 empty), by the exact discrete tail of each side tested; 1 without
// observations or categories.
double DiscretePValue(const POWEREQ::Plan& plan, int n, std::span<const int> counts,
                      std::span<const double> h0Masses);
// The p-value of the tails tested: the upper tail, the lower tail (rejectLeft), or their sum
// (two-sided); 0 for any other sidedness.
double PValueByTails(const POWEREQ::Plan& plan, double pUpper, double pLower);

// m new observations of the simulated definition (a, b, fam) appended to the `count` values
// held; D of all of them against the H0 definition (its parameters h0a, h0b as entered, its family
// the stored one), by the sidedness.
void SimDrawContinuous(int& m, std::vector<double>& values, int& count, double h0a, double h0b,
                       double& a, double& b, int& fam, double& D);
void SimTestContinuous(int& n, double& D, double& p);
// m new observations of the simulated discrete definition counted by category.
void SimDrawDiscrete(int& m, std::vector<int>& counts, numerics::Matrix& probs, double& a,
                     double& b, int& fam);
void SimTestDiscrete(int& n, std::vector<int>& counts, numerics::Matrix& h0probs, double& p);
// PValueByTails by NoOfTails and RejectLeftTail.
double PValueByTails(double pUpper, double pLower);

// The definitions are made by CheckInput before a run: nothing to prepare (tests 107 and 109).
bool SimPrepare(int& mode);
bool ExactCountRange(double& lo, double& hi, double& offset, double& scale);

void Register();

}  // namespace TESTKOLSMI
