#pragma once

// Window switching: making another analysis window the active analysis, finding an open window
// after one was closed, clearing the analysis of a window that holds none, shutting every
// analysis window's input off during a long calculation, keeping the solved, X and curve rows
// apart, and closing the summary and distribution-graph windows when their content is stale.

namespace platform {
class Form;
}

namespace DIMGNRL {

// True when some window number from 1 up is not marked Closed.
bool AnyWindowOpen();

// Makes the lowest-numbered window that is not closed the active one (CurWin) and activates it.
// When none is open CurWin keeps its value and is activated all the same; callers ask
// AnyWindowOpen first.
void ActivateFirstOpenWindow();

// Makes window `number` (the callers pass CurWin, set first) the active analysis: the current
// window of its kind follows, the parameter panels of the window left are unloaded (the
// simulation and boundary panels stay where the window activated holds a group-sequential design
// in a Calculation window, which shows its own in them), its record is restored, or the analysis
// cleared when the record holds none, and the window gets the focus.
void ActivateWindow(int number);
// The same without giving the window the focus (the user is at work in another one, the options
// panel).
void RestoreWindow(int number);

// No analysis chosen: no rows, no valid result, no titles; the parameter and simulation panels
// unloaded (those of a design go with its window), the options and grid panels collapsed,
// every analysis menu enabled again, no shift model and no table-derived values.
void ClearAnalysisForms();

// Sets the enabled state of every open analysis window: false while a series or simulation runs,
// true after it.
void EnableAllWindows(bool flag);

// Lowers CalcParPos, then XParPos, then ZParPos until each is at most LastParPos and differs from
// the other two; a position of -1 means the analysis has no such row.
void FixParPositions();

// Closes the distribution graph window and the summary window; neither is the active output then.
void CloseSummaryAndDistrGraph();

// The analysis window of window number n (nullptr when there is none).
platform::Form* AnalysisWindowForm(int n);

}  // namespace DIMGNRL
