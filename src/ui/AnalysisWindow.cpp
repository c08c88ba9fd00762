#include "ui/AnalysisWindow.h"

#include <memory>
#include <utility>
#include <vector>

#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/DIMINIT_File.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "ui/TESTMW.h"
#include "ui/Windows.h"
#include "ui/frmCalc.h"
#include "ui/frmGraph.h"
#include "ui/frmMonte.h"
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

bool AnyWindowOpen() {
    for (size_t n = 1; n < DIMGLOB.WinChanged.size(); ++n)
        if (!DIMGLOB.WinChanged[n].Closed) return true;
    return false;
}

// Makes the first window still open the active one.
void ActivateFirstOpenWindow() {
    for (size_t n = 1; n < DIMGLOB.WinChanged.size(); ++n) {
        if (DIMGLOB.WinChanged[n].Closed) continue;
        if (AnalysisWindow* w = AnalysisWindowOf(static_cast<int>(n))) w->SetFocus();
        return;
    }
}

// The docked options and grid panels keep their place with height 0.
void CollapsePanels() {
    for (const char* panel : {"frmShowSmp", "frmGridTable0"})
        if (platform::Form* f = ui::LoadedForm(panel)) f->SetHeight(0);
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
    g.ResultValid = false;
    CollapsePanels();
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
    txtHide.Move(0, 0, InnerWidth() + 10, InnerHeight() + 10);
}

void AnalysisWindow::Form_Load() {
    DIMGLOB.WinOffsetX += kCascadeX;
    DIMGLOB.WinOffsetY += kCascadeY;
    Move(DIMGLOB.WinOffsetX, DIMGLOB.WinOffsetY, kWindowWidth, height_);
    SetHelpContextID(helpId_);
}

void AnalysisWindow::Form_Activate() {
    if (DIMGLOB.IsGroupSeq && DIMGLOB.Calculating) return;  // a design is being computed
    const int n = WindowNumber();
    if (n < 1 || n >= static_cast<int>(DIMGLOB.WinAnalysis.size())) return;
    if (n != DIMGLOB.CurWin) {
        // The analysis being left goes into its window's record; this window's comes back.
        const DIMINIT::FileCommandSeams& seams = DIMINIT::FileSeams();
        if (seams.StoreAnalysis) seams.StoreAnalysis();
        DIMGLOB.CurWin = n;
        const int index = DIMGLOB.WinAnalysis[n].FormIndex;
        switch (kind_) {
            case 0:
                DIMGLOB.CurCalcWin = index;
                break;
            case 1:
                DIMGLOB.CurTableWin = index;
                break;
            case 2:
                DIMGLOB.CurGraphWin = index;
                break;
            default:
                DIMGLOB.CurMonteWin = index;
                break;
        }
        if (seams.RestoreAnalysis) seams.RestoreAnalysis();
    }
    // Only the analyses that can be simulated are offered in a Monte Carlo Simulation window.
    if (kind_ == 3)
        TESTMW::MenusDisable();
    else
        TESTMW::MenusEnable();
    SELLIST::WindowActivated();
}

void AnalysisWindow::Form_Resize() {
    txtHide.Move(0, 0, InnerWidth() + 10, InnerHeight() + 10);
}

void AnalysisWindow::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    DimGlob& g = DIMGLOB;
    g.QueryUnloadMode = UnloadMode;
    // A running calculation belongs to this window: it is not closed under it.
    if (g.Calculating && UnloadMode != platform::vbFormMDIForm) {
        Cancel = true;
        return;
    }
    // A changed analysis is offered for saving before its window goes.
    const int n = WindowNumber();
    if (n < 1 || n >= static_cast<int>(g.WinChanged.size()) || !g.WinChanged[n].Changed) return;
    const std::string caption = Caption();
    const int answer = platform::MsgBox(caption + " Has Been Changed.\n\r\n\rSave Analysis?",
                                        platform::vbYesNoCancel + platform::vbExclamation, caption);
    if (answer == platform::vbCancel) {
        Cancel = true;
    } else if (answer == platform::vbYes) {
        // Save Analysis writes the active window's analysis: this one is made active first, so
        // that the analysis being left is stored in its own record and this one is saved.
        if (n != g.CurWin) SetFocus();
        if (n == g.CurWin) DIMINIT::FileCommand(7);
    }
}

void AnalysisWindow::Form_Unload(bool& Cancel) {
    (void)Cancel;
    if (DIMGLOB.QueryUnloadMode == platform::vbFormMDIForm) return;  // the program closes
    ui::UnloadForms({"frmShowPar", "frmShowIntPar", "frmMonteGroupSeq"});
    const int n = WindowNumber();
    if (n >= 1 && n < static_cast<int>(DIMGLOB.WinChanged.size()))
        DIMGLOB.WinChanged[n].Closed = true;
    if (kind_ == 3) TESTMW::MenusEnable();
    if (AnyWindowOpen())
        ActivateFirstOpenWindow();
    else
        ResetWindowLists();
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
        case 0:
            return pick(g.CalcWin);
        case 1:
            return pick(g.TableWin);
        case 2:
            return pick(g.GraphWin);
        case 3:
            return pick(g.MonteWin);
        default:
            return nullptr;
    }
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

void ClearAnalysisPanels() {
    ui::UnloadForms({"frmShowPar", "frmMonteGroupSeq"});
    if (!DIMGLOB.IsGroupSeq) ui::UnloadForms({"frmShowIntPar"});
    CollapsePanels();
    TESTMW::MenusEnable();
}
