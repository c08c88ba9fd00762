#pragma once

// Three procedures that do nothing and serve many tests: a CheckInput that accepts every input
// (only the range checks of the rows apply), a CheckTable that accepts every grid and a SetBounds
// that leaves the catalogue range. Each belongs to a module of its name, whose other procedures
// come with their own analyses; the routes of the tests that borrow them name them as here. The
// contingency-table, agreement, finite-population and Kolmogorov-Smirnov modules
// (tests/categorical/) reopen these namespaces (TESTCA, TESTSTUMAX) with their own procedures.

#include "dispatch/SELLIST.h"

namespace TESTCA {
// Tests 24, 51, 52, 58, 59, 63, 105, 110.
bool CheckInput();
}  // namespace TESTCA

namespace TESTWSIGN {
// Tests 41, 44, 51, 52, 71, 72, 112.
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells);
}  // namespace TESTWSIGN

namespace TESTSTUMAX {
// Tests 51 and 105.
void SetBounds(double& lo, double& hi);
}  // namespace TESTSTUMAX

namespace SharedTrivial {
// Registers the three under their designed names.
void Register();
}  // namespace SharedTrivial
