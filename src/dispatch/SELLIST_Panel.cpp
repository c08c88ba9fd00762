#include "dispatch/SELLIST_Panel.h"

#include <algorithm>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/SETOTHER.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace SELLIST {

namespace {

// The analyses whose check boxes 0 to 2 exclude each other.
bool HasExclusiveChecks() {
    const DimGlob& g = DIMGLOB;
    if (g.IsTestAnalysis) {
        static constexpr int kTests[] = {0,  20,  52,  67,  74,  75,  76,  78,  79, 81,
                                         82, 117, 120, 121, 122, 140, 141, 144, 145};
        return std::find(std::begin(kTests), std::end(kTests), g.TestNo) != std::end(kTests);
    }
    static constexpr int kProblems[] = {0, 1, 4, 5, 6, 8};
    return std::find(std::begin(kProblems), std::end(kProblems), g.DistrParNo) !=
           std::end(kProblems);
}

}  // namespace

void ResetSettingsPanel() {
    const DimGlob& g = DIMGLOB;
    frmShowSmp& f = platform::Instance<frmShowSmp>();
    for (int i = 0; i < 3; ++i) {
        f.optSamples[i].SetEnabled(true);
        f.optTails[i].SetEnabled(true);
        f.optProcedure[i].SetEnabled(true);
    }
    const bool monteCarlo = ActiveWindowKind() == kMonteCarloWindow;
    if (monteCarlo || g.IsGroupSeq) DIMGNRL::DisablePointEstimate();
    if (DIMGLOB.IsTestAnalysis) {
        f.lblParameter.SetVisible(false);
        f.lstParList.SetVisible(false);
        f.fraProcedure.SetVisible(false);
    }
    // Asked in every case: the kind also clears IsMultComp for Friedman's test.
    const bool simulatedComparison = MultCompKind() <= 2 && monteCarlo;
    f.fraInterim.SetVisible(simulatedComparison || DIMGLOB.IsGroupSeq);
    f.lnLine.SetVisible(false);
    f.lblInterchangeable.SetVisible(false);
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 3; ++j) {
            f.optIntPar(k)[j].SetVisible(true);
            f.optIntPar(k)[j].SetEnabled(true);
        }
        f.fraIntPar[k].SetVisible(false);
        f.fraIntPar[k].SetEnabled(true);
    }
    for (int i = 0; i < 5; ++i) {
        f.chkCheck[i].SetVisible(false);
        f.chkCheck[i].SetEnabled(true);
    }
    f.chkLeftTail.SetEnabled(true);
    // Only a test rejects in a tail: a Distribution Parameters problem shows the box for its test
    // procedure alone, whichever analysis the panel showed before (its Setup may hide it).
    f.chkLeftTail.SetVisible(g.IsTestAnalysis || f.optProcedure[0].Value());
}

namespace {
int layingOut = 0;
}  // namespace

PanelLayout::PanelLayout() {
    ++layingOut;
}
PanelLayout::~PanelLayout() {
    --layingOut;
}
bool PanelBeingLaidOut() {
    return layingOut > 0;
}

void RedoSetup() {
    const PanelLayout layout;
    ResetSettingsPanel();
    Setup();
    SETOTHER::FillOptionsDialog();
    DIMINIT::LayoutOptionsDialog();
}

void CheckBoxClicked(int Index) {
    if (DIMGLOB.NoOfChecks > 1 && HasExclusiveChecks()) ExclusiveChecks(Index);
}

void ExclusiveChecks(int Index) {
    if (Index < 0 || Index > 2) return;
    frmShowSmp& f = platform::Instance<frmShowSmp>();
    if (f.chkCheck[Index].Value() != platform::vbChecked) return;
    // A box cleared here runs its own click handling, which stores its new state.
    for (int i = 0; i <= 2; ++i)
        if (i != Index) f.chkCheck[i].SetValue(platform::vbUnchecked);
}

}  // namespace SELLIST
