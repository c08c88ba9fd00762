#pragma once

// The role toolkit: what the role procedures of every test module read and do, so that a module is
// its id tables and short roles, names no control and includes no window.
//
// Reading: the value of a parameter row, a row in its value form, the choice of a shown option
// group, the state of a shown check box, whether the analysis is an equivalence test, whether it
// runs in a Monte Carlo Simulation window. The stored choices are the working copy's
// (OptGroupValue, CheckValue by id); "shown" counts the groups and boxes the module laid out
// (OptGroupId, CheckId by position).
//
// Doing: the options-panel verbs a Setup or UpdateOptions needs (lay out these option groups and
// check boxes, show or hide a group's frame or one of its options, enable a box, caption the groups
// from their ids, select an option as a user's click does). They act on the options panel through
// its class here and nowhere in a module. The presets of the samples, tails and procedure buttons
// are in DIMGNRL_Presets.h.

#include <initializer_list>
#include <string>
#include <vector>

namespace DIMGNRL {

// ---- Rows

// The value of parameter row `row` (DIMGLOB.ParValue). A row no analysis has (outside 0 to 12,
// such as the -1 of an identifier not found) is a programming error: it is reported as a fault,
// sets the abort flag that stops the running step, and reads as 0.
double RowValue(int row);
// The catalogue bounds of the parameter in row `row` (ParMin and ParMax of its identifier). A row
// outside 0 to 12, or one without a parameter, is a programming error, reported as RowValue
// reports it; its bounds are the open ones (-kNoSolution, kNoSolution).
struct RowRange {
    double min, max;
};
RowRange RowBounds(int row);
// Row `row` entered in a value form relative to base: 0 the row's value, 1 base + value,
// 2 base * value, any other form 0. In double precision (ShiftedValue is its single-precision
// form).
double RowInForm(int row, double base, int form);

// The row of the list that holds parameter `id`; -1 when none does.
int RowOfId(int id);
// The value of the row that holds parameter `id`; 0 when none does.
double ValueOfId(int id);
// The row that holds parameter `id` is the one solved for (CalcParPos).
bool IdIsOpen(int id);

// An analysis whose own lower bound of parameter `id` lies above the value the parameter holds (a
// default it shares with analyses of a wider range, or the value left by one of them) opens with
// the value raised to that bound; its SetParList calls this after listing the rows. A value the
// user typed and the options panel's OK took is left as typed: it is refused when computed with.
void RaiseValueToBound(int id, double bound);
// The same for an analysis that takes parameter `id` at one value only (the number of groups whose
// profiles are compared: 2): it opens with the value there.
void HoldValueAt(int id, double value);

// An analysis that accepts parameter `id` only within [lo, hi], narrower than its catalogue bounds
// (a bound of its own, or another row's value at the time), says so when it lists its rows: the
// Table and Graph panel then proposes an x range of `id` within them.
void LimitTableRange(int id, double lo, double hi);
// The limits the active analysis gave for parameter `id`; false when it gave none.
bool TableRangeLimits(int id, double& lo, double& hi);

// Lists the parameter rows of the analysis: ids[i] is the identifier of row i (ParId), the last
// id's row the last row (LastParPos).
void ListRows(const std::vector<int>& ids);

// ---- The analysis as laid out

// Two one-sided tests (NoOfTails 3).
bool IsEquivalence();
// The active analysis runs in a Monte Carlo Simulation window.
bool InMonteCarloWindow();
// The stored choice (0 to 2) of the option group shown in frame k; 0 for a frame not shown, an
// invalid id or a choice out of range.
int ShownGroupChoice(int k);
// The stored state of the i-th shown check box; 0 when fewer are shown or its id is invalid.
int ShownCheckState(int i);
// The i-th check box as the options panel shows it now is ticked (before its click stores it).
bool CheckTickedOnPanel(int i);
// The stored choice (0 to 2) of the option group laid out in frame k, also while the frame is
// hidden (a hidden frame keeps its group and the group its choice); 0 for an invalid id or choice.
int GroupChoiceInFrame(int k);
// The state of the i-th laid-out check box as the panel stands: its tick while the box is shown
// (a click runs the test's UpdateOptions before it stores the box), otherwise the stored state of
// its id (a Setup runs on a panel whose boxes are hidden). 0 beyond the boxes laid out.
int CheckStateNow(int i);

// ---- Panel verbs

// Lays out these option groups (ids, frame 0 first): NoOfOptGroups and OptGroupId.
void ShowOptionGroups(std::initializer_list<int> ids);
// Lays out these check boxes (ids, box 0 first): NoOfChecks and CheckId.
void ShowChecks(std::initializer_list<int> ids);
// Enables or greys out the i-th check box of the panel.
void EnableCheck(int i, bool enabled);
// Captions the i-th check box with the caption of the id laid out for it (CheckId).
void CaptionCheck(int i);
// Shows or hides the frame of option group k.
void ShowOptionGroupFrame(int k, bool visible);
// Shows or hides option `option` (0 to 2) of group k.
void ShowOption(int k, int option, bool visible);
// Captions the options of every group frame (0 to 3) that holds a valid id with that group's
// captions.
void CaptionOptionGroups();
// Titles every group frame (0 to 3) that holds a valid id with that group's title.
void TitleOptionGroups();
// Selects option `option` of group k, which runs the panel's click handling as a user's click does.
void SelectOption(int k, int option);
// Enables or greys out option `option` (0 to 2) of group k.
void EnableOption(int k, int option, bool enabled);
// Enables or greys out a choice of the tails: 0 one-sided, 1 two-sided, 2 two one-sided tests.
// (Disabling a chosen one is DisableOneSided ... of DIMGNRL_Presets.h, which choose another.)
void EnableTailOption(int option, bool enabled);
// Shows or hides the i-th check box. A box that comes into view shows the caption and the stored
// state of the id laid out there (no click handling runs): a layout that adds a box shows it as
// the analysis holds it.
void ShowCheck(int i, bool visible);
// Every laid-out group frame shows the stored choice of the group it now holds (no click handling
// runs), for a layout that moved groups between frames.
void ShowStoredChoices();
// Enables or greys out the "Reject in Left Tail" box (a test without a left-tail choice greys it
// out; the neutral state of the panel before every Setup enables it).
void EnableLeftTail(bool enabled);
// Shows or hides the "Reject in Left Tail" box (a test that never rejects in one tail hides it).
void ShowLeftTail(bool visible);
// Whether the options panel shows the left-tail box.
bool LeftTailShown();
// Selects the sidedness button `index` (0 one-sided, 1 two-sided, 2 two one-sided tests) as a
// user's click does: a change runs the panel's handling, which sets the analysis up again.
void SelectTails(int index);
// The check boxes as the panel shows them become the stored states. A click on a box reaches the
// test's UpdateOptions before its new state is stored; an UpdateOptions that changes the tails
// (which sets the analysis up again from the stored states) stores it first.
void StoreShownChecks();

// A refused analysis or derivation: its message (exclamation, no title) and the abort flag, so
// that nothing is computed and the row keeps its value; 0 as the value.
double RefuseAnalysis(const std::string& message);

}  // namespace DIMGNRL
