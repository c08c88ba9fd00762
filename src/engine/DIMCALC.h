#pragma once

// The calculation of one value: the driver behind a Calculation window, which reads the typed
// rows, has them checked, narrows the search interval of the open row, runs the root search on
// the test's Evaluate and shows the root (or "-" with the no-solution message) in the open row.
// Also the busy state of long calculations. (The help topic of the analysis, DIMCALC::SetHelpKey,
// and the applying of the options live in model/DIMCALC.h.)

#include <functional>

namespace DIMCALC {

// Computes the open row (CalcParPos) of the current Calculation window (CalcWin[CurCalcWin]).
// Does nothing while ResultValid is true or when there is no such window. Every completed run
// (found, not found, refused input) sets ResultValid, except a refused input of a group-sequential
// or multiple-comparison analysis, which is computed again on the next request. A found root or a
// search without solution is stored into the window's record; a refused input is not.
void CalcCalcWindow();

// The search behind it, without any window: the catalogue range of the open row (CalcParPos)
// narrowed by the test's SetBounds, the root search on its Evaluate, the root accepted on its
// residual. Returns the root, or 99999 (no solution) when the interval is empty, the test has no
// Evaluate or the residual is too large. The caller has run the test's checks.
double SolveOpenRow();

// The result rule of a Calculation window: x counts as found only when it is not the missing
// value 99999 (either sign, compared as a single) and its integer part is none of the marker values
// 66666, 6666, 66667 and 9999.
bool IsCalcResult(double x);

// The busy state of a long calculation of count steps: Calculating is set, the progress bar of the
// Table and Graph parameter panel runs from 0 to max(1, count) and shows with its label, the
// panel's OK button reads "Cancel", the analysis windows and the options panel are disabled.
// EndBusy undoes it all and closes the progress window.
void BeginBusy(int count);
void EndBusy();

// What the driver needs of the group-sequential engine: the results of a computed design written
// into its panels. Installed by that engine; nothing is written without it.
struct CalcHooks {
    std::function<void()> BuildGroupSeqOutput;
};
CalcHooks SetCalcHooks(CalcHooks hooks);  // returns the hooks installed before

}  // namespace DIMCALC
