#pragma once

// A square system of nonlinear equations f_k(x) = 0, k = 1..n, solved by Levenberg-Marquardt with
// simple bounds on the unknowns. The sum of squares S(x) = sum f_k(x)^2 is minimised with a
// Jacobian taken by central differences (step 1 % of the unknown, 0.01 for an unknown at 0) and a
// step from the eigen-decomposition of the scaled normal matrix J'J, found by one-sided Jacobi
// rotations (Hestenes), so that a nearly singular system still gives a usable step.
//
// The group-sequential engine uses it for the two boundary constants of the power family; the
// solver knows nothing of that meaning, and the caller judges the point it returns.

#include <cstdint>
#include <functional>
#include <vector>

namespace NONLINEQ {

// Residual k (1..n) of the system at x (elements 1..n) into f; params and fnId are handed through
// unchanged from the solver's caller.
using ResidualFn = std::function<void(int k, const std::vector<double>& x, double& f,
                                      std::vector<double>& params, int32_t fnId)>;

// Solves the system from start (elements 1..n). A trial point must lie strictly inside
// (lower, upper); a trial is accepted only when it lowers S. Damping starts at 0.001 and is divided
// by 100 after an accepted step and multiplied by 10 after every trial; an iteration gives up when
// it passes 1e6. tol is the orthogonality tolerance of the Jacobi rotations. The iterations end
// after maxIter iterations, after one that accepted no step, or when the point and S have settled
// (relative changes of at most 1e-5, or S below 1e-16).
//
// On return result(1..n) holds the last accepted point (the start point when none was accepted)
// and iterations the number of iterations made. When AbortFlag is found set after an equation's
// row of the Jacobian, the solver returns at once and leaves result as it was.
void SolveLM(int n, int maxIter, double tol, const std::vector<double>& start,
             const std::vector<double>& upper, const std::vector<double>& lower,
             std::vector<double>& result, int& iterations, std::vector<double>& params,
             int32_t fnId, const ResidualFn& residual);

}  // namespace NONLINEQ
