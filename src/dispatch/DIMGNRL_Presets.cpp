#include "dispatch/DIMGNRL_Presets.h"

#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace DIMGNRL {

namespace {

frmShowSmp& Panel() {
    return platform::Instance<frmShowSmp>();
}

// Moves the choice of a button group away from `from` (when it is the chosen one) to `to`, then
// greys out `from`: the panel never keeps a disabled button chosen.
void ReplaceAndDisable(platform::ControlArray<platform::OptionButton>& buttons, int from, int to) {
    if (buttons[from].Value()) buttons[to].SetValue(true);
    buttons[from].SetEnabled(false);
}

void SetOptGroupEnabled(int k, bool enabled) {
    if (k < 0 || k > 3) return;
    frmShowSmp& f = Panel();
    f.fraIntPar[k].SetEnabled(enabled);
    for (int j = 0; j < 3; ++j) f.optIntPar(k)[j].SetEnabled(enabled);
}

}  // namespace

void PresetOneSample() {
    frmShowSmp& f = Panel();
    f.optSamples[1].SetEnabled(false);
    DIMGLOB.NoOfSamples = 1;
    f.optSamples[2].SetEnabled(false);
}

void PresetTwoSamples() {
    frmShowSmp& f = Panel();
    f.optSamples[0].SetEnabled(false);
    DIMGLOB.NoOfSamples = 2;
    f.optSamples[2].SetEnabled(false);
}

// One sample stays chosen: a Setup runs again after every click on the samples, and choosing
// "Two Samples" here would undo the user's "One Sample".
void PresetOneOrTwoSamples() {
    frmShowSmp& f = Panel();
    f.optSamples[2].SetEnabled(false);
    if (DIMGLOB.NoOfSamples >= 3) {
        f.optSamples[1].SetValue(true);
        DIMGLOB.NoOfSamples = 2;
    }
}

void PresetAtMostTwoSamples() {
    frmShowSmp& f = Panel();
    if (f.optSamples[2].Value()) f.optSamples[1].SetValue(true);
    f.optSamples[2].SetEnabled(false);
    if (DIMGLOB.NoOfSamples > 2) DIMGLOB.NoOfSamples = 2;
}

void PresetThreeSamples() {
    frmShowSmp& f = Panel();
    f.optSamples[0].SetEnabled(false);
    f.optSamples[1].SetEnabled(false);
    f.optSamples[2].SetEnabled(true);
    f.optSamples[2].SetValue(true);
    DIMGLOB.NoOfSamples = 3;
}

void DisableOneSided() {
    ReplaceAndDisable(Panel().optTails, 0, 1);
}

void DisableTwoSided() {
    ReplaceAndDisable(Panel().optTails, 1, 0);
}

void DisableTwoOneSided() {
    ReplaceAndDisable(Panel().optTails, 2, 1);
}

void DisablePointEstimate() {
    frmShowSmp& f = Panel();
    f.optProcedure[1].SetEnabled(false);
    if (f.optProcedure[1].Value()) f.optProcedure[0].SetValue(true);
}

void OfferTestOnly() {
    frmShowSmp& f = Panel();
    if (!f.optProcedure[0].Value()) f.optProcedure[0].SetValue(true);
    f.optProcedure[1].SetEnabled(false);
    f.optProcedure[2].SetEnabled(false);
}

void DisableOptGroup(int k) {
    SetOptGroupEnabled(k, false);
}

void EnableOptGroup(int k) {
    SetOptGroupEnabled(k, true);
}

}  // namespace DIMGNRL
