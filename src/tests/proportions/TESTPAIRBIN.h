#pragma once

// The test of the difference d = p2 - p1 of two paired proportions (test 120) against an H0
// difference d0: one-sided (non-inferiority or superiority when d0 is not 0), two-sided, or
// equivalence by two one-sided tests against a left and a right limit. The estimated difference is
// judged with the restricted maximum-likelihood variance under H0 (the default), the unrestricted
// one ("&Unrestricted ML") or by the score test ("&Score Test"), optionally with a continuity
// correction. Everything else is the paired-proportions core of TESTMCN, variant 1 (one or two
// tails) or 2 (equivalence, rows 2 and 3 the limits). The confidence-interval analyses of paired
// proportions run these roles too.

#include "numerics/Matrix.h"

namespace TESTPAIRBIN {

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Power residual: achieved power - row 1.
double Evaluate();
// The cells under H0 and H1 and the limits for the simulated study (the slots of
// TESTMCN.SimParams).
void SimParams(numerics::Matrix& h0Cells, numerics::Matrix& h1Cells, double& leftLimit,
               double& rightLimit);

// The core's variant for the sidedness of the analysis.
int Variant();

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTPAIRBIN
