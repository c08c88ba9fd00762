#pragma once

#include <string>

// The registry's side of a new analysis becoming the active one, and the main window's menu
// states that follow the active analysis (Current Analysis menu, the File menu's output entries,
// the new-window dialog's choices).
namespace SELLIST {

// Sets up the analysis just identified (TestNo or DistrParNo): data tables kept only for the same
// test or a multiple comparison, the per-analysis flags cleared, the options panel reset, shaped
// by the test's Setup, filled and laid out (for a Distribution Parameters problem through the
// selection of its variant), the Current Analysis menu updated.
void ActivateAnalysis();

// The menu codes of the analyses that have no simulation: the new-window dialog offers them no
// Monte Carlo Simulation window.
bool HasNoSimulation(int code);
// The tests that exist only as a simulation: their menu items lead to a Monte Carlo Simulation
// window.
bool IsSimulationOnlyTest(int testNo);

// Whether the menus start test testNo in a window of this kind (0 to 3): a test that exists only
// as a simulation only in a Monte Carlo Simulation window, and there only a test one of whose
// menu codes has a simulation.
bool OffersTestInWindowKind(int testNo, int kind);

// The Monte Carlo Simulation choice of the new-window dialog, enabled only for the menu codes of
// analyses that can be simulated.
void SetupNewWindowForm(int code);

// True when the code's analysis exists only as a simulation and the active window is not a
// Monte Carlo Simulation window (maps the code with MenuCodeToTest, with its marks).
bool IsMonteCarloOnlyMenu(int code);

// Current Analysis menu: all five entries disabled; or the entries the analysis allows enabled.
void DisableAnalysisMenu();
void EnableAnalysisMenu();
// On the activation of an analysis window: the menu of the analysis it holds.
void WindowActivated();

// True when the open row of the active Calculation window holds a computed value: a finite
// number, not "-" (no solution found, an input refused) nor a text that reads as no number; always
// true in a Table, Graph or Monte Carlo window, whose result is its series or run. The summary
// statement and the output commands are offered only then (and while the inputs are those it was
// computed from, ResultValid).
bool OpenRowComputed();

// File menu entries 7 and 9 to 11: disabled and captioned "... Output", or enabled and captioned
// with the name of the active output (the output entries 9 to 11 only while the distribution
// graph is shown or a computed value is held, OpenRowComputed).
void DisableOutputMenu();
void EnableOutputMenu();

// The name of the active output: "Summary", "Distribution Graph", else the active window's kind
// "Calculation", "Table", "Graph" or "Monte Carlo" ("" for any other kind).
std::string WindowKindName();

}  // namespace SELLIST
