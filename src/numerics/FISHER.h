// FISHER: p-values of Fisher's exact test for one 2 x 2 table (one simulated table at a time in
// the Monte Carlo simulation of the test).
#pragma once

#include <array>

namespace FISHER {

// T[r][c], r and c from 1 to 3: T[1][1], T[1][2], T[2][1], T[2][2] hold the observed table (rows
// are the two groups); row 0 and column 0 play no part. The routine writes the margins: T[r][3]
// the row sums, T[3][c] the column sums, T[3][3] the total N.
using Table = std::array<std::array<int, 4>, 4>;

// Under the fixed margins: pUpper = P(T11 >= observed), pLower = P(T11 <= observed), and
// pTwo = min(1, 2 min(pUpper, pLower)). Exact for every table, zero cells included (the
// hypergeometric terms come from the ratio of neighbouring tables, never from factorials).
// A table with a negative cell or a total above 2^31 - 1 sets errFlag to true and leaves the
// p-values unchanged; errFlag is never cleared (callers pass the shared abort flag).
void FisherExactP(Table& T, double& pUpper, double& pLower, double& pTwo, bool& errFlag);

}  // namespace FISHER
