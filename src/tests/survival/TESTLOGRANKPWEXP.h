#pragma once

// Survival tests under piecewise-exponential survival: the log-rank (35), Gehan-Wilcoxon (89),
// Cox-Mantel (94), Cox F (99) and Peto-Peto (104) tests, simulated in Monte Carlo windows; in
// Calculation, Table and Graph windows test 35 is the life-table test of TESTLIFETABLEPWEXP
// over ten sub-intervals per interval. Also the interval table both modules share.
//
// The interval table: one row per time interval (at most 10), columns interval start, hazard 1,
// hazard 2 (value, difference or ratio to hazard 1), loss 1, loss 2 (in the same forms). Within
// an interval every hazard is constant; the last interval is open. It is kept in DataMat5 of the
// analysis (row i: interval i) under data-table slot 1. The calculations and runs of both modules
// read the table stored with the analysis, checked again with the grid's rules and the number of
// intervals, never the cells of the grid opened last.
//
// Monte Carlo rows: 0 significance level, 1 power, 2 number of intervals, 3 accrual time,
// 4 accrual rate, 5 total study time, 6 sample size 1 (or the total), 7 sample size 2 in its form
// (or the ratio).

#include <optional>
#include <vector>

#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"

namespace TESTLOGRANKPWEXP {

// What the module keeps between roles, one value reset through the registry.
struct State {
    int HazardRel = 0;      // form of the group-2 hazard column: 0 value, 1 difference, 2 ratio
    int LossRel = 0;        // form of the group-2 loss column
    int TotalSizeMode = 0;  // "&Total Sample Size": the first size row is the total
    // Up while the panel is laid out: the settings fire click handling, which asks for the layout
    // again; that inner request has nothing to add.
    bool LayingOut = false;
};
inline constexpr SELLIST::ModuleState<State> state{};

// Per-interval values of one interval table: starts t(1..n) with t(n + 1) = 99999 (the open end),
// and per interval (1..n) the mean hazard (the hazard of both groups under H0), the hazards and
// the loss rates of both groups; index 0 unused.
struct Intervals {
    std::vector<double> starts, meanHazard, hazard1, hazard2, loss1, loss2;
    int Count() const { return starts.size() >= 2 ? static_cast<int>(starts.size()) - 2 : 0; }
};

// Opens the interval grid of n rows on the stored table (its first start shown as 0), with the
// headings of the two forms, and stores what was entered into DataMat5 (data-table slot 1) also
// after Cancel; AbortFlag tells whether the grid was accepted.
void SetupIntervalGrid(int& n, int& hazardForm, int& lossForm);

// The checks of the whole table `cells` (row, column) after a committed cell; row and column play
// no part. The first fault shows its message and answers false (a start that does not rise is
// emptied); blank cells are skipped, and so is a group-2 cell in the difference or ratio form
// whose group-1 cell is still blank.
bool ValidateIntervals(int& row, int& column, SELLIST::GridCellArray& cells, int& hazardForm,
                       int& lossForm);

// The table of the grid (GridCells) read into per-interval arrays, each sized from its rows.
void GridToHazards(std::vector<double>& t, std::vector<double>& meanHazard,
                   std::vector<double>& hazard1, std::vector<double>& hazard2,
                   std::vector<double>& loss1, std::vector<double>& loss2, int& hazardForm,
                   int& lossForm);

// The table stored with the analysis (DataMat5) as intervals, when it holds n complete rows that
// pass the grid's checks; otherwise the check's message ("Some Cells Were Empty." for missing
// cells) and nothing. quiet: no message (the caller opens the grid instead).
std::optional<Intervals> StoredIntervals(int n, int hazardForm, int lossForm, bool quiet = false);

// The number of intervals (rounded, halves to even) as the active window shows it: the box of
// the "Number of &Intervals" row where it is shown, otherwise the value of row `row`.
int IntervalsShown(int row);

// ---- Roles (tests 30, 35, 89, 94, 99, 104; every role but Setup, UpdateOptions and DistrParams
// goes to TESTLIFETABLEPWEXP outside Monte Carlo windows)

void Setup();
void UpdateOptions();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
double TableValue();
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells);
// The inputs of a run: sizes (rounded, halves to even), the stored table's per-interval arrays,
// accrual time and rate; `unused` is not written.
void SimParams(int& groupSize1, int& groupSize2, std::vector<double>& intervalStarts,
               std::vector<double>& meanHazards, std::vector<double>& hazards1,
               std::vector<double>& hazards2, double& unused, std::vector<double>& lossRates1,
               std::vector<double>& lossRates2, double& accrualTime, double& accrualRate);
// Two piecewise-exponential curves, whatever the table: parameters (2, 1) and (3, 1).
bool DistrParams();

void Register();

}  // namespace TESTLOGRANKPWEXP
