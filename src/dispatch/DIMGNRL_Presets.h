#pragma once

// The option-panel presets that test Setup procedures build on: each disables the buttons of the
// options panel frmShowSmp that a test does not offer and, where the current choice is one of
// them, selects an allowed button (which runs its click handler, as a user's click does).

namespace DIMGNRL {

void PresetOneSample();
void PresetTwoSamples();
void PresetOneOrTwoSamples();  // ">Two Samples" disabled; chosen: "Two Samples" instead
// ">Two Samples" disabled; when it was chosen, "Two Samples" is chosen instead (NoOfSamples 2).
// One or two samples stay as chosen, unlike PresetOneOrTwoSamples, which always chooses two.
void PresetAtMostTwoSamples();
void PresetThreeSamples();
void DisableOneSided();
void DisableTwoSided();
void DisableTwoOneSided();
void DisablePointEstimate();
// "Test" chosen, "Point Estimate" and "Conf. Interval" greyed out.
void OfferTestOnly();
void DisableOptGroup(int k);  // k = 0..3
void EnableOptGroup(int k);   // k = 0..3

}  // namespace DIMGNRL
