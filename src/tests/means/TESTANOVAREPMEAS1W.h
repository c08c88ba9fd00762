#pragma once

// Repeated-measures analysis of variance with one within-subject factor of k levels (test 12): n
// subjects each measured at every level. The F test of the within factor, its degrees of freedom
// and noncentrality corrected by the Greenhouse-Geisser epsilon and its bias factor g1, or with
// "Analyse &Contrast" / "Analyse Linear &Combination" the t test of one contrast (one-sided,
// two-sided or two one-sided tests). The covariance matrix of the k measures has compound
// symmetry, first-order autocorrelation, or is a general matrix given by its summaries (within
// error term, epsilon, g1) or entered in grids.
//
// Rows: 0 level, 1 power; then by the check box (C) and the structure (S): the effect (or the
// contrast mean), the SD and the correlation (S 0, 1) or the within error term, epsilon and g1
// (S 2, C off), the contrast SD (S 1, 2, C on), the levels and the sample size; two one-sided
// tests put the two limits first.
//
// The module also holds the matrix machinery of the repeated-measures tests: orthonormal polynomial
// contrasts of k equally spaced levels, the Greenhouse-Geisser epsilon of a k x k covariance matrix
// with its bias factor g1, the compound-symmetry and first-order autocorrelation structures turned
// straight into epsilon and g1, the within-subject error standard deviation of a covariance matrix,
// and the quadratic form x'Ax that the multivariate and crossover modules share (the crossover
// design variance among them). What they cannot judge (eigenvalues that did not converge or are
// all zero) they report to the caller, which shows the message.
//
// Two more units of the namespace: test 12 itself (TESTANOVAREPMEAS1W_Analysis.cpp: the rows, the
// corrected F power PowerF and the contrast power PowerContrast) and the grid sequence of the
// repeated measures (TESTANOVAREPMEAS1W_Grids.cpp: EditMeansCovGrid, CovGridCellCheck,
// GridValue), which the split-plot designs open with their own choices; its matrix grids reuse
// Hotelling's cell check and its check that the stored matrices fit the levels.
//
// Matrices and vectors are indexed from 1 (numerics/Matrix.h); index 0 is never read. Epsilon, g1
// and the results are single-precision values held in doubles; the sums of the Greenhouse-Geisser
// computation are single-precision accumulators, the matrices and eigenvalues double precision.

#include <string>
#include <vector>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "numerics/Matrix.h"

namespace TESTANOVAREPMEAS1W {

// ---- What the module keeps between roles, one value reset through the registry

struct State {
    // The size of the covariance matrix last built by a structure builder, or the length of the
    // vector of the last quadratic form (the repeated-measures grid editor reads it).
    int NumWithinLevels = 0;
    // Test 12: the choices of the list built last (SetParList writes them).
    int SelEffectSize = 0;     // "H1: Effect Size": 0 SD of means, 1 any, 2 min mean difference
    int ChkContrast = 0;       // the first check box ticked
    int SelCorrStructure = 0;  // 0 compound symmetry, 1 autocorrelation, 2 general matrix
    int ChkCovMatrix = 0;      // "&Use Covariance Matrix" with a general matrix, else 0
    // The grids: rows of the grid about to be shown, kind of the grid shown last (1 means and
    // coefficients, 2 standard deviations or covariances, 3 correlations), the row they derive.
    int GridRows = 0;
    int GridKind = 0;
    int GridRow = 0;
    // Epsilon and g1 in use (Evaluate, or the general matrix of the grids).
    float Epsilon = 1;
    float G1 = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// Rows 1..k - 1 of c (k = c.Cols(), c at least k - 1 rows): row d the orthogonal polynomial of
// degree d on the levels 1..k, of unit length, its last entry positive (Gram-Schmidt on 1, x, ...,
// x^(k-1); the classical tabled rows for 3 to 9 levels). Any k >= 3; for k < 3, or a c with fewer
// than k - 1 rows, AbortFlag is raised and c is left alone.
void OrthoPolyContrasts(numerics::Matrix& c);

// What the Greenhouse-Geisser routine could make of a matrix. Anything but Computed leaves epsilon
// and g1 as they were; the caller turns it into its message.
enum class Sphericity {
    Computed,
    Aborted,       // AbortFlag was up (no contrasts for k, or raised before)
    NotConverged,  // an eigenvalue of C S C' needed more QR iterations than allowed
    NoVariation,   // every eigenvalue of C S C' is 0 (or not finite): epsilon is 0 / 0
};

// Epsilon = (sum lambda)^2 / (sum lambda^2) / (k - 1) of the eigenvalues lambda of C S C', C the
// contrasts of k levels and S the top-left k x k of s, and g1 = sum f_ii lambda_i^2 + sum over
// i != j of f_i lambda_i lambda_j / (lambda_i - lambda_j), f_i and f_ii the first and second
// derivatives of epsilon in lambda_i; tied eigenvalues take the limit of their terms, so that
// g1 = -(k - 2)(k + 1) / (k - 1) for a spherical matrix. k = 2: epsilon 1, g1 0.
Sphericity GreenhouseGeisser(const numerics::Matrix& s, int k, double& epsilon, double& g1);

// Compound symmetry: s(i, i) = sd^2, s(i, j) = sd^2 rho, i, j = 1..k (k rounded to the nearest
// integer, halves to even; s re-dimensioned when smaller), then epsilon and g1 of it. Returns g1
// (as it stands after the call). status, when given, receives the Greenhouse-Geisser outcome.
double CompSymmEpsilon(double k, double sd, double rho, double& epsilon, double& g1,
                       numerics::Matrix& s, Sphericity* status = nullptr);

// First-order autocorrelation: s(i, j) = sd^2 rho^|i - j|; then the within-subject error standard
// deviation of s (the result) and epsilon and g1 of it.
double AutocorrEpsilon(double k, double sd, double rho, double& epsilon, double& g1,
                       numerics::Matrix& s, Sphericity* status = nullptr);

// sqrt(a - b), a the mean variance and b the mean covariance of s (k = s.Rows()); 99999 when
// a < b.
double WithinErrorSD(const numerics::Matrix& s);

// x'Ax for x(1..n), n = x.size() - 1, and A at least n x n; NumWithinLevels := n.
double QuadraticForm(const std::vector<double>& x, const numerics::Matrix& a);

// ---- Test 12

// After a change on the options panel (tests 12, 14 and 16): without the first check box only the
// two-sided test; with two option groups (test 12) the first box reads "Analyse &Contrast" under
// compound symmetry and "Analyse Linear &Combination" otherwise; the covariance box enabled
// without option groups or for a general matrix.
void UpdateOptions();

// Power residual of the epsilon-corrected F test of k levels, n subjects, effect d in the form
// `form` (0 SD of the level means, 1 two levels d apart, 2 one level d apart from the others),
// within error SD sw: e* = epsilon + g1 / (n - 1), df ((k - 1) e*, (k - 1)(n - 1) e*) each at
// least 1, noncentrality lambda0 e*.
double PowerF(const POWEREQ::Plan& plan, float k, float n, float d, float sw, float epsilon,
              float g1, int form);
// A general matrix's epsilon or g1 open (else nothing): [lo, hi] narrowed so that the expected
// estimate epsilon + g1 / (n - 1) of k levels and n subjects stays within [1 / (k - 1), 1].
void ExpectedEpsilonBounds(double& lo, double& hi, double k, double n);
// Power residual of the t test of a contrast of n subjects (df n - 1, standard error sdC /
// sqrt(n)): delta under the sidedness chosen, or two one-sided tests of the true value meanEq
// against the limits lower and upper.
double PowerContrast(const POWEREQ::Plan& plan, float n, float delta, float sdC, float lower,
                     float meanEq, float upper);

// ---- Test 12's power: the rows read once, then functions of their arguments

// The analysis as the rows give it, in the single precision the power takes them in. Rows a
// layout does not list read 0.
struct Inputs {
    int structure = 0;   // 0 compound symmetry, 1 autocorrelation, 2 general matrix
    int effectForm = 0;  // the form of the effect d (as PowerF takes it)
    bool contrast = false;
    bool equivalence = false;  // two one-sided tests (of a contrast only)
    float n = 0, k = 0;
    float d = 0;  // the effect (row 2), or the contrast's mean
    float sd = 0, rho = 0;
    float contrastSd = 0;                        // the contrast's SD row (no compound symmetry)
    float lower = 0, upper = 0;                  // the equivalence limits
    float withinError = 0, epsilon = 0, g1 = 0;  // the rows of a general matrix
    POWEREQ::Plan plan{};
};
Inputs ReadInputs();

// The within error SD, epsilon and g1 the F test is corrected by: a general matrix's rows, or
// those of the compound-symmetry or autocorrelation matrix of k levels with SD sd and correlation
// rho. judged false when that matrix cannot be judged (the caller's "Matrix Is Singular").
struct WithinTerms {
    float sw = 0, epsilon = 1, g1 = 0;
    bool judged = true;
};
WithinTerms WithinTermsOf(const Inputs& in);
// The power residual: the contrast's t test (its SD sd sqrt(1 - rho) under compound symmetry),
// or the corrected F test with the within terms w; no solution for an equivalence F test.
double PowerResidual(const Inputs& in, const WithinTerms& w);

// The grid sequence of a derived row: the means (with coefficients), then for a general matrix
// the standard deviations and correlations (covFlag 0) or the covariance matrix. k from "No of
// Wit&hin Factor Levels" (splitPlot 0) or "No &of B-factor Levels" (splitPlot 1, the groups from
// "&No of A-factor Levels"). True only when every grid shown was completed.
bool EditMeansCovGrid(int row, int contrast, int structure, int splitPlot, int covFlag);
// The cell check of the grid open: the coefficients completed to sum 0 (compound symmetry or
// autocorrelation), then the checks of the covariance, correlation and SD grids.
bool CovGridCellCheck(int& row, int& col, SELLIST::GridCellArray& cells, int contrast,
                      int structure, int covFlag);
// The value of the clicked row from the grids (covFlag: the covariance grid was used); the
// sibling rows written at once. 0 after a refusal (with its message and AbortFlag).
double GridValue(int contrast, int structure, int covFlag);
// (sum m_j c_j) / sqrt(sum c_j^2) of the stored means and coefficients; sumSq gets sum c_j^2.
double ContrastOfMeans(float& sumSq);
// One grid shown for row `row` and, when completed, stored into its slot (slot, kind and extra
// as GridTable::StoreGridData takes them). False when cancelled, incomplete or refused.
bool ShowAndStoreGrid(int slot, int kind, int rows, int cols, const std::string& rowText,
                      std::string title, bool numberRows, int extra, int row);
// The grids of a general covariance matrix of k levels for row `row` (the repeated-measures designs
// share them): the standard deviations, titled sdTitle, then the correlations (covFlag 0), or the
// covariance matrix. gridKind follows the grid shown (2 SDs or covariances, 3 correlations). True
// only when every grid shown was completed.
bool ShowCovarianceGrids(int k, int covFlag, const std::string& sdTitle, int row, int& gridKind);

// Role procedures of test 12.
void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells);
double TableValue();

void Register();

}  // namespace TESTANOVAREPMEAS1W
