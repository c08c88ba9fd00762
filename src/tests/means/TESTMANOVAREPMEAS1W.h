#pragma once

// The multivariate test of one within-subject factor (test 16): n subjects measured at k levels,
// all level means equal tested by Hotelling's T2 on the k - 1 successive differences, so no
// sphericity is assumed. Panel, rows, input relations, search intervals and the linear
// combination's t tests are those of Hotelling's T2 for one group; the distance row is the squared
// Mahalanobis distance of the successive differences of the level means, from the same grids.

#include <vector>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "numerics/Matrix.h"
#include "tests/means/TESTHOTELLING1.h"

namespace TESTMANOVAREPMEAS1W {

// What the module keeps between roles, one value reset through the registry: the check boxes of
// the list built last and the grids of the last sequence, as Hotelling's test keeps them.
struct State : TESTHOTELLING1::State {};
inline constexpr SELLIST::ModuleState<State> state{};

// D2 = (C'm)' (C' S C)^-1 (C'm), C the k x (k - 1) successive-difference contrasts, for the
// means m(1..k) and the covariance matrix s (k x k, index from 1). False when C' S C is singular.
bool ContrastDistance(const std::vector<double>& m, const numerics::Matrix& s, double& d2);

// The rows of the T2 test read once: D2 of the successive differences, k and n (rows 2, 3, 4),
// the level and the required power. (A combination is Hotelling's: his Evaluate.)
TESTHOTELLING1::Inputs ReadInputs();
// The exact noncentral F power of T2 on the k - 1 differences (df k - 1 and n - k + 1,
// noncentrality n D2) minus the required power; 0 for two one-sided tests, which it has not.
double PowerResidual(const TESTHOTELLING1::Inputs& in);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
double TableValue();
bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells);

void Register();

}  // namespace TESTMANOVAREPMEAS1W
