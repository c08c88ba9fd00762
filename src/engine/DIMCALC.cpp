#include "engine/DIMCALC.h"

#include <cmath>
#include <string>
#include <utility>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "engine/CHECKSEARCH.h"
#include "engine/DIMROOT.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT_File.h"
#include "numerics/DIMGNRL.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/WindowSeams.h"
#include "ui/frmCalc.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmProgress.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace DIMCALC {

namespace {

CalcHooks g_hooks;

constexpr platform::Color kGrey = platform::RGB(192, 192, 192);

// The working copy into the active window's record (a valid, identified analysis only).
void StoreActiveAnalysis() {
    if (const auto& store = DIMINIT::FileSeams().StoreAnalysis) store();
}

// The options panel, while it is loaded (a busy state never loads it).
void EnableOptionsPanel(bool enabled) {
    frmShowSmp& options = platform::Instance<frmShowSmp>();
    if (options.Loaded()) options.SetEnabled(enabled);
}

// The progress window of a search, closed when it is open.
void CloseProgress() {
    frmProgress& progress = platform::Instance<frmProgress>();
    if (progress.Loaded()) progress.Unload();
}

// Whether every value within margin of x shows the same text in the open row and lies between
// the same whole numbers (the sizes a summary rounds up to).
bool ShownAlike(double x, double margin) {
    const double lo = x - margin, hi = x + margin;
    if (std::floor(lo) != std::floor(hi)) return false;
    const std::string mask = DIMGNRL::ValueFormat(lo);
    return mask == DIMGNRL::ValueFormat(hi) &&
           platform::Format(lo, mask) == platform::Format(hi, mask);
}

// The search for the open row between its catalogue bounds as the test narrows them. Returns the
// last point and its residual; fx = 99999 when no search was made.
//
// Where the test suggests a start, the search brackets the root from there first. It stops within
// the tolerance of the root, as the search over the whole interval does, but not on the same
// point: the two lie up to twice the search's reach, 2 (1e-5 + 4e-10 |x|), apart. Its root is
// taken when every value that close shows the same digits (and rounds up to the same whole
// number); otherwise, and when it finds no root, the search over the whole interval decides, so
// that the window shows what it always showed.
void SearchOpenRow(double& x, double& fx) {
    DimGlob& g = DIMGLOB;
    const int id = g.ParId[g.CalcParPos];
    double lo = g.ParMin[id];
    double hi = g.ParMax[id];
    CHECKSEARCH::TakeSearchStart();  // a start left over from an earlier search is not this one's
    SELLIST::SetBounds(lo, hi);
    const double start = CHECKSEARCH::TakeSearchStart();
    x = 0;
    fx = 0;
    // A test without an Evaluate has nothing to search on: no solution, without 500 evaluations.
    if (!(lo < hi && SELLIST::CanEvaluate())) {
        fx = DIMGNRL::kNoSolution;
        return;
    }
    constexpr double tol = DIMROOT::SearchTolerance;
    int iter = 0;
    if (DIMROOT::ZeroInFrom(lo, hi, start, tol, DIMROOT::SearchMaxIter, iter, x, fx)) {
        if (g.AbortFlag) return;                                    // cancelled
        const double reach = 2 * (tol / 2 + 2e-10 * std::fabs(x));  // of either search
        if (std::fabs(fx) <= DIMROOT::ResidualLimit && ShownAlike(x, 2 * reach)) return;
    }
    DIMROOT::ZeroIn(lo, hi, tol, DIMROOT::SearchMaxIter, iter, x, fx);
}

}  // namespace

double SolveOpenRow() {
    double x = 0, fx = 0;
    SearchOpenRow(x, fx);
    return DIMROOT::AcceptRoot(x, fx);
}

CalcHooks SetCalcHooks(CalcHooks hooks) {
    return std::exchange(g_hooks, std::move(hooks));
}

bool IsCalcResult(double x) {
    if (std::isnan(x)) return false;
    if (DIMGNRL::IsNoSolution(x)) return false;
    const double whole = std::floor(x);
    return whole != 66666 && whole != 6666 && whole != 66667 && whole != 9999;
}

void CalcCalcWindow() {
    DimGlob& g = DIMGLOB;
    if (g.ResultValid) return;
    frmCalc* w = frmCalc::Current();
    if (!w || g.LastParPos < 0 || g.LastParPos > kMaxParPos) return;
    if (g.CalcParPos < 0 || g.CalcParPos > g.LastParPos) return;
    const int open = g.CalcParPos;
    const int openId = g.ParId[open];
    if (openId < 0 || openId > kMaxParId) return;

    // The typed rows become the values of the analysis; "-" (an open row before its first
    // result) and other texts without a number read as 0.
    for (int i = 0; i <= g.LastParPos; ++i) {
        const int id = g.ParId[i];
        if (id < 0 || id > kMaxParId) continue;
        g.ParValueText[id] = w->txtParValue[i].Text();
        g.ParValue[i] = DIMGNRL::ValLocale(g.ParValueText[id]);
    }
    platform::TextBox& box = w->txtParValue[open];
    box.SetBackColor(kGrey);
    box.SetText("-");
    if (g.IsMultComp) g.TableDerived = false;

    // Refused input: the test has said why; the row stays grey and shows "-", nothing is stored.
    if (!SELLIST::CheckInput()) {
        g.ParValueText[openId] = "-";
        if (!g.IsGroupSeq && !g.IsMultComp) g.ResultValid = true;
        return;
    }

    const double x = SolveOpenRow();
    const bool found = IsCalcResult(x);

    // A search the test ended through the abort flag (outside the group-sequential path, which has
    // its own Cancel) is no result: "-" on grey as for a refused input, nothing stored.
    if (g.AbortFlag && !g.IsGroupSeq) {
        g.AbortFlag = false;
        g.ParValueText[openId] = "-";
        if (g.IsMultComp)
            EndBusy();
        else
            g.ResultValid = true;
        return;
    }

    if (!found) {
        box.SetText("-");
        DIMGNRL::MsgNoSolution();
        if (g.IsGroupSeq) {
            platform::Instance<frmMonteGroupSeq>().Unload();
            if (g.AbortFlag) {
                g.AbortFlag = false;
                return;
            }
            CloseProgress();
        }
    } else if (g.IsGroupSeq) {
        if (g.AbortFlag) {
            g.AbortFlag = false;
            return;
        }
        if (g_hooks.BuildGroupSeqOutput) g_hooks.BuildGroupSeqOutput();
        // The design shows the point the search evaluated last (within the tolerance of x).
        const double v = g.ParValue[open];
        box.SetText(platform::Format(v, DIMGNRL::ValueFormat(v)));
    } else {
        box.SetText(platform::Format(x, DIMGNRL::ValueFormat(x)));
    }

    if (g.IsMultComp) {
        EndBusy();
        // Back in front of the progress window. Only while it is the active child: activating
        // another child from here would reload its record over the result not yet stored.
        if (platform::ActiveMdiChild() == w) w->SetFocus();
    }
    g.ParValueText[openId] = box.Text();
    box.SetBackColor(platform::vbWindowBackground);
    g.ResultValid = true;
    StoreActiveAnalysis();
    // An open summary statement or distribution graph belongs to the values it was made from.
    DIMGNRL::CloseSummaryAndDistrGraph();
    SELLIST::EnableAnalysisMenu();
}

void BeginBusy(int count) {
    DIMGLOB.Calculating = true;
    if (frmShowPar* panel = frmShowPar::IfLoaded()) {
        panel->pgrProgress.SetMin(0);
        panel->pgrProgress.SetMax(count > 1 ? count : 1);
        panel->pgrProgress.SetValue(0);
        panel->pgrProgress.SetVisible(true);
        panel->lblProgress.SetVisible(true);
        panel->cmdOK.SetCaption("Cancel");
    }
    DIMGNRL::EnableAllWindows(false);
    EnableOptionsPanel(false);
}

void EndBusy() {
    DIMGLOB.Calculating = false;
    if (frmShowPar* panel = frmShowPar::IfLoaded()) {
        panel->pgrProgress.SetVisible(false);
        panel->lblProgress.SetVisible(false);
    }
    CloseProgress();
    // The panel may have gone with the progress window's closing.
    if (frmShowPar* panel = frmShowPar::IfLoaded()) panel->cmdOK.SetCaption("OK");
    DIMGNRL::EnableAllWindows(true);
    EnableOptionsPanel(true);
}

}  // namespace DIMCALC
