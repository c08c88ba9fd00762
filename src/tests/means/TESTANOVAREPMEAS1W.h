#pragma once

// The matrix machinery of the repeated-measures tests: orthonormal polynomial contrasts of k
// equally spaced levels, the Greenhouse-Geisser epsilon of a k x k covariance matrix with its bias
// factor g1, the compound-symmetry and first-order autocorrelation structures turned straight into
// epsilon and g1, the within-subject error standard deviation of a covariance matrix, and the
// quadratic form x'Ax that the multivariate and crossover modules share.
//
// Matrices and vectors are indexed from 1 (numerics/Matrix.h); index 0 is never read. Epsilon, g1
// and the results are single-precision values held in doubles; the sums of the Greenhouse-Geisser
// computation are single-precision accumulators, the matrices and eigenvalues double precision.

#include <vector>

#include "numerics/Matrix.h"

namespace TESTANOVAREPMEAS1W {

// The size of the covariance matrix last built by a structure builder, or the length of the vector
// of the last quadratic form (the repeated-measures grid editor reads it).
extern int NumWithinLevels;

void ResetModuleState();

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
// i != j, |lambda_i - lambda_j| > 1e-6, of f_i lambda_i lambda_j / (lambda_i - lambda_j), f_i and
// f_ii the first and second derivatives of epsilon in lambda_i. k = 2: epsilon 1, g1 0.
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

// After a change on the options panel (tests 12, 14 and 16): without the first check box only the
// two-sided test; the covariance box enabled without option groups or for a general matrix.
void UpdateOptions();

void Register();

}  // namespace TESTANOVAREPMEAS1W
