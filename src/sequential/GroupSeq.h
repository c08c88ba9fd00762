#pragma once

// The group-sequential engine's progress display: long calculations of critical values show the
// progress window and advance its bar at the start of every step. The chi-square density is a
// numerical kernel (GroupSeq_Density.cpp); the progress display is not (GroupSeq.cpp).
namespace GroupSeq {

// The chi-square density x^(v/2 - 1) e^(-x/2) / (Gamma(v/2) 2^(v/2)) with v degrees of freedom,
// for x > 0 (the exponential capped as SafeExp caps it); 0 for x <= 0 and for v <= 0. No cut-off
// at large x: a chi-square of many degrees of freedom has its mass there.
double ChiSquarePdf(double x, double v);

// The progress counter shown by the progress window's bar.
extern int ProgressCount;

// Shows the progress window (not modal), captioned "Calculation of Critical Values", with a bar
// from 0 to 10, and sets the counter to 0.
void ProgressStart();

// One step: lets pending window events run (a click on Cancel is seen now); when AbortFlag is
// set, closes the progress window and returns true (the calculation ends without a result);
// otherwise advances the counter, back to 1 after the bar's maximum, shows it and returns false.
// The bar shows activity, not a fraction of the work.
bool ProgressTick();

}  // namespace GroupSeq

// ---- The design engine (GroupSeq_Engine.cpp): the state of the design being computed, its
// boundaries and the recursive integration of its crossing probabilities.
//
// Statistical model: at analysis k the estimate has standard error s / sqrt(t_k), t_k the
// information fraction (t_K = 1); the information is I_k = t_k / s^2 and the drift of the
// standardised statistic Z_k under the effect theta is theta sqrt(I_k). Boundaries are on the z
// scale: an upper boundary of 100 is never crossed (99999 where a constant search failed), a lower
// boundary of -100 means none. Boundary and fraction arrays hold analysis k at index k; the
// probability arrays hold analysis k at index k - 1 and the total over the K analyses at index K.
#include <array>
#include <string>

namespace GroupSeq {

inline constexpr int kMaxAnalyses = 6;                 // five interim analyses and the final one
inline constexpr int kGridHalf = 16;                   // r of the base grid
inline constexpr int kBasePoints = 6 * kGridHalf - 1;  // 95 points
inline constexpr int kMaxPoints = 196;                 // Simpson points of an analysis, at most 192
inline constexpr double kNoBoundary = 100.0;           // b_k of an analysis that cannot reject

using StageArray = std::array<double, kMaxAnalyses + 1>;

// A log-rank design is sized by 0 sample size, 1 number of events, 2 time at risk; 1 when its
// interim analyses are given as fractions of time (sized by sample size only); 1 when its own
// accrual table follows the interim table.
extern int SizeKind, TimeFractions, LogRankTableFlag;
// Rows of the first size (sample size 1, study time, events or time at risk) and of the second
// (sample size 2 in its entered form); 0 at program start, kept where an analysis has no such row.
extern int SizeRow1, SizeRow2;

// A group-sequential design: what the power equation reads from the analysis and its own
// arguments and hands to the boundary building and the integration, with the boundary constants
// the building finds.
struct Design {
    int kind = 0;  // 0 normal means, 1 t test, 2 proportions, 3 log-rank
    // Boundary family 0 to 9: Pocock, O'Brien and Fleming, Wang and Tsiatis, Haybittle and Peto,
    // the four spending families (Lan-DeMets Pocock and O'Brien-Fleming, gamma, rho), user
    // defined, power.
    int family = 0;
    double familyPar = 0;                   // shape, gamma or rho of the family
    StageArray infoFrac{};                  // t_k, t_K = 1
    StageArray stageN{};                    // size of the study at analysis k
    double effect = 0;                      // theta on the estimate scale
    double se = 0;                          // s, the standard error at the final analysis
    double equivLower = 0, equivUpper = 0;  // distances to the equivalence limits
    double equivWidth = 0;                  // their sum
    double c1 = 0, c2 = 0;                  // boundary constants (C1 and C2 of family 9)
    // False while the constants are searched: the integration then places the boundaries of
    // families 0 to 2 from the trial constant and takes the power family's information from its
    // constants. True once the boundaries are final.
    bool boundsFixed = false;
};

// The design of the analysis: the interim table and the boundary dialog enter its fractions and
// family, a power evaluation the rest; the result tables and the t design's recomputation read
// the design of the last evaluation.
Design& CurrentDesign();

// The shape Delta of the boundaries b_k = C t_k^(Delta - 1/2) of families 0, 1, 2 and 9 (0.5 for
// Pocock, 0 for O'Brien and Fleming, the family's parameter for 2 and 9); 0 for the others.
double Shape(const Design& d);

extern StageArray UpperBound, LowerBound;  // b_k, a_k
// The upper boundaries of the last power evaluation as the result panel shows them: for two
// one-sided tests with the boundaries switched off that the equivalence range cannot reach.
extern StageArray ShownUpperBound;
extern StageArray RejectProb, AcceptProb;      // under the drift of the last integration
extern StageArray RejectProbH0, AcceptProbH0;  // under H0, from the boundary building
extern StageArray Info;                        // I_k of the last integration

// Number of integrations run since program start (the boundary cache is checked by it).
extern long IntegrationCount;

// For a two-sided design (NoOfTails 2) turns a one-sided crossing probability p into 2p (p <= 0.5)
// and the probability 1 - Phi(a) of a lower boundary a < 0 into 2 Phi(-a) - 1 (p > 0.5), each
// capped at 1; unchanged otherwise.
void TwoSidedProb(double& p);

// The probabilities of stopping at each analysis through each boundary, for the drift theta and
// the final standard error se (I_k = t_k / se^2). lowerMode False: the total probability of
// crossing the upper boundary (families 0 to 7: either boundary of a two-sided design; a
// two-sided user-defined design rejects where |Z_k| > b_k and stops for H0 where |Z_k| <= a_k);
// lowerMode True (power family): of crossing the lower boundary. K is NoOfStages. A Cancel seen
// by the progress tick at the start returns 0 and changes nothing.
double CrossingProbabilities(const Design& d, double theta, double se, bool lowerMode);

// Error spent up to information fraction t by the design's spending family (4 to 7) with total
// one-sided error alpha; 0 for any other family.
double SpendingFunction(const Design& d, double t, double alpha);

// The one constant of families 0 to 3 (or the last boundary of a spending family) for which the
// design rejects H0 with probability target; 99999 when none is found. Each trial is tried as
// d.c1 (the last trial stays there).
double SolveOneConstant(Design& d, double target);
// The two constants of the power family for the type II error beta: C1 into d.c1, C2 returned;
// 99999 when the search was cancelled or does not meet both conditions within 0.001.
double SolveTwoConstants(Design& d, double target, double beta);

// Places the boundaries of all K = NoOfInterim + 1 analyses for level = 1 - alpha' (alpha' the
// level per side) and leaves the H0 stopping probabilities and the nominal levels StageAlpha and
// StageAcceptH0. For the user-defined family level holds on return the level the entered
// boundaries achieve. Skips all work while its inputs stay those of the last completed building.
// A Cancel returns with AbortFlag set and the cache unchanged. The constants found go into d.
void BuildBoundaries(Design& d, double& level);

// Forgets the inputs of the last boundary building, so the next call builds anew.
void ResetBoundaryCache();

}  // namespace GroupSeq

namespace GroupSeq {

// The power of the group-sequential design for the quantities of the caller's fixed design: d the
// signed effect, b the H0 standard error (not used), s the final-analysis standard error under H1,
// dL and dU the distances to the equivalence limits with their standard errors bL and bU, m a
// margin subtracted from the effect. lowerMode as for CrossingProbabilities. 99999 (with its
// message and AbortFlag) for the power family with the level or the power open; 99999 for a
// family outside 0 to 9 or a failed constant search of families 0 to 2 (no power); 0 after a
// Cancel. A design without interim analyses uses the family 0, whose one boundary is the fixed
// design's. Leaves the whole design in CurrentDesign().
double GroupSeqPowerEq(double d, double b, double s, double dL, double dU, double bL, double bU,
                       double m, int lowerMode);

// The power of a t design (kind 1) for the effect x: the normal group-sequential power carried
// over to the t distribution through the fixed design of equal power; also the total
// RejectProb[K].
double PowerTDesign(const Design& d, double x, double s, bool lowerMode);

// Builds the boundaries of d for the level alpha (per side for two-sided designs) and returns
// the ratio of the design's maximum information I_K to the information of the fixed design of
// the same power; 0 after a Cancel or where no fixed design reaches that power.
double InflationFactor(Design& d, double effect, double se, double alpha);

// The information at which the fixed normal two one-sided tests at the design's distances
// equivLower and equivUpper from the equivalence limits reach the power at level alpha (each
// side); 99999 where none does. Changes nothing of the analysis.
double SolveFixedDesign(const Design& d, double alpha, double power);

// The rows of the size parameters among rows 2 to LastParPos: the last row of a first size kind
// into row1, of a second size kind into row2; an output with no such row keeps its value.
void FindSizeRows(int& row1, int& row2);

// After a design is computed: the progress window closed, its results into the result and
// interim panels.
void BuildOutput();

// The row a design opens with when the window's default open row is its level or its power: a
// power-family design computes neither and opens with its first size; -1 for every other design.
int OpeningRow();

// Installs GroupSeqPowerEq as the normal power equation's hand-over, BuildOutput as the
// calculation driver's output of a design and OpeningRow as its opening row.
void Register();

}  // namespace GroupSeq

namespace numerics {
template <class T>
class Array2;
}

namespace GroupSeq {

// The design tables of a group-sequential design: the boundary-family dialog, for the
// user-defined family the grid of nominal reject and accept levels per analysis (into StageAlpha
// and StageAcceptH0), and the interim table of information fractions (data table 1, into
// CurrentDesign().infoFrac). False when the design has no interim analyses or an entry was
// cancelled or refused.
bool ParFromTable(int& row);
// The cell checks of those grids: the interim fractions in (0, 1) and strictly increasing; the
// reject levels in (0, 1), the accept levels in (0, 1], and for a one-sided design or two one-sided
// tests no accept level below the reject level of its analysis.
bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells);

// Number of interim analyses for which the interim table last received its default fractions.
extern int LastGridInterim;

// The design's options as the analysis holds them: SizeKind, TimeFractions and LogRankTableFlag
// from its option groups and check boxes.
void ReadDesignOptions();
// The information fractions of the analysis's interim table (data table 1) for its NoOfInterim
// analyses, the final analysis at 1; unchanged when the table holds no such fractions (fewer
// analyses, or values the interim grid refuses).
void InterimFractions(StageArray& infoFrac);

// Everything the design module keeps between calculations back to its start: the design, the
// boundary cache, the panels' models, the grid's default count.
void ResetModuleState();

}  // namespace GroupSeq
