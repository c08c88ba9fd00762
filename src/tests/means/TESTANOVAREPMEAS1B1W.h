#pragma once

// Split-plot repeated-measures analysis of variance (test 13): subjects in the a levels of a
// between factor A (group 1 of its own size, the others of a common size), each measured at the b
// levels of a within factor B. The F test of between A (on the subjects' means), within B or the
// interaction AxB (corrected by the Greenhouse-Geisser epsilon and g1), or the t test of one
// contrast of A or B (one-sided, two-sided, two one-sided tests). The within-subject variation is
// an SD and a correlation under compound symmetry or autocorrelation, or error terms with epsilon
// and g1 for a general matrix.
//
// It takes the two-factor panel rules of TESTANOV2W and the group-means grid of TESTANOV. Its
// option rules (by panel position) and its between error term of the B covariances also serve
// the multivariate split-plot design (test 17, TESTMANOVAREPMEAS1B1W).

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"

namespace TESTANOVAREPMEAS1B1W {

// ---- What the module keeps between roles, one value reset through the registry: the choices of
// the list built last (SetParList writes them) and the grids

struct State {
    int SelTestedEffect = 0;   // "H0:": 0 between A, 1 within B, 2 interaction AxB
    int SelEffectSize = 0;     // "H1: Effect Size"
    int SelCorrStructure = 0;  // 0 compound symmetry, 1 autocorrelation, 2 general matrix
    int ChkContrast = 0;       // the first check box
    int ChkCovMatrix = 0;      // "&Use Covariance Matrix" with a general matrix, else 0
    float Epsilon = 1;         // epsilon of the last evaluation
    int GridRows = 0;
    int GridCols = 0;
    int GridKind = 0;  // the between grids of a general matrix: 1 means, 2 SDs or covariances,
                       // 3 correlations
    int GridRow = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// The standard deviation of a subject's mean over b measures of SD sd, correlation rho under
// compound symmetry (structure 0) or autocorrelation (1); 0 for another structure, 0.00001 where
// compound symmetry leaves no variance (rho at or below -1 / (b - 1)).
float SubjectMeansSD(float b, float sd, float rho, int structure);

// The noncentrality per (d / sigmaW)^2 of the least favourable interaction of a groups (group 1
// of n1 subjects, the others of nk) and b measures, from the weighted profiles' squares
// sum n_i |C (mu_i - mean profile)|^2: "Any Mean Differ." two interaction terms d apart, "Min
// Mean Differ." one cell apart by d from all others. With equal groups of n they are the
// two-factor forms with n per cell.
double InteractionPairWeight(double a, double b, double n1, double nk);
double InteractionCellWeight(double a, double b, double n1, double nk);

// The row of the other groups' size (149, 150 or 151 by the size form), -1 without one.
int SizeKRow();
// The sizes of the design as the rows stand: group 1, each other group (the common size of a
// between contrast), and N = (a - 1) nk + n1.
struct Sizes {
    float n1 = 0, nk = 0, N = 0;
};
Sizes DesignSizes();

// ---- Power: the rows read once, then functions of their arguments

// The analysis as the rows give it, in the single precision the power takes them in. Rows a
// layout does not list read 0.
struct Inputs {
    int tested = 0;      // 0 between A, 1 within B, 2 interaction AxB
    int effectForm = 0;  // "H1: Effect Size"
    int structure = 0;   // 0 compound symmetry, 1 autocorrelation, 2 general matrix
    bool contrast = false;
    bool equivalence = false;  // two one-sided tests (of a contrast only)
    float d = 0;               // the effect (row 2), or the contrast's mean
    float sd = 0, rho = 0;
    float a = 0, b = 0;
    Sizes sizes;
    float lower = 0, upper = 0;
    float betweenError = 0, contrastSd = 0;      // the rows of a general matrix or a combination
    float withinError = 0, epsilon = 0, g1 = 0;  // the within rows of a general matrix
    POWEREQ::Plan plan{};
};
Inputs ReadInputs();
// The within error SD, epsilon and g1 of the within and interaction F tests: a general matrix's
// rows, sd sqrt(1 - rho) uncorrected under compound symmetry, or the autocorrelation matrix of b
// levels judged (judged false when it cannot be).
TESTANOVAREPMEAS1W::WithinTerms WithinTermsOf(const Inputs& in);
// The power residual: between A the one-factor F test (or contrast) of the subjects' means on the
// between error term (SubjectMeansSD of the structure); within B a combination's t test over N
// subjects, or the F test of B or AxB corrected by the within terms w (the expected estimate of
// epsilon in the degrees of freedom and the noncentrality).
double PowerResidual(const Inputs& in, const TESTANOVAREPMEAS1W::WithinTerms& w);

// The panel rules, by position: the interaction withdrawn with the first box or the covariance
// box, the tails and the effect size by the first box, the other groups' size form (position 3)
// withdrawn for a between contrast, the caption of the first box, the covariance box only for a
// general matrix. onPanel: a click reached UpdateOptions (choices made as a click makes them);
// otherwise the set-up changes the stored choices.
void ApplySplitPlotOptions(bool onPanel);

// The between error term of the stored covariances of b levels: sqrt(sum of S) / b, whole; 0
// after a refusal (grids of another size, no variance).
double BetweenErrorOfGrids(int b, int covFlag);

// The between grids of a general matrix: the A means (and a contrast), or the SDs and
// correlations or the covariances of B, whose sum gives the between error term.
bool EditGrid(int row);
double BetweenMeansSD();
// The interaction's "Std.Dev of Means" from the grid of cell means (groups in rows), weighted by
// the group sizes read when the grid opened.
double InteractionMeansSD();
bool CovCellCheck(int& row, int& col, SELLIST::GridCellArray& cells);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells);
double TableValue();
void UpdateOptions();

void Register();

}  // namespace TESTANOVAREPMEAS1B1W
