#include "ui/AnalysisWindow.h"

#include <memory>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/DIMINIT_File.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "ui/TESTMW.h"
#include "ui/frmCalc.h"
#include "ui/frmGraph.h"
#include "ui/frmGridTable0.h"
#include "ui/frmMonte.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"
#include "ui/frmTable.h"

namespace {

constexpr int kWindowWidth = 8850;
constexpr int kCascadeX = 150;
constexpr int kCascadeY = 350;

// Windows taken out of the window arrays while one of them is still in its own unload handler;
// they are freed by the next reset, outside any handler.
std::vector<std::shared_ptr<platform::Form>>& Retired() {
    static std::vector<std::shared_ptr<platform::Form>> retired;
    return retired;
}

template <class T>
void RetireAll(std::vector<std::shared_ptr<T>>& windows) {
    for (auto& w : windows)
        if (w) Retired().push_back(std::move(w));
    windows.assign(1, nullptr);
}

// The closed window `form` taken out of its window array (its slot stays, empty, so that the
// captions of the windows opened later keep counting), freed with the other retired ones.
template <class T>
void RetireOne(std::vector<std::shared_ptr<T>>& windows, const platform::Form* form) {
    for (auto& w : windows)
        if (w.get() == form) Retired().push_back(std::move(w));
}

bool IsOpenNumber(int n) {
    const DimGlob& g = DIMGLOB;
    return n >= 1 && n < static_cast<int>(g.WinChanged.size()) &&
           n < static_cast<int>(g.WinAnalysis.size()) && !g.WinChanged[n].Closed;
}

// The working copy into the active window's record (a valid, identified analysis only).
void StoreActiveAnalysis() {
    if (const auto& store = DIMINIT::FileSeams().StoreAnalysis) store();
}

// The docked options and grid panels keep their place with height 0.
void CollapsePanels() {
    if (platform::Form* f = platform::LoadedForm("frmShowSmp")) f->SetHeight(0);
    if (frmGridTable0& grid = platform::Instance<frmGridTable0>(); grid.Loaded()) grid.SetHeight(0);
}

template <class T>
AnalysisWindow& PutWindow(std::vector<std::shared_ptr<T>>& windows, int slot) {
    if (slot >= static_cast<int>(windows.size())) windows.resize(slot + 1);
    windows[slot] = std::make_shared<T>();
    return *windows[slot];
}

// After the last analysis window has closed: no window, the cascade starts again at the origin.
void ResetWindowLists() {
    DimGlob& g = DIMGLOB;
    g.WinAnalysis.assign(1, AnalysisRec{});
    g.WinChanged.assign(1, WinStateRec{});
    RetireAll(g.CalcWin);
    RetireAll(g.TableWin);
    RetireAll(g.GraphWin);
    RetireAll(g.MonteWin);
    g.CurWin = 0;
    g.WinOffsetX = -kCascadeX;
    g.WinOffsetY = -kCascadeY;
    // No window is left whose result could be shown or stored as valid.
    g.ResultValid = false;
    CollapsePanels();
    SELLIST::DisableAnalysisMenu();
}

}  // namespace

AnalysisWindow::AnalysisWindow(std::string name, int kind, int height, int helpId)
    : Form(std::move(name), platform::FormRole::MdiChild),
      kind_(kind),
      height_(height),
      helpId_(helpId) {}

int AnalysisWindow::WindowNumber() const {
    return platform::CInt(platform::Val(Tag()));
}

void AnalysisWindow::Design() {
    SetWidth(kWindowWidth);
    SetHeight(height_);
    txtHide.SetBorderStyle(0);
    txtHide.SetBackColor(BackColor());
    // A cover takes no typing and shows no text cursor (a Graph window keeps it until its first
    // graph).
    txtHide.SetLocked(true);
    txtHide.SetTabStop(false);
    txtHide.Move(0, 0, InnerWidth() + 10, InnerHeight() + 10);
}

void AnalysisWindow::Form_Load() {
    DIMGLOB.WinOffsetX += kCascadeX;
    DIMGLOB.WinOffsetY += kCascadeY;
    Move(DIMGLOB.WinOffsetX, DIMGLOB.WinOffsetY, kWindowWidth, height_);
    SetHelpContextID(helpId_);
    // The cover lies over every control of the kind, so that the rows are not seen until filled.
    txtHide.ZOrder(0);
}

void AnalysisWindow::Form_Activate() {
    const DimGlob& g = DIMGLOB;
    // A group-sequential design being calculated keeps its state.
    if (g.IsGroupSeq && g.Calculating) return;
    const int n = WindowNumber();
    if (IsOpenNumber(n)) {
        const bool switched = n != g.CurWin;
        if (switched) ActivateNumber(n);
        OnActivated(switched);
        // The menu follows the window's analysis when the window becomes the active one; a
        // Calculation window reloads its record at every activation. Activating the active Table,
        // Graph or Monte Carlo window changes nothing of its analysis, nor of its menu (a
        // simulation not run yet has no record, and greyed the menu after a refusal's message).
        if (switched || kind_ == SELLIST::kCalculationWindow) SELLIST::WindowActivated();
    }
    // Only the analyses that can be simulated are offered in a Monte Carlo Simulation window.
    if (kind_ == SELLIST::kMonteCarloWindow)
        TESTMW::MenusDisable();
    else
        TESTMW::MenusEnable();
    DIMGNRL::CloseSummaryAndDistrGraph();
}

void AnalysisWindow::Form_Resize() {
    txtHide.Move(0, 0, InnerWidth() + 10, InnerHeight() + 10);
}

void AnalysisWindow::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    DimGlob& g = DIMGLOB;
    g.QueryUnloadMode = UnloadMode;
    // A running calculation belongs to this window: it is not closed under it, not even by the
    // closing of the program (the calculation runs inside an event handler that still uses it).
    if (g.Calculating) {
        Cancel = true;
        return;
    }
    // A changed analysis is offered for saving before its window goes.
    const int n = WindowNumber();
    if (!IsOpenNumber(n) || !g.WinChanged[n].Changed) return;
    const std::string caption = Caption();
    const int answer = platform::MsgBox(caption + " Has Been Changed.\n\r\n\rSave Analysis?",
                                        platform::vbYesNoCancel + platform::vbExclamation, caption);
    if (answer == platform::vbCancel) {
        Cancel = true;
        return;
    }
    if (answer != platform::vbYes) return;
    // Save Analysis writes the active analysis: this window's own analysis is made the active
    // one first (the analysis left is stored in its own record), never another window's.
    if (n != g.CurWin && !ActivateNumber(n)) {
        Cancel = true;
        return;
    }
    DIMINIT::FileCommand(7);
    // The window goes only when its analysis was written; a cancelled or failed save keeps it.
    if (!IsOpenNumber(n) || g.WinChanged[n].Changed) Cancel = true;
}

void AnalysisWindow::Form_Unload(bool& Cancel) {
    (void)Cancel;
    if (DIMGLOB.QueryUnloadMode == platform::vbFormMDIForm) return;  // the program closes
    OnUnloading();
    frmShowPar::UnloadPanel();
    platform::Instance<frmShowIntPar>().Unload();
    platform::Instance<frmMonteGroupSeq>().Unload();
    DIMGNRL::CloseSummaryAndDistrGraph();
    const int n = WindowNumber();
    DimGlob& g = DIMGLOB;
    if (n >= 1 && n < static_cast<int>(g.WinChanged.size())) {
        // Nothing of a closed window is read again: its record, what was typed into it and its
        // form go, so that a session that opens and closes windows all day keeps no memory for
        // them (the number stays taken, marked closed).
        g.WinChanged[n] = WinStateRec{};
        g.WinChanged[n].Closed = true;
        if (n < static_cast<int>(g.WinAnalysis.size())) {
            const AnalysisRec& closed = g.WinAnalysis[n];
            AnalysisRec kept;
            kept.WinKind = closed.WinKind;
            kept.FormIndex = closed.FormIndex;
            g.WinAnalysis[n] = std::move(kept);
        }
    }
    switch (kind_) {
        case SELLIST::kCalculationWindow:
            RetireOne(g.CalcWin, this);
            break;
        case SELLIST::kTableWindow:
            RetireOne(g.TableWin, this);
            break;
        case SELLIST::kGraphWindow:
            RetireOne(g.GraphWin, this);
            break;
        default:
            RetireOne(g.MonteWin, this);
            break;
    }
    if (kind_ == SELLIST::kMonteCarloWindow) TESTMW::MenusEnable();
    if (DIMGNRL::AnyWindowOpen()) {
        // The first open window is restored from its record: when another window than the active
        // one closed, the active analysis is stored first, as when the user switches windows.
        if (n != DIMGLOB.CurWin) StoreActiveAnalysis();
        DIMGNRL::ActivateFirstOpenWindow();
    } else {
        ResetWindowLists();
    }
}

AnalysisWindow* AnalysisWindowOf(int windowNumber) {
    const DimGlob& g = DIMGLOB;
    if (windowNumber < 1 || windowNumber >= static_cast<int>(g.WinAnalysis.size())) return nullptr;
    const AnalysisRec& rec = g.WinAnalysis[windowNumber];
    const auto pick = [&](const auto& windows) -> AnalysisWindow* {
        const int i = rec.FormIndex;
        if (i < 1 || i >= static_cast<int>(windows.size())) return nullptr;
        return windows[i].get();
    };
    switch (rec.WinKind) {
        case SELLIST::kCalculationWindow:
            return pick(g.CalcWin);
        case SELLIST::kTableWindow:
            return pick(g.TableWin);
        case SELLIST::kGraphWindow:
            return pick(g.GraphWin);
        case SELLIST::kMonteCarloWindow:
            return pick(g.MonteWin);
        default:
            return nullptr;
    }
}

bool ActivateNumber(int windowNumber) {
    DimGlob& g = DIMGLOB;
    if (!IsOpenNumber(windowNumber)) return false;
    if (windowNumber != g.CurWin) {
        StoreActiveAnalysis();
    } else {
        // Reloaded from its record below: what was typed comes back.
        frmCalc::KeepTypedRows();
        DIMINIT::KeepShownAnalysis();
    }
    g.CurWin = windowNumber;
    // The window's own analysis, or none when no test was chosen in it, with its panels.
    DIMGNRL::ActivateWindow(g.CurWin);
    return true;
}

void DiscardActiveWindow(int previous) {
    DimGlob& g = DIMGLOB;
    const int n = g.CurWin;
    if (IsOpenNumber(n)) g.WinChanged[n].Changed = false;
    if (AnalysisWindow* w = AnalysisWindowOf(n)) w->Unload();
    if (previous != n) ActivateNumber(previous);
}

void ReleaseClosedWindows() {
    Retired().clear();
}

void CreateAnalysisWindow(int kind, int formIndex, int windowNumber, const std::string& caption) {
    ReleaseClosedWindows();
    DimGlob& g = DIMGLOB;
    AnalysisWindow& w = kind == 0   ? PutWindow(g.CalcWin, formIndex)
                        : kind == 1 ? PutWindow(g.TableWin, formIndex)
                        : kind == 2 ? PutWindow(g.GraphWin, formIndex)
                                    : PutWindow(g.MonteWin, formIndex);
    // Showing the cover box creates and shows the window, placed in the cascade.
    w.txtHide.SetVisible(true);
    w.txtHide.SetEnabled(true);
    w.SetTag(std::to_string(windowNumber));
    w.SetCaption(caption);
}
