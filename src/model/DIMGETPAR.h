#pragma once

// Reading the options panel back into the working copy, and loading a window's analysis record
// into the working copy.
//
// Each reader copies one part of the options panel (frmShowSmp) into its field of the working
// copy. Buttons are tested in index order and the first selected one counts; a part with nothing
// selected leaves its field as it was, except the number of samples (3) and the number of tails
// (0).
namespace DIMGETPAR {

void GetNoOfSamples();     // NoOfSamples: 1, 2, else 3
void GetNoOfTails();       // NoOfTails: 1, 2, 3; 0 when no button is selected
void GetRejectLeftTail();  // RejectLeftTail: the left-tail box is ticked
// ProcedureKind 0 (the left-tail box shown), 1 or 2 (the box hidden).
void GetProcedureKind();
void GetParVariant();   // ParVariant: the selected entry of the list, -1 when none
void GetNoOfInterim();  // NoOfInterim: 0 to 5
// OptGroupValue of the groups shown in frames 0 to NoOfOptGroups - 1; a selected third button of
// a group of two buttons reads as 0.
void GetOptGroups();
// CheckValue of the check boxes shown (0 to NoOfChecks - 1).
void GetChecks();
// ShiftDistr: the code of the distribution chosen in the distribution-choice dialog.
void GetShiftDistr();

// Copies the identity, options, row positions and ranges, and the data tables of the active
// window's record into the working copy and starts the analysis afresh through the registry.
// Part of restoring a window's analysis (DIMINIT::RestoreAnalysis).
void LoadAnalysis();

}  // namespace DIMGETPAR
