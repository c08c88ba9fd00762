#pragma once

#include <array>
#include <string>

#include "model/DIMGLOB.h"

// Checks of the entered values against their bounds, and the narrowing of the search interval of
// the open quantity so that, at every point the root search tries, related rows keep their
// meaning (a second value stays in range once converted, groups keep at least two subjects, a
// population exceeds its sample, the alternative lies on the rejection side of the null value).
//
// Rows are parameter rows of the working copy (DIMGLOB.ParValue, read through DIMGNRL::RowValue).
// Value forms: 0 the value itself, 1 a difference to a base value, 2 a ratio to it.

namespace CHECKSEARCH {

// ---- Range checks: each returns false after showing its message (exclamation icon, OK, empty
// title); none changes a value or the abort flag.

// The row has a value ("<label> Has No Value." for an empty or "-" text) within [lo, hi]. Each
// bound is tested on its own: -99999 (or below) as lower bound and 99999 (or above) as upper
// bound switch off only that end's test. A value on a bound passes, also on a bound as the message
// names it (six decimals: the typed 0.99999 on the catalogue's single 0.99999).
bool CheckValueInRange(int row, double lo, double hi);
// row holds a value in `form` relative to row base; lo and hi bound the converted value, so the
// entered difference or ratio is tested against the converted bounds. True without a test when
// row (or, for forms 1 and 2, base) is the open quantity, for a zero ratio base and other forms.
bool CheckParRange(int base, int row, double lo, double hi, int form);
// CheckParRange with the catalogue bounds of the base row's parameter: the value the row gives in
// its form stays within the range of the value it is related to.
bool CheckParRangeOfBase(int base, int row, int form);
// Row a lies between its catalogue minimum and the value of row b (true when either is open).
// Where row b holds a value named by a BoundsNamed, the message says which value that is.
bool CheckParLimits(int a, int b);
bool CheckParLimitsPrev(int row);
// Rows r..r+3: first sample size, second sample size (SampleSize2Form), first population size,
// second population size in `form`; each sample within its population.
bool CheckParAndPartners(int r, int form);

// While it lives, the rows it names hold values typed or offered elsewhere than in their own rows
// (a simulation panel's study time at one of its analyses, 1.25 where 5 is the study): a row
// bounded by one of them is refused with the name of the value it exceeds ("Accrual Time Has To
// Be Less Than or Equal to 1.25, the Study Time at Interim Analysis 1."). Of nested ones the
// innermost names.
class BoundsNamed {
  public:
    BoundsNamed();
    ~BoundsNamed();
    BoundsNamed(const BoundsNamed&) = delete;
    BoundsNamed& operator=(const BoundsNamed&) = delete;
    // The value of `row` is `name` ("Study Time at Interim Analysis 1"); rows outside the working
    // copy's are ignored.
    void Name(int row, std::string name);
    // The name of the value of `row`, "" when none was given.
    const std::string& NameOf(int row) const;

  private:
    std::array<std::string, kMaxParPos + 1> names_;
    BoundsNamed* previous_;
};

// ---- Search intervals: each changes lo and hi in place and nothing else. An interval whose lower
// end is not below its upper end means the open quantity has no admissible value.

// Whether the open quantity is kept above t (else below it). A one-sided test rejects on one side
// of its null value only: `sideSought` is the side its quantity is sought on (true: above t), as
// the caller reads it from the left-tail option. A two-sided test and an equivalence reach a power
// on either side (of the null value, of the middle of the limits): the side of t that holds the
// open row's value as it stands, the value the user sees, so that a power computed there solves
// back to that value; on t itself, or without a value, the side sought. Every side rule below
// takes its side from here.
bool SeekAbove(double t, bool sideSought);

// A one-sided test rejects on one side of its null value only: whether an effect on the side
// `effectAbove` names (above the null value, or not, as the caller compares the two) lies on the
// other side, where no value of the open row gives it a power. Never for two sides or an
// equivalence, which reject on both.
bool OffRejectionSide(bool effectAbove);

// While it lives, the rules below take the rows' rejection side as the mirror of the tail: a test
// of hazards whose rows hold survival proportions rejects in its right tail where group 2
// survives less (a larger hazard), so the pair's second value lies below the first there.
class MirroredTail {
  public:
    MirroredTail();
    ~MirroredTail();
    MirroredTail(const MirroredTail&) = delete;
    MirroredTail& operator=(const MirroredTail&) = delete;

  private:
    bool before_;
};

// The side of the row's value is where a search looks first, not the only side a value may lie
// on: a two-sided power that reaches its target only on the other side of the null (an odds ratio
// below 1 where the row holds 1.5 and none above 1 gives the power) has its root there. Every
// rule that takes the side of the open row's value (SeekAbove for two sides and equivalence,
// ClipToSideOfPeak, ClipToSideOfValley, KeepSignOfValue) takes the other side while an OtherSide
// lives, so that a search that found no root on the first side can look on the second.
class OtherSide {
  public:
    OtherSide();
    ~OtherSide();
    OtherSide(const OtherSide&) = delete;
    OtherSide& operator=(const OtherSide&) = delete;

  private:
    bool before_;
};
// Whether such a rule took a side since the last call (none did: there is no other side to look
// on); clears it.
bool TakeSideTaken();

// Ordered pair: row i must not exceed row i + 1.
void SearchBoundFromNeighbour(int i, double& lo, double& hi);
// Keep the open quantity beyond x in the rejection direction (lo raised to x when the test
// rejects in the right tail, else hi lowered to it), resp. on the other side of x; two-sided, on
// the side that holds its value (SeekAbove). The side kept, true for above x: every rule that
// keeps the open quantity on a side of a value takes it here.
bool ClipSearchHigh(double& lo, double& hi, double x);
bool ClipSearchLow(double& lo, double& hi, double x);
// Confine the search to the current value of row i (empty when it lies outside the interval).
void PinSearchToValue(double& lo, double& hi, int i);
// The same for a count that the grid entered fixes (treatments of a design, groups of a table):
// the value is checked, not sought, and a failed check does not say the criterion does not depend
// on the count (it moves with it through other grids). TakeGridCount: whether SetBounds said so
// since the last call; clears it.
void PinSearchToGridCount(double& lo, double& hi, int i);
bool TakeGridCount();
// Open first group size with row i the difference or ratio of the second: both stay >= 2.00001.
void SearchLowForMinSize(int i, double& lo, double& hi);
// Open difference or ratio of the second size, row i the first size: the second stays >= 2.00001.
void SearchLowForSizeLink(int i, double& lo, double& hi);
// A criterion that rises with the open row and at lo, the lower limit the test named (the least
// ratio SearchLowForSizeLink names), is past its target by more than the end of a search may miss
// it and still be the row's value (DIMROOT::EndResidual) has no value at or above it: the interval
// is emptied at the limit and the limit marked passed (NamedLimits::pastLower), so that the search
// answers at once that the row would have to be less, with the limit's reason, and a failed
// search's look for flatness has nothing to sample. One evaluation; nothing changes where lo is no
// named lower limit.
void AnswerBelowNamedLimit(double& lo, double& hi);
// Pair (i, i + 1), the second in `form`: both values within [P, Q].
void SearchBoundsPair(double& lo, double& hi, int i, double P, double Q, int form);
// SearchBoundsPair with the catalogue bounds of row i's parameter.
void SearchBoundsPairOfBase(double& lo, double& hi, int i, int form);
// The same, and the second value on the rejection side of the first (two-sided: on the side the
// rows as they stand put it).
void SearchBoundsPairDiff(double& lo, double& hi, int i, double P, double Q, int form);
// SearchBoundsPairDiff with the catalogue bounds of row i's parameter.
void SearchBoundsPairDiffOfBase(double& lo, double& hi, int i, int form);
// Null difference X (row i) and alternative pair (i + 1, i + 2 in `form`): the alternative
// difference beyond X on the rejection side, the second value within [P, Q].
void SearchBoundsTriple(double& lo, double& hi, double X, int i, double P, double Q, int form);
// SearchBoundsTriple with the catalogue bounds of the pair's first row (i + 1).
void SearchBoundsTripleOfBase(double& lo, double& hi, double X, int i, int form);
// Null ratio X (row i) and alternative pair (i + 1, i + 2 in `form`): the alternative ratio beyond
// X on the rejection side; in form 2 the first value times the larger ratio stays <= 0.99999.
void SearchBoundsGrouped(double& lo, double& hi, double X, int i, int form);
// Null ratio (row i) with the alternative ratio in row i + 1 (code 1) or the alternative pair
// (i + 1, i + 2) (code 0).
void SearchBoundsRatioTriple(double& lo, double& hi, int i, int code);
// Sample sizes (i, i + 1) and population sizes (i + 2, i + 3 in `form`).
void SearchBoundsFinite(int i, double& lo, double& hi, int form);

// ---- An interval narrowed by the objective itself (the test's Evaluate with the open row set to
// trial values, its value restored afterwards; the abort flag ends the look and leaves [lo, hi]).

// The power (the objective) rises from the null value at one end of [lo, hi] (the lower end when
// nullAtLow) and may fall again beyond a peak, where the effect still grows but the information
// shrinks (a group left with too few events): the far end is moved onto the peak, so that the
// interval holds the root of the rising part and a required power above the peak has none. The
// peak is located on a grid of the interval (geometric where the interval is positive and spans
// more than a factor of 10) and refined by a golden-section search.
void ClipAtPeak(double& lo, double& hi, bool nullAtLow);
// A one-sided power rises from its level at the null value `none` (inside [lo, hi]) towards the
// side its test rejects on, up to a peak, and falls below its level on the other side. Which side
// that is depends on the row's form as much as on the tail (a right-tailed test of hazards
// rejects for a ratio of medians below 1, a left-tailed one above it): the power itself tells,
// its peak over [lo, hi] lying on that side. The interval is cut to the stretch from the null
// value to the peak, which holds the one root of the rising part.
void ClipFromNullToPeak(double& lo, double& hi, double none);
// The power rises to a peak inside [lo, hi] and falls on its other side (no end is the null
// value): the interval is cut at the peak, and the side that holds the open row's value before
// the search (the value the user saw) is kept, so that the search finds the root on that side.
// A criterion with teeth of width `teeth` (a life table's power in the study time, which moves
// up and down as the study's end passes the ends of its intervals) has its slope measured across
// a whole tooth, where it follows the peak rather than the tooth.
void ClipToSideOfPeak(double& lo, double& hi, double teeth = 0);
// The mirror: the power falls to a valley inside [lo, hi] and rises on either side of it (the
// first proportion of a pair whose difference is given: the variance is largest between the two
// values that give a power, each the other's image), and the side that holds the open row's value
// is kept. An interval without a valley inside is left as it is.
void ClipToSideOfValley(double& lo, double& hi);
// A quantity whose sign the result does not depend on (a correlation that enters squared): the
// search keeps the sign of the open row's value, so that the root has the sign the user sees.
void KeepSignOfValue(double& lo, double& hi);

// A search over [lo, hi] found no root, though the objective may have one or several: the
// interval is narrowed to a bracket of the root on the side of `value` (the open row's value
// before the search, the value the user saw). The objective is sampled on a grid of the interval
// (points without a value left out, as ends that make the search fail): a sign change between
// neighbours is the bracket, the one that holds the value, else of the nearest on either side of
// it the one on the value's side of the turn between them (a criterion that turns more than once:
// a conditional power with a valley between two peaks); where it keeps one sign but turns inside,
// at a peak or a valley, and reaches the other sign there (a two-sided power, a probability that
// peaks), the side of the turn that holds the value is. False, with [lo, hi] as it was, where
// neither is found.
bool NarrowToRoot(double& lo, double& hi, double value);

// The objective does not depend on the open row: its residual changes by less than 1e-4 across
// the open row's search interval (the catalogue bounds as the test narrows them; false for an
// empty one), sampled on even and geometric grids, at the powers of ten inside it and around the
// value the row held, at least 5 points giving a value. The row cannot be solved for, and a failed
// search says why.
bool ObjectiveIsFlat();
// The objective moves with the open row somewhere on the row's catalogue interval (within
// +/-1e4), sampled as ObjectiveIsFlat samples: by 1e-4 at least. A test may narrow its search to
// a stretch where the objective hardly moves (one side of a turn), while the row moves it
// elsewhere: then the result does depend on the row. Trials the other rows refuse show nothing
// and end nothing.
bool ObjectiveMovesOverRow();

// The result does not depend on the open row (a null value that a difference makes irrelevant,
// a ratio to a loss of 0): the interval is emptied, no search is made, and the calculation says
// why (TakeResultDoesNotDepend). Sought anyway, a result that equals its target everywhere would
// stop on any value.
void ResultDoesNotDepend(double& lo, double& hi);
// True when the last SetBounds said so since the last call; clears it.
bool TakeResultDoesNotDepend();

// ---- Limits the other rows set: the test has narrowed the open row's interval to a value beyond
// which the other rows allow none (a kappa that raters' proportions cannot have), and says why. A
// search that still falls short of its target at that end says the row would have to go beyond
// it, and why. Every search takes them and so clears them.
struct NamedLimits {
    bool hasLower = false, hasUpper = false;
    double lower = 0, upper = 0;
    std::string why;  // what sets them, without a final full stop
    // The criterion is past its target at the lower limit already (AnswerBelowNamedLimit).
    bool pastLower = false;
};
void NameSearchLimits(const NamedLimits& limits);
// The limits named since the last call (none: both flags false); clears them.
NamedLimits TakeSearchLimits();

// ---- The nearest a look came to the target: where a look at the objective over the open row's
// interval (the grid of NarrowToRoot, a walk to the turn of ClipToSideOfPeak or
// ClipToSideOfValley, the search of the whole interval) found it on one side of its target at
// every point it looked and moving there, the point where it came nearest, and its residual
// there. A search that ends without a value where the objective turns short of its target says
// that no value reaches the target, and how near it comes. Every search takes it and so clears
// it.
struct Nearest {
    bool known = false;
    double x = 0;         // where the objective came nearest its target
    double residual = 0;  // its residual there (one sign at every point looked at)
    double spread = 0;    // the most by which the objective moved over one look
    bool inside = false;  // x lies inside the interval looked at, not at an end: the objective
                          // turns there, or has no value beyond it
};
// A look's nearest point; the nearer of two kept (the larger spread).
void NoteNearest(double x, double residual, double spread, bool inside);
// A look that met its target (a change of sign, a touch): nothing known of the nearest since.
void ForgetNearest();
// What was noted since the last call; clears it.
Nearest TakeNearest();

// ---- A criterion that steps: the test's criterion is a step function of the open row (an exact
// power in the level, whose rejection region grows by whole tables at the levels the tables
// attain). Where it steps across its target, the step is the row's value, the smallest (or
// largest) that reaches the target, shown to its digits on the side that reaches it. A test's
// SetBounds says so; every search takes it and so clears it.
void CriterionSteps();
// Whether the last SetBounds said so since the last call; clears it.
bool TakeCriterionSteps();

// ---- A value held at its own root: half a unit of the last decimal the target (row 1) shows, at
// most DIMROOT::EndResidual: how near its target the criterion must come at a point (an end of
// the interval searched, the row's value) for that point to be the row's value.
double ShownHalfUnit(double target);
// The criterion jumps at the open row's value (a null difference of 0, for which the test pools
// the groups' variances as for no other difference): where that value gives the target to the
// digits the target shows, the search is pinned to it, so that a power computed there solves
// back to it rather than to a root of the values about it.
void PinWhereValueGivesTarget(double& lo, double& hi);

// ---- Search start: where a test's SetBounds expects the root of the open quantity (a closed-form
// approximation), for an objective that changes sign once on the interval. The search then
// brackets the root from there in a few evaluations (DIMROOT::ZeroInFrom). Every search takes the
// start and so clears it; none suggested: the plain search.
void SuggestSearchStart(double x);
// The start suggested since the last call, NaN when none; clears it.
double TakeSearchStart();

// ---- Shown where it reaches: a test whose row, typed back as the window shows it, must give
// what it was solved for (a size solved for a probability, typed back to solve the level) asks
// that the root be shown at the value of the digits shown on the side of the root where the
// criterion reaches its target (the residual at least 0), not at the nearer one. Every search
// takes the wish and so clears it.
void ShowWhereItReaches();
// Whether ShowWhereItReaches was asked since the last call; clears it.
bool TakeShowWhereItReaches();

}  // namespace CHECKSEARCH
