#pragma once

// The simulation of Friedman's test (377): k treatments observed in blocks, ranked 1..k within
// each block, the rank sums compared by Friedman's statistic and its chi-square law with k - 1
// degrees of freedom. The blocks are multivariate normal vectors drawn with the covariance
// factor the multivariate simulation set-up prepared (TESTMULTCOMP::CholFactor) and the means of
// the hypothesis simulated.

#include <vector>

#include "numerics/Matrix.h"
#include "tests/multcomp/TESTMULTCOMP.h"

namespace TESTMULTCOMP {

// Draws the b blocks this analysis adds and returns Friedman's statistic of all n blocks of the
// study so far: 12 / (n k (k + 1)) sum of squared rank sums - 3 n (k + 1), k the columns of means
// (row 1 holds the treatment means). The study's first analysis (DIMGLOB.SimCallNo 1, or 0 outside
// a simulation) starts the rank sums anew. The last block stays in DIMGLOB.RandBuf. No blocks, or
// a covariance factor that does not fit k, give 0 (no evidence against H0).
double SimDrawFriedman(int& b, numerics::Matrix& means);
// The same as a function of its arguments: b blocks drawn with the covariance factor and the
// treatment means (row 1 of means), ranked into sums (started anew when restart), the last block
// left in `block`; Friedman's statistic of all blocks in sums.
double AddFriedmanBlocks(int b, const numerics::Matrix& factor, const numerics::Matrix& means,
                         bool restart, FriedmanSums& sums, std::vector<double>& block);
// Friedman's statistic of the rank sums rankSum[1 .. k] over `blocks` blocks: 12 / (n k (k + 1))
// sum of squared rank sums - 3 n (k + 1); 0 without blocks.
double FriedmanStatistic(const std::vector<double>& rankSum, int k, double blocks);
// p := the upper chi-square tail of s with k - 1 degrees of freedom; 1 for fewer than two
// treatments.
void SimTestFriedman(int& k, double& s, double& p);

// Registers the two procedures that the simulation routes of test 377 name.
void RegisterFriedman();

}  // namespace TESTMULTCOMP
