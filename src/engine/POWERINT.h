#pragma once

// The Monte Carlo run driver: from the OK of the simulation panel to the end of the run. It checks
// and reads the panel, seeds the generator, repeats replicates (one simulated study under H0 and
// one under H1, or one simulated interval) until the requested number is reached or the user
// stops, and shows the running estimates with 95 % limits in the Monte Carlo window. Also the
// confirmation any command asks while a calculation runs.
//
// One thread: the loop yields to window events (the platform's throttled DoEvents) between
// batches of replicates, so Pause, Exit and a close request are served while it runs; they only
// set SimPaused or AbortFlag, and the loop, which alone ends the run, clears Calculating at its
// end. The window is redrawn at most ten times a second and once more when the loop ends, however
// it ends, so what it shows (and what is stored with the analysis) are the estimates over every
// completed replicate.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class frmMonte;

namespace POWERINT {

// The number of replicates completed in the current (or last) run.
extern int64_t SimCount;

// The OK of the simulation panel (and a double-click on its value boxes): refuses an analysis
// whose simulation routes name no built procedure (the dispatcher's message; nothing else
// changes), checks the panel's entries and levels, prepares the run, brings up the Monte Carlo
// window with its captions and runs the simulation; the analysis is stored at the end. Does
// nothing while a calculation runs.
void StartSimulation();

// The run itself: counters re-created, levels (or, for a group-sequential design, the interim
// design) read, simulation inputs filled, generator seeded, the loop, the end.
void RunSimulation();

// One replicate of the run: a simulated study under H0 and one under H1, or one simulated interval,
// counted in the run's counters (which the run has sized).
void OneReplicate();

// Reads the reject and accept limits of every analysis into StageAlpha and StageAcceptH0: "," read
// as ".", a reject limit of 0 meaning the significance level (row 0), an accept limit of 0 meaning
// 1; for an equivalence interval the reject limit is turned into the level of its one-sided
// tests. A limit outside [0, 1]: "Probability To Reject H0 Is Outside (0, 1)." (or "Confidence
// Level Is Outside (0, 1)." for intervals, "Probability To Accept H0 Is Outside (0, 1)."), and
// AbortFlag.
void ValidateSimInput();

// Writes the count and the running estimates of the current run into the Monte Carlo window.
void ShowSimResults();

// Enables (or disables) the result labels of a window, and hides the acceptance estimate of the
// last analysis.
void UpdateSimLabels(frmMonte& window, bool flag);
// Empties the count, rows 0 .. n of the current window's estimates and its average sizes.
void ClearSimLabels(int n);

// The run count a text of the panel's count box asks for: 99999999 (run until stopped) for an
// empty text, a count below 1 and one of 99999999 or more.
int32_t RunCountOf(std::string_view text);
// How a run ended, for the window and its output: the studies simulated, against the count asked
// for (99999999: until stopped), and the seed the run started from ("" when it was seeded from the
// clock). "Run Finished: 10000 Studies. Seed 12345.", "Run Stopped Early: 2345 of 10000
// Studies. Seed 12345.", "Run Stopped: 2345 Studies. Seeded From the Clock."
std::string RunStateText(int64_t count, int32_t target, std::string_view seed);

// sqrt((1 - p) p / n).
double ProportionSE(double p, double n);
// (sum of w(i) x(i)^2 - (sum of w(i) x(i))^2) / n over i = 1 .. K (NoOfStages).
double StopSizeVariance(const std::vector<double>& w, const std::vector<double>& x, double n);
// "lower   estimate   upper": e - h (at least 0), e and e + h (at most 1 for a probability),
// each rounded to 4 decimals (halves up) and formatted with fmt.
std::string EstimateTriple(double e, double h, std::string_view fmt);

// While a calculation runs (Calculating), asks "Exit Ongoing Calculation?" (Yes/No, No the
// default) and asks it to stop on Yes; returns true in both cases, so the caller drops its
// command. Returns false, and asks nothing, when no calculation runs.
bool ConfirmStopCalculation();

// Asks the running calculation to stop: AbortFlag set, the simulation paused (so a paused run
// ends too), the Pause button back to "&Pause". The calculation ends at its next check and clears
// Calculating itself.
void StopCalculation();

// What a run does besides its own work, installed by the modules that add to it: the
// per-test rejection table of a multiple comparison at the end of its run (nothing without one).
using RunHook = void (*)();
RunHook SetMultCompResultsTable(RunHook hook);
// The equivalence module's first parameter (1: the interval is two-sided), which divides the
// complement of an equivalence interval's level among its sides.
using CountHook = int (*)();
CountHook SetEquivFirstParameter(CountHook hook);

}  // namespace POWERINT
