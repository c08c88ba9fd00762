#pragma once

// Applying the options of an analysis.
namespace DIMCALC {

// The help topic of the analysis's parameters: TestNo x 10000 + NoOfSamples x 1000 +
// NoOfTails x 100 for a test; DistrParNo x 10000 + NoOfSamples x 1000 + NoOfTails x 100 +
// (ParVariant + 1) x 10 + ProcedureKind for a Distribution Parameters problem. Into HelpContext.
void SetHelpKey();

// The OK of the options panel: reads every option into the working copy, has the test list its
// rows (a refusal ends here, with AbortFlag cleared), builds the title, brings the solved, X and
// curve rows within the rows, fills the window of the analysis and gives it its help topic; a
// Calculation window is computed at once and stored. The Current Analysis menu follows.
void ApplyOptions();

// The test lists its rows again for the options now chosen, in a window that shows its analysis
// under other options (SELLIST::SetParList): a row listed anew in place of its counterparts states
// the pair they stated (DIMSETPAR::CarriedValues: one standard deviation typed becomes both, with
// the ratio 1; a difference the second mean against the first one the window holds); any other row
// listed anew takes back what this window showed in it when an option took it off the list, or
// starts from the catalogue, never from what another window left in the working copy. What the
// window showed in the rows taken off is kept for it (WinStateRec::RowsLeft).
void ListRowsOfShownAnalysis();
// A new analysis in the active window: the rows of the one before are not taken back.
void ForgetRowsLeft();

// What a click on the options panel did to the result the active window shows.
enum class OptionsChange {
    None,         // the result (or the lack of one) stands as it was
    SetAside,     // the options shown are no longer those of the result: it is set aside
    ClickedBack,  // the options of the result set aside are shown again: it is the result again
};
// After a click on the options panel has been read into the working copy and the panel laid out
// for it. A valid result belongs to the options it was computed with: a click that leaves them
// sets it aside, as a value typed does (not current, its outputs not offered, its record and so
// its file the last computation, the window kept as it shows it when it is left), so that the
// OK computes the options the panel shows whatever windows were switched to in between; the
// click that brings them back, nothing typed since, makes it the result again, the window shown
// as its record holds it (the claim to its tables and the panels of its computation with it).
OptionsChange OptionClicked();

// Before a computation of the active window (a row's label, the Table and Graph panel's OK, the
// simulation panel's OK): options clicked on the options panel and not confirmed are taken as
// their OK takes them, so that nothing is computed from rows listed for other options. A
// Calculation window computes then the row of parameter `openParId` where they list it (a
// label's), or its open row. False where the test refused them with its message: nothing is
// computed then.
bool TakePendingOptions(int openParId = -1);

// The help topic of the options panel while the options are chosen: the test's (or problem's)
// description topic while an analysis window exists; otherwise 1, with the Current Analysis menu
// disabled.
void SetMenuHelpContext();

}  // namespace DIMCALC
