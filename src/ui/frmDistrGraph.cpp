#include "ui/frmDistrGraph.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "dispatch/DIMGNRL_Editors.h"
#include "dispatch/DIMGNRL_Output.h"
#include "dispatch/SELLIST_Activation.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DISTRPLOT.h"
#include "output/XYZPLOT.h"
#include "platform/Color.h"
#include "platform/Runtime.h"
#include "ui/frmMain.h"

namespace {

constexpr int kOuterHeight = 4950;
constexpr int kOuterWidth = 6195;
constexpr int kDockBottom = 1200;  // the docking margin of the main window's lower edge

}  // namespace

void frmDistrGraph::Design() {
    SetCaption("Distribution Graph");
    SetClientSize(6225, 4185);
    picDistrGraph.Move(0, 0, 6225, 2535);
    picDistrGraph.SetBackColor(platform::vbWhite);
    picDistrGraph.SetTabIndex(0);
    txtDistrGraph.Move(240, 3360, 3615, 285);
    txtDistrGraph.SetTabIndex(1);
    cmdEditGraph.Move(5160, 2760, 855, 350);
    cmdEditGraph.SetCaption("&Edit");
    cmdEditGraph.SetTabIndex(2);
    struct Option {
        const char* caption;
        int left, width;
    };
    // clang-format off
    constexpr Option kOptions[] = {
        {"Probability Function",  120,  1440},  // ends where the next one starts
        {"Distribution Function", 1560, 1455},
        {"Hazard Function",       3000, 1215},
    };
    // clang-format on
    for (int i = 0; i < 3; ++i) {
        platform::OptionButton& o = optPlotDistr.Add(i);
        o.Move(kOptions[i].left, 2760, kOptions[i].width, 375);
        o.SetCaption(kOptions[i].caption);
        o.SetTabIndex(3 + i);
    }
    optPlotDistr[0].SetValue(true);

    optPlotDistr.OnClick = [this](int Index) { optPlotDistr_Click(Index); };
    cmdEditGraph.OnClick = [this] { cmdEditGraph_Click(); };
    picDistrGraph.OnResize = [this] { picDistrGraph_Resize(); };
    picDistrGraph.OnMouseDown = [this](int Button, int Shift, double X, double Y) {
        picDistrGraph_MouseDown(Button, Shift, X, Y);
    };
}

// At the lower left of the main window's inside, above its docking margin.
void frmDistrGraph::Form_Load() {
    SetHeight(kOuterHeight);
    const platform::Form* main = platform::MdiParentForm();
    const int mainHeight = main ? main->Height() : platform::ScreenHeight();
    Move(0, std::max(0, mainHeight - Height() - kDockBottom));
    // Wide enough for the picture's designed width inside the frame: the designed outer width
    // would cut off the right edge of the graph and of the Edit button under it.
    const int frame = Width() - static_cast<int>(ScaleWidth());
    SetWidth(std::max(kOuterWidth, picDistrGraph.Width() + frame));
    cmdEditGraph.SetVisible(true);
    // The help key opens the page of the analysis whose distributions are drawn.
    SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));
}

// The picture keeps its designed width; it takes the height above the option row, and the Edit
// button sits under its right edge.
void frmDistrGraph::Form_Resize() {
    if (WindowState() == platform::vbMinimized) return;
    XYZPLOT::LayoutGraphWindow(*this, picDistrGraph, cmdEditGraph, txtDistrGraph);
    picDistrGraph.SetHeight(std::max(0, cmdEditGraph.Top() - 225));
    cmdEditGraph.SetTop(picDistrGraph.Height() + 100);
    cmdEditGraph.SetLeft(picDistrGraph.Width() - cmdEditGraph.Width());
    for (int i = 0; i < 3; ++i) optPlotDistr[i].SetTop(cmdEditGraph.Top());
}

void frmDistrGraph::Form_Unload(bool&) {
    DIMGLOB.DistrGraphShown = false;
}

void frmDistrGraph::Redraw() {
    if (DISTRPLOT::CurveCount() < 1) return;  // nothing set up to draw
    DISTRPLOT::ComputeCurves();
    DIMCALC::DrawGraph(*this, picDistrGraph.canvas(), txtDistrGraph, DIMGLOB.DistrGraphDiscrete);
}

// The series is recomputed from the axis texts as the last drawing left them, so that an edited
// x range stays in force.
void frmDistrGraph::picDistrGraph_Resize() {
    Redraw();
}

void frmDistrGraph::optPlotDistr_Click(int Index) {
    int kind = Index;
    DISTRPLOT::ShowDistributionGraph(kind);
}

void frmDistrGraph::cmdEditGraph_Click() {
    DimGlob& g = DIMGLOB;
    const bool valid = g.ResultValid;
    DIMGNRL::EditGraph();
    if (g.AbortFlag) {
        g.AbortFlag = false;
        return;
    }
    // Typing in the editor's axis boxes marks the analysis's result out of date; the graph's axes
    // are no input of the analysis, so its result stays valid.
    if (valid && !g.ResultValid) {
        g.ResultValid = true;
        SELLIST::EnableAnalysisMenu();
    }
    DIMGNRL::SetFormFont(picDistrGraph.canvas());
    Redraw();
}

void frmDistrGraph::picDistrGraph_MouseDown(int Button, int, double, double) {
    if (Button != platform::vbRightButton || !DIMGLOB.ResultValid) return;
    frmMain& main = platform::Instance<frmMain>();
    if (main.Loaded()) PopupMenu(main.mnuOutput);
}

void frmDistrGraph::InstallOutput() {
    DIMPRINTCOPY::OutputSource source;
    // Printed from the distributions and axis texts the window shows, in the window's shape.
    source.Print = [](platform::Canvas& printer) {
        frmDistrGraph& w = platform::Instance<frmDistrGraph>();
        if (!w.Loaded() || DISTRPLOT::CurveCount() < 1) return;
        DISTRPLOT::ComputeCurves();
        DIMCALC::DrawGraph(w, printer, w.txtDistrGraph, DIMGLOB.DistrGraphDiscrete);
    };
    source.Picture = []() -> std::optional<platform::Picture> {
        frmDistrGraph& w = platform::Instance<frmDistrGraph>();
        if (!w.Loaded()) return std::nullopt;
        return w.picDistrGraph.Image();
    };
    DIMPRINTCOPY::SetOutputSource(DIMPRINTCOPY::OutputKind::DistributionGraph, std::move(source));
}
