#pragma once

// The group-sequential engine's progress display: long calculations of critical values show the
// progress window and advance its bar at the start of every step. The chi-square density is a
// numerical kernel (GroupSeq_Density.cpp); the progress display is not (GroupSeq.cpp).
namespace GroupSeq {

// The chi-square density x^(v/2 - 1) e^(-x/2) / (Gamma(v/2) 2^(v/2)) with v degrees of freedom,
// for x > 0 (the exponential capped as SafeExp caps it); 0 for x <= 0 and for v <= 0. No cut-off
// at large x: a chi-square of many degrees of freedom has its mass there.
double ChiSquarePdf(double x, double v);

// The progress counter shown by the progress window's bar (kept in the design module's State).
extern int& ProgressCount;

// Shows the progress window (not modal), captioned "Calculation of Critical Values", with a bar
// from 0 to 10, and sets the counter to 0.
void ProgressStart();

// One step: lets pending window events run (a click on Cancel is seen now); when AbortFlag is
// set, closes the progress window and returns true (the calculation ends without a result);
// otherwise advances the counter, back to 1 after the bar's maximum, shows it and returns false.
// The bar shows activity, not a fraction of the work.
bool ProgressTick();

// Whether the calculation under way was cancelled (AbortFlag), and the flag cleared before a new
// calculation starts (a flag a refused entry left must not stop it).
bool ProgressCancelled();
void ProgressClearCancel();

}  // namespace GroupSeq

// ---- The design engine (GroupSeq_Integration.cpp, GroupSeq_TwoOneSided.cpp,
// GroupSeq_Boundaries.cpp, GroupSeq_Drifts.cpp): plain functions of a Design value. The boundaries
// of the ten families and the recursive integration of the crossing probabilities.
//
// Statistical model: at analysis k the estimate has standard error s / sqrt(t_k), t_k the
// information fraction (t_K = 1); the information is I_k = t_k / s^2 and the drift of the
// standardised statistic Z_k under the effect theta is theta sqrt(I_k). Boundaries are on the z
// scale: an upper boundary of 100 is never crossed (99999 where a constant search failed), a lower
// boundary of -100 means none. Boundary and fraction arrays hold analysis k at index k; the
// probability arrays hold analysis k at index k - 1 and the total over the K analyses at index K.
#include <array>
#include <initializer_list>
#include <string>

#include "platform/FastPath.h"

namespace POWEREQ {
struct Plan;
}

namespace GroupSeq {

inline constexpr int kMaxAnalyses = 6;                 // five interim analyses and the final one
inline constexpr int kGridHalf = 16;                   // r of the base grid
inline constexpr int kBasePoints = 6 * kGridHalf - 1;  // 95 points
inline constexpr int kMaxPoints = 196;                 // Simpson points of an analysis, at most 192
inline constexpr double kNoBoundary = 100.0;           // b_k of an analysis that cannot reject
inline constexpr double kNoLowerBound = -kNoBoundary;  // a_k of an analysis that cannot accept

using StageArray = std::array<double, kMaxAnalyses + 1>;

// The boundary families, in the order (and with the codes 0 to 9) of the boundary choice.
enum class Family {
    kPocock,
    kOBrienFleming,
    kWangTsiatis,
    kHaybittlePeto,
    kLanDeMetsPocock,
    kLanDeMetsOBrienFleming,
    kGammaSpending,  // Hwang, Shih and DeCani
    kRhoSpending,    // Kim and DeMets
    kUserDefined,
    kPowerFamily,  // Pampallona and Tsiatis
};
// The family of a boundary-choice code; false for a code outside 0 to 9.
bool FamilyOfCode(int code, Family& family);
// The four error-spending families.
bool IsSpending(Family family);
// Families whose boundaries are C t_k^(Delta - 1/2) with one constant C.
bool IsShapedByOneConstant(Family family);

// The group-sequential designs of the test menu: 0 normal means, 1 t test, 2 proportions,
// 3 log-rank (as SELLIST::GroupSeqDesignKind numbers them).
enum class DesignKind { kNormalMeans, kTTest, kProportions, kLogRank };
DesignKind DesignKindOf(int code);

// A group-sequential design: what the boundary building and the integration read.
struct Design {
    DesignKind kind = DesignKind::kNormalMeans;
    Family family = Family::kPocock;
    double familyPar = 0;   // shape, gamma or rho of the family
    int K = 1;              // analyses: the interim ones and the final one
    int tails = 1;          // 1 one-sided, 2 two-sided, 3 two one-sided tests
    double beta = 0.2;      // 1 - the required power: the power family's second condition
    int samples = 1;        // samples of the test (the t design's degrees of freedom)
    StageArray infoFrac{};  // t_k, t_K = 1
    StageArray stageN{};    // size of the study at analysis k
    double effect = 0;      // theta on the estimate scale
    double se = 0;          // s, the standard error at the final analysis
    double equivLower = 0;  // distances to the equivalence limits
    double equivUpper = 0;
    double equivWidth = 0;    // their sum
    StageArray userReject{};  // the user-defined family's nominal levels, as entered
    StageArray userAccept{};
};

// The shape Delta of the boundaries b_k = C t_k^(Delta - 1/2) of families Pocock (0.5), O'Brien
// and Fleming (0), Wang and Tsiatis and the power family (the family's parameter); 0 for the
// others.
double Shape(const Design& d);

// A design's boundaries for its level, with what the building found on the way.
struct Boundaries {
    StageArray upper{}, lower{};  // b_k, a_k
    double c1 = 0, c2 = 0;        // the constants (C1 and C2 of the power family)
    // The probabilities under H0 to stop at each analysis rejecting and accepting H0, two-sided
    // where the design is.
    StageArray rejectH0{}, acceptH0{};
    // The power family's probabilities to stop accepting H0 under the design effect, as its
    // search left them (its power evaluations do not integrate them again).
    StageArray acceptH1{};
    // The nominal levels of each analysis: the p-values at the boundaries (one-sided 1 - Phi(b_k),
    // two-sided twice that); the user-defined family's as entered.
    StageArray nominalReject{}, nominalAccept{};
    double level = 0;        // 1 - alpha' built for; the user-defined family's achieved level
    bool cancelled = false;  // the user cancelled the building
    bool refused = false;    // a user-defined level outside [0, 1]
};

// The probabilities of stopping at each analysis, of one integration.
struct Crossing {
    StageArray reject{}, accept{};  // index k - 1, the total at index K
    StageArray acceptH0{};          // the power family's acceptance, when integrated under H0
    StageArray info{};              // I_k
    StageArray upper{}, lower{};    // the boundaries as the integration placed them
    double total = 0;               // the probability asked for (see CrossingProbabilities)
};

// For a two-sided design (tails 2) turns a one-sided crossing probability p into 2p (p <= 0.5)
// and the probability 1 - Phi(a) of a lower boundary a < 0 into 2 Phi(-a) - 1 (p > 0.5), each
// capped at 1; unchanged otherwise.
void TwoSidedProb(double& p, int tails);

// The probabilities of stopping at each analysis through each boundary of b, for the drift theta
// and the final standard error se (I_k = t_k / se^2). lowerMode false: total is the probability
// of crossing the upper boundary (families 0 to 7: either boundary of a two-sided design; a
// two-sided user-defined design rejects where |Z_k| > b_k and stops for H0 where |Z_k| <= a_k);
// lowerMode true (power family): of crossing the lower boundary. The integration places what the
// family places on every call (Haybittle and Peto's boundaries, without those two one-sided tests
// cannot reach at se, the last spending boundary, the power family's, which are the design's at
// every drift) from the constants of b. A Cancel seen by the progress tick at the start gives an
// empty result (total 0).
Crossing CrossingProbabilities(const Design& d, const Boundaries& b, double theta, double se,
                               bool lowerMode);

// The probabilities of stopping at each analysis of two one-sided tests (tails 3) run as one
// trial, the test of the lower limit at the distance thetaL from it with the final standard error
// seL, that of the upper limit at thetaU with seU: Z_U,k has the drift thetaU / seU sqrt(t_k) and
// Z_L,k = (thetaL / seL + thetaU / seU) sqrt(t_k) - Z_U,k. The trial stops rejecting H0 at the
// first analysis where both statistics exceed b_k, and for H0 where either lies at or below a
// lower boundary a_k; it goes on between, in the two intervals on either side of the rejection
// window, however narrow that is. reject and accept per analysis and their totals; total the
// probability of rejecting; upper and lower the boundaries as placed (Haybittle and Peto's as
// CrossingProbabilities places them), info on the scale of seU.
Crossing TwoOneSidedCrossing(const Design& d, const Boundaries& b, double thetaL, double seL,
                             double thetaU, double seU);
// The same, and in rise how fast its probability of rejecting grows with the information: the
// derivative in s at 1 of the total with both standard errors divided by s (the boundaries as
// given), integrated alongside with the same kernel terms. For the searches of a Table's cells:
// the kernel between the grids' base points and midpoints is taken from a table kept for the
// design's fractions (kept::KernelTable), which no drift moves, so that the probabilities differ
// from the others' by up to some 3e-14 (these add up the products of the integration's uniform
// runs); with FastIntegration's plain twin, the probabilities are the others' to the bit.
Crossing TwoOneSidedCrossing(const Design& d, const Boundaries& b, double thetaL, double seL,
                             double thetaU, double seU, double& rise);

// Error spent up to information fraction t by the design's spending family with total one-sided
// error alpha; 0 for any other family.
double SpendingFunction(const Design& d, double t, double alpha);

// The boundaries of all K analyses of d for level = 1 - alpha' (alpha' the level per side), with
// the H0 stopping probabilities and the nominal levels. The result of the last completed building
// is kept with its inputs (the user-defined family's with its nominal levels) and handed back while
// they stay the same.
Boundaries BuildBoundaries(const Design& d, double level);

// The drift eta = theta / se at which a design rejects H0 with a required probability, with the
// drifts its search tried and the probability at each.
struct PowerDrift {
    static constexpr int kKept = 40;
    double eta = 0;    // NaN where no drift gives the probability or it is not found exactly
    double power = 0;  // the probability required
    int tried = 0;     // drifts tried (the first kKept are kept)
    std::array<double, kKept> at{}, probability{};
    // Where the probability jumps across the required one at eta (a boundary comes in there): the
    // least by which it misses it on either side; 0 where eta is a root.
    double jumpMiss = 0;
    // The slope of the probability at eta, where the search integrated it; 0 elsewhere.
    double slope = 0;
    // The least by which the probability of rejecting at drift hi exceeds the one at drift lo
    // (lo <= hi), as the drifts tried prove it. 0 where they prove no rise.
    double ProvenRise(double lo, double hi) const;
};

// Whether two designs of K analyses have the same information fractions, up to a relative 1e-14:
// what the stand-in of a series of sizes and its stores take for one design. (A log-rank design's
// fractions at fixed times are the same at every size to the bit; outside a series the kept
// boundaries are taken for fractions equal to the bit.)
bool SameFractions(const StageArray& a, const StageArray& b, int K);

// Whether a design's probability of rejecting is the same at the drifts eta and -eta: a two-sided
// design's regions are symmetric about 0 (every family's; the user-defined and the power
// family's stop for H0 in a band about 0).
bool SymmetricInTheDrift(const Design& d);

// The drift of the design d with the boundaries b (as evaluated: a two-sided design's lower ones
// placed) at which it rejects H0 with probability power: for a design whose probability of
// rejecting depends on the effect and the standard error through their ratio alone and rises with
// it, a symmetric one with its size (then a drift of 0 or more). Found to a relative 1e-13, as the
// integration computes the probability; NaN where no drift in [-40, 40] gives the power, where
// the search cannot close in so far, or after a Cancel. The drifts of the last few designs and
// powers are kept (ResetBoundaryCache forgets them, as does a new life of the design module's
// State). Asked only by the stand-in of a series point, whose searches start from the cells before
// (SeriesOfSizes, DriftsFromNeighbours).
PowerDrift DriftForPower(const Design& d, const Boundaries& b, double power);

// While one lives, a series point of a size is searched (a Table's or Graph's search, from
// BeginStandIn to the end of the point, EndSeriesPoint: on the stand-in of the power, and on the
// power itself where the stand-in does not decide the point): only then does the engine start the
// one constant, the power family's two constants and the drifts of a design from those of the
// designs solved just before it (they differ in their fractions alone, as a log-rank design's at
// fixed times do along its series), which ends within 1e-13 of the same roots, not on the same
// bits; and only then does it hand back what such a start found (GroupSeq_Kept.h). Anything else,
// a Calculation window or a search on another row, computes as in a program afresh, whatever a
// Table computed before it. Moving it hands the scope over.
class SeriesOfSizes {
  public:
    SeriesOfSizes();
    ~SeriesOfSizes();
    SeriesOfSizes(SeriesOfSizes&& other) noexcept;
    SeriesOfSizes& operator=(SeriesOfSizes&& other) noexcept;
    SeriesOfSizes(const SeriesOfSizes&) = delete;
    SeriesOfSizes& operator=(const SeriesOfSizes&) = delete;

  private:
    bool owns_ = true;
};

// The engine's integration finds the ends of each grid by halving, sums the kernels of
// neighbouring points side by side and takes an integration it has run at the same constants from
// those kept: the same numbers to the bit as its plain twin, which walks the base grid for the
// ends, sums every kernel one point at a time and runs every integration of the power family's
// searches again (for the tests that compare the two; turning it off or on forgets the
// integrations kept).
extern platform::FastPath FastIntegration;

// In a series of sizes, DriftForPower starts its search from the drifts of the cells just solved
// before at the same power, of a design alike but for its fractions and boundaries: a series whose
// every point has a design of its own (a log-rank design with its analyses at fixed times) then
// closes in on each drift in a few integrations, to the same relative 1e-13. Its plain twin (for
// the tests that compare the two) starts every search from the fixed design's drift.
inline platform::FastPath DriftsFromNeighbours;

// In a series of sizes, the constants of a point are searched from those of the designs solved
// before for the series that differ only in their fractions: the one constant by secant steps,
// the power family's two by Newton steps, from the line or parabola through them, to 1e-13. Its
// plain twin (for the tests that compare the two) searches them from the fixed starts, which end
// within some 1e-12 of the same constants.
inline platform::FastPath ConstantsFromNeighbours;

// Forgets everything the engine keeps (GroupSeq_Kept.h), so the next call computes anew.
void ResetBoundaryCache();

// Number of integrations run since program start (the boundary cache is checked by it).
extern long IntegrationCount;

}  // namespace GroupSeq

// ---- The power equation (GroupSeq_Design.cpp): the design the analysis on screen asks for,
// built from the test's fixed-design quantities, the plan and the analysis's design entries.
namespace GroupSeq {

// Two one-sided tests integrated as one trial (TwoOneSidedCrossing): the standard error of each
// test at its limit and the continuity term m, the trial integrated at the distances dL - m and
// dU + m from the limits.
struct EquivalenceTrial {
    bool integrated = false;
    double seL = 0, seU = 0, m = 0;
};

// One evaluation of the power equation: the design and what the result tables show of it.
struct DesignResult {
    int tails = 1;            // the analysis's sidedness (the design's may differ, below)
    bool rejectLeft = false;  // a one-sided design rejects in the left tail
    Design design;            // as evaluated (a power-family equivalence design as two-sided)
    Boundaries bounds;        // its boundaries and their H0 probabilities
    Crossing crossing;        // under the effect: the stopping probabilities and information
    StageArray shownUpper{};  // the upper boundaries as the result panel shows them
    EquivalenceTrial trial;   // not integrated for other designs (a t design, a power family)
};

// The power of the group-sequential design for the quantities of the caller's fixed design: d the
// signed effect, b the H0 standard error (not used), s the final-analysis standard error under H1,
// dL and dU the distances to the equivalence limits with their standard errors bL and bU, m a
// margin subtracted from the effect. lowerMode as for CrossingProbabilities. The level, the
// required power and the sidedness are the plan's; the family, the analyses and their fractions
// and sizes the analysis's. 99999 (with its message and AbortFlag) for the power family with the
// level or the power open and for a boundary no search finds; 99999 for a family outside 0 to 9;
// 0 after a Cancel. A design without interim analyses uses Pocock's family, whose one boundary is
// the fixed design's. The evaluation is kept as LastResult().
double GroupSeqPowerEq(const POWEREQ::Plan& plan, double d, double b, double s, double dL,
                       double dU, double bL, double bU, double m, int lowerMode);

// The last evaluation of GroupSeqPowerEq, which the result tables show.
const DesignResult& LastResult();

// For two one-sided tests integrated as one trial, the probabilities under H0 of r
// (bounds.rejectH0 and acceptH0, which the result tables show) become that trial's with the true
// difference at the equivalence limit where it rejects H0 more often (at the lower one where both
// agree): the boundaries the range cannot reach reject nothing, and an analysis stops for H0
// where either test does. The one-sided family's own are not the trial's: an analysis whose
// tests cannot both reject still spent level there. Nothing changes for other designs. False
// after a Cancel: the output is then abandoned.
bool TrialUnderH0(DesignResult& r);

// The power of a t design (kind 1) for the effect x at the level alpha: the normal
// group-sequential power carried over to the t distribution through the fixed design of equal
// power; crossing is the normal integration, its total reject probability the t power.
double PowerTDesign(const Design& d, const Boundaries& b, double alpha, double x, double s,
                    bool lowerMode, Crossing& crossing);

// A design's boundaries for the level alpha (per side for two-sided designs), its crossing under
// the effect and the ratio of its maximum information I_K to the information of the fixed design
// of the same power; factor 0 after a Cancel or where no fixed design reaches that power.
struct Inflation {
    double factor = 0;
    Boundaries bounds;
    Crossing crossing;
};
Inflation InflationFactor(const Design& d, double effect, double se, double alpha);

// The information at which the fixed normal two one-sided tests at the design's distances
// equivLower and equivUpper from the equivalence limits reach the power at level alpha (each
// side); 99999 where none does.
double SolveFixedDesign(const Design& d, double alpha, double power);

// The rows of the size parameters among rows 2 to LastParPos: the last row of a first size kind
// into row1, of a second size kind into row2; an output with no such row keeps its value.
void FindSizeRows(int& row1, int& row2);

// After a design is computed: the progress window closed, the last result into the result and
// interim panels.
void BuildOutput();

// The row a design opens with when the window's default open row is its level or its power: a
// power-family design computes neither and opens with its first size; -1 for every other design.
int OpeningRow();

// Installs GroupSeqPowerEq as the normal power equation's hand-over, BuildOutput as the
// calculation driver's output of a design and OpeningRow as its opening row.
void Register();

// The life of the design module's State: a new number at each of its resets through the registry.
// The boundaries and drifts the engine keeps belong to the life in which they were built.
long StateLife();

}  // namespace GroupSeq

namespace numerics {
template <class T>
class Array2;
}

namespace GroupSeq {

// A log-rank design is sized by 0 sample size, 1 number of events, 2 time at risk; 1 when its
// interim analyses are given as fractions of time (sized by sample size only); 1 when its own
// accrual table follows the interim table. Read from the analysis's options. These and the names
// below are the design module's State (GroupSeq_Design.cpp), which a reset assigns in place.
extern int &SizeKind, &TimeFractions, &LogRankTableFlag;
// Rows of the first size (sample size 1, study time, events or time at risk) and of the second
// (sample size 2 in its entered form); 0 at program start, kept where an analysis has no such row.
extern int &SizeRow1, &SizeRow2;

// The design tables of a group-sequential design: the boundary-family dialog, for the
// user-defined family the grid of nominal reject and accept levels per analysis (into StageAlpha
// and StageAcceptH0), and the interim table of information fractions (data table 1). False when
// the design has no interim analyses or an entry was cancelled or refused.
bool ParFromTable(int& row);
// Whether the last entry ParFromTable completed changed the design's tables (the family, the
// levels, the fractions, an accrual table) or what their choice writes; false where every dialog
// was confirmed as it stood.
bool TablesChanged();
// The cell checks of those grids: the interim fractions in (0, 1) and strictly increasing; the
// reject levels in (0, 1), the accept levels in (0, 1], and for a one-sided design or two one-sided
// tests no accept level below the reject level of its analysis.
bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells);

// Number of interim analyses for which the interim table last received its default fractions.
extern int& LastGridInterim;

// Whether the analysis's boundary choice is family.
bool ChoosesFamily(Family family);

// Whether every design a Table or Graph of the analysis computes has the same nominal levels, the
// series varying the rows given (its open row, its X and its curve rows): the user-defined levels
// are as typed; a family's levels follow the significance level (row 0), the power family's the
// power too (row 1), and the fractions; a t design's follow its effect and standard error, and a
// log-rank design's with its analyses at fixed times follow the expected events, so that every
// cell has levels of its own.
bool SameLevelsInEveryCell(std::initializer_list<int> varied);

// The design's options as the analysis holds them: SizeKind, TimeFractions and LogRankTableFlag
// from its option groups and check boxes.
void ReadDesignOptions();
// The information fractions of the analysis's interim table (data table 1) for its NoOfInterim
// analyses, the final analysis at 1; unchanged when the table holds no such fractions (fewer
// analyses, or values the interim grid refuses).
void InterimFractions(StageArray& infoFrac);

}  // namespace GroupSeq
