#pragma once

// Hotelling's T2 test of the mean vector of k variables in one group (test 14) and of the
// difference of the mean vectors of two groups with a common covariance matrix (test 15), by the
// exact noncentral F; with "Analyse Linear &Combination" one combination c1X1+...+ckXk of the
// variables by a t test instead (one-sided, two-sided or two one-sided tests).
//
// The squared Mahalanobis distance D2 = d' S^-1 d, or the combination's mean and standard
// deviation, can be derived from a sequence of grids: the k means (and the coefficients), then
// either the k standard deviations and the k x k correlation matrix or the k x k covariance
// matrix. The multivariate repeated-measures modules and the multiple-comparison module open the
// same sequence with their own state. The sequence fails as a whole when any grid of it is
// cancelled, and the derived value checks that the stored matrices have the size of the grids
// before it reads them.
//
// Rows: 0 level, 1 power; T2: 2 D2, 3 k, 4 n (n1), 5 the second size; combination: 2 its mean,
// 3 its SD, 4 k, 5 n (n1), 6 the second size; two one-sided tests: 2 and 3 the limits, then as
// the combination from row 4.

#include <string>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "numerics/Matrix.h"

namespace TESTHOTELLING1 {

// ---- What the module keeps between roles, one value reset through the registry (the multivariate
// repeated-measures test of one within factor keeps one of the same kind)

struct State {
    // The check boxes as the list built last stored them: "Analyse Linear &Combination" and
    // "&Use Covariance Matrix" (0 or 1).
    int ChkLinComb = 0;
    int ChkCovMatrix = 0;
    // The grids of the last sequence: k, the rows of the means grid, the kind of the grid being
    // edited (1 means, 2 standard deviations or covariances, 3 correlations) and the row that
    // opened them.
    int NumLevels = 0;
    int GridRows = 0;
    int GridKind = 0;
    int GridRow = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- The grid sequence (shared)

// Opens the means grid (with linComb rows of coefficients under it), then unless meansOnly > 0 the
// standard deviations and the correlations (covFlag 0) or the covariance matrix (covFlag 1), k
// from the row with identifier levelsId. True only when every grid shown was completed: a
// cancelled or incomplete grid anywhere in the sequence is a failure.
bool EditMeansCovGrid(int& row, int& gridRows, int& numLevels, int& gridKind, int& linComb,
                      int& covFlag, int& meansOnly, int& levelsId, std::string& suffix);

// The cell check of the grids of kind gridKind: a covariance matrix (kind 2, covFlag 1) or a
// correlation matrix (kind 3) checked and kept symmetric, standard deviations (kind 2, covFlag
// 0) above 0, means unchecked.
bool CovGridCellCheck(int& gridKind, int& row, int& col, SELLIST::GridCellArray& cells,
                      int& covFlag);

// The stored grids as the sequence for k variables left them: DataMat1 (rows x k, rows 2 with a
// combination), and DataMat8 or DataMat2 and DataMat3 of size k. False, after a message and with
// AbortFlag set, when they do not fit (a grid of another size, or of an earlier sequence).
bool StoredGridsFit(int k, int linComb, int covFlag);
// The same for the matrices alone: DataMat8, or DataMat2 and DataMat3, of size k.
bool StoredMatricesFit(int k, int covFlag);

// The k x k covariance matrix of the stored grids (index from 1).
void CovarianceOfGrids(int k, int covFlag, numerics::Matrix& s);

// ---- Power: the rows read once, then a function of its arguments

// The analysis as the rows give it, in the single precision the power takes them in: the level,
// the required power and the sidedness, the sizes (n2 0 for one group), the squared distance D2 and
// the number of variables k of the T2 test, or the combination's mean and SD and the equivalence
// limits; the required power.
struct Inputs {
    bool twoGroups = false;
    bool linComb = false;
    POWEREQ::Plan plan{};
    float n1 = 0, n2 = 0;
    float d2 = 0, k = 0;
    float mean = 0, sd = 0;
    double lower = 0, upper = 0;
};
Inputs ReadInputs();
// The exact noncentral F power of T2 (df k and n - k, or n1 + n2 - k - 1; noncentrality n D2, or
// n1 n2 / (n1 + n2) D2), or the t power of the combination by the sidedness (two one-sided tests
// for equivalence), minus the required power; 0 for an equivalence T2, which has no test.
double PowerResidual(const Inputs& in);

// ---- Role procedures (tests 14 and 15)

void Setup();
void SetupTwoGroups();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// PowerResidual(ReadInputs()).
double Evaluate();
bool ParFromTable(int& row);
double TableValue();
bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells);

void Register();

}  // namespace TESTHOTELLING1
