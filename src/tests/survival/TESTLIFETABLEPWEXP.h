#pragma once

// The life-table test under piecewise-exponential survival. Built so far: the step that has a
// calculation's data table entered and read before the root search starts, which the
// exponential-survival tests use for their accrual table.

namespace TESTLIFETABLEPWEXP {

// Makes sure that the data table of the row shown at display position k + 3 has been entered
// and read (the table roles of the analysis: ParFromTable opens the grid, TableValue reads it
// back). The outcome is AbortFlag: clear on success (TableDerived set, GridText emptied), set
// when the grid was cancelled, left incomplete or refused.
void EnsureIntervalGrid(int& k);

}  // namespace TESTLIFETABLEPWEXP
