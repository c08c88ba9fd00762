#pragma once

#include <string>

struct AnalysisRec;

// Putting groups of fields of the working copy back to their start values, and the option-group
// table built at start-up.
namespace DIMINIT {

// Default options: no rows, two samples, two-sided, no left tail, variant 0, test procedure,
// no interim analysis, rows 1 solved, 2 on the X axis, 0 for the curves.
void SetDefaultOptions();

// Row positions of a Calculation window (1 solved, 2 X, 3 curves); only when the active window's
// record is a Calculation window; other windows keep their positions.
void SetCalcWinDefaults();

// Empties the data matrices: each of DataMat1 to DataMat9 becomes (0 To 1, 0 To 1) with element
// (1, 1) 99999 (1 in DataMat3 and DataMat7), DataText (0 To 1, 0 To 1) with every text empty.
void ResetDataMatrices();

// Writes the frame title, the three button captions and the start-up choice of every option
// group 0 to 58.
void InitOptGroups();
// Puts the choice of every option group and the state of every check box back to its start-up
// value (titles and captions unchanged).
void SetStartChoices();
// Puts the working copy's current distribution choice (ShiftDistr, ShiftPar1, ShiftPar2), which
// the distribution dialogs open with, back to its start-up value: the normal distribution with
// 0.3 and 1.
void SetStartDistributionChoice();

// Shows the parts of the options panel that the analysis uses, stacks them from top to bottom
// (100 twips between parts, 150 between check box rows) and sizes the panel, with the OK button
// beside the last row. Changes no field of the working copy.
void LayoutOptionsDialog();

// Copies the working copy, and the texts of the simulation panels and result windows, into the
// record of the active window; only while ResultValid holds and the analysis has a title.
// Without a valid result the window keeps the analysis as it shows it beside its record
// (KeepShownAnalysis).
void StoreAnalysis();

// A window whose analysis holds no valid result (set up and not computed or run yet, or typed over
// or refused since) keeps it as it shows it, the texts of its input boxes as typed (a Calculation
// window's rows, the Table and Graph panel's rows, range and curve values, the simulation panel's
// rows), beside its record and outside its file (WinStateRec::Shown): the window's activation
// restores that (the result it holds not valid) and a store of a valid result ends it. The record,
// and so a saved file, keeps the last stored analysis. A window that shows a valid result keeps
// none.
void KeepShownAnalysis();
// Whether window n keeps an analysis as shown.
bool KeepsShownAnalysis(int n);
// The analysis window n shows when it is activated: the one it keeps as shown, or its record.
const AnalysisRec& ShownRecord(int n);

// Whether the active window's result is set aside by a click on the options panel: the panel
// shows other options than those it was computed with, and nothing was typed since
// (WinStateRec::ResultSetAside). A store or a restore of a valid result ends it.
bool ResultSetAside();
void SetResultAside(bool aside);

// Whether the working copy's claim to its tables (TableDerived, ShiftModelSet) is not the one the
// active window's record holds: the set-up a click on the options panel starts drops it.
bool ClaimsOtherTables();

// The options the active window's rows are listed for, noted when they are listed (the options'
// OK, the restore of the window's record; WinStateRec::ListedOptions). A click on the options
// panel notes whether it left them (NoteOptionsClicked): OptionsPending while it is not
// confirmed, and nothing is computed from the rows listed before until it is
// (DIMCALC::TakePendingOptions).
void NoteListedOptions();
void NoteOptionsClicked();
bool OptionsPending();
// Whether the options of the working copy are those of the active window's record (the options
// its last stored result was computed with).
bool ShowsRecordOptions();

// The options' OK set the active window's analysis up anew: its next store of a valid result
// starts from a new window's record (WinStateRec::RecordAnew).
void StoreNextAnew();

// Whether the active window's record holds the analysis of the working copy as it stands, the
// texts of its panels and result windows with it (storing it would change nothing), its claim to
// its tables aside (the set-up an option's click starts drops it in the working copy).
bool RecordHoldsWorkingCopy();

// The options of another analysis accepted in the active window: its record, which still holds
// the analysis the window showed before (its rows, sizes and results), starts again as a new
// window's record, so that the new analysis, until it is first stored, is restored from nothing
// of the old one. A record of the same analysis is kept.
void ForgetOtherAnalysis();

// Loads the active window's record (or the analysis it keeps as shown) into the working copy and
// refills every panel and window of its kind; the restored analysis counts as valid (one kept as
// shown does not).
void RestoreAnalysis();

// Why a record read from a file is no analysis this program could have stored ("" when it is
// one): in a window kind the menus offer its test, laid out as its restore would lay it out (its
// test's Setup with the record's options and marks, its window kind, the test's own row list), it
// must be what the test lays out: the same samples, sidedness, procedure and estimated quantity
// (a set-up moves a choice the window kind does not offer, a point estimate in a Monte Carlo
// Simulation window, to one it does), the same rows, only the marks the test carries
// (group-sequential design, multiple comparison, rows from a data table), the solved, X and curve
// rows among its rows. The working copy, the options panel
// and the test modules are left as they were: the active analysis is laid out again after the
// record's.
std::string RecordDisagreement(const AnalysisRec& rec);

// The choices of every option group and check box, and the current distribution choice, into /
// from the active window's side record (kept beside its analysis record; see WinChoicesRec). A
// window that has kept none (an analysis read from a file, which holds only the choices its
// analysis shows, and its chosen distributions where it has any) starts from the start-up
// choices, whatever another window left in the working copy.
void KeepWindowChoices();
void RestoreWindowChoices();

// The File-menu commands (model/DIMINIT_File.h has their window seams). Index: 0 to 3 a new
// Calculation, Table, Graph or Monte Carlo Simulation window; 5 Open Analysis; 7 Save Analysis;
// 9 Print Output; 10 Copy Output; 11 Save Output; 13 Exit; any other index only stores the active
// analysis. The Output pop-up menu passes its item's index + 6.
void FileCommand(int Index);
// Print (Mode 0), copy (1) or save (2) the active output; only for a valid result of the active
// window, or for a shown summary or distribution graph. Cancel and failures set AbortFlag.
void OutputAnalysis(int Mode);

}  // namespace DIMINIT
