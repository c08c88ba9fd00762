#include "dispatch/DIMGNRL_Windows.h"

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/DIMINIT_File.h"
#include "platform/Form.h"
#include "ui/AnalysisWindow.h"
#include "ui/TESTMW.h"
#include "ui/frmDistrGraph.h"
#include "ui/frmGridTable0.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"
#include "ui/frmSummary.h"

namespace DIMGNRL {

namespace {

// The simulation panel and the stop-probability panel.
void UnloadSimulationPanels() {
    platform::Instance<frmShowIntPar>().Unload();
    platform::Instance<frmMonteGroupSeq>().Unload();
}

bool ValidNumber(int n) {
    return n >= 1 && n < static_cast<int>(DIMGLOB.WinAnalysis.size());
}

bool IsOpen(int n) {
    return n >= 1 && n < static_cast<int>(DIMGLOB.WinChanged.size()) &&
           !DIMGLOB.WinChanged[n].Closed;
}

int KindOf(int n) {
    return ValidNumber(n) ? DIMGLOB.WinAnalysis[n].WinKind : -1;
}

}  // namespace

platform::Form* AnalysisWindowForm(int n) {
    return AnalysisWindowOf(n);
}

bool AnyWindowOpen() {
    for (int n = 1; n < static_cast<int>(DIMGLOB.WinChanged.size()); ++n)
        if (IsOpen(n)) return true;
    return false;
}

void ActivateFirstOpenWindow() {
    for (int n = 1; n < static_cast<int>(DIMGLOB.WinChanged.size()); ++n) {
        if (IsOpen(n)) {
            DIMGLOB.CurWin = n;
            break;
        }
    }
    ActivateWindow(DIMGLOB.CurWin);
}

void ActivateWindow(int number) {
    if (!ValidNumber(number)) return;
    RestoreWindow(number);
    if (platform::Form* w = AnalysisWindowOf(number);
        w && KindOf(number) >= 0 && KindOf(number) <= 3)
        w->SetFocus();
}

void RestoreWindow(int number) {
    DimGlob& g = DIMGLOB;
    if (!ValidNumber(number)) return;
    const AnalysisRec& rec = g.WinAnalysis[number];
    const int kind = rec.WinKind;
    // clang-format off
    switch (kind) {
        case SELLIST::kCalculationWindow: g.CurCalcWin = rec.FormIndex; break;
        case SELLIST::kTableWindow: g.CurTableWin = rec.FormIndex; break;
        case SELLIST::kGraphWindow: g.CurGraphWin = rec.FormIndex; break;
        case SELLIST::kMonteCarloWindow: g.CurMonteWin = rec.FormIndex; break;
        default: break;
    }
    // clang-format on

    frmShowPar::UnloadPanel();
    // The panels of a design's interim table and stopping probabilities belong to its window:
    // they go with it, and a window that shows a design shows its own (its restore below).
    const AnalysisRec& shown = DIMINIT::ShownRecord(number);
    if (!(shown.IsGroupSeq && kind == SELLIST::kCalculationWindow)) UnloadSimulationPanels();

    if (shown.TestTitle.empty() && shown.DistrName.empty()) {
        ClearAnalysisForms();
    } else if (const auto& restore = DIMINIT::FileSeams().RestoreAnalysis) {
        restore();  // the restore the window layer installed, as the File commands use it
    } else {
        DIMINIT::RestoreAnalysis();
    }
}

void ClearAnalysisForms() {
    DimGlob& g = DIMGLOB;
    g.LastParPos = 0;
    g.ResultValid = false;
    g.TestTitle.clear();
    g.DistrName.clear();
    frmShowPar::UnloadPanel();
    UnloadSimulationPanels();
    platform::Instance<frmShowSmp>().SetHeight(0);
    if (frmGridTable0& grid = platform::Instance<frmGridTable0>(); grid.Loaded()) grid.SetHeight(0);
    TESTMW::MenusEnable();
    g.ShiftModelSet = false;
    g.TableDerived = false;
}

void EnableAllWindows(bool flag) {
    for (int n = 1; n < static_cast<int>(DIMGLOB.WinChanged.size()); ++n) {
        if (!IsOpen(n)) continue;
        const int kind = KindOf(n);
        if (kind < 0 || kind > 3) continue;
        if (platform::Form* w = AnalysisWindowOf(n)) w->SetEnabled(flag);
    }
}

void FixParPositions() {
    DimGlob& g = DIMGLOB;
    // The solved row keeps the highest claim, then the X row, then the curve row.
    while (g.CalcParPos > g.LastParPos || g.CalcParPos == g.XParPos || g.CalcParPos == g.ZParPos)
        --g.CalcParPos;
    while (g.XParPos > g.LastParPos || g.XParPos == g.CalcParPos || g.XParPos == g.ZParPos)
        --g.XParPos;
    while (g.ZParPos > g.LastParPos || g.ZParPos == g.CalcParPos || g.ZParPos == g.XParPos)
        --g.ZParPos;
}

void CloseSummaryAndDistrGraph() {
    if (frmDistrGraph& graph = platform::Instance<frmDistrGraph>(); graph.Loaded()) graph.Unload();
    frmSummary& summary = platform::Instance<frmSummary>();
    if (summary.Loaded()) summary.Unload();
    DIMGLOB.DistrGraphShown = false;
    DIMGLOB.SummaryShown = false;
}

}  // namespace DIMGNRL
