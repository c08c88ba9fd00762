#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Control;
class Form;
}  // namespace platform
class frmMonte;
class frmMonteGroupSeq;
class MonteResultGrid;

// Filling the windows of the active analysis from the working copy.
namespace SETOTHER {

// The texts of an X range: from, to and step.
struct XRangeTexts {
    std::string min, max, step;
};

// The active analysis window gets HelpContext (rounded to a 32-bit integer) as its help topic, and
// so does every panel of the analysis: the options panel, and where they are loaded the Table and
// Graph panel, the simulation and interim panel, the group-sequential result panel and the results
// grid of a multiple comparison. A panel loaded later takes HelpContext when it loads, so F1 in
// any window of an analysis opens its page.
void SetWinHelpContext();

// Fills the input side of the active window by its kind: the rows of a Calculation window; the
// Table and Graph parameter panel (unloaded first, so it starts from its designed layout); the
// simulation panel of a Monte Carlo window (both panels unloaded first).
void FillParForms();

// What the input side of the active window shows, read back from the boxes FillParForms fills as
// the user left them: the value text of each row a box shows (row, text), and in the Table and
// Graph panel the X range and the curve values. Nothing of a panel that is not loaded or of a
// Calculation window that shows other rows.
struct ShownInput {
    std::vector<std::pair<int, std::string>> rows;
    bool hasRange = false;
    XRangeTexts range;
    std::string curves;
};
ShownInput ReadParForms();

// The simulation panel's sizes, levels, number of simulations and seed the user typed (the boxes
// whose texts are not the ones the program filled in), by their place in its run boxes; empty
// outside a Monte Carlo Simulation window. PutBackRunBoxes writes them into the panel filled
// again, where its analyses (`interim`, as read) are laid out as they were.
using TypedRunBoxes = std::vector<std::pair<size_t, std::string>>;
TypedRunBoxes ReadTypedRunBoxes();
void PutBackRunBoxes(const TypedRunBoxes& typed, int interim);

// A click into the options panel unloads the Table and Graph panel and the simulation panel (they
// are laid out again at its OK): what they show as typed is held first, in the active window's own
// state (`WinStateRec::HeldPanel`), and ReadParForms and ReadTypedRunBoxes answer with it while
// the panel stays unloaded. The options panel's OK, or the panel filled again, ends the hold
// (ReleaseTypedPanelInput).
void HoldTypedPanelInput();
void ReleaseTypedPanelInput();
// The simulation panel's typed boxes held for the active window (none when none are).
TypedRunBoxes HeldTypedRunBoxes();

// Lays the rows of the working copy out in the current Calculation window: rows 0 to LastParPos
// with their labels and value texts, grey boxes, table-derived rows marked, the other rows
// hidden. The row of the previously open parameter becomes the open row (the later one when it
// occurs twice, row 1 when it is gone) and alone gets the window background. While the window is
// in its normal state its height follows the last row (450 twips below its label button), with
// the hint line under the rows when a row is table-derived. The heading shows AnalysisTitle and
// the cover box goes. The value boxes' change handling is not raised by the fill. ParOrder becomes
// the identity for the rows.
void FillCalcWindow();

// Fills the Table and Graph parameter panel (created afresh when it was unloaded) without raising
// its handlers: the three choice lists (Y, X, Z) list every row; the X range and the curve values
// of the chosen rows; every other row in its boxes (ParOrder 3 up), table-derived ones marked; the
// panel's height by the number of rows; the hint when a box shows a table-derived row; the caption
// AnalysisTitle without line breaks. Nothing for fewer than two rows.
void FillShowPar();

// The x range the Table and Graph panel proposes for parameter `id`: its range texts, each end
// beyond the limits the analysis gives for the parameter (DIMGNRL::LimitTableRange) moved onto
// the nearer limit, so that every x value of the proposal is one the analysis accepts; a range
// wholly beyond a limit moved inside it as wide as it was. A normal
// means design that rejects in the left tail is offered its H1 rows' ranges below its null value,
// mirrored from the catalogue's above it.
XRangeTexts ProposedXRange(int id);
// The curve values the panel proposes for parameter `id`: those it holds where they lie within
// the limits the analysis gives (DIMGNRL::LimitTableRange); otherwise moved, as they are spaced,
// until the one beyond a limit lies on it, less those then beyond the other (the
// Kolmogorov-Smirnov sizes 10, 30 and 50, its exact sums reaching 30: 10 and 30).
std::string ProposedCurves(int id);

// Adds the hint "Double-click Blue Text to Calculate the Value from Table(s)." below the inside of
// a window or panel in its hint label (lblGetCalc; none: nothing happens): the label moves under
// the form's inside, the form grows by the label's height, so the line lies whole inside it. It
// tests nothing; its callers decide that the hint applies.
void ShowGetCalcHint(platform::Form& form, platform::Control* hint);

// Shows the last data table (slot NoOfDataTables) of the analysis on the display-only grid panel
// frmGridTable0: GridCells re-created (0 To rows, 0 To columns, at least 1 x 1) from its stored
// cell texts (DataText) and drawn with 1000 x 330 cells, the row text as row labels; the stored
// slot is left as it is. ResultValid becomes true.
void FillGridTable0();

// Puts the working copy's options into the options panel (frmShowSmp): samples, tails and the
// left-tail box; procedure and estimated quantity of a Distribution Parameters problem; interim
// analyses in a Monte Carlo Simulation window or a group-sequential design; titles, captions and
// choices of the option groups; captions and states of the check boxes; the panel's caption.
// Ends with every control equal to the working copy. A group-sequential design gets procedure
// and variant 0.
void FillOptionsDialog();

// ---- Simulations and group-sequential designs

// Lays out and fills the simulation panel (frmShowIntPar, loaded when it is not) from the working
// copy: the rows the simulation needs in its value boxes, two to a line, box k showing row
// ParOrder(k) (NoOfTableParRows the last box used, -1 for none; rows derived from a data table in
// blue); one line per analysis with the sizes or times spaced equally up to the totals, the reject
// and accept limits (empty boxes take the levels of the stages, or row 0's text and "1.0"; a
// group-sequential design takes the texts stored with its window); the second size column by its
// form, hidden for one sample or a single size or time; the run count (empty for a run until
// stopped) and the seed; the height by the number of lines.
void FillShowIntPar();

// Captions and lays out the result grid of a Monte Carlo window or of the stop-probability panel
// by the kind of results (test, interval, equivalence interval, group-sequential design) and the
// number of analyses: column headings, row headings ("Interim Analysis 1", ..., "Final
// Analysis", "Over-All"), the rows shown, the frame's and the window's heights and the place of
// the average block; in a Monte Carlo window also the buttons, the heading and the cover.
void SetMonteLabels(frmMonte& window);
void SetMonteLabels(frmMonteGroupSeq& panel);

// The multiple-comparison module renames the headings of a result grid; installed by that module
// (nothing is renamed without it). Returns the hook installed before.
using MultCompLabelsFn = void (*)(MonteResultGrid& grid);
MultCompLabelsFn SetMultCompLabels(MultCompLabelsFn fn);

// The result grid of a multiple-testing run: "True Family-wise Error", the power definition's
// caption, the acceptance estimates hidden and every analysis's acceptance bound "1.0".
void CaptionMultCompResults(MonteResultGrid& grid, const std::string& powerCaption);
// Draws rows x cols cells of GridCells on the docked grid display panel (up to 11 columns: a
// method and ten tests) under the analysis's title and shows the panel.
void ShowGridPanel(int rows, int cols, const std::string& rowText, const std::string& title);

}  // namespace SETOTHER
