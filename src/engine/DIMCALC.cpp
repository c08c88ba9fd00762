#include "engine/DIMCALC.h"

#include <algorithm>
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
#include "model/DIMSETPAR.h"
#include "numerics/DIMGNRL.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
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

// Whether every value within margin of x shows the same text in the open row and lies between
// the same whole numbers (the sizes a summary rounds up to).
bool ShownAlike(double x, double margin) {
    const double lo = x - margin, hi = x + margin;
    if (std::floor(lo) != std::floor(hi)) return false;
    const std::string mask = DIMGNRL::ValueFormat(lo);
    return mask == DIMGNRL::ValueFormat(hi) &&
           platform::Format(lo, mask) == platform::Format(hi, mask);
}

// An open count whose exact power is a step function of it (the test says so): the whole counts
// of [lo, hi] that the test computes exactly, from the lower end upward, until the first whose
// power reaches the target (residual >= 0). Exact power need not grow with the count, so the
// answer is the smallest such count, and a continuous search could stop between two steps or on
// a count that falls short again. True with x and fx when a count is found (whole set: it is the
// answer whatever its residual) or the abort flag ended the scan (fx 99999); false otherwise,
// with lo raised past the exact range, above which the test's approximation is searched as any
// other row.
bool SearchWholeCounts(double& lo, double hi, double& x, double& fx, bool& whole) {
    DimGlob& g = DIMGLOB;
    double kLo = 0, kHi = 0, offset = 0, scale = 1;
    if (!SELLIST::ExactCountRange(kLo, kHi, offset, scale) || !(scale > 0)) return false;
    // The interval's ends are the test's (2.00001 and the like): the counts strictly inside.
    constexpr double kSlack = 1e-9;
    const double first = std::ceil(std::max(kLo, lo * scale + offset) - kSlack);
    const double last = std::floor(std::min(kHi, hi * scale + offset) + kSlack);
    double& open = g.ParValue[g.CalcParPos];
    for (double k = first; k <= last; ++k) {
        open = (k - offset) / scale;
        const double r = SELLIST::Evaluate();
        if (g.AbortFlag) {
            x = open;
            fx = DIMGNRL::kNoSolution;
            return true;
        }
        if (r >= 0) {
            x = open;
            fx = r;
            whole = true;
            return true;
        }
    }
    lo = std::max(lo, (kHi - offset) / scale);
    return false;
}

// The search for the open row between its catalogue bounds as the test narrows them. Returns the
// last point and its residual; fx = 99999 when no search was made. whole: x is a whole count
// found by its exact power.
//
// The search stops far finer than the digits the window shows (DIMROOT::OpenRowTolerance).
// Where the test suggests a start, the search brackets the root from there first. It stops within
// the tolerance of the root, as the search over the whole interval does, but not on the same
// point: the two lie up to twice the search's reach apart. Its root is taken when every value that
// close shows the same digits (and rounds up to the same whole number); otherwise, and when it
// finds no root, the search over the whole interval decides, so that the window shows the same
// whichever way the root was found.
void SearchOpenRow(double& x, double& fx, bool& whole) {
    DimGlob& g = DIMGLOB;
    const int id = g.ParId[g.CalcParPos];
    double lo = g.ParMin[id];
    double hi = g.ParMax[id];
    CHECKSEARCH::TakeSearchStart();  // a start left over from an earlier search is not this one's
    SELLIST::SetBounds(lo, hi);
    const double start = CHECKSEARCH::TakeSearchStart();
    x = 0;
    fx = 0;
    whole = false;
    // A test without an Evaluate has nothing to search on: no solution, without 500 evaluations.
    if (!(lo < hi && SELLIST::CanEvaluate())) {
        fx = DIMGNRL::kNoSolution;
        return;
    }
    if (SearchWholeCounts(lo, hi, x, fx, whole)) return;
    // Above the exact range of an exact count, nothing may be left to search.
    if (!(lo < hi)) {
        fx = DIMGNRL::kNoSolution;
        return;
    }
    constexpr double tol = DIMROOT::OpenRowTolerance;
    int iter = 0;
    if (DIMROOT::ZeroInFrom(lo, hi, start, tol, DIMROOT::SearchMaxIter, iter, x, fx)) {
        if (g.AbortFlag) return;                                    // cancelled
        const double reach = 2 * (tol / 2 + 2e-10 * std::fabs(x));  // of either search
        if (std::fabs(fx) <= DIMROOT::ResidualLimit && ShownAlike(x, 2 * reach)) return;
    }
    DIMROOT::ZeroIn(lo, hi, tol, DIMROOT::SearchMaxIter, iter, x, fx);
}

// "<open row> Can't Be Calculated Because <row 1> Does Not Depend on It.": the failed search of
// a row the result (the power, or the probability row 1 holds) does not depend on.
void MsgDoesNotDepend() {
    const DimGlob& g = DIMGLOB;
    const auto label = [&](int row) { return DIMGNRL::StripAmpersand(g.ParLabel[g.ParId[row]]); };
    const std::string result = g.CalcParPos == 1 ? std::string("the Result") : label(1);
    platform::MsgBox(
        label(g.CalcParPos) + " Can't Be Calculated Because " + result + " Does Not Depend on It.",
        platform::vbOKOnly | platform::vbExclamation, "");
}

}  // namespace

double SolveOpenRow() {
    double x = 0, fx = 0;
    bool whole = false;
    SearchOpenRow(x, fx, whole);
    return whole ? x : DIMROOT::AcceptRoot(x, fx);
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

void CalcCalcWindow(bool opening) {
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
        g.AbortFlag = false;  // the refusal ends this calculation only
        g.ParValueText[openId] = "-";
        if (!g.IsGroupSeq && !g.IsMultComp) g.ResultValid = true;
        return;
    }
    // The check may have settled what the title names (an adjustment method chosen for it).
    w->lblHead1.SetCaption(g.AnalysisTitle);
    // A design whose entries (just made in the check) cannot give the default open row opens
    // with the row its engine names; the default row keeps its value.
    if (opening && g_hooks.OpeningRow) {
        const int row = g_hooks.OpeningRow();
        if (row >= 0 && row <= g.LastParPos && row != open) {
            std::string& text = g.ParValueText[openId];
            if (text == "-" || text.empty()) text = DIMSETPAR::Descriptors()[openId].Default;
            box.SetText(text);
            g.CalcParPos = row;
            CalcCalcWindow();
            return;
        }
    }

    CHECKSEARCH::TakeResultDoesNotDepend();  // not this search's word
    const double x = SolveOpenRow();
    const bool found = IsCalcResult(x);

    // A search ended through the abort flag (a Cancel, or a refusal of the test or the design
    // engine, which has said why) is no result: "-" on grey as for a refused input, nothing
    // stored; a design's panels stay as they were.
    const auto abandon = [&] {
        g.AbortFlag = false;
        g.ParValueText[openId] = "-";
        if (g.IsGroupSeq)
            CloseProgress();
        else if (g.IsMultComp)
            EndBusy();
        else
            g.ResultValid = true;
    };
    if (g.AbortFlag) {
        abandon();
        return;
    }

    if (!found) {
        box.SetText("-");
        // No value of the open row reaches the target because the result does not depend on it:
        // say so, rather than suggest the tail.
        if (CHECKSEARCH::TakeResultDoesNotDepend() || CHECKSEARCH::ObjectiveIsFlat())
            MsgDoesNotDepend();
        else
            DIMGNRL::MsgNoSolution();
        if (g.IsGroupSeq) {
            platform::Instance<frmMonteGroupSeq>().Unload();
            CloseProgress();
        }
    } else if (g.IsGroupSeq) {
        if (g_hooks.BuildGroupSeqOutput) g_hooks.BuildGroupSeqOutput();
        // Cancelled while the output recomputed the design: no result.
        if (g.AbortFlag) {
            abandon();
            return;
        }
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

void CloseProgress() {
    frmProgress& progress = platform::Instance<frmProgress>();
    if (progress.Loaded()) progress.Unload();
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
