#pragma once

// Parameter rows whose value is computed from a data table (a standard deviation of group means
// from the means, a noncentrality from a table of proportions, ...): which identifiers they are,
// their marks (blue text and a tool tip), writing derived values into the rows of whichever window
// or panel shows the active analysis and listing them in GridText, reading a row's value by its
// identifier in any window kind, and refusing a data table for a Y, X or Z row of a Table or
// Graph.
//
// Where the rows are shown, by the kind of the active window: a Calculation window shows row r in
// its value box r; the Table and Graph parameter panel (frmShowPar) shows row ParOrder(j) in its
// box j - 3 for j >= 3 (the Y, X and Z rows are in its choice lists); the simulation panel
// (frmShowIntPar) shows rows in its boxes by ParOrder. A panel that is not loaded shows nothing.

#include <array>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "numerics/Matrix.h"

namespace platform {
class TextBox;
}

namespace DIMGNRL {

inline constexpr const char* DerivedToolTip =
    " Doubleclick the textbox to get the value calculated.";

// True for the 31 identifiers whose value can be computed from a data table.
bool IsTableParId(int id);
// True for a listed row (0 to LastParPos) whose identifier is one of those.
bool IsTableRow(int row);

// Marks value box k of the active window or panel as derived: the box and its label get the tool
// tip, the box blue text.
void MarkDerivedParameters(int k);
// Removes the marks from the rows of the active Calculation window or of the Table and Graph
// panel (tool tips emptied, window-text colour); a Monte Carlo window keeps them.
void ClearDerivedMarks();

// The value now typed in the row with identifier id, read with "," as the decimal point; 9999
// when no such row is shown. A Calculation window searches rows 1 up (row 0, the significance
// level, is never asked for), the simulation panel rows 2 up; the Y, X and Z rows of a Table or
// Graph are not found.
float GetParValueById(int id);
// first := the value of the row with identifier id (99999 when none is shown); second := the
// value of the row after it combined with first by the value form (itself, first + value,
// first * value). The row after the last row reads as 0. A Monte Carlo window takes the values of
// the working copy instead of its panel.
void GetParPairById(int id, float& first, float& second, int& form);

// In a Table or Graph window, for the identifier of its Y, X or Z row: shows "Can't Be Calculated
// When <label> Is the X-, Y-, or Z-axis." (title "Calculating Value for <label>") and returns true;
// no data table may be opened for that row. False otherwise.
bool CheckTableParAxis(int id);

// While a TableValueWrite lives, rows are written with the values their data tables gave: the
// analysis keeps its claim to its tables (TableDerived, ShiftModelSet), which a value typed over
// a derived one ends. The value boxes' Change handlers ask TableValuesBeingWritten.
class TableValueWrite {
  public:
    TableValueWrite();
    ~TableValueWrite();
    TableValueWrite(const TableValueWrite&) = delete;
    TableValueWrite& operator=(const TableValueWrite&) = delete;
};
bool TableValuesBeingWritten();

// The value box of the row with identifier id in the rows of a window of kind `kind` (the
// Calculation window's rows, the Table and Graph panel's, the simulation panel's) now shows `box`'s
// text. A user's edit is taken as typed (ForgetDerivedValue). Typing over a value derived from a
// data table ends the analysis's claim to its tables: TableDerived and the shift model the tables
// set (ShiftModelSet) are cleared; a Calculation window's title is built again first (with the
// model it names). What ends no claim: the values of the tables being written
// (TableValueWrite), a panel filled with the analysis's own text for the row (ParValueText, by
// the program: a user's edit that leaves that text ends the claim; a Calculation window fills its
// rows without a Change), and in the simulation panel a multiple comparison's rows, whose shift
// model stays. True when the claim ended.
bool RowTextChanged(int kind, int id, const platform::TextBox& box);

// Writes each derived value values[i] into the row rows[i] (i from 1; index 0 unused) of the active
// window or panel with its value mask, keeps it whole behind that text (KeepDerivedValue), appends
// every row but `row` to GridText as "<label>: <value>;", and returns the value of `row` whole (0
// when it is not among rows), as a test's TableValue hands it back.
double TableValuesText(const std::vector<int>& rows, const std::vector<double>& values, int row);

// The value the test's tables give the row `row` (the test's TableValue, after its ParFromTable),
// written into `box`, the row's value box, as a single to at most six decimals and kept whole
// behind that text. The row is written in that form alone (a test's TableValuesText leaves it to
// this): tables that give it the value it shows change nothing. False, with AbortFlag cleared and
// nothing written, where the tables give no value.
bool WriteTableValue(int row, platform::TextBox& box);

// ---- Tables that give their row no value. A row whose parameter takes no value from a data
// table (IsTableRow false) may still open one: the number of intervals of a life table opens the
// table of its intervals, whose count the row holds. Such an entry changes the analysis only
// through its tables: the row keeps its text and GridText names nothing.

// The data tables of the working copy as they stand: the slots, their layouts and contents.
struct DataTables {
    int count = 0;
    std::array<int, kMaxDataTableSlot + 1> rows{}, columns{}, layouts{};
    std::array<std::string, kMaxDataTableSlot + 1> labels1, labels2;
    std::array<bool, kMaxDataTableSlot + 1> flags{};
    std::vector<numerics::MatrixSng> matrices;
    numerics::Array2<std::string> text = numerics::Array2<std::string>(1, 1);
    bool operator==(const DataTables&) const = default;
};
DataTables CurrentDataTables();

// After the test's ParFromTable entered the tables of such a row (`before`: the tables as they
// stood before the entry): the test reads them (its TableValue, whose value is no row's), and the
// analysis claims its tables (TableDerived); where the entry changed them, the result shown is no
// longer current, and where it confirmed them as they stood, nothing changes. False, with
// AbortFlag cleared, where the test refused the tables.
bool ReadTablesOfNoValue(const DataTables& before);

// ---- Derived values kept whole. A value box shows a derived value to the digits of its mask; the
// calculation takes the value whole, as it takes a solved value, so that a result is exact to its
// own digits. The row reads as the kept value while it shows the text the value was derived with;
// another text, or a user's edit of the row, reads as typed. The values are kept in the active
// window's state (WinStateRec::DerivedValues), so they go with its analysis to another window and
// back, and go with the window: a window closed, or a new one that takes its number, reads its
// rows as they show; a file keeps texts.
// Keeps value behind text, the text the row with identifier id now shows.
void KeepDerivedValue(int id, const std::string& text, double value);
// A user's edit of the row with identifier id: what is typed is taken as typed.
void ForgetDerivedValue(int id);
// The active window's analysis comes from elsewhere (a file): its rows read as they show.
void ForgetDerivedValues();
// The value of the row with identifier id while it shows text: the value kept behind that text,
// otherwise the text read as a number (ValLocale).
double RowTextValue(int id, const std::string& text);

// ---- Rows derived again from a file. A file keeps the texts of the rows and the data tables
// they came from, not the whole values behind the texts.
// The active window's analysis was just opened from its file: every row filled from a data table
// is derived again from its stored tables, without a grid, a dialog or a message, and where the
// row shows the text that value was shown with, the value is kept whole behind it. Nothing else
// changes: the working copy, the rows and the texts stay as opened. A table the test does not
// accept, or a row that shows another text, leaves the row read as it shows. Returns why the file
// cannot be the analysis it names ("" when it can): a row of it asks for a table larger than a grid
// holds (more intervals or categories than ten), which no window of the program could have filled.
std::string DeriveRowsAgain();
// True while DeriveRowsAgain runs: a grid takes its cells as they are prefilled, without showing,
// and TableValuesText writes no row.
bool DerivingQuietly();

// The number the simulation panel of a Monte Carlo window shows for the row of parameter `id`, as
// typed, or while it shows a value derived from its data table that value whole (RowTextValue):
// what a run is to simulate where the row's value can also come from a choice (a rank test's
// probability and the distribution that gives it). False in other windows, for a box that holds
// no number (the value is left to its data table) and while rows are derived again from a file
// (the choice the file holds stands).
bool TypedSimulationValue(int id, double& value);

// Derives the value of simulation-panel box k again from its data table (k + 2 for two one-sided
// tests), shows it ("#####0.0#####"), puts it in front of GridText and into the row. A row without
// a data table stops the running step (AbortFlag set, Calculating cleared). The title is rebuilt
// unless a shift model is set.
void RefreshDerivedValues(int k);

}  // namespace DIMGNRL
