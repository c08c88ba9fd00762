#pragma once

// A walk over every analysis of the menus, driven headless as a user drives the program.
//
// An item is a test item of the Parametric, Non-Parametric, Group Sequential, Multiple
// Comparisons and Equivalence/Non-inferiority menus, or a Distribution Parameters problem with
// one choice of its estimated quantity, procedure and number of samples. Each offers the window
// kinds the new-window dialog offers it (Calculation, Table, Graph, Monte Carlo Simulation).
//
//   class MyWalk : public MenuWalk {};
//   TEST_F(MyWalk, Something) {
//       for (const menuwalk::Item& item : Items())
//           for (const int kind : item.kinds) {
//               SCOPED_TRACE(item.path + ", " + menuwalk::KindName(kind));
//               const menuwalk::Outcome out = Open(item, kind);
//               EXPECT_TRUE(out.messages.empty());
//               ... the analysis stands open in its window: rows, panels, output ...
//           }
//   }
//
// Open() starts the program afresh (the fixture's Restart: every window closed without saving,
// the working copy and every module's state at their start; a user starts a new process, which
// test/walk/FreshPrograms_test.cpp holds to), then does what a user does: File > New <kind>, the
// menu item, on the options panel the Distribution Parameters choices and OK, then OK on the
// Table/Graph panel or on the simulation panel (where a group-sequential design is computed). A
// Monte Carlo run is short (Options::simulations studies from a fixed seed). Every message box is
// recorded and answered with its default button; the shift-model dialog is confirmed with its
// defaults; a data grid is typed from the table of grid fills below (GridFills), in the order the
// grids open; a grid with no fill is cancelled and counted. The whole walk (about 550 openings)
// takes well under a second in Release.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "ui/AnalysisWindow.h"
#include "ui/MenuTable.h"
#include "ui/frmMonte.h"
#include "ui/frmNewWindow.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

// Defined only in a program linked with AddressSanitizer.
extern "C" void __asan_init() __attribute__((weak));

namespace menuwalk {

inline constexpr int kCalculation = 0, kTable = 1, kGraph = 2, kMonteCarlo = 3;

// Whether a value box's text shows a number ("-" does not), and the decimals it shows.
inline bool HasNumber(const std::string& t) {
    return t.find_first_of("0123456789") != std::string::npos;
}
inline int Decimals(const std::string& t) {
    const auto p = t.find('.');
    return p == std::string::npos ? 0 : static_cast<int>(t.size() - p - 1);
}

// The walk runs in the instrumented test programs too, about ten times slower: there a walk
// over every item takes every Stride()-th one (the same ones every run), so that the walks
// together stay within a few tens of seconds; the Release program walks every item.
// QUANTOREL_WALK_STRIDE=3 makes a Release run take the instrumented programs' items, so that a
// fault only their order shows is found in seconds.
inline bool Sanitized() {
    return &__asan_init != nullptr;
}
inline int Stride() {
    static const int stride = [] {
        const char* forced = std::getenv("QUANTOREL_WALK_STRIDE");
        const int n = forced ? std::atoi(forced) : 0;
        return n >= 1 ? n : Sanitized() ? 3 : 1;
    }();
    return stride;
}

inline const char* KindName(int kind) {
    static constexpr const char* kNames[] = {"Calculation", "Table", "Graph",
                                             "Monte Carlo Simulation"};
    return kind >= 0 && kind <= 3 ? kNames[kind] : "?";
}

using CellTexts = std::vector<std::vector<std::string>>;

struct Item {
    std::string array;  // the menu item: frmMain::Menu(array, index)
    int index = 0;
    int code = -1;  // menu code of a test item; -1 for a Distribution Parameters problem
    // Distribution Parameters: the options panel's estimated quantity (list entry), procedure
    // (0 Test, 1 Point Estimate, 2 Conf. Interval) and number of samples (1 or 2).
    int variant = 0, procedure = 0, samples = 1;
    std::string path;        // "Parametric > Student's t-test > Unpaired"
    std::vector<int> kinds;  // window kinds offered, ascending

    bool IsTest() const { return code >= 0; }
    bool Offers(int kind) const {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }
};

// The menu family of an item: its path up to the submenu it lies in ("Parametric Tests >
// Student's t-test", "Distribution Parameters > Normal Distribution").
inline std::string Family(const Item& item) {
    const size_t first = item.path.find(" > ");
    const size_t second = item.path.find(" > ", first + 3);
    return item.path.substr(0, second);
}

// The grids an analysis opens with its defaults before it can compute, with the values to type,
// by test number. Cells are typed row by row; an empty text leaves a cell empty (the grid
// completes a proportion left empty). Which window kinds open them follows from the analysis:
// the one-way ANOVA asks its means only to simulate, the ordered categories always.
struct GridFill {
    std::vector<int> tests;
    std::vector<CellTexts> grids;  // in the order they open
};

// clang-format off
inline const std::vector<GridFill>& GridFills() {
    static const std::vector<GridFill> fills = {
        // Group means of the one-way ANOVA, ANCOVA, Kruskal-Wallis, Jonckheere-Terpstra and
        // Friedman tests and of the multiple comparisons (5 groups); where an option asks for
        // them, the ranks of the groups' hypotheses.
        {{2, 130, 44, 112, 377, 138, 139, 140, 142, 143, 144},
         {{{"0", "0.1", "0.2", "0.3", "0.4"}}, {{"1", "2", "3", "4", "5"}}}},
        // Means and three contrasts of the linear combinations; the contrasts' ranks.
        {{141, 145},
         {{{"0", "0.1", "0.2", "0.3", "0.4"},
           {"-1", "1", "0", "0", "0"},
           {"-1", "0", "1", "0", "0"},
           {"-1", "0", "0", "0", "1"}},
          {{"1", "2", "3"}}}},
        // 5 x 5 cell probabilities (the diagonal 0.1, above it 0.03, below it 0.02; the last
        // cell completed by the grid).
        {{105},
         {{{"0.1", "0.03", "0.03", "0.03", "0.03"},
           {"0.02", "0.1", "0.03", "0.03", "0.03"},
           {"0.02", "0.02", "0.1", "0.03", "0.03"},
           {"0.02", "0.02", "0.02", "0.1", "0.03"},
           {"0.02", "0.02", "0.02", "0.02", ""}}}},
        // H0 and H1 proportions of 5 categories.
        {{25, 106},
         {{{"0.2", "0.2", "0.2", "0.2", "0.2"}, {"0.1", "0.15", "0.2", "0.25", "0.3"}}}},
        // Ends of 5 intervals of a continuous goodness of fit (the last one open).
        {{107}, {{{"-0.5", "0", "0.5", "1", "9999"}}}},
        // Four strata: H1 proportions 1 and 2, share of the total, allocation.
        {{23},
         {{{"0.3", "0.3", "0.3", "0.3"},
           {"0.5", "0.5", "0.5", "0.5"},
           {"0.25", "0.25", "0.25", "0.25"},
           {"1", "1", "1", "1"}}}},
        // Trend: proportions, dose levels and shares of 5 groups.
        {{24},
         {{{"0.1", "0.2", "0.3", "0.4", "0.5"},
           {"0", "1", "2", "3", "4"},
           {"0.2", "0.2", "0.2", "0.2", "0.2"}}}},
        // Ordered categories: the control group's proportions.
        {{42}, {{{"0.2", "0.2", "0.2", "0.2", "0.2"}}}},
        // Piecewise exponential survival, 5 intervals: start, hazard 1, hazard ratio, loss 1,
        // loss ratio.
        {{30, 35, 89, 94, 99, 104},
         {{{"0", "0.3", "0.5", "0", "1"},
           {"1", "0.3", "0.5", "0", "1"},
           {"2", "0.3", "0.5", "0", "1"},
           {"3", "0.3", "0.5", "0", "1"},
           {"4", "0.3", "0.5", "0", "1"}}}},
        // Group-sequential designs with two interim analyses (an option, not the default): the
        // information fractions of the interim analyses.
        {{124, 126, 127}, {{{"0.33", "0.67"}}}},
        // Four strata of the stratified log-rank tests.
        {{179},
         {{{"0.25", "1", "0.5"}, {"0.25", "1", "0.5"}, {"0.25", "1", "0.5"},
           {"0.25", "1", "0.5"}}}},
        {{180, 181, 182},
         {{{"0.25", "1", "1", "15", "0", "1"}, {"0.25", "1", "1", "15", "0", "1"},
           {"0.25", "1", "1", "15", "0", "1"}, {"0.25", "1", "1", "15", "0", "1"}}}},
        {{183},
         {{{"0.25", "1", "1", "0.5", "2", "15", "0", "1"},
           {"0.25", "1", "1", "0.5", "2", "15", "0", "1"},
           {"0.25", "1", "1", "0.5", "2", "15", "0", "1"},
           {"0.25", "1", "1", "0.5", "2", "15", "0", "1"}}}},
    };
    return fills;
}
// clang-format on

// Other values for the same grids, for a second analysis of an item with other data. Each is typed
// over the first fill's cells, as a grid of the same test opens with them, and keeps every check
// a cell meets as it is left (running sums of proportions at most 1, ends increasing).
inline const std::vector<GridFill>& OtherGridFills() {
    static const std::vector<GridFill> fills = {
        {{2, 130, 44, 112, 377, 138, 139, 140, 142, 143, 144},
         {{{"0.5", "0.1", "0.35", "0.2", "0"}}}},
        {{141, 145},
         {{{"0.5", "0.1", "0.35", "0.2", "0"},
           {"-1", "0", "0", "1", "0"},
           {"0", "-1", "1", "0", "0"},
           {"-1", "0", "0", "0", "1"}}}},
        {{105},
         {{{"0.1", "0.02", "0.02", "0.02", "0.02"},
           {"0.03", "0.1", "0.02", "0.02", "0.02"},
           {"0.03", "0.03", "0.1", "0.02", "0.02"},
           {"0.03", "0.03", "0.03", "0.1", "0.02"},
           {"0.03", "0.03", "0.03", "0.03", ""}}}},
        {{25, 106}, {{{"0.1", "0.2", "0.2", "0.2", "0.3"}, {"0.05", "0.1", "0.2", "0.3", "0.35"}}}},
        {{107}, {{{"-1", "-0.2", "0.4", "1.2", "9999"}}}},
        {{23},
         {{{"0.2", "0.25", "0.3", "0.35"},
           {"0.4", "0.45", "0.5", "0.55"},
           {"0.1", "0.2", "0.3", "0.4"},
           {"1", "2", "1", "0.5"}}}},
        {{24},
         {{{"0.5", "0.4", "0.35", "0.2", "0.1"},
           {"0", "1", "3", "4", "6"},
           {"0.1", "0.3", "0.2", "0.2", "0.2"}}}},
        {{42}, {{{"0.1", "0.1", "0.1", "0.1", "0.6"}}}},
        {{30, 35, 89, 94, 99, 104},
         {{{"0", "0.2", "0.6", "0.05", "1"},
           {"1", "0.4", "0.6", "0", "1"},
           {"2", "0.3", "0.7", "0.05", "1"},
           {"3", "0.5", "0.5", "0", "1"},
           {"4", "0.2", "0.6", "0", "1"}}}},
        {{124, 126, 127}, {{{"0.5", "0.8"}}}},
        {{179},
         {{{"0.1", "1.2", "0.6"},
           {"0.2", "0.8", "0.5"},
           {"0.3", "1", "0.4"},
           {"0.4", "1.1", "0.5"}}}},
        {{180, 181, 182},
         {{{"0.1", "1.2", "1", "12", "0", "1"},
           {"0.2", "0.8", "1", "15", "0", "1"},
           {"0.3", "1", "1", "18", "0", "1"},
           {"0.4", "1.1", "1", "15", "0", "1"}}}},
        {{183},
         {{{"0.1", "1.2", "1", "0.5", "2", "15", "0", "1"},
           {"0.2", "0.8", "1", "0.5", "2", "15", "0", "1"},
           {"0.3", "1", "1", "0.6", "2", "15", "0", "1"},
           {"0.4", "1.1", "1", "0.5", "2", "15", "0", "1"}}}},
    };
    return fills;
}

// Whether a fill types into the open grid: its rows have the grid's columns, and it has at most
// the grid's rows (the rows after it stay as they opened).
inline bool FitsGrid(const CellTexts& cells, bool exactly = false) {
    const int rows = static_cast<int>(cells.size());
    if (exactly ? rows != DIMGLOB.GridCells.Rows() : rows > DIMGLOB.GridCells.Rows()) return false;
    for (const auto& row : cells)
        if (static_cast<int>(row.size()) != DIMGLOB.GridCells.Cols()) return false;
    return true;
}

// Fills of grids that options open with cells to type, by the grid window's caption (or its
// start): those listed of the open grid's shape, in order.
inline std::vector<const CellTexts*> FillsOfCaption(const std::string& caption) {
    static const std::vector<std::pair<std::string, CellTexts>> fills = {
        // A user-defined accrual over 2: ends of the intervals, cumulative proportions.
        {"Calculation of Number of Accrual Intervals",
         {{"0.4", "0.2"}, {"0.8", "0.4"}, {"1.2", "0.6"}, {"1.6", "0.8"}, {"2", "1"}}},
        // Group means, or their standard deviations; group means and a contrast.
        {"Calculation of H1: Standard Deviation of Means", {{"0", "0.1", "0.2", "0.3", "0.4"}}},
        {"Calculation of H1: Standard Deviation of Means", {{"1", "1", "1", "1", "1"}}},
        {"Calculation of H1: Standard Deviation of Means", {{"1", "1", "1", "1"}}},
        {"Calculation of H1: Standard Deviation of Means", {{"0", "0.1", "0.2"}}},
        {"Calculation of H1: Standard Deviation of Means", {{"1", "1", "1"}}},
        // Correlations of the groups: none.
        {"Calculation of H1: Standard Deviation of Means",
         {{"1", "0", "0", "0", "0"},
          {"0", "1", "0", "0", "0"},
          {"0", "0", "1", "0", "0"},
          {"0", "0", "0", "1", "0"},
          {"0", "0", "0", "0", "1"}}},
        {"Calculation of H1: Mean of c1X1+...+ckXk",
         {{"0", "0.1", "0.2", "0.3", "0.4"}, {"-1", "1", "0", "0", "0"}}},
        // Four strata (their grid is captioned with the analysis): their shares of the total,
        // then values above 0.
        {"Stratified Log-rank test", {{"0.25", "1"}, {"0.25", "1"}, {"0.25", "1"}, {"0.25", "1"}}},
        {"Stratified Log-rank test",
         {{"0.25", "1", "1"}, {"0.25", "1", "1"}, {"0.25", "1", "1"}, {"0.25", "1", "1"}}},
        {"Stratified Log-rank test",
         {{"0.25", "1", "1", "1"},
          {"0.25", "1", "1", "1"},
          {"0.25", "1", "1", "1"},
          {"0.25", "1", "1", "1"}}},
    };
    std::vector<const CellTexts*> found;
    for (const auto& [name, cells] : fills)
        if (caption.rfind(name, 0) == 0 && FitsGrid(cells, true)) found.push_back(&cells);
    return found;
}

// The grids to type for a test number (none listed: empty), from the first fills or the others.
inline const std::vector<CellTexts>& GridsOf(int testNo, bool other = false) {
    static const std::vector<CellTexts> none;
    for (const GridFill& f : other ? OtherGridFills() : GridFills())
        if (std::find(f.tests.begin(), f.tests.end(), testNo) != f.tests.end()) return f.grids;
    return none;
}

// The choices of the Distribution Parameters problems: the menu item (mnuPar index), the
// estimated quantity (entry of the options panel's list), the procedure (0 Test, 1 Point
// Estimate, 2 Conf. Interval), the number of samples, and the window kinds that offer the choice
// (C Calculation, T Table, G Graph, M Monte Carlo Simulation). A choice missing here is refused by
// the panel's OK in every kind; a kind missing from a choice refuses it ("Not Available.", "Only
// Available As Monte Carlo Simulation.", "Not Available As Monte Carlo Simulation."). The walk's
// own test holds this table against the panel.
struct EstimationChoice {
    int problem, variant;
    std::string quantity;
    int procedure, samples;
    std::string kinds;
    bool operator==(const EstimationChoice&) const = default;
};

// clang-format off
inline const std::vector<EstimationChoice>& EstimationChoices() {
    static const std::vector<EstimationChoice> choices = {
        {0, 0, "mean (std.dev. known)", 0, 1, "CTGM"},
        {0, 0, "mean (std.dev. known)", 0, 2, "CTGM"},
        {0, 0, "mean (std.dev. known)", 1, 1, "CTG"},
        {0, 0, "mean (std.dev. known)", 1, 2, "CTG"},
        {0, 0, "mean (std.dev. known)", 2, 1, "CTGM"},
        {0, 0, "mean (std.dev. known)", 2, 2, "CTGM"},
        {0, 1, "mean (std.dev. unknown)", 0, 1, "CTGM"},
        {0, 1, "mean (std.dev. unknown)", 0, 2, "CTGM"},
        {0, 1, "mean (std.dev. unknown)", 1, 1, "CTG"},
        {0, 1, "mean (std.dev. unknown)", 1, 2, "CTG"},
        {0, 1, "mean (std.dev. unknown)", 2, 1, "CTGM"},
        {0, 1, "mean (std.dev. unknown)", 2, 2, "CTGM"},
        {0, 2, "std.dev. (mean known)", 0, 1, "CTGM"},
        {0, 2, "std.dev. (mean known)", 0, 2, "CTGM"},
        {0, 2, "std.dev. (mean known)", 1, 1, "CTG"},
        {0, 2, "std.dev. (mean known)", 1, 2, "CTG"},
        {0, 2, "std.dev. (mean known)", 2, 1, "CTGM"},
        {0, 2, "std.dev. (mean known)", 2, 2, "CTGM"},
        {0, 3, "std.dev. (mean unknown)", 0, 1, "CTGM"},
        {0, 3, "std.dev. (mean unknown)", 0, 2, "CTGM"},
        {0, 3, "std.dev. (mean unknown)", 1, 1, "CTG"},
        {0, 3, "std.dev. (mean unknown)", 1, 2, "CTG"},
        {0, 3, "std.dev. (mean unknown)", 2, 1, "CTGM"},
        {0, 3, "std.dev. (mean unknown)", 2, 2, "CTGM"},
        {1, 0, "median (shape known)", 0, 1, "CTGM"},
        {1, 0, "median (shape known)", 0, 2, "CTGM"},
        {1, 0, "median (shape known)", 1, 1, "CTG"},
        {1, 0, "median (shape known)", 1, 2, "CTG"},
        {1, 0, "median (shape known)", 2, 1, "CTGM"},
        {1, 0, "median (shape known)", 2, 2, "CTGM"},
        {1, 1, "median (shape unknown)", 0, 1, "CTGM"},
        {1, 1, "median (shape unknown)", 0, 2, "CTGM"},
        {1, 1, "median (shape unknown)", 2, 1, "M"},
        {1, 1, "median (shape unknown)", 2, 2, "M"},
        {2, 0, "location (scale known)", 0, 1, "CTGM"},
        {2, 0, "location (scale known)", 1, 1, "CTG"},
        {2, 0, "location (scale known)", 2, 1, "CTGM"},
        {2, 1, "scale (location known)", 0, 1, "CTGM"},
        {2, 1, "scale (location known)", 0, 2, "CTGM"},
        {2, 1, "scale (location known)", 1, 1, "CTG"},
        {2, 1, "scale (location known)", 1, 2, "CTG"},
        {2, 1, "scale (location known)", 2, 1, "CTGM"},
        {2, 1, "scale (location known)", 2, 2, "CTGM"},
        {2, 2, "scale (location unknown)", 0, 1, "CTGM"},
        {2, 2, "scale (location unknown)", 0, 2, "CTGM"},
        {2, 2, "scale (location unknown)", 1, 1, "CTG"},
        {2, 2, "scale (location unknown)", 1, 2, "CTG"},
        {2, 2, "scale (location unknown)", 2, 1, "CTGM"},
        {2, 2, "scale (location unknown)", 2, 2, "CTGM"},
        {4, 0, "proportion", 0, 1, "CTGM"},
        {4, 0, "proportion", 0, 2, "CTGM"},
        {4, 0, "proportion", 1, 1, "CTG"},
        {4, 0, "proportion", 1, 2, "CTG"},
        {4, 0, "proportion", 2, 1, "CTGM"},
        {4, 0, "proportion", 2, 2, "M"},
        {4, 1, "odds", 0, 1, "CTGM"},
        {4, 1, "odds", 0, 2, "CTGM"},
        {4, 1, "odds", 1, 1, "CTG"},
        {4, 1, "odds", 1, 2, "CTG"},
        {4, 1, "odds", 2, 1, "CTGM"},
        {4, 1, "odds", 2, 2, "M"},
        {5, 0, "proportion", 0, 1, "CTGM"},
        {5, 0, "proportion", 0, 2, "CTGM"},
        {5, 0, "proportion", 1, 1, "CTG"},
        {5, 0, "proportion", 1, 2, "CTG"},
        {5, 0, "proportion", 2, 1, "CTGM"},
        {5, 0, "proportion", 2, 2, "M"},
        {6, 0, "mean", 0, 1, "CTGM"},
        {6, 0, "mean", 0, 2, "CTGM"},
        {6, 0, "mean", 1, 1, "CTG"},
        {6, 0, "mean", 1, 2, "CTG"},
        {6, 0, "mean", 2, 1, "CTGM"},
        {6, 0, "mean", 2, 2, "CTGM"},
        {6, 1, "hazard rate", 0, 1, "CTGM"},
        {6, 1, "hazard rate", 0, 2, "CTGM"},
        {6, 1, "hazard rate", 1, 1, "CTG"},
        {6, 1, "hazard rate", 1, 2, "CTG"},
        {6, 1, "hazard rate", 2, 1, "CTGM"},
        {6, 1, "hazard rate", 2, 2, "CTGM"},
        {8, 0, "population mean", 0, 1, "CTG"},
        {8, 0, "population mean", 0, 2, "CTG"},
        {8, 0, "population mean", 1, 1, "CTG"},
        {8, 0, "population mean", 1, 2, "CTG"},
        {8, 0, "population mean", 2, 1, "CTG"},
        {8, 0, "population mean", 2, 2, "CTG"},
        {8, 1, "population proportion", 0, 1, "CTGM"},
        {8, 1, "population proportion", 0, 2, "CTGM"},
        {8, 1, "population proportion", 1, 1, "CTG"},
        {8, 1, "population proportion", 1, 2, "CTG"},
        {8, 1, "population proportion", 2, 1, "CTGM"},
        {8, 1, "population proportion", 2, 2, "M"},
        {10, 0, "mean 2 - mean 1", 0, 1, "CTGM"},
        {10, 0, "mean 2 - mean 1", 1, 1, "CTG"},
        {10, 0, "mean 2 - mean 1", 2, 1, "CTGM"},
        {10, 1, "std.dev.2 / std.dev.1", 0, 1, "CTGM"},
        {10, 2, "correlation coefficient", 0, 1, "CTGM"},
        {10, 2, "correlation coefficient", 2, 1, "CTGM"},
        {10, 3, "regression coefficient", 0, 1, "CTGM"},
        {10, 3, "regression coefficient", 1, 1, "CTG"},
        {10, 3, "regression coefficient", 2, 1, "CTGM"},
    };
    return choices;
}
// clang-format on

inline std::vector<int> KindsOf(std::string_view letters) {
    std::vector<int> kinds;
    for (int k = 0; k <= 3; ++k)
        if (letters.find("CTGM"[k]) != std::string_view::npos) kinds.push_back(k);
    return kinds;
}

struct Options {
    std::string simulations = "100";  // studies of a Monte Carlo run
    std::string seed = "1";
    // Called after the options panel is set up and before its OK (a test may choose options).
    std::function<void()> beforeAccept;
    // Called before the OK of the Table/Graph panel or of the simulation panel (a test may choose
    // the roles, range and curves of a series there).
    std::function<void()> beforeConfirm;
    // False: stop after the options panel's OK (Table, Graph and Monte Carlo panels left open).
    bool confirmPanels = true;
    // False: open the item in the session as it stands (its windows left open), not afresh.
    bool afresh = true;
    // True: a grid that opens with every cell filled is confirmed as it opens (only one that
    // opens with cells empty is typed from the fills).
    bool gridsAsTheyOpen = false;
    // True: other data, as a second analysis of the item might have: its grids typed from
    // OtherGridFills, and every distribution dialog answered with the next option it lists that
    // takes the values it shows, instead of the one it opens with.
    bool otherData = false;
};

// What opening an item showed.
struct Outcome {
    std::vector<std::string> messages;       // the prompt of every message box, in order
    std::vector<std::string> modals;         // the name of every modal form shown, in order
    int gridsWithoutFill = 0;                // grids that opened with no fill listed (cancelled)
    std::vector<std::string> unfilledGrids;  // their captions and sizes
    int faults = 0;                          // program faults reported while opening
    bool computed = false;  // Calculation: the open row shows a value; Table/Graph: computed;
                            // Monte Carlo: every simulated study run
};

// The nearest a criterion comes to its target as a message names it: "... No Value Gives Power
// 0.8: Power Is at Most 0.71827, at 0.48032." (known false where the message names none).
struct NearestStated {
    bool known = false;
    bool most = false;  // "at Most": below the target; else "at Least": above it
    std::string text;   // the criterion as named
    double value = 0;
    std::string at;  // the row's value where it is
};
inline NearestStated ParseNearest(const std::string& message, const std::string& criterion) {
    NearestStated n;
    for (const bool most : {true, false}) {
        const std::string lead = ": " + criterion + " Is at " + (most ? "Most " : "Least ");
        const size_t p = message.find(lead);
        if (p == std::string::npos) continue;
        const size_t start = p + lead.size();
        const size_t comma = message.find(", at ", start);
        if (comma == std::string::npos || message.back() != '.') return n;
        n.known = true;
        n.most = most;
        n.text = message.substr(start, comma - start);
        n.value = platform::Val(n.text);
        n.at = message.substr(comma + 5, message.size() - comma - 6);
    }
    return n;
}

}  // namespace menuwalk

class MenuWalk : public ProgramTest {
  protected:
    using Item = menuwalk::Item;
    using Outcome = menuwalk::Outcome;

    // Every item of the menus, in menu order: the test items, then the Distribution Parameters
    // problems with every choice their options panel offers (EstimationChoices).
    const std::vector<Item>& Items() {
        static const std::vector<Item> items = ListItems();
        return items;
    }

    // The item of the menus at path.
    const Item& ItemAt(const std::string& path) {
        for (const Item& item : Items())
            if (item.path == path) return item;
        ADD_FAILURE() << "no item " << path;
        return Items().front();
    }

    // Opens the item in a new window of the kind in a fresh session (or the session as it stands,
    // Options::afresh), as a user does (above).
    Outcome Open(const Item& item, int kind, const menuwalk::Options& options = {}) {
        if (options.afresh) Restart();
        Outcome out;
        const int faultsBefore = platform::FaultCount();
        platform::ScopedMsgBoxRecorder shown;
        {
            const OpeningDialogs dialogs(out, options.otherData, options.gridsAsTheyOpen);
            main().mnuFile[kind].UserClick();
            main().Menu(item.array, item.index).UserClick();
            if (!item.IsTest()) ChooseEstimation(item);
            if (options.beforeAccept) options.beforeAccept();
            if (panel().Visible() && shown.Count() == 0) Accept();
            if (options.confirmPanels && shown.Count() == 0) {
                if (options.beforeConfirm) options.beforeConfirm();
                ConfirmPanels(kind, options);
            }
        }
        for (const auto& b : shown.Shown()) out.messages.push_back(b.prompt);
        out.faults = platform::FaultCount() - faultsBefore;
        out.computed = Computed(kind, options);
        return out;
    }

    // The dialogs answered as an opening answers them, for the life of the value, each noted in
    // `out`: a distribution or method dialog confirmed as it opens (with `otherData`, with another
    // distribution), a grid typed from the fills of its analysis (GridFills, OtherGridFills) in
    // the order the grids open, a grid beyond them cancelled and counted.
    class OpeningDialogs {
      public:
        OpeningDialogs(Outcome& out, bool otherData, bool gridsAsTheyOpen = false)
            : previous_(platform::SetModalRunner(
                  [this, &out, otherData, gridsAsTheyOpen](platform::Form& form) {
                      out.modals.push_back(form.Name());
                      if (form.Name() == "frmShiftModel") {
                          auto& dialog = static_cast<frmShiftModel&>(form);
                          if (otherData) ChooseAnother(dialog);
                          if (dialog.Loaded()) dialog.cmdOK.UserClick();
                      } else if (form.Name() == "frmGridTable") {
                          const auto& grids = menuwalk::GridsOf(DIMGLOB.TestNo, otherData);
                          const menuwalk::CellTexts* fill =
                              nextGrid_ < grids.size() ? &grids[nextGrid_++] : nullptr;
                          if (gridsAsTheyOpen) {
                              TypeGridAsItOpens(form, fill, out);
                          } else if (fill) {
                              Fill (*fill)(form);
                          } else {
                              ++out.gridsWithoutFill;
                              grid().cmdCancel.UserClick();
                          }
                      }
                  })) {}
        ~OpeningDialogs() { platform::SetModalRunner(previous_); }
        OpeningDialogs(const OpeningDialogs&) = delete;
        OpeningDialogs& operator=(const OpeningDialogs&) = delete;

      private:
        size_t nextGrid_ = 0;
        platform::ModalRunner previous_;
    };

    // A dialog confirmed: a distribution or method choice as it stands, a grid as it stands or,
    // where it is not complete, typed from the fills of analysis `testNo` (GridFills).
    static void ConfirmDialog(platform::Form& f, int testNo) {
        if (f.Name() == "frmShiftModel") static_cast<frmShiftModel&>(f).cmdOK.UserClick();
        if (f.Name() != "frmGridTable") return;
        platform::ScopedMsgBoxRecorder quiet;
        grid().cmdOK.UserClick();
        for (const auto& cells : menuwalk::GridsOf(testNo)) {
            if (!f.Loaded()) return;
            Fill(cells)(f);
        }
        if (f.Loaded()) grid().cmdCancel.UserClick();
    }
    // The open grid's first cell typed over, committed with the right arrow key: its value halved
    // (0.5 where it is 0 or empty), a value every grid of the menus takes there.
    static void TypeOverFirstCell() {
        GridTable::PlaceEditBox(1, 1);
        const double v = platform::Val(DIMGLOB.GridCells(1, 1));
        TypeCell(v != 0 ? platform::Format(v / 2, "0.#####") : "0.5");
    }
    // The next entry after the chosen one that a distribution or method dialog offers (shown and
    // enabled) chosen.
    static void ChooseNextEntry(frmShiftModel& f) {
        const int on = f.SelectedPosition();
        for (int k = 1; k < f.OptDistribution.Count(); ++k) {
            const int i = (on + k) % f.OptDistribution.Count();
            if (f.OptDistribution.Exists(i) && f.OptDistribution[i].Visible() &&
                f.OptDistribution[i].Enabled()) {
                f.OptDistribution[i].UserClick();
                return;
            }
        }
    }

    // The option arrays of the options panel, in the order they are shown.
    using Buttons = platform::ControlArray<platform::OptionButton>& (*)();
    using Array = platform::ControlArray<platform::OptionButton>;
    static Array& Samples() { return panel().optSamples; }
    static Array& Tails() { return panel().optTails; }
    static Array& Procedure() { return panel().optProcedure; }
    static Array& Interim() { return panel().optInterim; }
    static Array& Group0() { return panel().optIntPar0; }
    static Array& Group1() { return panel().optIntPar1; }
    static Array& Group2() { return panel().optIntPar2; }
    static Array& Group3() { return panel().optIntPar3; }
    static std::vector<Buttons> ButtonArrays() {
        return {&Samples, &Tails, &Procedure, &Interim, &Group0, &Group1, &Group2, &Group3};
    }

    // What the panel shows chosen: the button of each option array, each box, the list entry.
    using PanelChoices = std::vector<int>;
    static int On(Buttons array) {
        for (int i = 0; i < array().Count(); ++i)
            if (array().Exists(i) && array()[i].Visible() && array()[i].Value()) return i;
        return -1;
    }
    static PanelChoices Chosen() {
        PanelChoices c;
        frmShowSmp& p = panel();
        const std::vector<Buttons> arrays = ButtonArrays();
        for (size_t a = 0; a < arrays.size(); ++a) {
            const int frame = static_cast<int>(a) - 4;  // the option groups' frames
            const bool shown =
                frame < 0 || (p.fraIntPar.Exists(frame) && p.fraIntPar[frame].Visible());
            c.push_back(shown ? On(arrays[a]) : -1);
        }
        c.push_back(p.chkLeftTail.Visible() ? p.chkLeftTail.Value() : -1);
        for (int i = 0; i < p.chkCheck.Count(); ++i)
            c.push_back(p.chkCheck.Exists(i) && p.chkCheck[i].Visible() ? p.chkCheck[i].Value()
                                                                        : -1);
        c.push_back(p.lstParList.Visible() ? p.lstParList.ListIndex() : -1);
        return c;
    }
    // A number of samples, a sidedness, a procedure or a number of interim analyses that differs
    // from `chosen` clicked back, the estimated quantity first, as a user goes down the panel
    // (an option group or a box that moved stays as the panel shows it: the test's own layout
    // must give it back).
    static void RestoreChoices(const PanelChoices& chosen) {
        for (int pass = 0; pass < 3 && Chosen() != chosen; ++pass) {
            frmShowSmp& p = panel();
            const size_t list = chosen.size() - 1;
            if (chosen[list] >= 0 && p.lstParList.ListIndex() != chosen[list])
                p.lstParList.UserSelect(chosen[list]);
            const std::vector<Buttons> arrays = ButtonArrays();
            for (size_t a = 0; a < 4; ++a) {
                const int want = chosen[a];
                if (want >= 0 && On(arrays[a]) != want && arrays[a]().Exists(want) &&
                    arrays[a]()[want].Visible() && arrays[a]()[want].Enabled())
                    arrays[a]()[want].UserClick();
            }
        }
    }

    // Every value box a user sees in the open window and its panels: "form.box(index) = text".
    static std::vector<std::string> ShownValueBoxes() {
        std::vector<std::string> shown;
        std::vector<const platform::Form*> forms;
        if (SELLIST::OpenWindowKind() == menuwalk::kCalculation) forms.push_back(&window());
        if (const frmShowPar* p = frmShowPar::IfLoaded()) forms.push_back(p);
        if (const frmShowIntPar* p = frmShowIntPar::IfLoaded()) forms.push_back(p);
        for (const platform::Form* f : forms)
            for (const platform::Control* c : f->Controls())
                if (const auto* box = dynamic_cast<const platform::TextBox*>(c);
                    box && c->Visible() && c->Name() != "txtHide")
                    shown.push_back(f->Name() + "." + c->Name() + "(" + std::to_string(c->Index()) +
                                    ") = " + box->Text());
        return shown;
    }

    // A change of one option the panel offers, and the click that takes it back (each finds its
    // control on the panel as it stands when it is made).
    struct OptionClick {
        std::string what;
        std::function<void()> away, back;
    };
    // Every option the panel offers other than the one chosen, each with the click back; with
    // `onlyShown`, only those a user sees (a button in a frame the panel hides, the procedure of
    // a test, is none).
    static std::vector<OptionClick> OptionClicks(bool onlyShown = false) {
        frmShowSmp& p = panel();
        std::vector<OptionClick> clicks;
        const auto seen = [onlyShown](const platform::Control& c) {
            if (!c.Visible()) return false;
            for (const platform::Control* f = c.Container(); onlyShown && f; f = f->Container())
                if (!f->Visible()) return false;
            return true;
        };
        const auto buttons = [&clicks, &seen](Buttons array, const std::string& name) {
            int on = -1;
            for (int i = 0; i < array().Count(); ++i)
                if (array().Exists(i) && array()[i].Visible() && array()[i].Value()) on = i;
            if (on < 0) return;
            for (int i = 0; i < array().Count(); ++i)
                if (i != on && array().Exists(i) && seen(array()[i]) && array()[i].Enabled())
                    clicks.push_back({name + "(" + std::to_string(i) + ")",
                                      [array, i] { array()[i].UserClick(); },
                                      [array, on] { array()[on].UserClick(); }});
        };
        buttons(&Samples, "optSamples");
        buttons(&Tails, "optTails");
        buttons(&Procedure, "optProcedure");
        buttons(&Interim, "optInterim");
        const Buttons groups[] = {&Group0, &Group1, &Group2, &Group3};
        for (int k = 0; k < 4; ++k)
            if (p.fraIntPar.Exists(k) && p.fraIntPar[k].Visible())
                buttons(groups[k], "optIntPar" + std::to_string(k));
        if (seen(p.chkLeftTail) && p.chkLeftTail.Enabled())
            clicks.push_back({"chkLeftTail", [] { panel().chkLeftTail.UserClick(); },
                              [] { panel().chkLeftTail.UserClick(); }});
        for (int i = 0; i < p.chkCheck.Count(); ++i)
            if (p.chkCheck.Exists(i) && seen(p.chkCheck[i]) && p.chkCheck[i].Enabled())
                clicks.push_back({"chkCheck(" + std::to_string(i) + ")",
                                  [i] { panel().chkCheck[i].UserClick(); },
                                  [i] { panel().chkCheck[i].UserClick(); }});
        if (seen(p.lstParList) && p.lstParList.Enabled()) {
            const int on = p.lstParList.ListIndex();
            for (int i = 0; i < p.lstParList.ListCount(); ++i)
                if (i != on && on >= 0)
                    clicks.push_back({"lstParList(" + std::to_string(i) + ")",
                                      [i] { panel().lstParList.UserSelect(i); },
                                      [on] { panel().lstParList.UserSelect(on); }});
        }
        return clicks;
    }

    // A grid confirmed as it opens where it opens with every cell filled (its refusal recorded as
    // any message is); otherwise it asks for data, typed quietly from the item's fill of its shape,
    // the fills listed for its caption or the item's fill of its first rows, the first it takes;
    // a grid none fills is cancelled and counted.
    static void TypeGridAsItOpens(platform::Form& form, const menuwalk::CellTexts* fill,
                                  menuwalk::Outcome& out) {
        if (NoEmptyCell()) {
            grid().cmdOK.UserClick();
            if (form.Loaded()) grid().cmdCancel.UserClick();
            return;
        }
        std::vector<const menuwalk::CellTexts*> tries;
        if (fill && menuwalk::FitsGrid(*fill, true)) tries.push_back(fill);
        // The window's own caption: the one kept for check messages may be another grid's.
        const std::string caption = form.Caption();
        for (const menuwalk::CellTexts* f : menuwalk::FillsOfCaption(caption)) tries.push_back(f);
        if (fill && menuwalk::FitsGrid(*fill)) tries.push_back(fill);
        const int rows = DIMGLOB.GridCells.Rows(), cols = DIMGLOB.GridCells.Cols();
        {
            platform::ScopedMsgBoxRecorder quiet;
            for (const menuwalk::CellTexts* f : tries) {
                if (!form.Loaded()) break;
                GridTable::PlaceEditBox(1, 1);
                Fill (*f)(form);
            }
        }
        if (!form.Loaded()) return;
        ++out.gridsWithoutFill;
        out.unfilledGrids.push_back(caption + " (" + std::to_string(rows) + " x " +
                                    std::to_string(cols) + ")");
        grid().cmdCancel.UserClick();
    }

    // Whether the open grid has no empty cell.
    static bool NoEmptyCell() {
        for (int r = 1; r <= DIMGLOB.GridCells.Rows(); ++r)
            for (int c = 1; c <= DIMGLOB.GridCells.Cols(); ++c)
                if (GridTable::IsEmptyCell(r, c)) return false;
        return true;
    }

    // The row that solves for `target` in the criterion's row `open` with no message: the first
    // size row (sample size, events), else the first from the bottom that does; -1 where none
    // does. The row keeps the value it solved to; the others, tried before it, their values.
    int RowSolvedFor(int open, const std::string& target) {
        std::vector<int> order;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (Label(r).find("Sample Size") != std::string::npos ||
                Label(r).find("Events") != std::string::npos)
                order.push_back(r);
        for (int r = DIMGLOB.LastParPos; r >= 2; --r) order.push_back(r);
        for (const int r : order) {
            if (r == open || DIMGNRL::IsTableParId(DIMGLOB.ParId[r])) continue;
            const std::string before = Shown(r);
            TypeInto(open, target);
            boxes.Clear();
            const std::string v = ComputeText(r);
            if (v.find_first_of("0123456789") != std::string::npos && Prompts().empty()) return r;
            TypeInto(r, before);
            window().cmdParLabel[open].UserClick();
        }
        return -1;
    }

    // "prompt | prompt" for a failure message.
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string s;
        for (const std::string& t : texts) s += (s.empty() ? "" : " | ") + t;
        return s;
    }

    // The choices the options panels of the Distribution Parameters problems offer, found by
    // trying every quantity, procedure and number of samples in a fresh window of every kind (as
    // EstimationChoices lists them; about a second in Release).
    std::vector<menuwalk::EstimationChoice> ProbeEstimationChoices() {
        std::vector<menuwalk::EstimationChoice> found;
        for (const MenuTable::Row& row : MenuTable::Rows()) {
            if (std::string_view(row.Array) != "mnuPar" || row.kind != MenuTable::Kind::Command)
                continue;
            Restart();
            OpenWindow(menuwalk::kCalculation);
            main().Menu(row.Array, row.Index).UserClick();
            const std::vector<std::string> names = panel().lstParList.Items();
            for (int v = 0; v < static_cast<int>(names.size()); ++v)
                for (int procedure = 0; procedure <= 2; ++procedure)
                    for (int samples = 1; samples <= 3; ++samples) {
                        std::string kinds;
                        for (int kind = 0; kind <= 3; ++kind)
                            if (Offered(
                                    Item{row.Array, row.Index, -1, v, procedure, samples, "", {}},
                                    kind))
                                kinds += "CTGM"[kind];
                        if (!kinds.empty())
                            found.push_back({row.Index, v, names[v], procedure, samples, kinds});
                    }
        }
        Restart();
        return found;
    }

    // The value boxes of the rows a user types into in the window kind, as they stand.
    static std::vector<platform::TextBox*> RowBoxes(int kind) {
        std::vector<platform::TextBox*> boxes;
        switch (kind) {
            case menuwalk::kCalculation:
                for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
                    if (r != DIMGLOB.CalcParPos && window().txtParValue[r].Visible())
                        boxes.push_back(&window().txtParValue[r]);
                break;
            case menuwalk::kTable:
            case menuwalk::kGraph:
                if (frmShowPar* p = frmShowPar::IfLoaded()) {
                    for (int k = 0; k < frmShowPar::kBoxes; ++k)
                        if (p->txtParValue[k].Visible()) boxes.push_back(&p->txtParValue[k]);
                    for (platform::TextBox* b :
                         {&p->txtXminValue, &p->txtXmaxValue, &p->txtXstepValue, &p->txtZValue})
                        if (b->Visible()) boxes.push_back(b);
                }
                break;
            default:
                if (frmShowIntPar* p = frmShowIntPar::IfLoaded()) {
                    for (int k = 0; k < frmShowIntPar::kRows; ++k)
                        if (p->txtParValue[k].Visible()) boxes.push_back(&p->txtParValue[k]);
                    for (platform::TextBox* b :
                         {&p->txtSize1[0], &p->txtSize2[0], &p->txtRejectH0[0], &p->txtAcceptH0[0],
                          &p->txtMaxNoOfSim, &p->txtSeed})
                        if (b->Visible()) boxes.push_back(b);
                }
                break;
        }
        return boxes;
    }
    // Another value for a row showing `text`: nine tenths of it, or 0.5 for a zero.
    static std::string OtherValue(const std::string& text) {
        const double v = platform::Val(text);
        return v == 0 ? "0.5" : platform::Format(v * 0.9, "0.#####");
    }

    // The Table and Graph panel's OK, or the simulation panel's (a Monte Carlo run of
    // Options::simulations studies from its seed; a design in a Calculation window), after the
    // options panel's.
    static void ConfirmPanels(int kind, const menuwalk::Options& options) {
        if (kind == menuwalk::kTable || kind == menuwalk::kGraph) {
            if (frmShowPar* p = frmShowPar::IfLoaded(); p && p->Visible()) p->cmdOK.UserClick();
            return;
        }
        // The simulation panel: a run in a Monte Carlo window, a group-sequential design in a
        // Calculation window.
        if (frmShowIntPar* p = frmShowIntPar::IfLoaded(); p && p->Visible()) {
            if (kind == menuwalk::kMonteCarlo) {
                TypeBox(p->txtMaxNoOfSim, options.simulations);
                TypeBox(p->txtSeed, options.seed);
            }
            p->cmdOK.UserClick();
        }
    }

  private:
    // The distribution dialog answered, whatever it opens with, with the third option it lists
    // (or the next one after it that takes them) and fixed values by their captions; left open
    // when none takes them.
    static void ChooseAnother(frmShiftModel& dialog) {
        static constexpr std::pair<const char*, const char*> kValues[] = {
            {"Location (m)", "0.5"}, {"Scale (s)", "1.5"},    {"Shape (g)", "2"},
            {"Shape (1/s)", "1.5"},  {"Scale (exp(m))", "2"}, {"Degree of Freedom", "5"},
            {"Median (m)", "0.5"},   {"Shape Par.", "2"},     {"N", "6"},
            {"Prop. p", "0.4"},      {"No of Categ.", "4"},   {"Mean m", "2"},
            {"Shape D", "0.5"}};
        std::vector<int> listed;
        for (int p = 0; dialog.OptDistribution.Exists(p); ++p)
            if (dialog.OptDistribution[p].Visible()) listed.push_back(p);
        for (size_t k = 0; k < listed.size() && dialog.Loaded(); ++k) {
            platform::ScopedMsgBoxRecorder refused;
            dialog.OptDistribution[listed[(k + 2) % listed.size()]].UserClick();
            for (int i = 0; i <= 1; ++i) {
                std::string caption = dialog.lblDistrPar[i].Caption();
                std::erase(caption, '&');
                for (const auto& [label, value] : kValues)
                    if (caption == label && dialog.txtDistrPar[i].Visible())
                        dialog.txtDistrPar[i].SetText(value);
            }
            dialog.cmdOK.UserClick();
        }
    }

    static void ChooseEstimation(const Item& item) {
        frmShowSmp& p = panel();
        if (item.variant < p.lstParList.ListCount()) p.lstParList.UserSelect(item.variant);
        p.optProcedure[item.procedure].UserClick();
        p.optSamples[item.samples - 1].UserClick();
    }

    static bool Computed(int kind, const menuwalk::Options& options) {
        if (!options.confirmPanels && kind != menuwalk::kCalculation) return false;
        switch (kind) {
            case menuwalk::kCalculation:
                return frmCalc::Current() && SELLIST::OpenRowComputed();
            case menuwalk::kTable:
            case menuwalk::kGraph:
                return DIMGLOB.ResultValid;
            default: {
                const frmMonte* m = frmMonte::Current();
                return m && platform::Val(m->lblSimValue.Caption()) ==
                                platform::Val(options.simulations);
            }
        }
    }

    // "Parametric > Student's t-test > Unpaired": the captions from the top-level menu down.
    static std::string PathOf(int pos) {
        std::vector<std::string> parts;
        for (int p = pos; p >= 0; p = MenuTable::Parent(p)) {
            std::string caption = DIMGNRL::StripAmpersand(MenuTable::Rows()[p].Caption);
            while (!caption.empty() && caption.back() == ' ') caption.pop_back();
            while (!caption.empty() && caption.front() == ' ') caption.erase(0, 1);
            parts.insert(parts.begin(), caption);
        }
        std::string path;
        for (const std::string& part : parts) path += (path.empty() ? "" : " > ") + part;
        return path;
    }

    std::vector<Item> ListItems() {
        // The windows a test left open change what the menus offer: list them with none open.
        Restart();
        std::vector<Item> items;
        const auto rows = MenuTable::Rows();
        for (int pos = 0; pos < static_cast<int>(rows.size()); ++pos) {
            const MenuTable::Row& row = rows[pos];
            if (row.kind != MenuTable::Kind::Test) continue;
            Item item{row.Array, row.Index, row.MenuCode, 0, 0, 1, PathOf(pos), {}};
            // As the new-window dialog offers the item when no window is open.
            if (SELLIST::IsMonteCarloOnlyMenu(row.MenuCode)) {
                item.kinds = {menuwalk::kMonteCarlo};
            } else {
                item.kinds = {menuwalk::kCalculation, menuwalk::kTable, menuwalk::kGraph};
                SELLIST::SetupNewWindowForm(row.MenuCode);
                frmNewWindow& dialog = platform::Instance<frmNewWindow>();
                if (dialog.optWindow[3].Enabled()) item.kinds.push_back(menuwalk::kMonteCarlo);
                dialog.Unload();
            }
            items.push_back(item);
        }
        static constexpr const char* kProcedures[] = {"Test", "Point Estimate", "Conf. Interval"};
        for (const menuwalk::EstimationChoice& c : menuwalk::EstimationChoices()) {
            const int pos = MenuTable::Find("mnuPar", c.problem);
            items.push_back(Item{"mnuPar", c.problem, -1, c.variant, c.procedure, c.samples,
                                 PathOf(pos) + " > " + c.quantity + " > " +
                                     kProcedures[c.procedure] + " > " + std::to_string(c.samples) +
                                     (c.samples == 1 ? " sample" : " samples"),
                                 menuwalk::KindsOf(c.kinds)});
        }
        return items;
    }

    // Whether the choice can be made on a fresh panel of the problem in a window of the kind: its
    // options are shown and taken, and their OK sets the analysis up with its rows (a choice the
    // problem does not have in that kind is refused there with a message and gets none).
    bool Offered(const Item& item, int kind) {
        Restart();
        platform::ScopedMsgBoxRecorder shown;
        const platform::ModalRunner previous = platform::SetModalRunner({});
        OpenWindow(kind);
        main().Menu(item.array, item.index).UserClick();
        frmShowSmp& p = panel();
        const auto usable = [](platform::ControlArray<platform::OptionButton>& a, int i) {
            return a.Exists(i) && a[i].Visible() && a[i].Enabled();
        };
        bool offered = item.variant < p.lstParList.ListCount();
        if (offered) p.lstParList.UserSelect(item.variant);
        offered = offered && usable(p.optProcedure, item.procedure);
        if (offered) p.optProcedure[item.procedure].UserClick();
        offered = offered && usable(p.optSamples, item.samples - 1);
        if (offered) {
            p.optSamples[item.samples - 1].UserClick();
            Accept();
            offered = DIMGLOB.LastParPos > 0;
        }
        platform::SetModalRunner(previous);
        return offered;
    }
};
