#pragma once

// DISTRTABLE: the lists the whole program shares and what is done with an entry of them.
//
// - The distribution index 0 to 15 (0 uniform, 1 normal, 2 exponential, 3 Laplace, 4 Cauchy,
//   5 Weibull, 6 logistic, 7 piecewise exponential, 8 lognormal, 9 extreme value, 10 gamma,
//   11 binomial, 12 multinomial, 13 Poisson, 14 hypergeometric, 15 chi-square), the ten boundary
//   families of group-sequential designs and the seven multiplicity-adjustment methods, with
//   their names and the descriptions of a chosen entry with its parameter values.
// - The modal choice of an entry with its parameters (the dialog frmShiftModel), and the record
//   of the chosen distributions that headings, the distribution graph and the tests read.
// - The dispatch by distribution index: distribution function, density, samples and the
//   failure probabilities of time intervals.
// - The probabilities of the sign, signed-rank and rank-sum tests under a chosen shift model.
//
// The dispatch (DISTRTABLE_dispatch.cpp) and the shift-model probabilities (DISTRTABLE_shift.cpp)
// are numerical kernels; the lists and texts (DISTRTABLE_lists.cpp), the choice dialog
// (DISTRTABLE_choice.cpp) and the samples, which draw through the generators' working-copy forms
// (DISTRTABLE_sample.cpp), are not.
//
// The chosen entry lives in the working copy: ShiftDistr (a distribution index, a boundary family
// while the analysis is group-sequential, an adjustment method in a multiple comparison),
// ShiftPar1 and ShiftPar2.

#include <string>
#include <string_view>
#include <vector>

namespace DISTRTABLE {

// ---- Lists and texts ---------------------------------------------------------------------------

inline constexpr int kDistrCount = 16;
inline constexpr int kBoundaryCount = 10;
inline constexpr int kAdjustmentCount = 7;

// The name of distribution index i without suffix ("Normal"), of boundary family i, and of
// adjustment method i under the comparison kind (0 to 11) of a multiple-comparison analysis; the
// empty text outside each list.
std::string DistrName(int index);
std::string BoundaryName(int family);
std::string AdjustmentName(int method, int compKind);

// The name of entry i in the list of the active analysis: a boundary family while IsGroupSeq,
// otherwise an adjustment method while IsMultComp (kind from SELLIST::MultCompKind), otherwise the
// distribution name followed by " Distribution". Empty outside the list.
std::string ItemName(int index);

// The description of entry i with its parameter values: the name, then " (" p1 "; " p2 ")" for an
// entry with two parameter fields, " (" p1 ")" for one, nothing for none ("Normal Distribution
// (.5;  2)": p2 keeps the leading blank of its number). A boundary family writes its parameter
// after the word "family" ("Gamma family (-4) (Hwang-Shih-DeCani)"). The rank tests 43 and 45 to
// 50 always show two values. Values are shown as single-precision numbers. Changes nothing.
std::string DistrDescription(double p1, double p2, int index);

// The location and scale the rank tests 43 and 45 to 50 show for the working copy's choice (from
// their parameter rows; ShiftPar1 and ShiftPar2 for every other analysis). Changes nothing.
void ShownShiftPars(double& p1, double& p2);

// Adds the chosen model (SELLIST::ShiftModelText) as a line under the analysis title and shows the
// title in the current window; nothing unless a shift model is set and the text is not empty.
void AppendModelToTitle();

// Turns the one-entry record of a shift model into H0 (location 0) and H1 entries.
void HypothesisText();
// The same for a scale model: H0 of scale 1 (or the first table-derived scale), H1 of the chosen
// scale (or the second).
void HypothesisTextScale();

// ---- Parameter captions of the choice dialog ---------------------------------------------------

// What the choice dialog shows for an entry: the captions of its two parameter fields, the number
// of fields (-1: the rule sets none and DistrParCount keeps its value) and whether the heading is
// cleared. Depends on DistrChoiceKind, the test (SELLIST::HasDiscreteTable), IsGroupSeq and
// IsMultComp.
struct ParamCaptions {
    std::string first, second;
    int count = -1;
    bool clearHeading = false;
};
ParamCaptions CaptionsFor(int code);

// ---- The choice dialog -------------------------------------------------------------------------

// Open the choice dialog with a list and record the choice as step 1 (one entry, the alternative
// distribution) or step 2 (the second of two entries). The caller tests AbortFlag afterwards
// (Cancel). Lists: shift models 0, 1, 2, 3, 4, 6, 9; general models 0, 1, 2, 3, 4, 5, 6, 15, 8, 9
// (no title line); symmetric 0, 1, 3, 4, 6; scale/shape 2, 5, 10, 8; discrete 11, 12, 13; the
// boundary families 0 to 9 (no data-table slot).
void ChooseShiftModel(int step);
void ChooseGeneralModel(int step);
void ChooseSymmetric(int step);
void ChooseScaleShape(int step);
void ChooseDiscrete(int step);
void ChooseBoundaryType(int step);
// Whether the general models' list (ChooseGeneralModel), or the discrete one (ChooseDiscrete),
// offers distribution index `code`.
bool GeneralModelsOffer(int code);
bool DiscreteOffers(int code);
// The adjustment methods (0 to 2; 0 to 6 for the comparison kinds 3 to 10) under the caller's
// heading. code is not read.
void ChooseAdjustment(int code, std::string_view heading);

// The working copy's choice, out and in. SetCurrentDistr changes nothing unless p2 > 0, and
// shows the values in the dialog when it is open.
void GetCurrentDistr(int& code, double& p1, double& p2);
void SetCurrentDistr(int code, double p1, double p2);
// The chosen boundary family: its parameter, 0.5 for Pocock (0) and 0 for O'Brien and Fleming (1).
void GetBoundaryChoice(int& family, double& p1, double& p2);

// Dialog routines (the dialog's handlers and the choice routines call them).
// Captions the options with the names of ShiftDistrCode, hides the rest, selects the option of
// ShiftDistr (the first option when the list does not hold it) and sets the parameter captions.
void FillDistrOptions();
// OK caption, heading and parameter captions for the option at position sel; then the layout.
void SetParamLabels(int sel);
void LayoutDistrDialog();
// Selects the option of ShiftDistr and writes ShiftPar1 and ShiftPar2 into the parameter fields
// (when the dialog is loaded).
void ShowCurrentDistr();
// Records the working copy's choice as entry `step` (1 or 2) of the chosen distributions.
void RecordDistrChoice(int step);

// ---- Dispatch by distribution index ------------------------------------------------------------

// P(X <= x) and the density of entry index with parameters p1 and p2 (location and scale of the
// location-scale families 0, 1, 2, 3, 4, 6, 9; shape and scale of Weibull 5 and gamma 10; mean and
// standard deviation of ln x for lognormal 8; the group of a piecewise-exponential grid 7;
// degrees of freedom of chi-square 15). 0 for the discrete indices and any index outside the
// list. DistrPdf gives 99999 for every density of at most 1e-5 (a point the graph leaves out);
// previousX is the point drawn before x (x itself for a curve's first point), by which the
// piecewise-exponential density marks a cut point crossed since then.
double DistrCdf(double x, double p1, double p2, int index);
double DistrPdf(double x, double p1, double p2, int index, double previousX);

// RandBuf dimensioned 0..n and elements 1..n filled with standardised variates of ShiftDistr
// (shape from ShiftPar1); left at 0 for the piecewise-exponential and discrete indices. A
// lognormal ShiftPar1 of exactly 0 is first raised to 1e-5 (in ShiftPar1 itself).
void GenerateSample(int n);
// RandBuf dimensioned 0..n and filled with piecewise-exponential variates (cuts and hazards
// indexed from 1, as RANDDIST::RandPiecewiseExp reads them).
void GeneratePiecewise(int n, const std::vector<double>& cuts, const std::vector<double>& hazards);

// The probability of failure in interval k, from (k - 1) len to k len, for the family ShiftDistr
// with scale a and shape b: conditional on survival to its start for Weibull (5) and lognormal (8,
// a = exp(m), b = 1/s), unconditional for gamma (10); 0 for other families.
double IntervalFailureProb(int k, double len, double a, double b);

// ---- Shift-model probabilities -----------------------------------------------------------------
// From ShiftDistr with location m = ShiftPar1 and scale s = ShiftPar2, d = m/s. A scale of 0 or
// below shows "Scale Must Be > 0.", sets AbortFlag and leaves the outputs as they were; so does a
// family without a formula (the rank-sum result is then still held within [1e-5, 0.99999]).

// P(X > 0) (sign test).
void CalcSignParams(double& p);
// P(X > 0) and P(X + X' > 0) (signed-rank test).
void CalcSignedRankParams(double& p1, double& p2);
// P(Y > X) with X from F(x/s) and Y from F((y - m)/s) (rank-sum test), held within
// [1e-5, 0.99999].
void CalcRankSumParams(double& p);

// The probability each of those rows holds, by family and d = m/s: P(X > 0), P(X + X' > 0) and
// P(Y > X) (held within [1e-5, 0.99999], as CalcRankSumParams holds it); false for a family without
// a formula.
enum class ShiftProbability { Positive, PairSumPositive, SecondAbove };
bool ShiftModelProbability(ShiftProbability which, int family, double d, double& p);
// The d at which the family gives the probability p (each rises with d): false where none does
// (p outside (0, 1), or beyond the values the family reaches).
bool ShiftForProbability(ShiftProbability which, int family, double p, double& d);
// The choice a distribution dialog opens with where a row holds a probability p of `which` that
// a simulation is to draw from: the family the dialog shows first (the one held, or the first of
// its list where that one is not in it) at the scale held, located where it gives p, so that an OK
// simulates the row as it stands. The choice held stays where it gives p already to the six
// decimals a derived row is written with; nothing changes where the family reaches no such value.
// (DISTRTABLE_choice.cpp, with the dialog.)
void OfferChoiceGiving(ShiftProbability which, double p);

// The integrands of the logistic and extreme-value probabilities (which the routines above take
// in closed form), for the test dispatch's integrand service: the standard logistic density f(x)
// times P(U > x - 2d) (signed-rank) or P(U > x + d) (rank-sum), U standard logistic; and, in the
// units of x, the extreme-value density of scale s times the distribution function of the same
// family shifted by m, held at least 1e-8, with every exponential capped as SafeExp caps it.
double SignedRankLogisticKernel(double x, double d);
double RankSumLogisticKernel(double x, double d);
double RankSumExtremeValueKernel(double x, double m, double s);

}  // namespace DISTRTABLE
