#include "ui/frmGraph.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "dispatch/DIMGNRL_Editors.h"
#include "dispatch/DIMGNRL_Output.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/XYZPLOT.h"
#include "platform/Runtime.h"
#include "ui/frmMain.h"

namespace {

constexpr int kButtonRow = 450;  // twips below the picture for the Edit Graph button

}  // namespace

frmGraph::frmGraph() : SeriesWindow("frmGraph", 2, 4800, 103) {}

frmGraph* frmGraph::Current() {
    const DimGlob& g = DIMGLOB;
    const int i = g.CurGraphWin;
    if (i < 1 || i >= static_cast<int>(g.GraphWin.size())) return nullptr;
    return g.GraphWin[i].get();
}

void frmGraph::Design() {
    AnalysisWindow::Design();
    picPlot.SetBorderStyle(0);
    picPlot.SetBackColor(platform::vbWindowBackground);
    picPlot.SetAlign(platform::vbAlignTop);
    picPlot.SetHeight(std::max(0, Height() - kButtonRow));
    cmdEditGraph.Move(0, 0, 1215, 350);
    cmdEditGraph.SetCaption("&Edit Graph");
    cmdEditGraph.SetDefault(true);

    cmdEditGraph.OnClick = [this] { cmdEditGraph_Click(); };
    picPlot.OnResize = [this] { picPlot_Resize(); };
    picPlot.OnDblClick = [this] { picPlot_DblClick(); };
    picPlot.OnMouseDown = [this](int Button, int Shift, double X, double Y) {
        picPlot_MouseDown(Button, Shift, X, Y);
    };
}

void frmGraph::Form_Load() {
    AnalysisWindow::Form_Load();
    Layout();
}

void frmGraph::Layout() {
    XYZPLOT::LayoutGraphWindow(*this, picPlot, cmdEditGraph, txtHide);
    picPlot.SetHeight(std::max(0, Height() - kButtonRow));
}

void frmGraph::Form_Resize() {
    if (WindowState() == platform::vbMinimized) return;
    AnalysisWindow::Form_Resize();
    Layout();
}

void frmGraph::Redraw() {
    DIMCALC::DrawGraph(*this, picPlot.canvas(), txtHide, false);
}

// Only the window whose series is the working copy's is drawn afresh.
void frmGraph::picPlot_Resize() {
    if (DIMGLOB.ResultValid && Current() == this) Redraw();
}

void frmGraph::OnActivated(bool switched) {
    if (!switched) return;
    Layout();
    // An analysis kept as it was left (typed, or refused) is computed by its OK, not by coming to
    // the front.
    if (!DIMINIT::KeepsShownAnalysis(DIMGLOB.CurWin)) DIMCALC::CalcTableGraph();
}

void frmGraph::cmdEditGraph_Click() {
    DimGlob& g = DIMGLOB;
    const bool current = g.ResultValid;
    DIMGNRL::EditGraph();
    if (g.AbortFlag) {
        g.AbortFlag = false;
        return;
    }
    frmGraph* w = Current();
    if (!w) return;
    DIMGNRL::SetFormFont(w->picPlot.canvas());
    // Typing in the editor's axis boxes marked the result out of date; the series itself is the
    // one the window holds, as current as it was before the editor (a panel typed over since
    // still asks for its computation).
    if (!w->Series) return;
    g.ResultValid = current;
    if (current) SELLIST::EnableAnalysisMenu();
    w->Redraw();
}

void frmGraph::picPlot_DblClick() {
    if (DIMGLOB.ResultValid) cmdEditGraph_Click();
}

void frmGraph::picPlot_MouseDown(int Button, int, double, double) {
    if (Button != platform::vbRightButton || !DIMGLOB.ResultValid) return;
    frmMain& main = platform::Instance<frmMain>();
    if (main.Loaded()) PopupMenu(main.mnuOutput);
}

void frmGraph::InstallOutput() {
    DIMPRINTCOPY::OutputSource source;
    // Printed again from the series the window holds, keeping the window's shape.
    source.Print = [](platform::Canvas& printer) {
        if (frmGraph* w = Current()) DIMCALC::DrawGraph(*w, printer, w->txtHide, false);
    };
    source.Picture = []() -> std::optional<platform::Picture> {
        frmGraph* w = Current();
        if (!w || !w->Loaded()) return std::nullopt;
        return w->picPlot.Image();
    };
    DIMPRINTCOPY::SetOutputSource(DIMPRINTCOPY::OutputKind::Graph, std::move(source));
}
