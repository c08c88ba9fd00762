#include <algorithm>
#include <array>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace SETOTHER {

namespace {

// Selects button `index` of a group, or clears every button when the index is outside it.
void SelectOrClear(platform::ControlArray<platform::OptionButton>& buttons, int count, int index) {
    if (index >= 0 && index < count) {
        buttons[index].SetValue(true);
        return;
    }
    for (int i = 0; i < count; ++i) buttons[i].SetValue(false);
}

const std::string& GroupText(int id, int button) {
    static const std::string none;
    if (id < 0 || id > kMaxOptGroupId) return none;
    return button < 0 ? DIMGLOB.OptGroupTitle[id] : DIMGLOB.OptGroupCaption[id][button];
}

}  // namespace

void FillOptionsDialog() {
    DimGlob& g = DIMGLOB;
    frmShowSmp& f = platform::Instance<frmShowSmp>();
    const frmShowSmp::FillScope filling(f);

    f.optSamples[g.NoOfSamples == 1 ? 0 : g.NoOfSamples == 2 ? 1 : 2].SetValue(true);
    SelectOrClear(f.optTails, 3, g.NoOfTails - 1);
    f.chkLeftTail.SetValue(g.RejectLeftTail ? platform::vbChecked : platform::vbUnchecked);

    if (!g.IsTestAnalysis) {
        SelectOrClear(f.optProcedure, 3, g.ProcedureKind);
        if (g.ParVariant < 0) g.ParVariant = 0;
        // Before a restore sets the problem up, the list still holds another problem's entries.
        if (g.ParVariant < f.lstParList.ListCount()) f.lstParList.SetListIndex(g.ParVariant);
    }
    if (g.IsGroupSeq) {
        g.ProcedureKind = 0;
        g.ParVariant = 0;
    }
    if (SELLIST::ActiveWindowKind() == SELLIST::kMonteCarloWindow || g.IsGroupSeq)
        SelectOrClear(f.optInterim, 6, g.NoOfInterim);

    if (g.NoOfOptGroups >= 1) {
        // All four frames get their texts: a test may raise the count later without a refill.
        const bool titled = g.IsTestAnalysis || g.ProcedureKind == 0;
        for (int k = 0; k < 4; ++k)
            f.fraIntPar[k].SetCaption(titled ? GroupText(g.OptGroupId[k], -1) : std::string());
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 4; ++k) f.optIntPar(k)[j].SetCaption(GroupText(g.OptGroupId[k], j));
        for (int k = 0; k < std::min(g.NoOfOptGroups, 4); ++k) {
            const int id = g.OptGroupId[k];
            if (id >= 0 && id <= kMaxOptGroupId)
                SelectOrClear(f.optIntPar(k), 3, g.OptGroupValue[id]);
        }
    }

    if (g.NoOfChecks >= 1) {
        // Each box is set twice with its state saved first: a box's click handling reads every
        // shown box back into the table, and the boxes not yet set still show old states.
        const int shown = std::min(g.NoOfChecks, 5);
        std::array<int, 5> state{};
        const auto valid = [&](int i) { return g.CheckId[i] >= 0 && g.CheckId[i] <= kMaxCheckId; };
        for (int i = 0; i < shown; ++i)
            if (valid(i)) state[i] = g.CheckValue[g.CheckId[i]];
        for (int i = 0; i < shown; ++i) {
            if (!valid(i)) continue;
            f.chkCheck[i].SetCaption(g.CheckCaption[g.CheckId[i]]);
            f.chkCheck[i].SetValue(g.CheckValue[g.CheckId[i]]);
        }
        for (int i = 0; i < shown; ++i) {
            if (!valid(i)) continue;
            g.CheckValue[g.CheckId[i]] = state[i];
            f.chkCheck[i].SetValue(state[i]);
        }
    }

    f.SetCaption(g.IsTestAnalysis ? g.TestTitle : g.DistrName);
}

}  // namespace SETOTHER
