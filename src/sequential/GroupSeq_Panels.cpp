// The panels of a computed group-sequential design mirror the engine's models: the result panel
// "Probabilities to Stop at Interim Analyses" and the interim panel with the sizes and levels of
// every analysis. Not a numerical kernel: it writes windows.
#include <algorithm>
#include <string>

#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq_Output.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmShowIntPar.h"

namespace GroupSeq {

namespace {

void ShowResultPanel(const Design& d) {
    const ResultPanelModel& m = ResultPanel;
    frmMonteGroupSeq& w = platform::Loaded<frmMonteGroupSeq>();
    w.lblHead1.SetCaption(DIMGLOB.AnalysisTitle);
    SETOTHER::SetMonteLabels(w);
    if (!m.SizeHeader.empty()) w.lblASN.SetCaption(m.SizeHeader);
    w.lblSignEst.SetCaption(m.SignHeader);
    w.lblPowerEst.SetCaption(m.PowerHeader);
    w.lblPrAcceptEst.SetCaption(m.BoundHeader);
    const auto show = [](platform::Label& label, const std::string& text) {
        label.SetEnabled(true);
        label.SetCaption(text);
    };
    for (int j = 0; j < m.Rows && j < MonteResultGrid::kRows; ++j) {
        show(w.lblSignEstimate[j], m.Sign[j]);
        show(w.lblPowerEstimate[j], m.Power[j]);
    }
    const int K = std::clamp(d.K, 1, kMaxAnalyses);
    for (int k = 0; k < K; ++k) show(w.lblPrAcceptEstimate[k], m.Bound[k]);
    if (K > 1) {
        show(w.lblASNH0Est, m.ASNH0);
        show(w.lblASNH1Est, m.ASNH1);
    } else {
        // A design without interim analyses has no average size: none is kept from the design
        // the panel showed before (the window's record and file hold what the panel shows).
        w.lblASNH0Est.SetCaption("");
        w.lblASNH1Est.SetCaption("");
    }
}

bool Refuse(const std::string& message) {
    platform::MsgBox(message, platform::vbOKOnly, DIMGLOB.AnalysisTitle);
    DIMGLOB.AbortFlag = true;
    return false;
}

}  // namespace

void SetOutputHeaders(bool& single) {
    std::string sign, power, bound;
    OutputHeaderTexts(single, sign, power, bound);
    if (frmMonteGroupSeq* w = frmMonteGroupSeq::IfLoaded()) {
        w->lblSignEst.SetCaption(sign);
        w->lblPowerEst.SetCaption(power);
        w->lblPrAcceptEst.SetCaption(bound);
    }
}

void SetSizeHeader() {
    // The header names what this analysis is sized by, not what the design computed last (in
    // another window, or another test) was.
    ReadDesignOptions();
    const std::string header = SizeHeaderText();
    if (header.empty()) return;
    if (frmMonteGroupSeq* w = frmMonteGroupSeq::IfLoaded()) w->lblASN.SetCaption(header);
}

void FillInterimPanel(const DesignResult& r) {
    DimGlob& g = DIMGLOB;
    if (g.AbortFlag) return;
    g.ResultValid = true;
    ComposeInterimPanel(r);
    const InterimPanelModel& m = InterimPanel;
    SETOTHER::FillShowIntPar();
    frmShowIntPar& p = platform::Loaded<frmShowIntPar>();
    const int N = std::clamp(g.NoOfInterim, 0, kMaxAnalyses - 1);
    // The sizes are the design's; the levels can be edited for the user-defined family only.
    for (int i = 0; i <= N; ++i) {
        p.txtSize1[i].SetText(m.Size1[i]);
        if (g.NoOfSamples >= 2) p.txtSize2[i].SetText(m.Size2[i]);
        p.txtRejectH0[i].SetText(m.RejectH0[i]);
        p.txtAcceptH0[i].SetText(m.AcceptH0[i]);
        for (auto* boxes : {&p.txtSize1, &p.txtSize2}) {
            (*boxes)[i].SetLocked(true);
            (*boxes)[i].SetForeColor(frmShowIntPar::kBlue);
        }
        for (auto* boxes : {&p.txtRejectH0, &p.txtAcceptH0}) {
            (*boxes)[i].SetLocked(!m.LevelsEditable);
            (*boxes)[i].SetForeColor(m.LevelsEditable ? platform::vbBlack : frmShowIntPar::kBlue);
        }
    }
    p.cmdOK.SetEnabled(m.LevelsEditable);
    p.NoteRunTextsFilled();  // the design's sizes and levels are the program's, not typed
}

void BuildOutput() {
    DesignResult r = LastResult();
    // A Cancel during the t recomputation, or during the integration of two one-sided tests at
    // their limit, abandons the output.
    const bool abandoned =
        (r.design.kind == DesignKind::kTTest && !RecomputeTPower(r)) || !TrialUnderH0(r);
    DIMCALC::CloseProgress();
    if (abandoned) return;
    ComposeResults(r);
    ShowResultPanel(r.design);
    FillInterimPanel(r);
}

bool TakeEditedLevels() {
    DimGlob& g = DIMGLOB;
    frmShowIntPar* p = frmShowIntPar::IfLoaded();
    if (!p) return true;
    const int N = std::clamp(g.NoOfInterim, 0, kMaxAnalyses - 1);
    StageArray reject{}, accept{};
    for (int k = 1; k <= N + 1; ++k) {
        const std::string col = platform::Str(k);
        reject[k] = DIMGNRL::ValLocale(p->txtRejectH0[k - 1].Text());
        accept[k] = k == N + 1 ? 1.0 : DIMGNRL::ValLocale(p->txtAcceptH0[k - 1].Text());
        if (!(reject[k] > 0 && reject[k] < 1))
            return Refuse("Probability in Cell  (1," + col + ")  Must Be > 0 and < 1.");
        if (!(accept[k] > 0 && accept[k] <= 1))
            return Refuse("Probability in Cell  (2," + col + ")  Must Be > 0 and <= 1.");
        // Crossed boundaries: an accept level below the reject level of the same analysis.
        if ((g.NoOfTails == 1 || g.NoOfTails == 3) && accept[k] < reject[k])
            return Refuse("Probability in Cell  (2," + col +
                          ")  Must Be >= Probability in Cell  (1," + col + ").");
    }
    for (int k = 1; k <= N + 1; ++k) {
        g.StageAlpha[k] = reject[k];
        g.StageAcceptH0[k] = accept[k];
    }
    return true;
}

}  // namespace GroupSeq
