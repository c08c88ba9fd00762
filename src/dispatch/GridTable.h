#pragma once

// The data-entry grid of table-valued parameters: group means with contrasts, mean matrices,
// standard deviations, correlation and covariance matrices, cell proportions, interval tables,
// weights, ranks and design tables.
//
// A test's ParFromTable prepares the cells (a layout procedure, or DimGrid), sets GridHasNext when
// another table follows, opens the modal grid window (ShowGrid returns when it has closed), stores
// the closed grid with StoreGridData, sets NoOfDataTables and asks GridCancelled: true means the
// table was cancelled or is incomplete and the row gets no value. Every committed cell is checked
// by the test's CheckTable (SELLIST.CheckTable) with the checks below; its TableValue reduces the
// cells with the readers.
//
// The cells are GridCells of the working copy: rows 1..R and columns 1..C, R and C being its upper
// bounds (row 0 and column 0 unused); an empty cell is an empty or all-blank text. In the data
// matrices 99999 (the no-value marker) stands for an empty cell. Positions and sizes are twips of
// the grid window's inside: cell (r, c) has its top-left corner at (2100 + (c - 1) W,
// 600 + (r - 1) H), the left margin holding the row headings and the top margin the title and the
// column headings.

#include <string>

#include "numerics/Matrix.h"

class GridForm;

namespace GridTable {

// ---- Module state, kept from one grid to the next.

extern int CellWidth;     // W: the edit box's width when the grid opened (designed 1000)
extern int CellHeight;    // H: its height (designed 330)
extern int ButtonHeight;  // the Calculate/Next button's height (designed 350)
// "Calculation of " and the label of the parameter the grid yields: the window caption and the
// title of the check messages that name the grid.
extern std::string GridCaption;

// Largest number of rows and of columns a grid holds.
inline constexpr int kMaxCells = 10;
// The message that refuses a table of more rows or columns (ShowGrid).
inline constexpr const char* kTooLargeTable = "A Table Can Have at Most 10 Rows and 10 Columns.";

// ---- The grid window

// Lays the grid window out for rows x cols cells of GridCells (already dimensioned) and shows it
// modally; returns when it has closed, AbortFlag false only when Calculate/Next closed it, and
// closed any other way with GridCells as it opened with them.
// rowText: the row labels separated by "," (numberRows false), or a title printed vertically
// beside numbered rows (numberRows true). title: printed above the grid; a title "text/a,b,c"
// labels the columns a, b, c and is shortened to "text" here. rowIndex: the parameter row the table
// belongs to (its label makes the caption), 0 or less for none (the caption is then TestTitle and
// GridCaption keeps its text). A table of more than 10 rows or columns opens no window: its
// message, then AbortFlag; so does one without a row or a column, silently.
void ShowGrid(int rows, int cols, const std::string& rowText, std::string& title, bool numberRows,
              int rowIndex);
// The same for a table that yields no row of the analysis (the interim table of a design): its
// caption says what it holds, whichever box opened it, and titles its check messages
// (GridCaption).
void ShowGrid(int rows, int cols, const std::string& rowText, std::string& title, bool numberRows,
              const std::string& caption);

// Draws rows x cols cells of GridCells on a grid form with their headings and sizes the form
// (cols W + 2700 wide, rows H + 1300 + buttonHeight high); spare lines are hidden. Also draws the
// read-only copy of a stored table on the grid display panel. The title is shortened as for
// ShowGrid.
void FillGrid(GridForm& form, int cellWidth, int cellHeight, int buttonHeight, int rows, int cols,
              const std::string& rowText, std::string& title, bool numberRows);

// The edit box's key-down: the arrow keys 37 left, 38 up, 39 right and 40 down commit the box text
// to its cell, have the test check the table and, when it is accepted, move the box (left from
// column 1 to the last column of the row above, up from row 1 to the last row of the column before,
// right from the last column to column 1 of the next row, down from the last row to row 1 of the
// next column; from the first cell left and up and from the last cell right and down it stays).
// A refused entry empties the box and the drawn cell and leaves AbortFlag true; an accepted one
// sets it false. Other keys do nothing.
void GridKeyDown(int keyCode);

// A click (or double-click) at (x, y) in the grid window's inside: inside a cell, the box text is
// committed and checked as by an arrow key and, when accepted, the box moves to that cell
// (AbortFlag as the check left it); anywhere else nothing happens.
void GridDblClick(int x, int y);

// Calculate/Next: true when every cell holds a value. Otherwise the first empty cell (row by row)
// is named in "Some Cells Were Empty." with the grid's caption, the box moves onto it, and false:
// the grid stays open on that cell.
bool EveryCellFilled();

// A check of the whole table that Calculate/Next makes once every cell holds a value, as a
// spreadsheet checks a table when it is entered: a check of one cell against its neighbours while
// they are typed refuses a new set typed over an old one (0.4 over 0.17 against the old 0.38). The
// test sets it before ShowGrid, which clears it when the grid closes; it shows its message and
// answers false to keep the grid open as typed.
using TableCheck = bool (*)();
void SetCloseCheck(TableCheck check);
// True when no check is set or the set check passes.
bool CloseCheckPasses();

// Clear Row: every cell of the box's row emptied, from the last column to the first, unchecked;
// the box ends on column 1.
void ClearGridRow();

// The cell under the edit box.
int EditBoxRow();
int EditBoxCol();
// Moves the edit box onto cell (row, col).
void PlaceEditBox(int row, int col);
// Prints a text into cell (row, col) of the grid window (empty: clears the drawn cell).
void PrintCellText(int row, int col, const std::string& text);
// Prints a text into the cell under the edit box.
void PrintEditBoxCell(const std::string& text);
// Erases the W x H cell whose top-left corner is (x, y) and prints text at (x + 50, y + 30).
void PrintCell(GridForm& form, const std::string& text, int x, int y);
void EraseCell(GridForm& form, int x, int y);
// The title of numbered rows, one character a line, centred in a left margin of `margin` twips.
void PrintVerticalTitle(GridForm& form, const std::string& text, int margin);
// Labels separated by "," beside the rows (asRows) or above the columns.
void PrintLabelList(GridForm& form, const std::string& list, bool asRows);

// ---- Reading cells (any position: a cell beyond GridCells reads as empty)

const std::string& CellText(int row, int col);
// Empty or blanks only.
bool IsEmptyCell(int row, int col);
// The cell read with "," as the decimal point (its leading number, 0 when none), as a single.
float CellValue(int row, int col);
// The cell as typed, for computing with: its single given back as the shortest decimal that reads
// as it (DIMGNRL::TypedDecimal), 0.3 and not the 0.30000001192092896 the single widens to. A
// result computed from typed proportions that lies near the middle of two shown digits then
// rounds as the typed numbers make it round. Whole numbers and the 99999 mark stay whole.
double TypedCellValue(int row, int col);
// Element (row, col) of a stored data matrix as typed, in the same way.
double TypedValue(const numerics::MatrixSng& matrix, int row, int col);

// ---- Cells from the data matrices

// GridCells re-dimensioned to rows x cols, all empty, then the stored values copied in (as far as
// the matrix reaches; 99999 stays empty).
void DimGrid(const numerics::MatrixSng& matrix, int rows, int cols);
// GridCells re-dimensioned to one row of cols cells from row `row` of the matrix.
void DimGridRow(const numerics::MatrixSng& matrix, int row, int cols);
// Every element (rows and columns from 1) set to 99999.
void FillMissing(numerics::MatrixSng& matrix);

// ---- Checks (each shows its message, sets AbortFlag and answers false when it refuses; titles:
// GridCaption or AnalysisTitle as each says). Values are read with "," as the decimal point and
// summed and compared in single precision.

bool CheckNoEmptyCell();                     // "Some Cells Were Empty."
bool CheckRowSum(int row, float target);     // empty cells count 0; tolerance 2e-5
bool CheckContrastSum();                     // row 2 sums to 0
bool CheckContrastNotZero();                 // row 2 holds a coefficient other than 0
bool CheckCorrelations();                    // square grid: diagonal 1, the rest within -1 to 1
bool CheckCovariance();                      // square grid: diagonal > 0, implied |r| <= 1
bool CheckStdDevs();                         // row 1 > 0
bool CheckCellProportion(int row, int col);  // 0 to 1; a refused cell is emptied
bool CheckCellProbability(int row, int col, bool allowOne);  // above 0, below (up to) 1
bool CheckCellRatio(int row, int col);                       // above 0
bool CheckRowProportions();      // each cell a proportion, each row's running sum at most 1
bool CheckTableProbabilities();  // cells proportions, total at most 1; one empty cell completed
// How far proportions that must sum to 1 may miss it (the sum of their singles).
inline constexpr float kSumOneTolerance = 1e-5f;
bool CheckRowSumOne(int row);  // within kSumOneTolerance
bool CheckAllRowsSumOne();
bool CheckTableSumOne();
bool CheckRowIncreasing(int row);  // non-empty cells strictly increasing
// The non-empty cells of the row are the whole numbers 1 to count without a gap (each at most the
// number of columns); count = the number of distinct ranks.
bool CheckRowRanks(int row, int& count);

// The closing test after the grid window has closed: true (the table is not used) after Cancel,
// or after its message when a cell is empty.
bool GridCancelled();

// ---- Layouts: each sets the shape, row text and numberRows flag that the caller passes to
// ShowGrid and StoreGridData, and dimensions and pre-fills GridCells.

// Row 1 the means of cols groups, then |contrasts| rows of coefficients: contrasts (positive) or
// linear combinations (negative); pre-filled from DataMat1.
void LabelMeans(int& rows, int cols, std::string& rowText, int contrasts, bool& numberRows);
// A rows x cols matrix of means of two factors, from DataMat6.
void LabelMeanMatrix(int rows, int cols, std::string& rowText, std::string& title,
                     bool& numberRows);
// One row of cols standard deviations, from DataMat2.
void LabelStdDev(int& rows, int cols, std::string& rowText, bool& numberRows);
// A cols x cols correlation matrix from DataMat3, its diagonal 1.
void LabelCorrelation(int& rows, int cols, std::string& rowText, bool& numberRows);
// A cols x cols covariance matrix from DataMat8.
void LabelCovariance(int& rows, int cols, std::string& rowText, bool& numberRows);
// One row of cols weights, from row `row` of DataMat9.
void LabelWeight(int row, int cols, std::string& rowText, bool& numberRows);

// ---- Readers (GridCells, except CovarianceFromGrid), each cell or element taken as typed

// (sum w_c m_c) / sqrt(sum w_c^2), means m in row 1 and coefficients w in row 2; 99999 when every
// coefficient is 0.
double ContrastFromMeans();
// Standard deviation (divisor N) of all R x C cell values.
double SpreadOfMeans();
// The same with weight w1 for cell (1, 1) and w2 for every cell of columns 2..C (one weight per
// column in the total); SpreadOfMeans when w1 = w2; 99999 when the total weight is 0.
double WeightedSpreadOfMeans(float w1, float w2);
// matrix(i, j), i, j = 1..k (k the matrix's column bound): DataMat8 (direct) or the correlation
// DataMat3 times the standard deviations of DataMat2 row 1.
void CovarianceFromGrid(numerics::Matrix& matrix, bool direct);
// Each element (from 1) the value of its cell, 99999 for an empty cell or one beyond GridCells.
void GridToMatrix(numerics::MatrixSng& matrix);
void GridToDoubleMatrix(numerics::Matrix& matrix);
// Each element the cell text, "" beyond GridCells.
void GridToTextMatrix(numerics::Array2<std::string>& matrix);
// With exactly one empty cell in the row, that cell gets target minus the sum of the others
// (formatted with ValueFormat); otherwise nothing changes. Always true.
bool FillRowRemainder(int row, float target);

// ---- Storing a closed grid into the analysis

// Re-dimensions the matrix of `kind` and fills it from GridCells (1: DataMat1 with extra + 1 rows,
// 2: DataMat2 with one row, 3..9: DataMat3..9 rows x cols, 10: the texts into DataText, other
// kinds none), records the grid's shape and texts in data-table slot `slot` (0..7) and sets
// DataTestNo.
void StoreGridData(int slot, int kind, int rows, int cols, const std::string& rowText,
                   const std::string& title, bool numberRows, int extra);

}  // namespace GridTable
