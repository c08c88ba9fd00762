#pragma once

// The registry's side of the options panel: bringing it back to its neutral state before a test
// shapes it, rebuilding it after a general option changed, and keeping groups of check boxes
// mutually exclusive.
namespace SELLIST {

// The neutral state before a Setup: samples, tails and procedure buttons enabled ("Point
// Estimate" disabled again in a Monte Carlo Simulation window or a group-sequential design), the
// procedure and variant parts hidden for a test, the interim frame shown only where interim
// analyses exist, the group heading, the group frames and the check boxes hidden, every group
// button shown and everything enabled. Changes no field of the working copy.
void ResetSettingsPanel();

// Rebuilds the panel after a general option changed: the neutral state, the test's Setup, the
// filling and the layout.
void RedoSetup();

// While the program lays the options panel out (an analysis set up or restored, the options'
// OK, a test's answer to a click), the clicks its settings raise are the program's: a value of
// this type marks such a stretch, and PanelBeingLaidOut tells a handler so.
class PanelLayout {
  public:
    PanelLayout();
    ~PanelLayout();
    PanelLayout(const PanelLayout&) = delete;
    PanelLayout& operator=(const PanelLayout&) = delete;
};
bool PanelBeingLaidOut();

// The click handling of check box Index (0 to 4) starts here: for the analyses whose first three
// boxes exclude each other, ticking one of them clears the other two.
void CheckBoxClicked(int Index);
void ExclusiveChecks(int Index);

}  // namespace SELLIST
